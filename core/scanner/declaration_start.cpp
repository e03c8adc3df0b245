// Deciding whether a statement begins a declaration, and finding its declarator.
#include "core/paths/file_kind.h"
#include "core/scanner/token_check.h"
#include "core/scanner/token_scanner.h"

using token_check::AtEnd;
using token_check::BeginsWith;
using token_check::IsAnyWord;
using token_check::IsName;

namespace {

// '*' or '&' that is not a compound assignment.
bool IsPointerOrReference(const TokenRange& t) {
    return (BeginsWith(t, '*') && !CTokenScanner::IsWordAt(t, "*=")) ||
           (BeginsWith(t, '&') && !CTokenScanner::IsWordAt(t, "&="));
}

// '<' that opens a template argument list rather than a shift.
bool OpensTemplate(const TokenRange& t) {
    return BeginsWith(t, '<') && !CTokenScanner::IsWordAt(t, "<<") && !CTokenScanner::IsWordAt(t, "<<=");
}

// A token that ends the declarator name before it: ';', '{', ',', '=', '[', '(', ')', ':'.
bool EndsDeclaratorName(const TokenRange& t, const BrenStream::iterator& end) {
    if (AtEnd(t, end)) return true;
    for (char c : {';', '{', ',', '=', '[', '(', ')', ':'}) {
        if (BeginsWith(t, c)) return true;
    }
    return false;
}

bool BeginsWithDigit(const TokenRange& t) {
    return t.first.ptr != nullptr && !(t.first == t.second) && char_class::IsDigit(*t.first);
}

}  // namespace

TokenRange CTokenScanner::SkipStars(TokenRange t, iterator end) {
    while (BeginsWith(t, '*')) t = Next(t, end);
    return t;
}

bool CTokenScanner::IsDeclarationStart(TokenRange start, iterator end) {
    if (AtEnd(start, end)) return false;
    TokenRange type = start;
    bool qualifier = false;
    bool sign = false;
    if (IsAnyWord(start, {"struct", "union", "enum"})) {
        type = Next(start, end);
    } else if (IsAnyWord(start, {"extern", "const", "volatile", "static"})) {
        type = Next(start, end);
        qualifier = true;
    } else if (IsAnyWord(start, {"unsigned", "signed"})) {
        sign = true;
    }
    // "::ns::T x = ...": a type named from the global namespace (C++).
    if (fileKind == FILE_KIND_CPP && !sign && IsWordAt(type, "::")) type = Next(type, end);
    if (!IsName(type)) return false;

    TokenRange next = Next(type, end);
    if (IsName(next) || IsPointerOrReference(next)) return DeclaratorAfterSimpleType(next, end);
    if (IsWordAt(next, ":")) return BeginsWithDigit(Next(next, end));  // a bit-field
    if (IsWordAt(next, "[") && sign) return true;
    if (OpensTemplate(next)) next = FindMatchingAngle(next, end, false);
    while (IsWordAt(next, "::")) {
        next = Next(Next(next, end), end);
        if (OpensTemplate(next)) next = FindMatchingAngle(next, end, false);
    }

    // next follows a qualified or templated type name.
    if (IsName(next) || IsPointerOrReference(next)) return DeclaratorAfterQualifiedType(next, end);
    if (BeginsWith(next, '(')) {
        if (!BeginsWith(SkipMemberPointerClass(Next(next, end), end), '*')) return false;
        if (BeginsWith(FindMatchingParen(next, end, false), '[')) return true;  // pointer to array
        return IsFunctionPointerDecl(next, end);
    }
    if (BeginsWith(next, ';')) return qualifier;
    return false;
}

bool CTokenScanner::DeclaratorAfterQualifiedType(TokenRange next, iterator end) {
    if (!BeginsWith(next, '*')) return true;
    return IsName(SkipStars(next, end));
}

bool CTokenScanner::DeclaratorAfterSimpleType(TokenRange next, iterator end) {
    if (BeginsWith(next, '*')) {
        next = SkipStars(next, end);
        if (BeginsWith(next, '(')) {  // int * (*fp)(int);
            TokenRange params = FindMatchingParen(next, end, false);
            if (!BeginsWith(params, '(')) return false;
            return BeginsWith(FindMatchingParen(params, end, false), ';');
        }
        if (!IsName(next)) return false;
    }
    TokenRange after = Next(next, end);
    if (AtEnd(after, end)) return false;
    if (!BeginsWith(after, '(')) return true;
    return fileKind == FILE_KIND_CPP;  // "int f(int);" declares in C++, is a call shape in C
}

bool CTokenScanner::IsFunctionPointerDecl(TokenRange start, iterator end) {
    if (!BeginsWith(start, '(')) return false;
    TokenRange params = FindMatchingParen(start, end, false);
    TokenRange after;
    if (BeginsWith(params, '(')) {
        after = FindMatchingParen(params, end, false);
    } else if (BeginsWith(params, '[') && InnermostGroupIsPointerToFunction(start, end)) {
        // "(*(*f)(int))[3]": a pointer to a function that returns a pointer to an array.
        after = params;
        while (BeginsWith(after, '[')) after = FindMatchingBracket(after, end, false);
    } else {
        return false;
    }
    if (!IsWordAt(after, "=") && !IsWordAt(after, ";")) return false;
    return IsPointerNameGroup(start, end);
}

