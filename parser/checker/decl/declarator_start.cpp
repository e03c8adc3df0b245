// Where the declarator of a declaration begins: everything before it is the declaration's
// type (tag keyword, qualified name, template argument list).
#include <algorithm>
#include <cctype>

#include "core/scanner/head_groups.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"

namespace {

// Tokens a template argument list may span before the scan gives up on finding its '>'.
constexpr int kMaxAngleTokens = 100000;

bool BeginsWith(const TokenRange& t, char c) { return t.first.ptr != nullptr && t.first != t.second && *t.first == c; }

bool IsNameToken(const TokenRange& t) {
    if (t.first.ptr == nullptr || t.first == t.second) return false;
    unsigned char c = static_cast<unsigned char>(*t.first);
    return (c < 128 && std::isalnum(c)) || c == '_';
}

// How many template argument lists the token closes: ">>" closes two.
int AngleCloses(const TokenRange& t) {
    int count = 0;
    for (auto it = t.first; it != t.second && *it == '>'; ++it) ++count;
    return count;
}

bool NamesTag(const std::string& name, const std::string& recorded, const char* keyword) {
    return recorded == name || recorded == std::string(keyword) + " " + name;
}

}  // namespace

bool DeclarationChecker::IsPointerToFunctionAt(TokenRange open, iterator end) {
    // "( * name ) (" or, in a parameter list, the unnamed "( * ) (".
    if (!BeginsWith(open, '(')) return false;
    const int savedLine = currentLine;
    TokenRange t = NextToken(open.second, end, 0);
    bool result = false;
    if (Is(t, "*")) {
        t = NextToken(t.second, end, 0);
        if (IsNameToken(t)) t = NextToken(t.second, end, 0);
        if (Is(t, ")")) result = BeginsWith(NextToken(t.second, end, 0), '(');
    }
    currentLine = savedLine;
    return result;
}

// A parameter read up to its ',' or ')' ends with its pointer-to-function declarator,
// named or not: "( * cb ) ( int )" or "( * ) ( int )" followed by the end of the range.
bool DeclarationChecker::EndsRangeAsPointerToFunction(TokenRange open, iterator end) {
    if (end.ptr == nullptr || !IsPointerToFunctionAt(open, end)) return false;
    const int savedLine = currentLine;
    lexer.SetLine(currentLine);
    TokenRange params = lexer.FindMatchingParen(open, end, false);
    TokenRange after = BeginsWith(params, '(') ? lexer.FindMatchingParen(params, end, false) : params;
    currentLine = savedLine;
    return BeginsWith(params, '(') && (after.first.ptr == nullptr || after.first == after.second);
}

