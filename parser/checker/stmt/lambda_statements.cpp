// Statements that hold lambda expressions (C++). The expression parser reads no lambda, so the
// statement is checked over a copy of its text in which each lambda stands as one operand,
// and each lambda's body is then walked as a block of the enclosing function: its statements
// are checked and its calls belong to that function, as a lambda is no function of the file.
#include <cctype>
#include <string>
#include <vector>

#include "core/stream/bren_stream.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/stmt/statement_checker.h"

namespace {

using namespace checker_kinds;

constexpr int kStatementKindBlock = 15;
// The operand that stands for a lambda in the copied statement.
constexpr const char* kLambdaOperand = "__lambda";

bool IsWordEnd(const TokenRange& token) {
    if (token.first.ptr == nullptr) return false;
    BrenStream::iterator last = token.first;
    for (BrenStream::iterator it = token.first; !(it == token.second); ++it) last = it;
    const unsigned char c = static_cast<unsigned char>(*last);
    return std::isalnum(c) != 0 || c == '_' || c == '"' || c == '\'';
}

// A '[' that opens a lambda's capture list rather than a subscript: nothing that could be
// subscripted stands before it ("return" aside).
bool OpensCaptureList(const TokenRange& previous, const TokenRange& token) {
    if (!CTokenScanner::IsWordAt(token, "[")) return false;
    if (previous.first.ptr == nullptr || CTokenScanner::IsWordAt(previous, "return")) return true;
    if (CTokenScanner::IsWordAt(previous, ")") || CTokenScanner::IsWordAt(previous, "]") ||
        CTokenScanner::IsWordAt(previous, ">")) {
        return false;
    }
    return !IsWordEnd(previous);
}

}  // namespace

bool StatementChecker::FindLambdas(TokenRange token, iterator end, LambdaStatement& scan) {
    if (file.fileKind != kCppFile || IsEnd(token)) return false;
    for (const char* word : {"if", "while", "for", "switch", "do", "try", "else", "case", "default", "{", "}", ";"}) {
        if (Is(token, word)) return false;
    }
    // A class defined here: the lambdas in its body belong to its methods, whose own walk
    // reads them.
    TokenRange head = token;
    while (Is(head, "static") || Is(head, "const")) head = lexer.GetToken(head.second, end, false);
    bool classHead = Is(head, "class") || Is(head, "struct") || Is(head, "union");
    int depth = 0;  // open brackets of the statement
    TokenRange previous{};
    TokenRange t = token;
    while (!IsEnd(t)) {
        if (depth == 0 && Is(t, "=")) classHead = false;
        if (classHead && depth == 0 && Is(t, "{")) return false;
        if (OpensCaptureList(previous, t)) {
            LambdaStatement::Lambda lambda;
            lambda.first = t.first;
            lambda.captures = t;
            if (!FindLambdaBody(t, end, lambda)) return false;
            scan.lambdas.push_back(lambda);
            previous = lambda.body;  // stands for the lambda: an operand
            t = lambda.after;
            continue;
        }
        if (Is(t, "{") && depth == 0 && (Is(previous, ")") || Is(previous, ":") || Is(previous, "else") || Is(previous, "do"))) {
            return false;  // a body: the statement is a compound one
        }
        if (Is(t, "(") || Is(t, "[") || Is(t, "{")) {
            ++depth;
        } else if (Is(t, ")") || Is(t, "]") || Is(t, "}")) {
            if (--depth < 0) return false;  // the enclosing block ends first
        } else if (Is(t, ";") && depth == 0) {
            scan.semicolon = t;
            return !scan.lambdas.empty();
        }
        previous = t;
        t = lexer.GetToken(t.second, end, false);
    }
    return false;
}

bool StatementChecker::FindLambdaBody(TokenRange open, iterator end, LambdaStatement::Lambda& lambda) {
    // After the capture list: the template parameters, the parameters, the specifiers and
    // the return type, up to the body.
    TokenRange t = lexer.FindMatchingBracket(open, end, false);
    for (int steps = 0; !IsEnd(t) && steps < 1000; ++steps) {
        if (Is(t, "{")) {
            lambda.body = t;
            lambda.after = lexer.FindMatchingBrace(t, end, false);
            return !IsEnd(lambda.after);
        }
        if (Is(t, "(")) {
            t = lexer.FindMatchingParen(t, end, false);
        } else if (Is(t, "<")) {
            t = lexer.FindMatchingAngle(t, end, false);
        } else if (Is(t, ";") || Is(t, ",") || Is(t, ")") || Is(t, "]") || Is(t, "}")) {
            return false;
        } else {
            t = lexer.GetToken(t.second, end, false);
        }
    }
    return false;
}

