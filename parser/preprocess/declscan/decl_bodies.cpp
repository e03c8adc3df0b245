// The declaration walker, and the bodies of the functions that a header defines: inside a
// body the struct, union and enum definitions and the typedefs are recorded and, while a
// struct or union body is open, the local declarations; everything else is passed over.
#include "core/stream/char_class.h"
#include "parser/preprocess/declscan/decl_scanner.h"
#include "core/recursion/depth_guard.h"

namespace {

bool IsMemberScope(int kind) {
    return kind == CDeclScanner::kClassScope || kind == CDeclScanner::kStructScope ||
           kind == CDeclScanner::kUnionScope;
}

}  // namespace

TokenRange CDeclScanner::ScanDeclaration(TokenRange start, iterator end) {
    const int form = tokens.ClassifyDeclaration(start, LookAheadEnd(start));
    if (form == 1) {  // a function definition
        curFunction = ++funCounter;
        // Only a member function's head is scanned; a free function's is passed over.
        TokenRange p = IsMemberScope(InnermostScope().kind) ? ScanFunctionDecl(start, end) : start;
        bool hasBody = false;
        p = PassFunctionHead(p, hasBody);
        if (!hasBody) {
            curFunction = 0;
            return p;
        }
        return inStruct ? MatchBrace(p) : ScanFunctionBody(p, end);
    }
    if (form == 2) {  // a function declaration
        TokenRange p = ScanFunctionDecl(start, end);
        return Is(p, ";") ? Advance(p) : SkipStatement(p, end);
    }
    if (form == 3) return SkipStatement(start, end);

    if (int macro = tokens.MfcMacroKind(start, end); macro != 0) {
        tokens.SetLine(line);
        TokenRange p = tokens.SkipMfcMacro(start, end, macro);
        line = tokens.GetLine();
        return p;
    }
    // The object declaration is read ahead; the statement is then read once to find its
    // end, which counts its lines once.
    const int savedLine = line;
    ScanObjectDecl(start, end);
    line = savedLine;
    TokenRange p = SkipStatement(start, end);
    return Is(p, ";") ? Advance(p) : p;
}

TokenRange CDeclScanner::PassFunctionHead(TokenRange token, bool& hasBody) {
    // Reads to the body's '{'. Between the parameter list and the body only old-style
    // parameter declarations may end in ';': any other ';' (a prototype followed by an
    // unknown macro word, say) ends the construct there instead of running on to the
    // next '{' of the file.
    hasBody = false;
    int parens = 0;
    bool listClosed = false;
    bool segmentPending = false;
    TokenRange segment;
    for (TokenRange p = token; !IsEnd(p); p = Advance(p)) {
        if (segmentPending) {
            segment = p;
            segmentPending = false;
        }
        if (Is(p, "{")) {
            hasBody = true;
            return p;
        }
        if (Is(p, "(")) {
            ++parens;
        } else if (Is(p, ")")) {
            if (--parens == 0 && !listClosed) listClosed = segmentPending = true;
        } else if (Is(p, ";") && parens <= 0) {
            if (!listClosed || segment.first == p.first || !tokens.IsDeclarationStart(segment, p.second)) {
                return Advance(p);
            }
            segmentPending = true;
        }
    }
    return EndToken();
}

TokenRange CDeclScanner::ScanFunctionBody(TokenRange brace, iterator end) {
    const int savedNesting = nesting;
    nesting = 1;
    PushScope(kFunctionBodyScope);
    TokenRange p = Advance(brace);
    while (!IsEnd(p) && !Is(p, "}")) p = MoveOn(ScanStatement(p, end), p);
    curFunction = 0;
    p = Advance(p);
    scopes.pop_back();
    nesting = savedNesting;
    return p;
}

TokenRange CDeclScanner::ScanSingleOrBlock(TokenRange token) {
    return Is(token, "{") ? SkipBlock(token) : ScanStatement(token, streamEnd);
}

TokenRange CDeclScanner::ScanStatement(TokenRange start, iterator end) {
    DepthGuard guard(depth, kMaxNesting);
    if (guard.Exceeded()) return EndToken();
    TokenRange p = start;
    if (IsEnd(p)) return p;
    if (Is(p, ";")) return Advance(p);
    if (Is(p, "{")) {  // a block; a block that opens it is a statement of its own
        p = Advance(p);
        while (!IsEnd(p) && !Is(p, "}")) p = MoveOn(ScanStatement(p, end), p);
        return IsEnd(p) ? p : Advance(p);
    }
    if (Is(p, "if") || Is(p, "while") || Is(p, "for") || Is(p, "switch") || Is(p, "catch")) {
        return ScanSingleOrBlock(SkipParens(p));
    }
    if (Is(p, "else")) {  // a following else is the next statement
        p = Advance(p);
        if (Is(p, "if")) return ScanSingleOrBlock(SkipParens(p));
        return ScanSingleOrBlock(p);
    }
    if (Is(p, "do")) return SkipStatement(ScanSingleOrBlock(Advance(p)), end);  // then the while part
    if (Is(p, "case") || Is(p, "default")) {
        while (!IsEnd(p) && !Is(p, ":")) p = Advance(p);  // "::" does not end the label
        return ScanSingleOrBlock(Advance(p));
    }
    if (Is(p, "return") || Is(p, "delete") || Is(p, "using") || Is(p, "namespace") || Is(p, "throw") ||
        Is(p, "__leave")) {
        return SkipStatement(p, end);
    }
    if (Is(p, "typedef")) return ScanTypedef(p, end);
    if (Is(p, "try") || Is(p, "__try") || Is(p, "__finally")) return ScanSingleOrBlock(Advance(p));

    while (Is(p, "static") || Is(p, "const")) p = Advance(p);
    if (Is(p, "union") || Is(p, "enum") || Is(p, "struct")) {
        if (tokens.ScanDeclKind(p, LookAheadEnd(p)) != 3) return ScanBodyStatement(p, end);
        if (Is(p, "union")) return ScanUnion(p, end, 0);
        if (Is(p, "enum")) return ScanEnum(p, end, 0);
        return ScanStruct(p, end, 0);
    }
    if (Is(p, "_asm")) {
        p = Advance(p);
        return Is(p, "{") ? MatchBrace(p) : p;
    }
    const bool wordOrNumber = BeginsName(p) || (!IsEnd(p) && char_class::IsDigit(*p.first));
    if (wordOrNumber && Is(Peek(p), ":")) return Advance(Advance(p));  // a label
    return ScanBodyStatement(p, end);
}

TokenRange CDeclScanner::ScanBodyStatement(TokenRange start, iterator end) {
    // Local declarations are recorded only while a struct or union body is open.
    if (openBodies == 0 || !tokens.IsDeclarationStart(start, LookAheadEnd(start))) return SkipStatement(start, end);
    varKind = 3;
    TokenRange declarators = ScanTypeSpecifiers(start, end);
    typeText = JoinTokens(start, declarators);
    TokenRange stop = ParseDeclarators(declarators, [this](nodNew* root) { AddDeclarators(root); });
    return Is(stop, ";") ? stop : SkipStatement(stop, end);
}
