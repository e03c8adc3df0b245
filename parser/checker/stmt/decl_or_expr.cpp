// Statements that start with no statement keyword: local type definitions, local
// declarations, labels, local prototypes and expression statements. Expression statements
// are parsed and handed to the expression checks; declarations, labels and prototypes are
// passed whole until their own checks exist.
#include <cctype>

#include "parser/checker/rule_checker.h"

namespace {

constexpr int kFileKindCpp = 101;
constexpr int kContextBlock = 15;

bool StartsAlnum(const TokenRange& token) {
    return token.first.ptr != nullptr && std::isalnum(static_cast<unsigned char>(*token.first)) != 0;
}

}  // namespace

TokenRange CRuleChecker::CheckLocalTypeDecl(TokenRange token, iterator end, int contextKind, int depth,
                                            int aggregateCode) {
    switch (lexer.ScanDeclKind(token, end)) {
        case 3:
            if (aggregateCode == 1) return CheckStructDef(token, end, 0);
            if (aggregateCode == 2) return CheckUnionDef(token, end, 0);
            return CheckEnumDef(token, end, 0);
        case 1:
            return CheckDeclOrExpr(token, end, contextKind, depth);
        default:
            return SkipStatement(token, end);
    }
}

TokenRange CRuleChecker::CheckDeclOrExpr(TokenRange token, iterator end, int /*contextKind*/, int depth) {
    const TokenRange second = PeekToken(token.second, end);
    if (Is(token, "extern")) return CheckLocalExtern(token, end);
    if (lexer.IsDeclarationStart(token, end)) {
        // A declaration that opens its block is no statement before declarations: the
        // block's first-statement line waits for its first other statement.
        if (!scopeStack.empty() && scopeStack.back().pendingLine == currentLine) scopeStack.back().pendingLine = 0;
        return SkipStatement(token, end);
    }
    if (Is(second, ":")) return CheckLabel(token, end);
    if (StartsAlnum(token) && StartsAlnum(second) && lexer.ClassifyDeclaration(token, end) == 2) {
        return SkipStatement(token, end);  // a function prototype inside the body
    }

    const int statementLine = currentLine;
    CExpBinTreeParser parser(token, end, currentLine);
    if (fileKind == kFileKindCpp) parser.SetNameMap(libraryClassNames);
    parser.fileKind = fileKind;
    parser.SetOutStream(nullptr);
    parser.SetIgnoreComments(true);
    parser.SetMode(37);
    TokenRange stop = parser.Parse();
    nodNew* node = parser.GetRoot();
    if (node != nullptr) {
        currentLine = parser.GetLine();
        while (node->kind == kExpParen && node->right != nullptr) node = node->right;
        CheckExpression(node, node, 0, 0);
        if (Is(stop, ";")) return Advance(stop, end);
    }
    // A statement the parser cannot read whole (a string next to a macro name it does not
    // know, such as "%" PRIx64, a macro that stands for a loop head before its body, a
    // type inside sizeof) is passed from its start with its brackets paired, so that one
    // such statement neither fails the file nor puts the walk out of step.
    currentLine = statementLine;
    return PassStatement(token, end, depth);
}

TokenRange CRuleChecker::PassStatement(TokenRange token, iterator end, int depth) {
    TokenRange t = token;
    while (!IsEnd(t) && !parseFailed) {
        if (Is(t, ";")) return Advance(t, end);
        if (Is(t, "}")) return t;  // the enclosing block ends
        if (Is(t, "(")) {
            t = PassParenGroup(t, end);
        } else if (Is(t, "{")) {
            t = CheckBlockStatement(t, end, currentLine, kContextBlock, depth);
            if (!Is(t, ";")) return t;  // a braced body ends the statement
        } else {
            t = Advance(t, end);
        }
    }
    return TokenRange{};
}

TokenRange CRuleChecker::CheckLocalExtern(TokenRange token, iterator end) { return SkipStatement(token, end); }
