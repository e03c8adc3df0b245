// Matching a finding's construct against one line of source text.
#include "parser/layout/source_text_match.h"

#include <cctype>

#include "parser/layout/layout_rules.h"

namespace layout {

namespace {

// A run of these characters is taken as one operator, so "->" and "<<=" are each a single one;
// '~', '.' and ',' are not in the set and end a run.
constexpr std::string_view kOperatorChars = "=!<>+-*/%&|^?:";

bool IsOperatorChar(char c) { return kOperatorChars.find(c) != std::string_view::npos; }

// Tabs as blanks, each run of blanks as one, line breaks dropped, both ends trimmed.
std::string Collapsed(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\r' || c == '\n') continue;
        const bool blank = c == ' ' || c == '\t';
        // A blank is dropped while nothing has been kept yet or right after a kept blank, so a
        // tab, two blanks and "a \t b" give "a b".
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    // Runs are already down to one blank, so a single pop trims the end.
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

enum class Scan { kCode, kString, kCharacter, kBlockComment, kLineComment };

// One step of the literal and comment scanner: the state after `c` (with `next` after it).
Scan Step(Scan state, char c, char next, std::size_t& skip) {
    switch (state) {
        case Scan::kCode:
            if (c == '"') return Scan::kString;
            if (c == '\'') return Scan::kCharacter;
            if (c == '/' && next == '*') { skip = 1; return Scan::kBlockComment; }
            if (c == '/' && next == '/') return Scan::kLineComment;
            return state;
        case Scan::kString:
        case Scan::kCharacter:
            // The character after a backslash is passed over too, so an escaped quote does not end
            // the literal.
            if (c == '\\') { skip = 1; return state; }
            // Only the quote that opened the literal closes it: the apostrophe in "it's" stays
            // part of the string.
            if ((c == '"' && state == Scan::kString) || (c == '\'' && state == Scan::kCharacter)) return Scan::kCode;
            return state;
        case Scan::kBlockComment:
            if (c == '*' && next == '/') { skip = 1; return Scan::kCode; }
            return state;
        case Scan::kLineComment: return state;
    }
    return state;
}

}  // namespace

// Blanks are written over the removed characters instead of erasing them, so a position in the
// result is the same position in the source line. Each call starts in the code state; nothing
// carries over from the line before.
std::string CodeOfLine(std::string_view sourceLine, bool blankLiterals) {
    std::string code(sourceLine);
    Scan state = Scan::kCode;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '\r' || code[i] == '\n') continue;
        const char next = i + 1 < code.size() ? code[i + 1] : '\0';
        std::size_t skip = 0;
        const Scan before = state;
        state = Step(state, code[i], next, skip);
        // Looking at the state before and after the step also catches the opening and closing
        // marks, not just the text between them.
        const bool comment = before == Scan::kBlockComment || before == Scan::kLineComment ||
                             state == Scan::kBlockComment || state == Scan::kLineComment;
        // At a quote that opens or closes a literal the state changes, so the quotes stay and only
        // the content goes: "ab" becomes two quotes with two blanks between them.
        const bool literal = before == state && (state == Scan::kString || state == Scan::kCharacter);
        const bool blank = comment || (blankLiterals && literal);
        // Covers the skipped character as well; after a backslash at the end of the line that is
        // the line break, which must survive.
        for (std::size_t k = i; k <= i + skip && k < code.size(); ++k) {
            if (blank && code[k] != '\r' && code[k] != '\n') code[k] = ' ';
        }
        i += skip;
    }
    return code;
}