bool CTokenScanner::InnermostGroupIsPointerToFunction(TokenRange start, iterator end) {
    TokenRange open = start;
    for (int nesting = 0; nesting < kMaxDeclaratorGroupNesting; ++nesting) {
        TokenRange t = Next(open, end);
        while (IsAnyWord(t, {"*", "const", "volatile", "restrict", "__restrict", "__restrict__"})) t = Next(t, end);
        if (!BeginsWith(t, '(')) return !(open.first == start.first) && BeginsWith(FindMatchingParen(open, end, false), '(');
        open = t;
    }
    return false;
}

bool CTokenScanner::IsPointerNameGroup(TokenRange start, iterator end) { return IsPointerNameGroupAt(start, end, 0); }

TokenRange CTokenScanner::AfterReturnedPointerGroup(TokenRange open, iterator end, int nesting) {
    if (nesting >= kMaxDeclaratorGroupNesting || !IsPointerNameGroupAt(open, end, nesting + 1)) return open;
    TokenRange t = FindMatchingParen(open, end, false);
    if (!BeginsWith(t, '(') && !BeginsWith(t, '[')) return open;
    while (BeginsWith(t, '(') || BeginsWith(t, '[')) {
        t = BeginsWith(t, '(') ? FindMatchingParen(t, end, false) : FindMatchingBracket(t, end, false);
    }
    return t;
}

bool CTokenScanner::IsPointerNameGroupAt(TokenRange start, iterator end, int nesting) {
    int depth = 1;
    bool found = false;
    TokenRange t = start;
    while (depth > 0) {
        t = Next(t, end);
        if (AtEnd(t, end)) break;
        if (IsWordAt(t, "(")) {
            ++depth;
        } else if (IsWordAt(t, ")")) {
            --depth;
        } else if (IsWordAt(t, "*") || IsName(t)) {
            // A pointer to member names its class first: "(C::*name)".
            if (IsName(t)) t = SkipMemberPointerClass(t, end);
            if (!IsWordAt(t, "*")) break;
            TokenRange name = Next(t, end);
            // "(*const name)": the pointer's qualifiers stand before its name; "(**name)" a
            // pointer to a pointer.
            while (IsAnyWord(name, {"*", "const", "volatile", "restrict", "__restrict", "__restrict__"})) {
                name = Next(name, end);
            }
            // "(* const& name)": a reference to the pointer (C++; OpenGL loaders declare
            // their functions so).
            if (IsAnyWord(name, {"&", "&&"})) name = Next(name, end);
            if (BeginsWith(name, '(')) {
                // "(*(*name)(int))": the pointer the inner group declares is a function's
                // (or an array's) that returns (or holds) the pointer of this group.
                t = AfterReturnedPointerGroup(name, end, nesting);
                if (t.first == name.first || !IsWordAt(t, ")")) break;
                found = true;
                --depth;
                continue;
            }
            name = SkipScopeQualifiers(name, end);
            if (!IsName(name)) break;
            t = Next(name, end);
            // "(*table[N])": an array of pointers to functions.
            while (IsWordAt(t, "[")) t = FindMatchingBracket(t, end, false);
            if (!IsWordAt(t, ")")) break;
            found = true;
            --depth;
        } else {
            break;
        }
    }
    return found && depth == 0;
}

TokenRange CTokenScanner::SkipScopeQualifiers(TokenRange t, iterator end) {
    TokenRange scan = IsWordAt(t, "::") ? Next(t, end) : t;
    while (IsName(scan) && IsWordAt(Next(scan, end), "::")) scan = Next(Next(scan, end), end);
    return IsName(scan) ? scan : t;
}

TokenRange CTokenScanner::SkipMemberPointerClass(TokenRange t, iterator end) {
    TokenRange scan = t;
    while (IsName(scan)) {
        TokenRange next = Next(scan, end);
        if (OpensTemplate(next)) next = FindMatchingAngle(next, end, false);
        if (!IsWordAt(next, "::")) break;
        scan = Next(next, end);
    }
    return (scan.first == t.first || !IsWordAt(scan, "*")) ? t : scan;
}

TokenRange CTokenScanner::ScanQualifiedName(TokenRange start, iterator end) {
    TokenRange t = start;
    TokenRange next = Next(t, end);
    for (;;) {
        if (AtEnd(next, end)) return t;
        for (char c : {';', '{', ',', '=', '[', '(', ')', ':'}) {
            if (BeginsWith(next, c)) return t;
        }
        if (BeginsWith(t, '{')) return FindMatchingBrace(t, end, false);
        if (BeginsWith(t, '*') || BeginsWith(t, '&')) return t;
        if (BeginsWith(t, '<')) {
            t = FindMatchingAngle(t, end, false);
            if (IsWordAt(t, "::")) {
                // "V<T>::type name" names its declarator after the member; in "int A<T>::m;"
                // the member itself is the declarator.
                const TokenRange member = Next(t, end);
                t = Next(member, end);
                if (EndsDeclaratorName(t, end)) return member;
            }
        } else if (IsWordAt(t, "::")) {
            t = Next(Next(t, end), end);
        } else {
            t = Next(t, end);
        }
        next = Next(t, end);
    }
}
