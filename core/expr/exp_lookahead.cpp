// Look-ahead tests that tell a cast from a parenthesised expression. They read tokens
// ahead of current without consuming them.
#include <string>
#include <utility>

#include "core/expr/exp_parser.h"
#include "core/expr/exp_parser_internal.h"

using exp_detail::Begins;
using exp_detail::FirstChar;
using exp_detail::IsDigit;
using exp_detail::IsWordChar;

bool CExpBinTreeParser::IfPrefixUnaryOp(const std::string& preceding, const std::string& token) {
    if (token == "!" || token == "~" || token == "sizeof" || token == "--" || token == "++") return true;
    if (token == "&" || token == "*") {
        return preceding == "," || preceding == "=" || preceding == "(" || preceding.empty();
    }
    return false;
}

// Whether the group whose first inner token is first reads as an expression (true) or as
// a type (false).
bool CExpBinTreeParser::IfExpGroup(TokenRange first, iterator stop) {
    if (Begins(first, ')')) return true;
    bool result = true;
    int depth = 1;
    TokenRange token = first;
    TokenRange last = first;
    while (token.first.ptr != nullptr && !(token.first == stop)) {
        if (Begins(token, '(')) {
            // "(*)" declares an abstract pointer, as in the cast "(int (*)(void)) & f": no
            // expression holds a bracket of stars alone.
            TokenRange inner = NextToken(token.second, stop, false);
            if (Begins(inner, '*')) {
                while (Begins(inner, '*')) inner = NextToken(inner.second, stop, false);
                if (Begins(inner, ')')) return false;
            }
            if (GetGroupFollowKind(token, stop) != 0) break;
            ++depth;
        } else if (Begins(token, ')')) {
            if (--depth == 0) break;
        }
        TokenRange next = NextToken(token.second, stop, false);
        // Two adjacent words ("unsigned n") are a declaration, not an expression.
        if (IsWordChar(FirstChar(next)) && IsWordChar(FirstChar(token))) result = false;
        if (!Begins(next, ')')) last = next;
        token = next;
    }
    if (!result) return false;
    if (Begins(last, '*') || Begins(last, '&')) return false;
    bool single = Begins(NextToken(first.second, stop, false), ')');
    return !(single && typeInfo.IsBuiltinType(GetTokenText(first), 0));
}

// What follows the group that opens at open: 1 an operand (the group is a cast),
// 2 a call through a parenthesised pointer as in (*fp)(a), 3 a group of stars followed by
// '[', 0 anything else.
int CExpBinTreeParser::GetGroupFollowKind(TokenRange open, iterator stop) {
    auto key = std::make_pair(open.first.ptr, stop.ptr);
    auto known = followKinds.find(key);
    if (known != followKinds.end()) return known->second;
    int kind = FindGroupFollowKind(open, stop);
    if (!abandoned) followKinds.emplace(key, kind);
    return kind;
}

int CExpBinTreeParser::FindGroupFollowKind(TokenRange open, iterator stop) {
    ExpNestGuard guard(*this);
    if (!guard.Ok()) return 0;
    TokenRange after = MatchParen(open, stop);
    if (after.first.ptr == nullptr || after.first == stop || after.first == after.second) return 0;
    std::string t = GetTokenText(after);
    char c = t[0];
    if (IsWordChar(c) || c == '(' || c == '\'' || c == '"' || c == '{' || t == "::") {
        if (c == '(') {
            TokenRange inner = NextToken(open.second, stop, false);
            if (Begins(inner, '*')) {
                char next = FirstChar(NextToken(inner.second, stop, false));
                if (IsWordChar(next) || next == '(') return 2;
            }
        }
        return 1;
    }
    if (IfPrefixUnaryOp(")", t)) {
        char next = FirstChar(NextToken(after.second, stop, false));
        return (IsWordChar(next) || next == '(') ? 1 : 0;
    }
    if (c == '[') {
        TokenRange inner = NextToken(open.second, stop, false);
        while (Begins(inner, '*')) inner = NextToken(inner.second, stop, false);
        return Begins(inner, ')') ? 3 : 0;
    }
    if (t.size() > 1 && c == '.') return IsDigit(t[1]) ? 1 : 0;
    if (c == '.') {
        iterator next = after.second;
        return (next.ptr != nullptr && !(next == stop) && IsDigit(*next)) ? 1 : 0;
    }
    if (t == "&" || t == "*") {
        TokenRange inner = NextToken(open.second, stop, true);
        return IfExpGroup(inner, after.first) ? 0 : 1;
    }
    return 0;
}

// The token after the ')' that matches open, or the end; read like every look-ahead, so
// that it counts toward the look-ahead bound.
TokenRange CExpBinTreeParser::MatchParen(TokenRange open, iterator stop) {
    int depth = 1;
    for (TokenRange t = NextToken(open.second, stop, false);; t = NextToken(t.second, stop, false)) {
        if (t.first.ptr == nullptr || t.first == stop) return t;
        if (Begins(t, '(')) {
            ++depth;
        } else if (Begins(t, ')') && --depth == 0) {
            return NextToken(t.second, stop, false);
        }
    }
}
