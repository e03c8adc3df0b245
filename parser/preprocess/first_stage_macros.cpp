// #define and #undef in the first stage: the macro table with its coding rules.
#include <algorithm>
#include <utility>

#include "parser/preprocess/first_stage_parser.h"

namespace pp = preprocess;

// Lends the output line counter to the scanner and takes it back afterwards, so newlines the
// scanner counts in the range move outputLine on. ReportViolation keys its entries by that
// counter, so the write-back has to precede any finding about the token.
TokenRange CFirstStageParser::get_token(iterator from, iterator end, int flag) {
    scanner.SetLine(outputLine);
    scanner.SetIgnoreComments(ignoreComments);
    TokenRange token = scanner.GetToken(from, end, flag != 0);
    outputLine = scanner.GetLine();
    return token;
}

std::string CFirstStageParser::GetFirstTokenString(TokenRange range) { return pp::RangeString(range); }

MacroData CFirstStageParser::GetMacroData(const std::string& name) const { return pp::FindMacro(macroTable, name); }

// Needs the table as it was before the new definition: an entry already there under this name is
// what shows a redefinition. The tests are independent, so one name can bring several violations.
void CFirstStageParser::CheckMacroName(const std::string& name) {
    if (pp::HasMacro(macroTable, name)) ReportViolation(rules::kMacroRedefined, name);
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            ReportViolation(rules::kMacroNameNotUpperCase, name);
            // One bad character settles it, so a name such as maxLen is reported once and not once
            // per lower-case letter.
            break;
        }
    }
    // The limit itself is allowed: with nameLength at 30, a name of 30 characters passes and one
    // of 31 is reported.
    if (static_cast<int>(name.size()) > limits.nameLength) ReportViolation(rules::kMacroNameTooLong, name);
    static const char* const kPredefined[] = {"__DATE__", "__LINE__", "__FILE__", "__TIME__", "__STDC__"};
    bool predefined = false;
    for (const char* p : kPredefined) predefined = predefined || name == p;
    // The reserved table is asked first and the special names only when it lacks the name, so a
    // name in both is reported at most once.
    if (reservedNames.count(name) > 0) {
        if (!predefined) ReportViolation(rules::kReservedNameAsMacro, name);
    } else if (specialNames.count(name) > 0) {
        ReportViolation(rules::kReservedNameAsMacro, name);
    }
}

namespace {
bool BeginsWith(const std::string& text, char c) { return !text.empty() && text[0] == c; }
}  // namespace

// Walks the body once. Findings about a single token are reported on the spot and can repeat,
// while brackets, operators and comments are only tallied and judged after the loop.
void CFirstStageParser::CheckMacroBody(const pp::MacroDefinition& def) {
    int counts[6] = {0, 0, 0, 0, 0, 0};  // ( ) [ ] { }
    static const char* const kBrackets[6] = {"(", ")", "[", "]", "{", "}"};
    int sharps = 0;
    bool comment = false;
    const auto& body = def.body;
    for (std::size_t k = 0; k < body.size(); ++k) {
        const std::string& token = body[k].text;
        // Even indexes are opening brackets. For the body ") x (" the leading ")" is left out,
        // which gives one "(" against no ")" and so a violation below.
        for (int b = 0; b < 6; ++b) {
            // The first token counts only as an opening bracket.
            if (token == kBrackets[b] && (k > 0 || b % 2 == 0)) ++counts[b];
        }
        if (token == "#" || token == "##") sharps = k == 0 ? 1 : sharps + 1;
        if (k > 0 && body[k].commentBefore) comment = true;

        // The first token serves as its own predecessor, which keeps the index in range. A
        // parameter in that place does not begin with "(" and is therefore reported.
        const std::string& before = body[k == 0 ? 0 : k - 1].text;
        const std::string* after = k + 1 < body.size() ? &body[k + 1].text : nullptr;
        if (token == "defined") {
            ReportViolation(rules::kDefinedInMacroBody, def.name);
            continue;
        }
        if (token == def.name) {
            ReportViolation(rules::kRecursiveMacro, def.name);
            continue;
        }
        bool isParam = std::find(def.params.begin(), def.params.end(), token) != def.params.end();
        // Both neighbours must be parentheses: x passes in "(x)", but in "(x + 1)" the token after
        // it is "+", so it is reported.
        if (def.functionLike && isParam &&
            (!BeginsWith(before, '(') || after == nullptr || !BeginsWith(*after, ')'))) {
            ReportViolation(rules::kUnparenthesisedMacroParameter, token);
        }
        if (reservedNames.count(token) > 0) {
            bool lastAllowed = token == "extern" || token == "static" || token == "const";
            // The three storage and qualifier words pass only as the last token: a body of just
            // "static" is accepted, while "static int" reports "static" if the table lists it.
            if (after != nullptr || !lastAllowed) ReportViolation(rules::kReservedWordInMacro, token);
        }
    }
    if (counts[0] != counts[1]) ReportViolation(rules::kUnbalancedParenthesesInMacro, def.name);
    if (counts[2] != counts[3]) ReportViolation(rules::kUnbalancedBracketsInMacro, def.name);
    if (counts[4] != counts[5]) ReportViolation(rules::kUnbalancedBracesInMacro, def.name);
    if (comment) ReportViolation(rules::kCommentInMacro, def.name);
    // The two rules add up: "a ## b" brings the first violation only, "a ## b ## c" counts 2 and
    // brings both.
    if (sharps >= 1) ReportViolation(rules::kPreprocessorOperatorInMacro, "#");
    if (sharps >= 2) ReportViolation(rules::kSeveralPreprocessorOperatorsInMacro, "#");
}

