// Small checks the declarator code applies to type runs, names and pointer marks: rule
// 1350 for "auto", rules 1188, 1166 and 1286 on the blanks around '*' and '&', and rule
// 1345 for a name whose last character is easily taken for another.
#include <cctype>

#include "parser/checker/rule_checker.h"

namespace {

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsMark(char c) { return c == '*' || c == '&'; }

}  // namespace

std::string CRuleChecker::TypeTextOfTokens(TokenRange first, TokenRange stop, iterator end) {
    // The tokens were read once already: walking them again leaves the current line.
    const int savedLine = currentLine;
    std::string text;
    int angles = 0;
    for (TokenRange t = first; !IsEnd(t) && t.first != t.second && !(t.first == stop.first);
         t = NextToken(t.second, end, 1)) {
        std::string word = CTokenScanner::TokenText(t);
        if (angles == 0 && word == "auto") AddViolation(savedLine, 1350, 39, "auto", -1);
        if (!word.empty() && word[0] == '<') ++angles;
        if (!word.empty() && word[0] == '>' && angles > 0) --angles;
        if (!text.empty()) text += ' ';
        text += word;
    }
    currentLine = savedLine;
    return text;
}

void CRuleChecker::CheckMarkSpacing(std::string text, int mode) {
    if (text.empty()) return;
    const int kind = CurrentScopeRecord().kind;
    if (mode == 0) {
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (!IsMark(text[i])) continue;
            if (IsBlank(text[i - 1])) AddViolation(currentLine, 1188, kind, text, -1);
            return;
        }
        return;
    }
    std::size_t i = 0;
    while (i < text.size() && IsMark(text[i])) ++i;
    if (i == text.size()) return;
    AddViolation(currentLine, IsBlank(text[i]) ? 1286 : 1166, kind, text, -1);
}

void CRuleChecker::CheckLookAlikeEnding(std::string name) {
    if (name.size() <= 1) return;
    if (lookAlikeTable.count(std::string(1, name.back())) == 0) return;
    AddViolation(currentLine, 1345, CurrentScopeRecord().kind, name, -1);
}
