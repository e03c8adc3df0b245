// Small checks the declarator code applies to type runs, names and pointer marks: rule
// kAutoKeyword for "auto", rules kBlankBeforePointerMark, kNoBlankAfterPointerMark and
// kBlankAfterPointerMark on the blanks around '*' and '&', rule kLookAlikeNameEnding for a
// name whose last character is easily taken for another, and the name tests that the
// declaration, class and typedef checks share (rules kNameTooLong and
// kTypeNameStartsLowerCase).
#include <cctype>
#include <cstdint>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"

namespace {

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsMark(char c) { return c == '*' || c == '&'; }

}  // namespace

std::string DeclarationChecker::TypeTextOfTokens(TokenRange first, TokenRange stop, iterator end) {
    // The tokens were read once already: walking them again leaves the current line.
    const int savedLine = currentLine;
    std::string text;
    int angles = 0;
    for (TokenRange t = first; !IsEnd(t) && t.first != t.second && !(t.first == stop.first);
         t = NextToken(t.second, end, 1)) {
        std::string word = CTokenScanner::TokenText(t);
        if (angles == 0 && word == "auto") {
            AddViolation(savedLine, rules::kAutoKeyword, ViolationKind::kOrdinary, "auto", -1);
        }
        if (!word.empty() && word[0] == '<') ++angles;
        if (!word.empty() && word[0] == '>' && angles > 0) --angles;
        if (!text.empty()) text += ' ';
        text += word;
    }
    currentLine = savedLine;
    return text;
}

void DeclarationChecker::CheckMarkSpacing(std::string text, int mode) {
    if (text.empty()) return;
    const ViolationKind kind = ViolationKindOf(CurrentScopeRecord().kind);
    if (mode == 0) {
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (!IsMark(text[i])) continue;
            if (IsBlank(text[i - 1])) AddViolation(currentLine, rules::kBlankBeforePointerMark, kind, text, -1);
            return;
        }
        return;
    }
    std::size_t i = 0;
    while (i < text.size() && IsMark(text[i])) ++i;
    if (i == text.size()) return;
    AddViolation(currentLine, IsBlank(text[i]) ? rules::kBlankAfterPointerMark : rules::kNoBlankAfterPointerMark, kind,
                 text, -1);
}

bool DeclarationChecker::IsNameTooLong(const std::string& name, LengthCompare compare) const {
    if (compare == LengthCompare::kUnsigned) {
        return name.size() > static_cast<std::size_t>(static_cast<unsigned>(nameLengthLimit));
    }
    return static_cast<int>(name.size()) > nameLengthLimit;
}

bool DeclarationChecker::StartsLikeLowerCaseTypeName(const std::string& name) {
    const int first = name.empty() ? 0 : static_cast<int>(static_cast<std::int8_t>(name[0]));
    return first >= 92 && first <= 122;
}

void DeclarationChecker::CheckLookAlikeEnding(std::string name) {
    if (name.size() <= 1) return;
    // The name the checker gives an unnamed nested member is nobody's spelling.
    if (name.starts_with(checker_kinds::kUnnamedMemberPrefix)) return;
    if (file.lookAlikeTable.count(std::string(1, name.back())) == 0) return;
    AddViolation(currentLine, rules::kLookAlikeNameEnding, ViolationKindOf(CurrentScopeRecord().kind), name, -1);
}
