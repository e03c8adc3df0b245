// The declaration walker (everything outside function bodies), the generic emitter of a
// declaration up to its ';', and the function and object declaration handlers.
#include "core/paths/file_kind.h"
#include "core/scanner/head_groups.h"
#include "core/stream/char_class.h"
#include "core/recursion/depth_guard.h"
#include "parser/reform/src_reformer.h"

TokenRange CSrcReformer::DealDeclaration(TokenRange token, iterator end) {
    DepthGuard guard(depth, kMaxNesting);
    if (guard.Exceeded()) return Fail();
    if (IsEnd(token)) return token;
    if (Is(token, ";") || Is(token, "}")) {
        Put(token);
        return Advance(token);
    }
    if (Is(token, "extern") || Is(token, "static")) {
        if (!BeginsWith(Peek(token), '"')) return DealFunctionOrObject(token, end);
        // A linkage block extern "C" { ... }, or one declaration with extern "C" before it.
        Put(token);
        WriteText(" ");
        TokenRange literal = Advance(token);
        Put(literal);
        TokenRange t = Advance(literal);
        if (IsEnd(t)) return t;
        if (!Is(t, "{")) return DealDeclaration(t, end);
        Put(t);
        t = Advance(t);
        while (!IsEnd(t)) {
            if (Is(t, "}")) {
                Put(t);
                return Advance(t);
            }
            TokenRange next = DealDeclaration(t, end);
            if (!IsEnd(next) && next.first == t.first) next = MoveOn(PassOver(t), t);
            t = next;
        }
        return t;
    }
    const bool isUnion = Is(token, "union");
    const bool isStruct = Is(token, "struct");
    if (isUnion || isStruct || Is(token, "enum")) {
        const bool specialisation =
            fileKind == FILE_KIND_CPP && (head_groups::IsSpecialisationHead(tokens, token, streamEnd) ||
                                          head_groups::IsClassHeadWithBracketedBaseArguments(tokens, token, streamEnd));
        if (tokens.ScanDeclKind(token, end) != 3 && !specialisation) return DealFunctionOrObject(token, end);
        if (isUnion) return DealUnionBody(token, end, 0);
        if (isStruct) return DealStructBody(token, end, 0);
        return DealEnumBody(token, end, 0);
    }
    if (Is(token, "typedef")) return DealTypedef(token, end);
    if (Is(token, "using")) {
        Put(token);
        return EmitToSemicolon(token, end);
    }
    if (Is(token, "class")) return DealClass(token, end);
    if (fileKind == FILE_KIND_CPP && IsFriendClassDecl(token)) {
        Put(token);
        return EmitToSemicolon(token, end);
    }
    if (Is(token, "public") || Is(token, "private") || Is(token, "protected")) {
        Put(token);
        TokenRange colon = Advance(token);
        if (IsEnd(colon)) return colon;
        Put(colon);
        return Advance(colon);
    }
    if (Is(token, "template")) return DealTemplate(token, end);
    if (Is(token, "namespace")) return DealNamespace(token, end);
    if (fileKind == FILE_KIND_CPP && Is(token, "inline") && Is(Peek(token), "namespace")) {
        Put(token);  // an inline namespace: a namespace whose names the enclosing one shows
        return DealNamespace(Advance(token), end);
    }
    if (Is(token, "catch")) return token;  // the caller decides how to go on
    if (BeginsName(token) || BeginsWith(token, '~')) return DealFunctionOrObject(token, end);
    Put(token);
    return Advance(token);
}

bool CSrcReformer::IsFriendClassDecl(TokenRange token) {
    if (!Is(token, "friend")) return false;
    // A friend class names a class template's specialisation (friend class W<C>;, friend
    // W<C>;): no bracket before its ';'. A friend function keeps the function path.
    bool angle = false;
    for (TokenRange t = Peek(token); !IsEnd(t) && !Is(t, ";"); t = Peek(t)) {
        if (Is(t, "(") || Is(t, "{") || Is(t, "}")) return false;
        angle = angle || Is(t, "<");
    }
    return angle;
}

