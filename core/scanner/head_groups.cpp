// Bracket groups that belong to a word of a function head.
#include "core/scanner/head_groups.h"

#include "core/scanner/token_check.h"

namespace head_groups {

using token_check::AtEnd;
using token_check::BeginsWith;
using token_check::IsName;

// Looks ahead from a token of a function or class head and tells what the words and bracket groups
// there stand for. Each test or skip takes a start token and the stream's end, reads on with echo
// off, and gives back an answer or the token to go on from, so the caller still holds its own
// place. They share no state except the scanner passed in. Two styles of reading meet here:
// ReadBracketGroup gathers a group's text and leaves its ')' in close, while FindMatchingParen and
// FindMatchingBracket are used as giving the token after the group.
BracketGroup ReadBracketGroup(CTokenScanner& scanner, TokenRange open, BrenStream::iterator end) {
    BracketGroup group;
    if (!BeginsWith(open, '(')) return group;
    group.text = "(";
    int depth = 1;
    TokenRange t = open;
    for (;;) {
        t = scanner.GetToken(t.second, end, false);
        if (AtEnd(t, end)) {
            group.close = t;
            return group;
        }
        // A nested '(' or ')' falls through to the lines below, so it is part of the text and of
        // the count: "(a (b))" gives the text "(a(b))" and innerTokens 4. The ')' that brings
        // depth to 0 is added to the text but not counted.
        if (BeginsWith(t, '(')) {
            ++depth;
        } else if (BeginsWith(t, ')') && --depth == 0) {
            group.text += ')';
            group.close = t;
            group.closed = true;
            return group;
        }
        group.text += CTokenScanner::TokenText(t);
        ++group.innerTokens;
    }
}

namespace {

// Deeper than any real declarator nests "(*(*f (...)) (...)) (...)".
constexpr int kMaxReturnedPointerDepth = 8;

bool IsPointerQualifierWord(const TokenRange& t) {
    return token_check::IsAnyWord(t, {"const", "volatile", "restrict", "__restrict", "__restrict__"});
}

// Reads one "(* ... ) groups" layer and calls itself when another '(' follows the pointer marks.
// In "(*(*f (void)) (int)) (long) {" the inner call sets name to f and params to the '(' of
// "(void)"; the outer call keeps both and moves after from the ')' to '{'. A result with found
// false may hold a name or params already read, so found must be tested first.
PointerReturningDeclarator ReadPointerReturning(CTokenScanner& scanner, TokenRange open, BrenStream::iterator end,
                                                int depth) {
    PointerReturningDeclarator declarator;
    if (depth > kMaxReturnedPointerDepth || !BeginsWith(open, '(')) return declarator;
    TokenRange t = scanner.GetToken(open.second, end, false);
    if (!CTokenScanner::IsWordAt(t, "*")) return declarator;
    while (CTokenScanner::IsWordAt(t, "*") || IsPointerQualifierWord(t)) t = scanner.GetToken(t.second, end, false);
    TokenRange close;
    if (BeginsWith(t, '(')) {
        declarator = ReadPointerReturning(scanner, t, end, depth + 1);
        if (!declarator.found) return declarator;
        // The inner layer's after is the first token behind its returned type's groups, which has
        // to be the ')' closing this layer.
        close = declarator.after;
        // The inner success says nothing yet about this layer; without the reset, the early
        // returns below would hand back found as true for a layer that failed.
        declarator.found = false;
    } else {
        if (!IsName(t) || IsPointerQualifierWord(t)) return declarator;
        declarator.name = t;
        declarator.params = scanner.GetToken(t.second, end, false);
        if (!BeginsWith(declarator.params, '(')) return declarator;
        close = scanner.FindMatchingParen(declarator.params, end, false);
    }
    if (!BeginsWith(close, ')')) return declarator;
    // The returned type: a function's parameter list, an array's dimensions.
    TokenRange after = scanner.GetToken(close.second, end, false);
    // At least one group must follow the ')'. Without it, "(*f (int))" followed by ';' is an
    // ordinary declarator and not one returning a pointer to a function or an array.
    if (!BeginsWith(after, '(') && !BeginsWith(after, '[')) return declarator;
    while (BeginsWith(after, '(') || BeginsWith(after, '[')) {
        after = BeginsWith(after, '(') ? scanner.FindMatchingParen(after, end, false)
                                       : scanner.FindMatchingBracket(after, end, false);
    }
    declarator.after = after;
    // A head that runs into the end of the stream is not reported as found, so after is a real
    // token whenever found is true.
    declarator.found = !AtEnd(after, end);
    return declarator;
}

}  // namespace

PointerReturningDeclarator ReadPointerReturningDeclarator(CTokenScanner& scanner, TokenRange open,
                                                          BrenStream::iterator end) {
    return ReadPointerReturning(scanner, open, end, 0);
}

bool IsTypeofWord(const TokenRange& t) {
    return CTokenScanner::IsWordAt(t, "typeof") || CTokenScanner::IsWordAt(t, "__typeof__") ||
           CTokenScanner::IsWordAt(t, "__typeof");
}

bool IsGroupWord(const TokenRange& t) {
    return IsTypeofWord(t) || CTokenScanner::IsWordAt(t, "decltype") || CTokenScanner::IsWordAt(t, "alignas") ||
           CTokenScanner::IsWordAt(t, "requires");
}

bool IsMacroNameGroup(CTokenScanner& scanner, TokenRange open, BrenStream::iterator end) {
    if (!BeginsWith(open, '(')) return false;
    // The first token settles "(*f (int))" and "()" before the whole group is read.
    if (!IsName(scanner.GetToken(open.second, end, false))) return false;
    const BracketGroup group = ReadBracketGroup(scanner, open, end);
    // Commas count as tokens: "(prefix_, callback)" has 3 and passes, "(name)" has 1 and fails.
    if (!group.closed || group.innerTokens < 2) return false;
    return BeginsWith(scanner.GetToken(group.close.second, end, false), '(');
}

namespace {

// The C keywords a prototype's parameter list can hold.
bool IsParameterKeyword(const TokenRange& t) {
    return token_check::IsAnyWord(t, {"void", "char", "short", "int", "long", "float", "double", "signed",
                                      "unsigned", "_Bool", "_Complex", "const", "volatile", "restrict",
                                      "__restrict", "__restrict__", "register", "struct", "union", "enum",
                                      "auto", "static", "extern", "inline", "typedef", "__signed__", "__const"});
}

}  // namespace

// Names and commas must alternate, which wantName tracks. For "(a, b)" it goes true, false, true,
// false, and the ')' is accepted since it comes after a name. "()" and "(a,)" reach the ')' with
// wantName still true and are refused.
bool OpensOldStyleDeclarations(CTokenScanner& scanner, TokenRange names, TokenRange follow,
                               BrenStream::iterator end) {
    if (!BeginsWith(names, '(')) return false;
    bool wantName = true;
    for (TokenRange t = scanner.GetToken(names.second, end, false); !BeginsWith(t, ')');
         t = scanner.GetToken(t.second, end, false)) {
        // The loop's own condition stops at a ')' alone, so a list left open has to be caught
        // here.
        if (AtEnd(t, end)) return false;
        const bool fits = wantName ? IsName(t) && !IsParameterKeyword(t) : CTokenScanner::IsWordAt(t, ",");
        if (!fits) return false;
        wantName = !wantName;
    }
    if (wantName || !IsName(follow)) return false;
    // The token after follow tells a type from a lone word: in "int a;" it is a, which passes,
    // while in "ATTRIBUTE_PURE;" it is ';', which does not.
    const TokenRange second = scanner.GetToken(follow.second, end, false);
    return !AtEnd(second, end) && !BeginsWith(second, ';') && !BeginsWith(second, ',');
}

namespace {

// After "->": the type up to the body, '=', ';', or a word that ends a declarator at depth 0.
TokenRange SkipTrailingReturnType(CTokenScanner& scanner, TokenRange t, BrenStream::iterator end) {
    int angles = 0;
    for (t = scanner.GetToken(t.second, end, false); !AtEnd(t, end);) {
        // A group is passed whole, so a comma or '<' inside "decltype(a < b)" touches neither the
        // count nor the stop test.
        if (BeginsWith(t, '(') || BeginsWith(t, '[')) {
            t = BeginsWith(t, '(') ? scanner.FindMatchingParen(t, end, false)
                                   : scanner.FindMatchingBracket(t, end, false);
            continue;
        }
        if (CTokenScanner::IsWordAt(t, "<")) ++angles;
        if (CTokenScanner::IsWordAt(t, ">")) --angles;
        // The scanner can give the close of two nested lists as one token, which then counts
        // twice.
        if (CTokenScanner::IsWordAt(t, ">>")) angles -= 2;
        const bool stops = BeginsWith(t, '{') || BeginsWith(t, ';') || BeginsWith(t, '=') ||
                           CTokenScanner::IsWordAt(t, "override") || CTokenScanner::IsWordAt(t, "final") ||
                           CTokenScanner::IsWordAt(t, "requires");
        if (angles <= 0 && (stops || CTokenScanner::IsWordAt(t, ","))) return t;
        t = scanner.GetToken(t.second, end, false);
    }
    return t;
}

// Digits and '_' pass too, so "4514" would count as capitals; the callers test IsName first, which
// rules out a leading digit. An empty text gives false.
bool IsCapitalsWord(const std::string& text) {
    for (char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return !text.empty();
}

bool IsQualifierWord(const TokenRange& t) {
    for (const char* word : {"const", "volatile", "&", "&&", "override", "final", "noexcept", "throw", "mutable"}) {
        if (CTokenScanner::IsWordAt(t, word)) return true;
    }
    return false;
}

}  // namespace

// Each round takes one word with its group, or one attribute, or a whole trailing return type, and
// leaves t on the token after it. "const noexcept(true) -> int {" moves from const to noexcept,
// then to "->", then to '{', which is no such word and is returned.
TokenRange SkipFunctionTail(CTokenScanner& scanner, TokenRange t, BrenStream::iterator end) {
    while (!AtEnd(t, end)) {
        if (CTokenScanner::IsWordAt(t, "->")) {
            // The return type may stop at override or final, so the loop goes on from there
            // instead of returning.
            t = SkipTrailingReturnType(scanner, t, end);
            continue;
        }
        TokenRange next = scanner.GetToken(t.second, end, false);
        if (BeginsWith(t, '[') && BeginsWith(next, '[')) {  // [[attribute]]
            // Matching the outer '[' takes the inner pair with it. A single '[' is no attribute
            // and ends the tail.
            t = scanner.FindMatchingBracket(t, end, false);
            continue;
        }
        // A name of a macro left unexpanded: with its bracket group, or written in capitals.
        const bool macro = IsName(t) && !CTokenScanner::IsWordAt(t, "try") &&
                           !CTokenScanner::IsStatementKeyword(CTokenScanner::TokenText(t).c_str()) &&
                           (BeginsWith(next, '(') || IsCapitalsWord(CTokenScanner::TokenText(t)));
        const bool word = IsQualifierWord(t) || macro;
        if (!word) return t;
        // A group after a word goes with it, as in "noexcept(...)" or "LOCKS_EXCLUDED(mu_)". After
        // const a '(' is not an operand, so only the word is passed and the '(' is looked at next.
        t = BeginsWith(next, '(') && !CTokenScanner::IsWordAt(t, "const") ? scanner.FindMatchingParen(next, end, false)
                                                                          : next;
    }
    return t;
}

// In "BEGIN_IGNORE (4514) END_IGNORE namespace n {" the first call is passed by its group,
// END_IGNORE by its capitals, and namespace is returned. A result equal to name means nothing is
// to be skipped, which is also the answer when name is itself one of the declaration words.
TokenRange SkipMacroCallBeforeDeclaration(CTokenScanner& scanner, TokenRange name, BrenStream::iterator end) {
    TokenRange t = name;
    // One call after another ("BEGIN_IGNORE (4514) END_IGNORE namespace n {") ends at the word too.
    while (IsName(t)) {
        for (const char* word : {"namespace", "template", "typedef", "using", "class", "struct", "union", "enum"}) {
            if (CTokenScanner::IsWordAt(t, word)) return t.first == name.first ? name : t;
        }
        TokenRange next = scanner.GetToken(t.second, end, false);
        if (BeginsWith(next, '(')) {
            const BracketGroup group = ReadBracketGroup(scanner, next, end);
            if (!group.closed) return name;
            next = scanner.GetToken(group.close.second, end, false);
        } else if (!IsCapitalsWord(CTokenScanner::TokenText(t))) {
            return name;
        }
        t = next;
    }
    // A token that is no name ended the run, such as the ';' in "CHECK (x);", so the call is a
    // statement or declaration of its own.
    return name;
}

// Follows the template arguments until the angle count is back to 0, then wants the body or base
// list. In "struct F<T, decltype(g(x))> {" the count is 1 from '<' on, the bracket group is passed
// whole, '>' brings it to 0 and '{' gives true.
bool IsSpecialisationHead(CTokenScanner& scanner, TokenRange keyword, BrenStream::iterator end) {
    // At the end the same token is given back, so no step reads past the end and the tests that
    // follow need no check of their own.
    auto peek = [&](const TokenRange& t) { return AtEnd(t, end) ? t : scanner.GetToken(t.second, end, false); };
    const TokenRange name = peek(keyword);
    if (!IsName(name)) return false;
    TokenRange t = peek(name);
    if (!CTokenScanner::IsWordAt(t, "<")) return false;
    int angles = 0;
    while (!AtEnd(t, end)) {
        if (BeginsWith(t, '(')) {
            t = scanner.FindMatchingParen(t, end, false);
            continue;
        }
        // None of these can stand among the arguments as read here, so the '<' was not the start
        // of a complete argument list.
        if (BeginsWith(t, ';') || BeginsWith(t, '{') || BeginsWith(t, '}')) return false;
        if (BeginsWith(t, '<') && !CTokenScanner::IsWordAt(t, "<<") && !CTokenScanner::IsWordAt(t, "<=")) ++angles;
        if (BeginsWith(t, '>') && !CTokenScanner::IsWordAt(t, ">=")) {
            // Counts characters, not tokens: ">>" closes two lists.
            for (auto it = t.first; !(it == t.second) && *it == '>'; ++it) --angles;
        }
        t = peek(t);
        if (angles <= 0) break;
    }
    if (CTokenScanner::IsWordAt(t, "final")) t = peek(t);
    return BeginsWith(t, '{') || BeginsWith(t, ':');
}

namespace {

// The angle count after t, a token of template arguments: '<' opens, each '>' of a token
// closes ("<<", "<=" and ">=" are operators).
int AnglesAfter(const TokenRange& t, int angles) {
    if (BeginsWith(t, '<') && !CTokenScanner::IsWordAt(t, "<<") && !CTokenScanner::IsWordAt(t, "<=")) return angles + 1;
    if (BeginsWith(t, '>') && !CTokenScanner::IsWordAt(t, ">=")) {
        for (auto it = t.first; !(it == t.second) && *it == '>'; ++it) --angles;
    }
    return angles;
}

}  // namespace

// Answers true only for heads with a bracket group or '=' inside a base's template arguments; a
// plain "struct A : B {" gives false. In "struct N : B<bool, bool(!P::value)> {" the '(' is met at
// angle count 1 and sets the flag, '>' returns the count to 0, and '{' then gives true.
bool IsClassHeadWithBracketedBaseArguments(CTokenScanner& scanner, TokenRange keyword, BrenStream::iterator end) {
    auto peek = [&](const TokenRange& t) { return AtEnd(t, end) ? t : scanner.GetToken(t.second, end, false); };
    TokenRange t = peek(keyword);
    if (!IsName(t)) return false;
    t = peek(t);
    if (IsName(t) && !CTokenScanner::IsWordAt(t, "final")) t = peek(t);  // "struct API_MACRO Name"
    while (CTokenScanner::IsWordAt(t, "::")) {
        t = peek(t);
        if (!IsName(t)) return false;
        t = peek(t);
    }
    int angles = 0;
    if (CTokenScanner::IsWordAt(t, "<")) {
        // The first round counts the '<' itself, so the count is above 0 before the condition is
        // first tested. A continue after a bracket group goes to that condition as well.
        do {
            if (BeginsWith(t, '(')) {
                t = scanner.FindMatchingParen(t, end, false);
                continue;
            }
            if (BeginsWith(t, ';') || BeginsWith(t, '{') || BeginsWith(t, '}')) return false;
            angles = AnglesAfter(t, angles);
            t = peek(t);
        } while (!AtEnd(t, end) && angles > 0);
    }
    if (CTokenScanner::IsWordAt(t, "final")) t = peek(t);
    if (!CTokenScanner::IsWordAt(t, ":")) return false;
    // Outside template arguments a '(' or an '=' makes a declaration; inside them a
    // bracket group is an argument taken whole, and "==" compares ("B<N % 2 == 1>").
    bool misleadingArgument = false;
    t = peek(t);
    while (!AtEnd(t, end)) {
        if (BeginsWith(t, '(')) {
            if (angles <= 0) return false;
            misleadingArgument = true;
            t = scanner.FindMatchingParen(t, end, false);
            continue;
        }
        // A '{' met while an angle is still open is not the body, so it gives false even with the
        // flag set.
        if (BeginsWith(t, '{')) return angles <= 0 && misleadingArgument;
        // The '=' test depends on the count: outside the arguments it means an initialiser, while
        // inside them the next line records it.
        if (BeginsWith(t, ';') || BeginsWith(t, '}') || (angles <= 0 && BeginsWith(t, '='))) return false;
        if (BeginsWith(t, '=')) misleadingArgument = true;
        angles = AnglesAfter(t, angles);
        t = peek(t);
    }
    return false;
}

}  // namespace head_groups
