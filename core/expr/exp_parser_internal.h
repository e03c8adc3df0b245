#pragma once
// Helpers shared by the source files of CExpBinTreeParser.
#include <string>
#include <string_view>

#include "core/expr/exp_parser.h"
#include "core/stream/char_class.h"
#include "platform/thread_stack.h"

namespace exp_detail {

inline bool IsLetter(char c) { return char_class::Has(c, char_class::kLetter); }
inline bool IsDigit(char c) { return char_class::IsDigit(c); }
// Letter or '_'.
inline bool IsNameStart(char c) { return char_class::IsIdentStart(c); }
// Letter, digit or '_'.
inline bool IsWordChar(char c) { return IsNameStart(c) || IsDigit(c); }

// OperatorKind of a text that need not be a string of its own.
int OperatorKindOf(ExpOpLevel level, std::string_view text);

// First character of a token; '\0' for an empty token (the end of the text).
inline char FirstChar(const TokenRange& t) {
    return (t.first.ptr == nullptr || t.first == t.second) ? '\0' : *t.first;
}
inline bool Begins(const TokenRange& t, char c) { return c != '\0' && FirstChar(t) == c; }

// open + inner + close.
inline std::string Enclose(const char* open, const std::string& inner, const char* close) {
    std::string text = open;
    text += inner;
    text += close;
    return text;
}

// The text on one line: each line break a blank, the blanks at its end dropped.
inline std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    while (!text.empty() && char_class::IsBlank(text.back())) text.pop_back();
    return text;
}

// Appends one blank and the word.
inline void AppendWord(std::string& text, const std::string& word) {
    text += ' ';
    text += word;
}

// The scanner gives a raw string literal as one token with its prefix: R"d(...)d", u8R"(...)".
inline bool IsRawStringLiteral(const std::string& word) {
    const std::size_t quote = word.find('"');
    return quote != std::string::npos && quote >= 1 && quote <= 3 && word[quote - 1] == 'R' && word.back() == '"';
}

}  // namespace exp_detail

// Counts one level of input-driven recursion; past the bound, or with the thread's stack
// room low, the whole parse fails.
class ExpNestGuard {
public:
    explicit ExpNestGuard(CExpBinTreeParser& p) : parser(p) {
        if (++parser.nesting > CExpBinTreeParser::kMaxNesting || platform::StackRoomLow()) parser.abandoned = true;
    }
    ~ExpNestGuard() { --parser.nesting; }
    ExpNestGuard(const ExpNestGuard&) = delete;
    ExpNestGuard& operator=(const ExpNestGuard&) = delete;
    // False once the parse has gone too deep: the level then builds nothing.
    bool Ok() const { return !parser.abandoned; }

private:
    CExpBinTreeParser& parser;
};