TokenRange CSrcReformer::EmitToSemicolon(TokenRange token, iterator /*end*/) {
    return EmitUpToSemicolon(token, false);
}

TokenRange CSrcReformer::EmitStatementRest(TokenRange token) { return EmitUpToSemicolon(token, true); }

bool CSrcReformer::OpensLambdaBody(const TokenRange& before, const TokenRange& paramsEnd) const {
    const bool afterParams = paramsEnd.first.ptr != nullptr && before.first == paramsEnd.first;
    return fileKind == FILE_KIND_CPP && (Is(before, "]") || afterParams || Is(before, "mutable"));
}

TokenRange CSrcReformer::EmitUpToSemicolon(TokenRange token, bool nestedStatements) {
    if (Is(token, ";")) return Advance(token);
    int braces = 0;
    int brackets = 0;     // open '(' and '['
    int innerBraces = 0;  // brace groups opened inside brackets: a lambda's body in a call
    int lambdaParams = -1;     // the bracket depth of a lambda's parameter list, "[p] ("
    TokenRange lambdaParamsEnd;  // the ')' that closed the last one
    TokenRange previous = token;
    TokenRange t = Advance(token);
    while (!IsEnd(t)) {
        if (Is(t, ";") && innerBraces == 0) break;
        if (Is(t, "(") || Is(t, "[")) ++brackets;
        if (Is(t, "(") && Is(previous, "]")) lambdaParams = brackets;
        if (Is(t, ")") && brackets == lambdaParams) {
            lambdaParamsEnd = t;
            lambdaParams = -1;
        }
        if ((Is(t, ")") || Is(t, "]")) && brackets > 0) --brackets;
        if (Is(t, "{")) {
            if (!LineEndsAfter(previous)) NewLine(curLine);
            Put(t);
            if (!LineEndsAfter(t)) NewLine(curLine);
            ++braces;
            if (nestedStatements && (brackets > 0 || OpensLambdaBody(previous, lambdaParamsEnd))) ++innerBraces;
        } else if (Is(t, "}")) {
            if (innerBraces > 0) {
                --innerBraces;
                --braces;
            } else if (braces == 0) {
                // The enclosing body's '}', also when a ';' follows it: the '};' of a class
                // whose last member, a macro call, has no ';'.
                return t;
            } else {
                --braces;
            }
            if (!LineEndsAfter(previous)) NewLine(curLine);
            Put(t);
        } else {
            Put(t);
        }
        previous = t;
        t = Advance(t);
    }
    if (Is(t, ";")) {
        Put(t);
        return Advance(t);
    }
    return t;
}

