// The source-line tests of the layout rules, one per rule, over the line with its comments
// (and, where a literal could fake the construct, its literals) blanked out.
#include "parser/layout/layout_rules.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "parser/layout/source_text_match.h"

namespace layout {

namespace {

using Test = bool (*)(std::string_view line, std::string_view text);

struct LayoutRule {
    int id;
    Test test;
};

// Doubled parentheses "((" or parentheses right after an assignment "= (", blanks between.
bool ShowsRedundantParentheses(std::string_view line, std::string_view) {
    const std::string code = CodeOfLine(line, true);
    for (std::size_t i = 0; i < code.size(); ++i) {
        const bool open = code[i] == '(';
        const bool assignment = code[i] == '=' && IsAssignmentAt(code, i);
        if (!open && !assignment) continue;
        const std::size_t next = SkipBlanks(code, i + 1);
        if (next < code.size() && code[next] == '(') return true;
    }
    return false;
}

// A ';' outside brackets followed by more code on the line.
bool ShowsSeveralStatements(std::string_view line, std::string_view) {
    const std::string code = CodeOfLine(line, true);
    int depth = 0;
    bool afterSemicolon = false;
    for (char c : code) {
        if (IsBlankOrBreak(c)) continue;
        if (afterSemicolon && c != ';') return true;
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        if (c == ';' && depth == 0) afterSemicolon = true;
    }
    return false;
}

bool ShowsBinaryOperatorWithoutBlank(std::string_view line, std::string_view text) {
    const std::string op = OperatorIn(text);
    if (op.empty()) return false;
    return OperatorTouchesOperand(CodeOfLine(line, true), op);
}

bool ShowsCommaWithoutBlank(std::string_view line, std::string_view) {
    const std::string code = CodeOfLine(line, true);
    for (std::size_t i = 0; i + 1 < code.size(); ++i) {
        if (code[i] == ',' && !IsBlankOrBreak(code[i + 1])) return true;
    }
    return false;
}

bool ShowsSemicolonWithoutBlank(std::string_view line, std::string_view) {
    const std::string code = CodeOfLine(line, true);
    for (std::size_t i = 0; i + 1 < code.size(); ++i) {
        if (code[i] == ';' && !IsBlankOrBreak(code[i + 1]) && code[i + 1] != ';') return true;
    }
    return false;
}

// "*name" or "&name": the mark right against the name.
bool ShowsMarkAgainstName(std::string_view line, std::string_view text) {
    if (text.find('\n') == std::string_view::npos) return ShowsFindingText(CodeOfLine(line, false), text);
    const std::string code = CodeOfLine(line, true);
    for (std::size_t i = 0; i + 1 < code.size(); ++i) {
        if ((code[i] == '*' || code[i] == '&') && IsNameChar(code[i + 1])) return true;
    }
    return false;
}

// The finding's own text (its blanks and line breaks as the stage saw them) on the line.
bool ShowsText(std::string_view line, std::string_view text) { return ShowsFindingText(CodeOfLine(line, false), text); }

bool ShowsKeywordAgainstBracket(std::string_view line, std::string_view text) {
    const std::string code = CodeOfLine(line, true);
    for (std::size_t at : WordPositions(code, text)) {
        const std::size_t after = at + text.size();
        if (after < code.size() && code[after] == '(') return true;
    }
    return false;
}

// Two declarators: the first declarator's name outside any brackets (not a macro's
// argument) and a comma after it.
bool ShowsSeveralDeclarators(std::string_view line, std::string_view text) {
    const std::string code = CodeOfLine(line, true);
    const std::string name = LastNameIn(text.substr(0, text.find(',')));
    if (name.empty()) return code.find(',') != std::string::npos;
    for (std::size_t at : WordPositions(code, name)) {
        if (BracketDepthAt(code, at) == 0 && code.find(',', at + name.size()) != std::string::npos) return true;
    }
    return false;
}

// The closing brace of the construct's body: a body the source leaves unbraced has none,
// only the braces the reformatter adds.
bool ShowsClosingBrace(std::string_view line, std::string_view) {
    return CodeOfLine(line, true).find('}') != std::string::npos;
}

bool ShowsCommentOpener(std::string_view line, std::string_view) { return line.find("/*") != std::string_view::npos; }

bool ShowsIncludeDirective(std::string_view line, std::string_view) {
    const std::string code = CodeOfLine(line, true);
    const std::size_t hash = code.find('#');
    return hash != std::string::npos && code.find("include", hash) != std::string::npos;
}

// The function's name with something written before it on its line (its return type).
bool ShowsTypeBeforeName(std::string_view line, std::string_view text) {
    const std::string code = CodeOfLine(line, true);
    for (std::size_t at : WordPositions(code, text)) {
        if (code.find_first_not_of(" \t", 0) < at) return true;
    }
    return false;
}

// The statement's keyword (the finding's text) written on the line as a word of its own:
// a statement that a macro's expansion makes shows only the macro's name at its use.
bool ShowsKeyword(std::string_view line, std::string_view text) {
    return !WordPositions(CodeOfLine(line, true), text).empty();
}

// The line's leading bytes as the finding keeps them (its text ends with a '.').
bool ShowsLongLineStart(std::string_view line, std::string_view text) {
    if (!text.empty() && text.back() == '.') text.remove_suffix(1);
    return line.starts_with(text);
}

constexpr std::array kLayoutRules{
    LayoutRule{rules::kRedundantParentheses.Number(), ShowsRedundantParentheses},
    LayoutRule{rules::kSeveralStatementsOnLine.Number(), ShowsSeveralStatements},
    LayoutRule{rules::kNoBlankAroundBinaryOperator.Number(), ShowsBinaryOperatorWithoutBlank},
    LayoutRule{rules::kBlankAfterUnaryOperator.Number(), ShowsText},
    LayoutRule{rules::kBlankAroundMemberAccess.Number(), ShowsText},
    LayoutRule{rules::kBlankBeforeSubscript.Number(), ShowsText},
    LayoutRule{rules::kBlankBeforeCallParenthesis.Number(), ShowsText},
    LayoutRule{rules::kBlankAroundScopeOperator.Number(), ShowsText},
    LayoutRule{rules::kNoBlankAfterComma.Number(), ShowsCommaWithoutBlank},
    LayoutRule{rules::kNoBlankAfterPointerMark.Number(), ShowsMarkAgainstName},
    LayoutRule{rules::kBlankBeforePointerMark.Number(), ShowsText},
    LayoutRule{rules::kBlankAfterPointerMark.Number(), ShowsText},
    LayoutRule{rules::kNoBlankAfterForSemicolon.Number(), ShowsSemicolonWithoutBlank},
    LayoutRule{rules::kNoBlankAfterKeyword.Number(), ShowsKeywordAgainstBracket},
    LayoutRule{rules::kSeveralDeclarators.Number(), ShowsSeveralDeclarators},
    LayoutRule{rules::kCommentAfterClosingBrace.Number(), ShowsClosingBrace},
    LayoutRule{rules::kNestedCommentOpener.Number(), ShowsCommentOpener},
    LayoutRule{rules::kIncludeAfterCode.Number(), ShowsIncludeDirective},
    LayoutRule{rules::kReturnTypeOnNameLine.Number(), ShowsTypeBeforeName},
    LayoutRule{rules::kLineTooLong.Number(), ShowsLongLineStart},
    LayoutRule{rules::kUnbracedLoopBody.Number(), ShowsKeyword},
    LayoutRule{rules::kUnbracedElseBody.Number(), ShowsKeyword},
    LayoutRule{rules::kUnbracedIfBody.Number(), ShowsKeyword},
    LayoutRule{rules::kUnbracedElseIfBody.Number(), ShowsKeyword},
};

const LayoutRule* Find(int ruleId) {
    auto found = std::find_if(kLayoutRules.begin(), kLayoutRules.end(),
                              [ruleId](const LayoutRule& rule) { return rule.id == ruleId; });
    return found == kLayoutRules.end() ? nullptr : &*found;
}

}  // namespace

bool IsLayoutRuleNumber(int ruleId) { return Find(ruleId) != nullptr; }

bool IsLayoutRule(rules::RuleId rule) { return IsLayoutRuleNumber(rule.Number()); }

bool SourceLineShows(int ruleId, std::string_view sourceLine, std::string_view findingText, int lineLengthLimit) {
    const LayoutRule* rule = Find(ruleId);
    if (rule == nullptr) return true;
    if (ruleId == rules::kLineTooLong.Number() && lineLengthLimit > 0 &&
        sourceLine.size() <= static_cast<std::size_t>(lineLengthLimit)) {
        return false;
    }
    return rule->test(sourceLine, findingText);
}

}  // namespace layout