bool IsBlankOrBreak(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The cast is needed because isalnum is undefined for negative values, which a plain char can hold
// for non-ASCII bytes.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

std::size_t SkipBlanks(std::string_view code, std::size_t from) {
    while (from < code.size() && (code[from] == ' ' || code[from] == '\t')) ++from;
    return from;
}

// The caller passes the position of an '='; that is not checked here. For "a<=b" and position 2
// the character two back is 'a', not '<', so it compares; for "a<<=b" and position 3 it is '<', so
// it assigns.
bool IsAssignmentAt(std::string_view code, std::size_t at) {
    if (at + 1 < code.size() && code[at + 1] == '=') return false;
    if (at == 0) return true;
    const char before = code[at - 1];
    if (before == '=' || before == '!') return false;
    // "<=" and ">=" compare; "<<=" and ">>=" assign.
    if (before == '<' || before == '>') return at >= 2 && code[at - 2] == before;
    return true;
}

// Without an operator character both indexes stop at the end of the text, and the result is empty.
std::string OperatorIn(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && !IsOperatorChar(text[start])) ++start;
    std::size_t end = start;
    while (end < text.size() && IsOperatorChar(text[end])) ++end;
    return std::string(text.substr(start, end - start));
}

bool OperatorTouchesOperand(std::string_view code, std::string_view op) {
    for (std::size_t at = code.find(op); at != std::string_view::npos; at = code.find(op, at + 1)) {
        const std::size_t after = at + op.size();
        // The operator must stand on its own: "=" is not the start of "==", "-" not of "->".
        if (at > 0 && IsOperatorChar(code[at - 1])) continue;
        if (after < code.size() && IsOperatorChar(code[after])) continue;
        // The start and the end of the line do not count as touching, so an operator that ends its
        // line after a blank is not reported.
        const bool leftTouches = at > 0 && !IsBlankOrBreak(code[at - 1]);
        const bool rightTouches = after < code.size() && !IsBlankOrBreak(code[after]);
        if (leftTouches || rightTouches) return true;
    }
    return false;
}

std::vector<std::size_t> WordPositions(std::string_view code, std::string_view word) {
    std::vector<std::size_t> positions;
    // An empty word would be found at every position.
    if (word.empty()) return positions;
    for (std::size_t at = code.find(word); at != std::string_view::npos; at = code.find(word, at + 1)) {
        const std::size_t after = at + word.size();
        // A name character on either side means a longer name: "max" is not found in "maxLen".
        if (at > 0 && IsNameChar(code[at - 1])) continue;
        if (after < code.size() && IsNameChar(code[after])) continue;
        positions.push_back(at);
    }
    return positions;
}

// A ')' without an open '(' on this line belongs to an earlier line and is ignored, so the depth
// stays at 0 or above: "a) + f(" gives 1 at its end.
int BracketDepthAt(std::string_view code, std::size_t at) {
    int depth = 0;
    for (std::size_t i = 0; i < at && i < code.size(); ++i) {
        if (code[i] == '(') ++depth;
        if (code[i] == ')' && depth > 0) --depth;
    }
    return depth;
}

// Reads backwards from the end: "p->count);" gives "count". If the last run of name characters
// starts with a digit it is a number, and the result is empty.
std::string LastNameIn(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && !IsNameChar(text[end - 1])) --end;
    std::size_t start = end;
    while (start > 0 && IsNameChar(text[start - 1])) --start;
    if (start == end || std::isdigit(static_cast<unsigned char>(text[start])) != 0) return std::string();
    return std::string(text.substr(start, end - start));
}

bool ShowsFindingText(std::string_view code, std::string_view text) {
    const std::string line = Collapsed(code);
    const std::size_t lineBreak = text.find('\n');
    if (lineBreak == std::string_view::npos) {
        const std::string wanted = Collapsed(text);
        // Every string contains the empty one, so a text of blanks alone has to be refused first.
        return !wanted.empty() && line.find(wanted) != std::string::npos;
    }
    const std::string before = Collapsed(text.substr(0, lineBreak));
    const std::string after = Collapsed(text.substr(lineBreak + 1));
    // The empty checks matter here too, since any line ends and starts with an empty string. For a
    // text "a +", line break, "b", both the line "x = a +" and the line "b;" match.
    return (!before.empty() && line.ends_with(before)) || (!after.empty() && line.starts_with(after));
}

}  // namespace layout
