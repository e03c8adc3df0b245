// Classifying a declaration ahead of the current token: function definition or
// declaration, pointer to function, struct/union/enum with or without a body.
#include <string>

#include "core/paths/file_kind.h"
#include "core/scanner/head_groups.h"
#include "core/scanner/token_check.h"
#include "core/scanner/token_scanner.h"

using token_check::AtEnd;
using token_check::BeginsWith;
using token_check::IsAnyWord;
using token_check::IsName;

namespace {

// Tokens a template argument list of a declaration head may span.
constexpr int kMaxTemplateArgumentTokens = 4096;

// A statement's keyword; in a C file "try" and "catch" are names like any other (a C
// function may be called try).
bool IsStatementKeywordToken(const TokenRange& t, int fileKind) {
    if (fileKind == FILE_KIND_C && token_check::IsAnyWord(t, {"try", "catch"})) return false;
    return CTokenScanner::IsStatementKeyword(CTokenScanner::TokenText(t).c_str());
}

}  // namespace

int CTokenScanner::ClassifyDeclaration(TokenRange start, iterator end) {
    DeclarationHead head;
    if (!FindParameterGroup(start, end, head)) return head.verdict;
    if (int kind = ClassifyPointerReturningDecl(head, end)) return kind;
    if (int kind = ClassifyByGroupFollower(head.group, head.previous, end)) return kind;
    if (head.isOperator) return ClassifyOperatorDecl(head.group, end);
    return ClassifyAfterParameters(head, end);
}

bool CTokenScanner::FindParameterGroup(TokenRange start, iterator end, DeclarationHead& head) {
    // Walk to the first '(' that is not the argument of __declspec or operator, or to
    // the first ';' or '{'.
    TokenRange current = start;
    for (;;) {
        if (AtEnd(current, end)) return false;
        if (IsWordAt(current, "operator")) head.isOperator = true;
        if (IsWordAt(current, "=")) head.sawAssign = true;
        if (IsStatementKeywordToken(current, fileKind)) return false;
        head.previous = current;
        current = Next(current, end);
        if (AtEnd(current, end)) return false;
        // "std::function<int(int)> g()", "operator A<R(Args...)>()": the '(' of a function
        // type among template arguments is no parameter group.
        // "f<0, 0>(x)" names a function template with its arguments: that list stays.
        if (fileKind == FILE_KIND_CPP && !head.sawAssign && IsName(head.previous)) {
            const TokenRange after = SkipTemplateArguments(current, end);
            if (head.isOperator || !BeginsWith(after, '(')) current = after;
        }
        const bool groupWord = fileKind == FILE_KIND_CPP ? head_groups::IsGroupWord(head.previous)
                                               : head_groups::IsTypeofWord(head.previous);
        if (BeginsWith(current, '(') && groupWord) {
            // "__typeof__ (impl) * resolver (void)": the group is part of the type word.
            current = FindMatchingParen(current, end, false);
            if (AtEnd(current, end)) return false;
        }
        if (BeginsWith(current, '(') && !IsWordAt(head.previous, "__declspec") && !IsWordAt(head.previous, "operator")) {
            head.group = current;
            return true;
        }
        if (BeginsWith(current, ';') || BeginsWith(current, '{')) {
            head.verdict = ClassifyTagDecl(start, end);
            return false;
        }
    }
}

TokenRange CTokenScanner::SkipTemplateArguments(TokenRange open, iterator end) {
    if (!IsWordAt(open, "<")) return open;
    int angles = 1;
    int parens = 0;
    TokenRange t = open;
    for (int count = 0; count < kMaxTemplateArgumentTokens; ++count) {
        t = Next(t, end);
        if (AtEnd(t, end) || BeginsWith(t, ';') || BeginsWith(t, '{') || BeginsWith(t, '}')) return open;
        if (BeginsWith(t, '(')) {
            ++parens;
        } else if (BeginsWith(t, ')')) {
            if (--parens < 0) return open;
        } else if (parens == 0 && IsWordAt(t, "<")) {
            ++angles;
        } else if (parens == 0 && BeginsWith(t, '>')) {
            // ">>" closes two lists.
            for (iterator it = t.first; !(it == t.second) && *it == '>'; ++it) --angles;
            if (angles < 0) return open;
            if (angles == 0) return Next(t, end);
        }
    }
    return open;
}

