// Statements that start with no statement keyword: local type definitions, local
// declarations, labels, local prototypes and expression statements. Expression statements
// are parsed and handed to the expression checks; declarations, labels and prototypes are
// passed whole until their own checks exist.
#include <cctype>

#include "parser/checker/rule_checker.h"

namespace {

constexpr int kFileKindCpp = 101;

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

TokenRange CRuleChecker::CheckDeclOrExpr(TokenRange token, iterator end, int /*contextKind*/, int /*depth*/) {
    const TokenRange second = PeekToken(token.second, end);
    if (Is(token, "extern")) return CheckLocalExtern(token, end);
    if (lexer.IsDeclarationStart(token, end)) return SkipStatement(token, end);
    if (Is(second, ":")) return CheckLabel(token, end);
    if (StartsAlnum(token) && StartsAlnum(second) && lexer.ClassifyDeclaration(token, end) == 2) {
        return SkipStatement(token, end);  // a function prototype inside the body
    }

    CExpBinTreeParser parser(token, end, currentLine);
    if (fileKind == kFileKindCpp) parser.SetNameMap(libraryClassNames);
    parser.fileKind = fileKind;
    parser.SetOutStream(nullptr);
    parser.SetIgnoreComments(true);
    parser.SetMode(37);
    TokenRange stop = parser.Parse();
    nodNew* node = parser.GetRoot();
    // An expression the parser cannot read (a string next to a macro name it does not
    // know, such as "%" PRIx64) is passed over whole, so that one such statement does
    // not cost the whole file its checks.
    if (node == nullptr) return SkipStatement(token, end);
    currentLine = parser.GetLine();
    while (node->kind == kExpParen && node->right != nullptr) node = node->right;
    CheckExpression(node, node, 0, 0);
    return Is(stop, ";") ? Advance(stop, end) : SkipStatement(stop, end);
}

TokenRange CRuleChecker::CheckLocalExtern(TokenRange token, iterator end) { return SkipStatement(token, end); }

TokenRange CRuleChecker::CheckLabel(TokenRange token, iterator end) {
    TokenRange colon = Advance(token, end);
    return IsEnd(colon) ? colon : Advance(colon, end);
}