TokenRange CSrcReformer::DealFunctionOrObject(TokenRange token, iterator end) {
    int kind = tokens.ClassifyDeclaration(token, end);
    if (kind == 1 && !IsDefinitionHead(token)) kind = 2;
    if (kind != 1 && IsBracketedNameDefinition(token)) kind = 1;
    switch (kind) {
        case 1: {  // a function definition
            ++funCounter;
            headState.headLine = curLine;
            headState.variadic = false;
            SendProgress(curLine);
            TokenRange t = DealFunctionHead(token, end);
            while (!IsEnd(t) && !Is(t, "{")) {
                Put(t);
                t = Advance(t);
            }
            if (IsEnd(t)) return t;
            TokenRange after = DealFunctionBody(t, end);
            headState.variadic = false;
            return after;
        }
        case 2: {  // a function declaration
            TokenRange t = DealFunctionDecl(token, end);
            return Is(t, ";") ? Advance(t) : t;
        }
        case 3:
        case 6: {  // a pointer to function; struct, union or enum without a body
            Put(token);
            TokenRange t = EmitToSemicolon(token, end);
            return Is(t, ";") ? Advance(t) : t;
        }
        case 7: {  // storage word with struct, union or enum with a body
            TokenRange t = token;
            if (Is(t, "extern") || Is(t, "static")) {
                Put(t);
                t = Advance(t);
            }
            if (Is(t, "union")) return DealUnionBody(t, end, 0);
            if (Is(t, "struct")) return DealStructBody(t, end, 0);
            if (Is(t, "enum")) return DealEnumBody(t, end, 0);
            if (IsEnd(t)) return t;
            Put(t);
            t = EmitToSemicolon(t, end);
            return Is(t, ";") ? Advance(t) : t;
        }
        default:
            break;
    }
    if (fileKind == FILE_KIND_CPP) {
        // A macro call without its ';' ("BEGIN_IGNORE_WARNINGS (4514) namespace n {"): written
        // as it stands, and the next declaration starts at the word after it.
        const TokenRange next = head_groups::SkipMacroCallBeforeDeclaration(tokens, token, streamEnd);
        if (next.first != token.first) return WriteUpTo(token, next);
    }
    int macro = tokens.MfcMacroKind(token, end);
    if (macro == 0) return DealExpressionStatement(token, end);
    Put(token);
    // The scanner passes over the map itself: hand it the counters and take them back.
    tokens.SetLine(curLine);
    tokens.SetOutLineCount(outLine);
    TokenRange after = tokens.SkipMfcMacro(token, end, macro);
    curLine = tokens.GetLine();
    outLine = lastOutLine = tokens.GetOutLineCount();
    return after;
}

TokenRange CSrcReformer::DealFunctionDecl(TokenRange token, iterator end) {
    if (curLine > kProgressLine) SendProgress(curLine);
    TokenRange x = token;
    TokenRange written = token;
    bool atList = false;
    while (!IsEnd(x) && !Is(x, ";") && !Is(x, "{")) {
        if (Is(x, "(")) {
            if (BeginsName(written) || head_groups::ReadPointerReturningDeclarator(tokens, x, end).found) {
                atList = true;
                break;
            }
            TokenRange a = Peek(x);
            TokenRange b = Peek(a);
            if (BeginsName(a) && Is(b, ")") && Is(Peek(b), "(")) {
                atList = true;
                break;
            }
        }
        if (Is(x, "__declspec")) {
            x = Advance(x);
            if (Is(x, "(")) x = MatchParen(x);
            continue;
        }
        if (fileKind == FILE_KIND_CPP && Is(x, "operator")) {
            Put(x);
            TokenRange before = x;
            x = Advance(x);
            while (!IsEnd(x) && !(Is(x, "(") && !Is(before, "operator"))) {
                Put(x);
                before = x;
                x = Advance(x);
            }
            atList = !IsEnd(x);
            break;
        }
        Put(x);
        written = x;
        x = Advance(x);
    }
    if (!atList) {
        // The caller moves past a ';': write it, so that no token is lost.
        if (Is(x, ";")) Put(x);
        return x;
    }
    const head_groups::PointerReturningDeclarator declarator = head_groups::ReadPointerReturningDeclarator(tokens, x, end);
    if (declarator.found) {
        // "int (*f (int x)) (int);": written as it stands.
        x = WriteUpTo(x, declarator.after);
    } else if (Is(tokens.FindMatchingParen(x, end, false), "(")) {
        // (name)(parameters): the name without its parentheses.
        TokenRange name = Advance(x);
        if (IsEnd(name)) return name;
        Put(name);
        x = Advance(Advance(name));
        if (IsEnd(x)) return x;
    }
    if (!declarator.found) x = WriteParenGroup(x);
    x = WriteDeclTail(x);
    while (Is(x, ",")) {
        Put(x);
        x = DealFunctionDeclarator(Advance(x), end);
    }
    // Whatever else ends the declaration (an unexpanded attribute macro) is left to the
    // walker, so that it is written once.
    if (Is(x, ";")) Put(x);
    return x;
}