int CTokenScanner::ClassifyByGroupFollower(TokenRange group, TokenRange previous, iterator end) {
    TokenRange after = FindMatchingParen(group, end, false);
    if (AtEnd(after, end)) return 0;
    if (BeginsWith(after, '(')) {  // (name)(params) followed by ',' or ';', or by a body
        TokenRange afterSecond = FindMatchingParen(after, end, false);
        TokenRange inner = Next(group, end);
        const bool bracketedName = IsName(inner) && IsWordAt(Next(inner, end), ")");
        // "bool (max)() const noexcept {": in C++ the declarator's words after the parameters.
        if (fileKind == FILE_KIND_CPP && bracketedName) afterSecond = head_groups::SkipFunctionTail(*this, afterSecond, end);
        if ((BeginsWith(afterSecond, ',') || BeginsWith(afterSecond, ';')) && bracketedName) return 2;
        // "size_t (htab_size) (htab_t h) {": the brackets keep a macro of that name from
        // expanding; the definition is a definition all the same.
        if (BeginsWith(afterSecond, '{') && bracketedName && IsName(previous)) return 1;
        // "static bfd_cleanup CONCAT2 (prefix_, callback) (bfd *abfd) {": a macro left
        // unexpanded makes the name; its arguments are the first group, the parameters
        // the second.
        if (BeginsWith(afterSecond, '{') && IsName(previous) && head_groups::IsMacroNameGroup(*this, group, end)) {
            return 1;
        }
    }
    if (BeginsWith(after, '[')) {
        if (int kind = ClassifyArrayFuncDecl(group, after, end)) return kind;
    }
    if (BeginsWith(after, ':')) {
        if (int kind = ClassifyInitListDecl(after, end)) return kind;
    }
    return 0;
}

int CTokenScanner::ClassifyAfterParameters(const DeclarationHead& head, iterator end) {
    // "const T v = Make();": in C++ a group after an '=' is the initialiser's call, and the
    // declaration is of a variable (C reads it as it always has).
    if (fileKind == FILE_KIND_CPP && head.sawAssign) return 0;
    const TokenRange& previous = head.previous;
    bool pointer = BeginsWith(Next(head.group, end), '*');
    // "template <> P* C<Q>() {": the '>' closes the template arguments of the name.
    const bool specialised = fileKind == FILE_KIND_CPP && !head.sawAssign && BeginsWith(previous, '>');
    if (!IsName(previous) && !specialised && !(BeginsWith(previous, '*') && !head.sawAssign)) return 0;
    if (IsStatementKeywordToken(previous, fileKind)) return 0;

    int depth = 1;
    bool named = false;
    TokenRange t = head.group;
    while (depth > 0) {
        t = Next(t, end);
        if (AtEnd(t, end)) return 0;
        if (BeginsWith(t, '(')) {
            ++depth;
        } else if (BeginsWith(t, ')')) {
            --depth;
        } else if (IsName(t)) {
            named = true;
        }
    }

    TokenRange follow = Next(t, end);
    if (AtEnd(follow, end)) return 0;
    if (IsAnyWord(follow, {";", ",", "="})) return 2;
    if (IsWordAt(follow, ":")) return 1;
    if (IsWordAt(follow, "(")) return pointer ? 3 : 0;
    if (fileKind == FILE_KIND_CPP) {
        // override, noexcept, "&&", "-> type", an annotation macro ...: C++ has no old-style
        // parameter declarations, so words here belong to the declarator.
        follow = head_groups::SkipFunctionTail(*this, follow, end);
        if (IsWordAt(follow, ":") || IsWordAt(follow, "try")) return 1;
        if (IsWordAt(follow, "=")) return 2;
    }
    if (IsWordAt(follow, "const")) follow = Next(follow, end);
    if (IsWordAt(follow, "throw")) {
        follow = Next(follow, end);
        if (BeginsWith(follow, '(')) follow = FindMatchingParen(follow, end, false);
    }
    if (IsAnyWord(follow, {",", ";"})) return 2;
    if (IsWordAt(follow, "{")) return 1;
    if (fileKind == FILE_KIND_C && IsName(follow) && named) {
        // Old-style parameter declarations follow a list of names only. After a prototype the
        // words are a macro left unexpanded ("(const char *, int) ATTRIBUTE_NORETURN;"), and
        // the head declares the function.
        return head_groups::OpensOldStyleDeclarations(*this, head.group, follow, end) ? 1 : 2;
    }
    return 0;
}