TokenRange DeclarationChecker::FindDeclaratorStart(TokenRange start, iterator end) {
    // Look-aheads keep the current line: the tokens are read again by the consuming reads.
    auto peek = [&](const TokenRange& from) {
        const int line = currentLine;
        TokenRange next = NextToken(from.second, end, 0);
        currentLine = line;
        return next;
    };
    // After `from`: '*', qualifiers, a name with its dimensions, ')', then a token beginning
    // with '(' (1) or '[' (2).
    auto parenthesisedDeclarator = [&](const TokenRange& from) {
        TokenRange t = peek(from);
        if (!Is(t, "*")) return 0;
        t = peek(t);
        while (checker_helpers::IsPointerQualifier(t)) t = peek(t);
        if (!IsNameToken(t)) return 0;
        t = peek(t);
        while (Is(t, "[")) {
            const int line = currentLine;
            t = lexer.FindMatchingBracket(t, end, false);
            currentLine = line;
        }
        if (!Is(t, ")")) return 0;
        t = peek(t);
        return BeginsWith(t, '(') ? 1 : BeginsWith(t, '[') ? 2 : 0;
    };

    TokenRange t = start;
    TokenRange n = peek(t);
    // C++: "decltype (expr)" (and GNU typeof) is one type word with its bracket group; t
    // moves on to the group's ')', read token by token to keep the line count.
    auto passTypeGroup = [&]() {
        if (file.fileKind != checker_kinds::kCppFile || !head_groups::IsGroupWord(t) || !BeginsWith(n, '(')) return true;
        const head_groups::BracketGroup group = head_groups::ReadBracketGroup(lexer, n, end);
        if (!group.closed) return true;
        while (!(t.first == group.close.first)) {
            lastToken = t;
            t = NextToken(t.second, end, 1);
            if (IsEnd(t) || t.first == t.second) return false;
        }
        n = peek(t);
        return true;
    };
    if (!passTypeGroup()) return t;
    bool functionMark = false;
    bool arrayMark = false;
    if (BeginsWith(n, '(')) {
        int shape = parenthesisedDeclarator(n);
        functionMark = shape == 1;
        arrayMark = shape == 2;
    } else if (!BeginsWith(n, ';')) {
        auto endsScan = [&](const TokenRange& token) {
            if (IsEnd(token) || token.first == token.second) return true;  // the end of the text or range
            for (char c : {'{', ',', '=', '[', '(', ')', ';'}) {
                if (BeginsWith(token, c)) return true;
            }
            return BeginsWith(token, ':') && !Is(token, "::");
        };
        while (!endsScan(n)) {
            if (BeginsWith(t, '{')) {
                lexer.SetLine(currentLine);
                t = lexer.FindMatchingBrace(t, end, true);
                currentLine = lexer.GetLine();
                n = peek(t);
                break;
            }
            if (BeginsWith(t, '*') || BeginsWith(t, '&')) break;
            if (BeginsWith(t, '<')) {
                int level = 1;
                for (int count = 0; count < kMaxAngleTokens; ++count) {
                    lastToken = t;
                    t = NextToken(t.second, end, 1);
                    if (IsEnd(t)) return t;  // the list never closed
                    if (BeginsWith(t, '<')) ++level;
                    if (BeginsWith(t, '>') && (level -= AngleCloses(t)) <= 0) break;
                }
            }
            lastToken = t;
            t = NextToken(t.second, end, 1);
            if (IsEnd(t) || t.first == t.second) return t;
            n = peek(t);
            if (!passTypeGroup()) return t;
            if (!BeginsWith(n, '(') && parenthesisedDeclarator(n) == 1) functionMark = true;
        }
    }
    // "int **(*f)(int);": every mark before a pointer-to-function group belongs to the type
    // its function returns.
    if (BeginsWith(t, '*') && BeginsWith(n, '*')) {
        TokenRange group = n;
        while (BeginsWith(group, '*')) group = peek(group);
        if (BeginsWith(group, '(') && lexer.IsFunctionPointerDecl(group, end)) {
            while (!(n.first == group.first)) {
                lastToken = t;
                t = NextToken(t.second, end, 1);
                n = peek(t);
            }
        }
    }
    if (BeginsWith(n, '(')) functionMark = lexer.IsFunctionPointerDecl(n, end) || EndsRangeAsPointerToFunction(n, end);
    if (functionMark || arrayMark) {
        lastToken = t;
        return NextToken(t.second, end, 1);
    }
    if (t.first == start.first) return start;
    if (!flags.tagNameFlag && !flags.declarationFlag) return t;

    return AfterTagKeyword(start, t);
}

TokenRange DeclarationChecker::AfterTagKeyword(TokenRange start, TokenRange t) {
    // A known tag, or a built-in type word, after a tag keyword is part of the type.
    const std::string name = CTokenScanner::TokenText(t);
    if (typeModule.IsBuiltinType(name, 1)) return start;
    auto known = [&](const auto& table, const char* keyword, auto nameOf) {
        return std::any_of(table.begin(), table.end(),
                           [&](const auto& record) { return NamesTag(name, nameOf(record), keyword); });
    };
    if (Is(start, "struct")) {
        return known(file.tables.structTable, "struct", [](const StructData& r) { return r.typeName; }) ? start : t;
    }
    if (Is(start, "union")) {
        return known(file.tables.unionTable, "union", [](const UnionData& r) { return r.typeName; }) ? start : t;
    }
    if (Is(start, "enum")) {
        return known(file.tables.enumTable, "enum", [](const EnumData& r) { return r.name; }) ? start : t;
    }
    return t;
}