bool CSrcReformer::IsBracketedNameDefinition(TokenRange token) {
    // "int * (f) (void) {": pointer marks, the name alone in brackets, the parameters, a body.
    TokenRange previous = token;
    TokenRange t = Peek(token);
    while (!IsEnd(t) && !Is(t, "(") && !Is(t, ";") && !Is(t, "{")) {
        previous = t;
        t = Peek(t);
    }
    if (!IsPointerMark(previous) || !IsBracketedNameAt(t)) return false;
    const TokenRange params = Peek(Peek(Peek(t)));
    return Is(tokens.FindMatchingParen(params, streamEnd, false), "{");
}

bool CSrcReformer::IsDefinitionHead(TokenRange token) {
    // The parameter list: the first '(' after a name.
    TokenRange previous = token;
    TokenRange t = Peek(token);
    for (;;) {
        if (Is(t, "(") && IsGroupWordOfHead(previous)) {
            // "__typeof__ (a + 1) f (...)": the group is part of the type word.
            previous = t = tokens.FindMatchingParen(t, streamEnd, false);
        }
        if (IsEnd(t) || (Is(t, "(") && BeginsName(previous))) break;
        if (Is(t, ";") || Is(t, "{")) return true;
        previous = t;
        t = Peek(t);
    }
    if (IsEnd(t)) return true;
    TokenRange after = tokens.FindMatchingParen(t, streamEnd, false);
    if (!BodyFollowsList(after)) return false;
    if (fileKind == FILE_KIND_CPP) return true;  // C++ has no old-style parameter declarations
    if (!BeginsName(after) || Is(after, "const") || Is(after, "throw") || Is(after, "try")) return true;
    // Old-style parameter declarations follow a list of parameter names only.
    return head_groups::OpensOldStyleDeclarations(tokens, t, after, streamEnd);
}

bool CSrcReformer::BodyFollowsList(TokenRange after) {
    TokenRange t = after;
    while (!IsEnd(t)) {
        if (Is(t, "{")) return true;
        // C's old-style parameter declarations end in ';' before the body.
        if (Is(t, "}") || (Is(t, ";") && fileKind == FILE_KIND_CPP)) return false;
        t = Is(t, "(") ? tokens.FindMatchingParen(t, streamEnd, false) : Peek(t);
    }
    return true;
}

TokenRange CSrcReformer::DealFunctionDeclarator(TokenRange token, iterator /*end*/) {
    TokenRange x = token;
    while (Is(x, "*")) {
        Put(x);
        x = Advance(x);
    }
    if (IsEnd(x)) return x;
    if (Is(x, "(")) {
        TokenRange name = Advance(x);
        if (IsEnd(name)) return name;
        Put(name);
        x = Advance(Advance(name));
    } else {
        Put(x);
        x = Advance(x);
    }
    if (!Is(x, "(")) return x;
    return WriteDeclTail(WriteParenGroup(x));
}

TokenRange CSrcReformer::WriteParenGroup(TokenRange open) {
    Put(open);
    int parens = 1;
    TokenRange x = open;
    while (parens > 0) {
        x = Advance(x);
        if (IsEnd(x)) return x;
        Put(x);
        if (Is(x, "(")) ++parens;
        if (Is(x, ")")) --parens;
    }
    return Advance(x);
}

TokenRange CSrcReformer::WriteDeclTail(TokenRange x) {
    if (fileKind == FILE_KIND_CPP) x = WriteUpTo(x, head_groups::SkipFunctionTail(tokens, x, streamEnd));
    if (Is(x, "=")) {
        Put(x);
        x = Advance(x);
        if (Is(x, "0") || Is(x, "default") || Is(x, "delete")) {
            Put(x);
            x = Advance(x);
        }
    }
    if (Is(x, "const")) {
        Put(x);
        x = Advance(x);
    }
    return x;
}