// "int (*f (int x)) (int);", "int (*f (int x)) (int) {", "int (*f (a, b)) (int) int a; ... {":
// the group after the type words holds the name and the parameters, the groups after it the
// type the returned pointer points to. Only a list of names may have old-style declarations.
int CTokenScanner::ClassifyPointerReturningDecl(const DeclarationHead& head, iterator end) {
    if (head.sawAssign || head.isOperator) return 0;
    const bool afterType = (IsName(head.previous) && !IsStatementKeywordToken(head.previous, fileKind)) ||
                           BeginsWith(head.previous, '*');
    if (!afterType) return 0;
    const head_groups::PointerReturningDeclarator declarator =
        head_groups::ReadPointerReturningDeclarator(*this, head.group, end);
    if (!declarator.found) return 0;
    TokenRange follow = declarator.after;
    // GNU attributes and asm labels of a declaration stand before its ';'.
    while (IsAnyWord(follow, {"__attribute__", "__asm__", "__asm", "asm"}) && BeginsWith(Next(follow, end), '(')) {
        follow = FindMatchingParen(Next(follow, end), end, false);
    }
    if (IsAnyWord(follow, {";", ","})) return 2;
    if (IsWordAt(follow, "{")) return 1;
    // "virtual int (*f (int)) (bool) = 0;": a pure, defaulted or deleted member.
    if (fileKind == FILE_KIND_CPP && IsWordAt(follow, "=")) {
        const TokenRange value = Next(follow, end);
        if (IsAnyWord(value, {"0", "default", "delete"}) && IsWordAt(Next(value, end), ";")) return 2;
    }
    if (fileKind != FILE_KIND_C || !IsName(follow)) return 0;
    return head_groups::OpensOldStyleDeclarations(*this, declarator.params, follow, end) ? 1 : 0;
}

// No parameter list before ';' or '{': a struct, union or enum, with or without a body.
int CTokenScanner::ClassifyTagDecl(TokenRange start, iterator end) {
    TokenRange t = start;
    while (IsAnyWord(t, {"extern", "static", "const"})) t = Next(t, end);
    if (!IsAnyWord(t, {"struct", "union", "enum"})) return 0;
    TokenRange tag = Next(t, end);
    if (IsWordAt(tag, "{")) return 7;
    TokenRange after = Next(tag, end);
    if (IsAnyWord(after, {";", ","})) return 6;
    if (IsWordAt(after, "{")) return 7;
    return 0;
}

// int (*f(int))[3] { ... }: a function returning a pointer to an array.
int CTokenScanner::ClassifyArrayFuncDecl(TokenRange paramList, TokenRange bracket, iterator end) {
    if (!BeginsWith(FindMatchingBracket(bracket, end, false), '{')) return 0;
    TokenRange t = Next(paramList, end);
    if (!IsWordAt(t, "*")) return 0;
    t = SkipStars(t, end);
    if (!IsName(t)) return 0;
    t = Next(t, end);
    if (!IsWordAt(t, "(")) return 0;
    TokenRange close = FindMatchingParen(t, end, false);
    if (!IsWordAt(close, ")")) return 0;
    TokenRange after = Next(close, end);
    if (AtEnd(after, end) || !(after.first == bracket.first)) return 0;
    return 1;
}

// A constructor's initializer list: name(...), name(...) followed by '{' or ';'.
int CTokenScanner::ClassifyInitListDecl(TokenRange colon, iterator end) {
    TokenRange t = colon;
    for (;;) {
        TokenRange name = Next(t, end);
        if (!IsName(name)) return 0;
        TokenRange open = Next(name, end);
        if (!IsWordAt(open, "(")) return 0;
        t = FindMatchingParen(open, end, false);
        if (AtEnd(t, end)) return 0;
        if (IsWordAt(t, ",")) continue;
        if (IsWordAt(t, "{")) return 1;
        if (IsWordAt(t, ";")) return 2;
        return 0;
    }
}

int CTokenScanner::ClassifyOperatorDecl(TokenRange paramList, iterator end) {
    TokenRange follow = FindMatchingParen(paramList, end, false);
    if (AtEnd(follow, end)) return 0;
    TokenRange g = follow;
    if (fileKind == FILE_KIND_CPP) g = head_groups::SkipFunctionTail(*this, g, end);
    if (IsWordAt(g, "const")) g = Next(g, end);
    if (IsWordAt(g, "=")) return 2;
    if (IsWordAt(g, ";")) return 2;
    if (IsWordAt(g, ":") || IsWordAt(g, "{")) return 1;
    if (IsWordAt(g, "(")) return 3;
    if (IsWordAt(follow, "throw")) {
        TokenRange open = Next(follow, end);
        if (!BeginsWith(open, '(')) return 0;
        TokenRange after = FindMatchingParen(open, end, false);
        if (IsWordAt(after, ";")) return 2;
        if (IsWordAt(after, "{")) return 1;
        return 0;
    }
    return (IsDeclarationStart(g, end) || BeginsWith(Next(g, end), '{')) ? 1 : 0;
}