std::string StatementChecker::LambdaStatementCopy(TokenRange token, const LambdaStatement& scan, int& line,
                                                  std::vector<int>& captureLines, std::vector<int>& bodyLines) const {
    // The statement's text up to its ';', each lambda as one operand with its line breaks
    // kept, so that the lines of the copy are those of the text.
    std::string text;
    std::size_t next = 0;
    bool inLambda = false;
    for (iterator it = token.first; it.ptr != nullptr && !(it == scan.semicolon.second); ++it) {
        if (next < scan.lambdas.size() && !inLambda && it == scan.lambdas[next].first) {
            text += kLambdaOperand;
            inLambda = true;
            captureLines.push_back(line);
        }
        if (inLambda && it == scan.lambdas[next].body.first) bodyLines.push_back(line);
        if (inLambda && it == scan.lambdas[next].after.first) {
            inLambda = false;
            ++next;
            if (next < scan.lambdas.size() && it == scan.lambdas[next].first) {
                text += kLambdaOperand;
                inLambda = true;
                captureLines.push_back(line);
            }
        }
        if (*it == '\n') ++line;
        if (!inLambda || *it == '\n') text += *it;
    }
    return text + "\n";
}

TokenRange StatementChecker::CheckLambdaStatement(TokenRange token, iterator end, const LambdaStatement& scan,
                                                  int statementKind, int depth) {
    std::vector<int> captureLines;
    std::vector<int> bodyLines;
    int line = currentLine;
    std::string text = LambdaStatementCopy(token, scan, line, captureLines, bodyLines);
    {
        BrenStream copy(std::move(text));
        TokenRange first = NextToken(copy.begin(), iterator(), 1);
        DispatchStatement(first, iterator(), statementKind, depth);
    }
    if (parseFailed) return TokenRange{};
    WalkLambdas(scan, end, captureLines, bodyLines, depth);
    if (parseFailed) return TokenRange{};
    currentLine = line;
    lastToken = scan.semicolon;
    return NextToken(scan.semicolon.second, end, 1);
}

void StatementChecker::WalkLambdas(const LambdaStatement& scan, iterator end, const std::vector<int>& captureLines,
                                   const std::vector<int>& bodyLines, int depth) {
    for (std::size_t i = 0; i < scan.lambdas.size() && i < bodyLines.size() && !parseFailed; ++i) {
        if (i < captureLines.size()) RecordCaptures(scan.lambdas[i].captures, end, captureLines[i]);
        currentLine = bodyLines[i];
        CheckBlockStatement(scan.lambdas[i].body, end, currentLine, kStatementKindBlock + 1, depth);
    }
}

void StatementChecker::RecordCaptures(TokenRange open, iterator end, int line) {
    int depth = 0;
    TokenRange previous{};
    for (TokenRange t = open; !IsEnd(t); t = lexer.GetToken(t.second, end, false)) {
        if (Is(t, "[") || Is(t, "(") || Is(t, "{")) {
            ++depth;
        } else if (Is(t, "]") || Is(t, ")") || Is(t, "}")) {
            if (--depth == 0) return;
        }
        const std::string text = TokenRangeText(t.first, t.second);
        const TokenRange following = lexer.GetToken(t.second, end, false);
        // A member, a qualified name's part, a callee or an init-capture's own name is
        // not a variable the lambda reads.
        const bool named = !text.empty() && checker_helpers::IsNameStart(text[0]) && text != "this";
        const bool partOfName = Is(previous, ".") || Is(previous, "->") || Is(previous, "::");
        const bool introduced = depth == 1 && Is(following, "=");
        if (named && !partOfName && !introduced && !Is(following, "::") && !Is(following, "(")) {
            Expressions().RecordCapturedName(text, line);
        }
        previous = t;
    }
}

TokenRange StatementChecker::CheckLambdaDeclaration(TokenRange token, const LambdaStatement& scan) {
    // A declaration outside a function ("auto r = (reg([] { ... }), reg(...));"): its
    // declarators are read with each lambda as one operand. No function encloses the lambdas,
    // so their bodies belong to none and are not walked.
    std::vector<int> captureLines;
    std::vector<int> bodyLines;
    int line = currentLine;
    {
        BrenStream copy(LambdaStatementCopy(token, scan, line, captureLines, bodyLines));
        TokenRange first = NextToken(copy.begin(), iterator(), 1);
        const TokenRange stop = Declarations().CheckTypedDecl(first, iterator());
        // At file scope the declaration's ';' is read, and the copy ends after it.
        const bool toSemicolon = Is(stop, ";") || (IsEnd(stop) && Is(lastToken, ";"));
        if (!parseFailed && !toSemicolon) FailWalk();
    }
    if (parseFailed) return TokenRange{};
    currentLine = line;
    lastToken = scan.semicolon;
    return scan.semicolon;
}
