// The statement dispatcher, block statements, local struct/union/enum statements, _asm
// blocks, labels, and the layout of a controlled statement's body.
#include "core/stream/char_class.h"
#include "core/paths/file_kind.h"
#include "core/scanner/head_groups.h"
#include "core/recursion/depth_guard.h"
#include "parser/reform/src_reformer.h"

namespace {

// Written up to their ';' after the keyword.
constexpr const char* kSimpleStatements[] = {"continue", "break", "delete", "using", "namespace", "throw", "__leave"};

}  // namespace

// Handles one statement by its first token and returns the token after it, so callers loop on the
// result. The order of tests matters: keywords come first, then type statements, then labels, and
// whatever remains is an expression statement.
TokenRange CSrcReformer::DealStatement(TokenRange token, iterator end) {
    DepthGuard guard(depth, kMaxNesting);
    // Fail sets errorFlag and returns the end token. Every loop that tests IsEnd therefore stops,
    // and ReformFile returns 0.
    if (guard.Exceeded()) return Fail();
    if (IsEnd(token)) return token;
    if (Is(token, ";")) {
        WriteText(";");
        TokenRange raw = RawAfter(token);
        // A line break or a '/' right after the ';' means the source supplies its own line end or
        // a comment, so no break is added.
        if (!IsEnd(raw) && *raw.first != '\n' && *raw.first != '/') NewLine(curLine);
        return Advance(token);
    }
    if (Is(token, "{")) return DealCompoundStatement(token, end);
    if (Is(token, "typedef")) return DealTypedef(token, end);
    if (Is(token, "if")) return DealIf(token, end);
    if (Is(token, "while")) return DealWhile(token, end);
    if (Is(token, "do")) return DealDo(token, end);
    if (Is(token, "for")) return DealFor(token, end);
    if (Is(token, "switch")) return DealSwitch(token, end);
    if (Is(token, "case") || Is(token, "default")) return DealCaseLabel(token, end);
    if (Is(token, "goto")) return DealGoto(token, end);
    if (Is(token, "return")) return DealReturn(token, end);
    // In a C file try and catch are names like any other (a function called try); only a
    // try that a block follows is the C++ statement there.
    const bool cppWords = fileKind != FILE_KIND_C;
    if ((Is(token, "try") && (cppWords || Is(Peek(token), "{"))) || Is(token, "__try")) return DealTry(token, end);
    if (cppWords && Is(token, "catch")) return DealCatch(token, end);
    if (Is(token, "__finally")) return DealFinally(token, end);
    for (const char* keyword : kSimpleStatements) {
        if (Is(token, keyword)) {
            Put(token);
            return EmitToSemicolon(token, end);
        }
    }
    if (Is(token, "_asm")) return DealAsm(token, end);

    TokenRange t = token;
    // Leading qualifiers are written first so that the tests below see the type keyword: "static
    // const struct S" reaches them at "struct".
    while (Is(t, "static") || Is(t, "const")) {
        Put(t);
        t = Advance(t);
        if (IsEnd(t)) return t;
    }
    if (Is(t, "union")) return DealTypeStatement(t, end, 2);
    if (Is(t, "enum")) return DealTypeStatement(t, end, 3);
    if (fileKind == FILE_KIND_CPP && (Is(t, "class") || Is(t, "struct")) &&
        (tokens.ScanDeclKind(t, end) == 3 || head_groups::IsClassHeadWithBracketedBaseArguments(tokens, t, end))) {
        return DealLocalClass(t, end);
    }
    if (Is(t, "struct")) return DealTypeStatement(t, end, 1);

    // "case" and "default" were dispatched above, so their colons never reach this test.
    const bool wordStart = BeginsName(t) || (!IsEnd(t) && char_class::IsDigit(*t.first));
    if (wordStart && Is(Peek(t), ":")) {  // a label
        Put(t);
        TokenRange colon = Advance(t);
        const int lineBefore = outLine;
        Put(colon);
        TokenRange next = Advance(colon);
        // Advance echoes source line breaks, so an unchanged outLine means the next token shares
        // the label's line: "L: x = 1;" is split after the colon.
        if (outLine == lineBefore) NewLine(curLine);
        return next;
    }
    return DealExpressionStatement(t, end);
}

// MoveOn guards the loop: if DealStatement hands back the token it was given, that token is
// written and passed, so each round makes progress.
TokenRange CSrcReformer::DealCompoundStatement(TokenRange brace, iterator end) {
    DepthGuard guard(depth, kMaxNesting);
    if (guard.Exceeded()) return Fail();
    Put(brace);
    TokenRange t = Advance(brace);
    if (!HasLineBreakBetween(brace, t, end)) NewLine(curLine);
    while (!IsEnd(t) && !Is(t, "}")) t = MoveOn(DealStatement(t, end), t);
    if (IsEnd(t)) return t;
    if (!LineBreakFrom(curTokenPos, t)) NewLine(curLine);  // the '}' starts a line
    Put(t);
    TokenRange next = Advance(t);
    // A following '}' gets no break here, because the enclosing block adds its own before that
    // brace. Adding both would leave an empty line.
    if (!Is(next, "}") && !HasLineBreakBetween(t, next, end)) NewLine(curLine);
    return next;
}

