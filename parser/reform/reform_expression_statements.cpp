// Expression statements, local declarations and goto. The expression (or the declarator
// list of a declaration) is written again through the expression printer; when it took
// several input lines, line breaks follow it so that the next statement keeps its line.
#include "core/expr/exp_node.h"
#include "core/expr/exp_parser.h"
#include "core/paths/file_kind.h"
#include "core/stream/char_class.h"
#include "parser/reform/src_reformer.h"

namespace {

bool BeginsWordChar(const TokenRange& token) {
    return token.first.ptr != nullptr && !(token.first == token.second) && char_class::IsIdentPart(*token.first);
}

// A token after a brace group that no statement starts with: an operator that goes on with
// the expression the group stood in, as after the temporary T{} in "c ? T{} : d". A word, a
// literal, a bracket, a scope or a prefix operator may start the next statement instead.
bool ContinuesExpression(const TokenRange& token) {
    if (token.first.ptr == nullptr || token.first == token.second) return false;
    const char first = *token.first;
    if (char_class::IsIdentPart(first) || first == '"' || first == '\'') return false;
    const std::string text = CTokenScanner::TokenText(token);
    for (const char* opener : {"(", "[", "{", "}", ";", "::", "*", "&", "+", "-", "!", "~", "++", "--", "#"}) {
        if (text == opener) return false;
    }
    return true;
}

}  // namespace

TokenRange CSrcReformer::FinishStatement(TokenRange stop) {
    // The rest of the statement counts braces from the token after `stop`: a brace
    // initialiser's '{' left for it would make its '}' the end of the enclosing body.
    while (fileKind == FILE_KIND_CPP && Is(stop, "{")) {
        const TokenRange after = WriteBraceInitialiser(stop);
        if (after.first == stop.first) break;
        stop = after;
        // "int v{1}, w{2};": the next declarator's brace initialiser is paired as well.
        const TokenRange next = Is(stop, ",") ? NextDeclaratorBrace(stop) : TokenRange{};
        if (!IsEnd(next)) stop = WriteUpTo(stop, next);
    }
    if (IsEnd(stop)) return stop;
    // A statement without its ';' before the block's '}': the '}' belongs to the block.
    if (Is(stop, "}")) return stop;
    Put(stop);
    if (Is(stop, ";")) return Advance(stop);
    return EmitStatementRest(stop);
}

TokenRange CSrcReformer::NextDeclaratorBrace(TokenRange comma) {
    TokenRange t = Peek(comma);
    while (!IsEnd(t) && (BeginsWordChar(t) || Is(t, "*") || Is(t, "&") || Is(t, "::"))) t = Peek(t);
    return Is(t, "{") ? t : TokenRange{};
}

TokenRange CSrcReformer::WriteBraceInitialiser(TokenRange open) {
    int depth = 0;
    TokenRange close = open;
    for (; !IsEnd(close); close = Peek(close)) {
        if (Is(close, "{")) ++depth;
        if (Is(close, "}") && --depth == 0) break;
    }
    if (IsEnd(close)) return open;
    const TokenRange after = Peek(close);
    if (!Is(after, ",") && !Is(after, ";") && !ContinuesExpression(after)) return open;
    const TokenRange last = WriteUpTo(open, close);
    Put(last);
    return Advance(last);
}

TokenRange CSrcReformer::DealExpressionStatement(TokenRange token, iterator end) {
    if (IsEnd(token)) return token;
    TokenRange following = Peek(token);
    const int startLine = curLine;
    const int startOutLine = outLine;
    // The statement may be written whole without another token read on its line (the
    // parser reads it): its first output line is claimed for its line here.
    MapOutputLines(startLine, startOutLine, startOutLine);
    // A GNU statement expression, ({ ... }), holds statements the expression parser cannot
    // read: the statement is copied as it stands.
    if (HoldsStatementExpression(token)) return PassOver(token);

    if (tokens.IsDeclarationStart(token, end)) {
        TokenRange declarator = FindDeclarator(token, end);
        if (!IsEnd(declarator) && !(declarator.first == token.first)) return DealLocalDeclaration(token, declarator);
    }
    if (!IsEnd(following) && BeginsWordChar(token) && BeginsWordChar(following) &&
        tokens.ClassifyDeclaration(token, end) == 2) {
        TokenRange t = DealFunctionDecl(token, end);
        return Is(t, ";") ? Advance(t) : t;
    }

    std::unique_ptr<CExpBinTreeParser> parser = MakeParser(token, true);
    TokenRange stop = parser->Parse();
    ReportExpressionNames(*parser, 0);
    parser->SetIgnoreComments(false);
    TakeParserLines(*parser, false, token, stop);
    // Counted before the next token is read: the lines the expression itself took.
    const int breaks = curLine - startLine;
    nodNew* root = parser->GetRoot();
    if (root == nullptr) {
        // Nothing readable at all ends the walk. A statement the parser read some way
        // into (adjacent string literals, say) is copied token by token instead, so that
        // a construct of valid C does not fail the file.
        if (IsEnd(stop) || stop.first == token.first) return PassOverUnread(token);
        curLine = startLine;
        return FinishStatement(WriteUpTo(token, stop));
    }
    const bool callLike = root->kind == kExpCall || root->kind == kExpDot || root->kind == kExpArrow;
    PrintExpression(root, root);
    const int printedOutLine = outLine;

    TokenRange next = stop;
    if (!IsEnd(stop) && IsEnd(Peek(stop))) {
        // The last token of the text: written as it stands.
        WriteText(Text(stop));
        next = Advance(stop);
    } else {
        next = FinishStatement(stop);
    }
    KeepLinePosition(startLine, startOutLine, printedOutLine, breaks);
    if (callLike && curLine == startLine + 1) NewLine(startLine);
    return next;
}

