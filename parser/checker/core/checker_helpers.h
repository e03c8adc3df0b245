#pragma once
// Small text, token and tree helpers that handlers in several folders use. Each is
// written once here; a handler's source brings them in with
// `using namespace checker_helpers;`.
#include <cctype>
#include <cstdio>
#include <string>

#include "core/expr/exp_node.h"
#include "core/expr/exp_parser.h"
#include "core/scanner/token_scanner.h"
#include "core/stream/bren_stream.h"

namespace checker_helpers {

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// A letter of the basic character set or '_': what a name starts with.
inline bool IsNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 128 && std::isalpha(u)) || c == '_';
}

// Whether a token opens a word: an ASCII letter or '_' (a name or a keyword, not a mark).
inline bool StartsWithWordChar(const TokenRange& t) {
    if (t.first.ptr == nullptr || t.first == t.second) return false;
    const unsigned char c = static_cast<unsigned char>(*t.first);
    return (c < 128 && std::isalpha(c)) || c == '_';
}

// A qualifier that may stand after a declarator's '*' ("* const p", "*restrict q").
inline bool IsPointerQualifier(const TokenRange& t) {
    for (const char* word : {"const", "volatile", "restrict", "__restrict", "__restrict__"}) {
        if (CTokenScanner::IsWordAt(t, word)) return true;
    }
    return false;
}

// A token that is a pointer or reference mark ('*' or '&').
inline bool IsMarkToken(const TokenRange& t) {
    return t.first.ptr != nullptr && t.first != t.second && (*t.first == '*' || *t.first == '&');
}

// The text without the blanks and tabs at its ends.
inline std::string TrimmedText(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The text without the white space at its end.
inline std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// A qualified name without a leading "::".
inline std::string PlainPath(const std::string& path) { return path.compare(0, 2, "::") == 0 ? path.substr(2) : path; }

// A called name as its function or class is filed, the template argument lists written
// with it dropped ("Get<int>" -> "Get", "Box<T>::Make" -> "Box::Make"). An operator's name
// is kept as spelled: its '<' is no argument list ("operator<", "operator<<").
inline std::string TemplateNameOnly(const std::string& name) {
    if (name.find('<') == std::string::npos || name.find("operator") != std::string::npos) return name;
    std::string out;
    int depth = 0;
    for (char c : name) {
        if (c == '<') ++depth;
        if (depth == 0) out += c;
        if (c == '>' && depth > 0) --depth;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A type or class name without its template argument lists and blanks ("ns :: Rect<int> "
// is "ns::Rect"), as a class is filed.
inline std::string WithoutArgumentsOrBlanks(const std::string& text) {
    std::string plain;
    int depth = 0;
    for (char c : text) {
        if (c == '<') {
            ++depth;
        } else if (c == '>' && depth > 0) {
            --depth;
        } else if (depth == 0 && c != ' ' && c != '\t' && c != '\n') {
            plain += c;
        }
    }
    return plain;
}

// The last part of a qualified name ("ns::Base" is "Base").
inline std::string LastNamePart(const std::string& name) {
    const std::size_t split = name.rfind("::");
    return split == std::string::npos ? name : name.substr(split + 2);
}

inline bool IsBooleanType(const std::string& type) { return type == "bool" || type == "BOOL" || type == "boolean"; }

// The whole-number text of a value, as "%d" writes it.
inline std::string IntText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
    return buffer;
}

// An assignment's node kind: '=' or any compound assignment.
inline bool IsAssignmentKind(int kind) { return kind >= kExpAssign && kind <= kExpOrAssign; }

// The node inside any parentheses around it, at most as deep as a tree can be.
inline nodNew* SkipParentheses(nodNew* node) {
    for (int steps = 0; node != nullptr && node->kind == kExpParen && steps <= CExpBinTreeParser::kMaxTreeHeight;
         ++steps) {
        node = node->right;
    }
    return node;
}

// The operand inside any parentheses around it.
inline nodNew* OperandOf(nodNew* node) {
    while (node != nullptr && node->kind == kExpParen) node = node->right;
    return node;
}
inline const nodNew* OperandOf(const nodNew* node) {
    while (node != nullptr && node->kind == kExpParen) node = node->right;
    return node;
}

}  // namespace checker_helpers