bool CSrcReformer::HasLineBreakBetween(TokenRange from, TokenRange to, iterator /*end*/) {
    return LineBreakFrom(from.second, to);
}

bool CSrcReformer::LineBreakFrom(iterator pos, TokenRange to) const {
    // Raw tokens up to `to`; a comment is passed as one piece, so a line break inside a
    // block comment does not count.
    while (true) {
        TokenRange raw = ScanToken(pos, streamEnd);
        if (IsEnd(raw) || raw.first == to.first) return false;
        if (*raw.first == '\n') return true;
        pos = raw.second;
        iterator second = raw.first;
        ++second;
        if (*raw.first == '/' && second.ptr != nullptr && (*second == '*' || *second == '/')) {
            const bool block = *second == '*';
            pos = second;
            ++pos;
            char previous = 0;
            while (pos.ptr != nullptr) {
                if (!block && *pos == '\n') break;  // the line break ends the comment and counts
                const char c = *pos;
                ++pos;
                if (block && previous == '*' && c == '/') break;
                previous = c;
            }
            if (pos.ptr == nullptr) return false;
        }
    }
}

TokenRange CSrcReformer::DealTypeStatement(TokenRange keyword, iterator end, int aggregate) {
    // Kind 3 takes the path that walks a body; any other kind is copied up to its ';'.
    if (tokens.ScanDeclKind(keyword, end) == 3) {
        if (aggregate == 1) return DealStructBody(keyword, end, 0);
        if (aggregate == 2) return DealUnionBody(keyword, end, 0);
        return DealEnumBody(keyword, end, 0);
    }
    Put(keyword);
    return EmitToSemicolon(keyword, end);
}

TokenRange CSrcReformer::DealAsm(TokenRange keyword, iterator /*end*/) {
    Put(keyword);
    TokenRange t = Advance(keyword);
    if (Is(t, "{")) {
        Put(t);
        int braces = 1;
        while (true) {
            t = Advance(t);
            if (IsEnd(t)) break;
            if (Is(t, "{")) ++braces;
            // The outermost '}' leaves the loop unwritten and is written by the Put below. For "{
            // a { b } }" the count runs 1, 2, 1, 0.
            if (Is(t, "}") && --braces == 0) break;
            Put(t);
        }
    }
    if (IsEnd(t)) return t;
    Put(t);
    return Advance(t);
}

// A braced body writes its own braces in DealCompoundStatement, so only an unbraced one is closed
// and recorded here. Callers pass the kind, for instance 1 for if, 2 for else and 42 for else if.
TokenRange CSrcReformer::DealControlledBody(int kind, int number, int firstOutLine, TokenRange head, TokenRange body) {
    const bool braced = Is(body, "{");
    OpenControlledBody(braced, head, body);
    TokenRange after = DealStatement(body, streamEnd);
    if (!braced) CloseControlledBody(kind, number, firstOutLine, after);
    return after;
}

// "if (a) b;" comes out with the '{' and the body on separate lines below the head. A braced body
// already on a new line needs nothing.
void CSrcReformer::OpenControlledBody(bool braced, TokenRange head, TokenRange body) {
    const bool broken = HasLineBreakBetween(head, body, streamEnd);
    if (braced) {
        if (!broken) NewLine(curLine);  // the '{' goes to a line of its own
    } else if (!broken) {
        NewLine(curLine);
        WriteText("{");
        NewLine(curLine);
    } else {
        // The body's line break has been echoed already: the '{' takes that line.
        WriteText("{");
        // curLine has already moved past the echoed break, so the brace is attributed to the line
        // before.
        NewLine(curLine - 1);
    }
}

void CSrcReformer::CloseControlledBody(int kind, int number, int firstOutLine, TokenRange after) {
    addedBraces.push_back(AddedBraceData{kind, number, firstOutLine});
    WriteText("}");
    NewLine(LineBreakFrom(curTokenPos, after) ? curLine - 1 : curLine);
}

// Unlike DealControlledBody, this writes its breaks as plain text and so must count them in
// outLine itself. An unbraced body on the head's line adds two, moving outLine from 10 to 12.
TokenRange CSrcReformer::DealControlledBodyB(int kind, int number, int firstOutLine, TokenRange head, TokenRange body) {
    const bool braced = Is(body, "{");
    const bool lineEnds = LineEndsAfter(head);
    if (braced) {
        if (!lineEnds) {
            WriteText("\n");
            ++outLine;
        }
    } else if (lineEnds) {
        WriteText("{\n");
        ++outLine;
    } else {
        WriteText("\n{\n");
        outLine += 2;
    }
    // PutRaw numbers the next output line from lastOutLine, so it must match outLine before the
    // body is walked, and again after the closing brace.
    lastOutLine = outLine;
    TokenRange after = DealStatement(body, streamEnd);
    if (!braced) {
        addedBraces.push_back(AddedBraceData{kind, number, firstOutLine});
        WriteText("}\n");
        lastOutLine = ++outLine;
    }
    return after;
}