bool CSrcReformer::HoldsStatementExpression(TokenRange token) {
    int groups = 0;
    bool lambda = false;  // C++: a '[' where an operand starts introduces a lambda
    TokenRange previous{};
    TokenRange tagWord{};  // the last struct, union or enum
    for (TokenRange t = token; !IsEnd(t); previous = t, t = Peek(t)) {
        if (Is(t, "struct") || Is(t, "union") || Is(t, "enum")) tagWord = t;
        if (Is(t, "(") || Is(t, "[") || Is(t, "{")) {
            if (Is(t, "(") && Is(Peek(t), "{")) return true;
            // A type defined in a type argument, "__builtin_offsetof (struct { char c; long d; }, d)":
            // its members' ';' end no statement.
            if (Is(t, "{") && groups > 0 && !IsEnd(tagWord) &&
                (previous.first == tagWord.first || Peek(tagWord).first == previous.first)) {
                return true;
            }
            // C++: a brace group inside brackets, a lambda's body in a call, may hold
            // statements too; so does the body of a lambda that initialises an object
            // (auto v = [] { ...; };), at the statement's own level.
            if (fileKind == FILE_KIND_CPP && Is(t, "{") && (groups > 0 || lambda)) return true;
            if (fileKind == FILE_KIND_CPP && Is(t, "[") && StartsOperand(previous)) lambda = true;
            ++groups;
        } else if (Is(t, ")") || Is(t, "]") || Is(t, "}")) {
            if (--groups < 0) return false;
        } else if (Is(t, ";") && groups == 0) {
            return false;
        }
    }
    return false;
}

// Whether the token after previous starts an operand: the statement's first token (no
// previous), or one after an assignment, an opening bracket, a ',' or return.
bool CSrcReformer::StartsOperand(TokenRange previous) {
    if (IsEnd(previous)) return true;
    for (const char* word : {"=", "(", ",", "{", "return"}) {
        if (Is(previous, word)) return true;
    }
    return false;
}

TokenRange CSrcReformer::DealLocalDeclaration(TokenRange token, TokenRange declarator) {
    // The type words as they stand; their line breaks count as input and output lines.
    PutRaw(token.first, declarator.first);
    const int startLine = curLine;
    const int startOutLine = outLine;

    std::unique_ptr<CExpBinTreeParser> parser = MakeParser(declarator, true);
    TokenRange stop = parser->Parse();
    ReportExpressionNames(*parser, 3);
    parser->SetIgnoreComments(false);
    nodNew* root = parser->GetRoot();
    if (root == nullptr) {
        // Nothing the printer could write: the declarators are copied token by token, so
        // that none of them is lost.
        curLine = startLine;
        TokenRange t = IsEnd(stop) || stop.first == declarator.first ? declarator : WriteUpTo(declarator, stop);
        return FinishStatement(t);
    }
    TakeParserLines(*parser, false, declarator, stop);
    const int breaks = curLine - startLine;
    PrintExpression(root, root);
    const int printedOutLine = outLine;
    TokenRange next = FinishStatement(stop);
    KeepLinePosition(startLine, startOutLine, printedOutLine, breaks);
    return next;
}

TokenRange CSrcReformer::DealGoto(TokenRange keyword, iterator end) {
    Put(keyword);
    TokenRange label = Advance(keyword);
    if (IsEnd(label)) return label;
    Put(label);
    return EmitToSemicolon(label, end);
}