void CFirstStageParser::CheckMacroDefinition(const pp::MacroDefinition& def) {
    CheckMacroName(def.name);
    if (def.functionLike) {
        if (def.emptyParamList) ReportViolation(rules::kEmptyMacroParameterList, def.name);
        if (!def.bodyIsOneGroup) ReportViolation(rules::kMacroBodyNotParenthesised, def.name);
    }
    if (def.HasBody()) {
        CheckMacroBody(def);
    } else if (!def.nothingAfterName) {
        ReportViolation(rules::kMacroWithoutBody, def.name);
    }
}

// Relies on continuationCount, which ReadLogicalLine set for this directive's line, so no other
// logical line may be read in between.
void CFirstStageParser::DefineMacro(const std::string& directiveText) {
    pp::MacroDefinition def = pp::ParseMacroDefinition(directiveText, fileKind);
    if (def.hasName) {
        MacroData macro;
        macro.seq = static_cast<int>(macroTable.size()) + 1;
        macro.name = def.name;
        macro.signature = def.Signature();
        macro.text = def.HasBody() ? def.bodyText : pp::kNoBodyText;
        macro.params = def.params;
        macro.isFunctionLike = def.functionLike ? 1 : 0;
        macro.line = GetCurrentLine();
        // The main file is the bottom entry of the include stack, so its macros get depth 0 and
        // those of a header it includes get 1.
        macro.includeDepth = static_cast<int>(includeStack.size()) - 1;
        macro.file = includeStack.empty() ? std::string() : includeStack.back().path;
        // Must run before RemoveMacro, or a redefinition would go unnoticed.
        CheckMacroDefinition(def);
        pp::RemoveMacro(macroTable, def.name);
        macroTable.emplace(def.name, std::move(macro));
        if (continuationCount > 0) {
            ReportViolation(rules::kContinuedMacroDefinition, def.name);
            // The limit counts as too many: at 10, nine continuations bring only the first
            // violation and ten bring both.
            if (continuationCount >= limits.macroContinuations) {
                ReportViolation(rules::kTooManyMacroContinuations, def.name);
            }
        }
    }
    // Written even when no name was found, so that the directive's line keeps its place in the
    // output.
    WriteLine(std::string());
}

// A missing name or an unknown macro leaves the tables alone; the empty line is written in each
// case and the result is 1.
int CFirstStageParser::UndefineMacro(TokenRange word, iterator end) {
    TokenRange name = get_token(word.second, end, 1);
    if (!(name.first == end)) {
        std::string text = pp::RangeString(name);
        auto it = macroTable.find(text);
        if (it != macroTable.end()) {
            // Copied before the erase, which ends the iterator's validity.
            undefinedMacros.push_back(it->second);
            macroTable.erase(it);
        }
    }
    WriteLine(std::string());
    return 1;
}
