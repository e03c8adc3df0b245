// A constructor's member initialiser list ": m_count(0), m_name(n)": each member that
// names a known variable is noted as a variable use of the function. A base class named
// with its template arguments, ": Base<T>(x)", is stepped over by its brackets.
#include <vector>

#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/function_head_reader.h"
#include "parser/checker/expr/expression_checker.h"

namespace {

using namespace checker_kinds;
using checker_helpers::StartsWithWordChar;

// The initialisers of a comma expression, in source order.
std::vector<nodNew*> SplitInitialisers(nodNew* root) {
    std::vector<nodNew*> reversed;
    nodNew* node = root;
    while (node != nullptr && node->kind == kExpComma) {
        if (node->right != nullptr) reversed.push_back(node->right);
        node = node->left;
    }
    if (node != nullptr) reversed.push_back(node);
    return std::vector<nodNew*>(reversed.rbegin(), reversed.rend());
}

}  // namespace

TokenRange FunctionHeadReader::CheckCtorInitialiser(TokenRange first, iterator end) {
    CExpBinTreeParser parser(first, end, currentLine);
    parser.SetNameMap(libraryClassNames);
    parser.fileKind = file.fileKind;
    parser.SetOutStream(nullptr);
    parser.SetMode(kScannerMode);
    const TokenRange stop = parser.Parse();
    currentLine = parser.GetLine();
    const ScopeRecord top = CurrentScopeRecord();
    for (nodNew* initialiser : SplitInitialisers(parser.GetRoot())) {
        if (initialiser->kind != kExpCall || initialiser->right == nullptr || initialiser->right->kind != kExpParen ||
            initialiser->right->right == nullptr || initialiser->left == nullptr) {
            continue;
        }
        const std::string member = parser.ExpTreeToString(initialiser->left, initialiser->left);
        const VariantData variable = Expressions().ResolveName(member, currentLine);
        if (variable.id <= 0) continue;
        VarUseData use;
        use.id = static_cast<int>(file.variableUseTable.size()) + 1;
        use.varId = variable.id;
        use.varKind = variable.kind;
        use.useLine = initialiser->firstLine;
        use.intCol30 = scopes.nestingDepth;
        use.intCol12 = file.functionStartLine;
        use.valueText = parser.ExpTreeToString(initialiser->right->right, initialiser->right->right);
        use.ptToFunSeq = 0;
        use.intCol12Copy = file.functionStartLine;
        use.useType = 0;
        use.intCol36 = top.key;
        use.spareInt2 = 1;
        use.text2 = member;
        file.variableUseTable.emplace(file.functionIndex, use);
    }
    return stop;
}

bool FunctionHeadReader::NamesTemplateInitialiser(TokenRange first, iterator end) {
    const int savedLine = currentLine;
    TokenRange t = first;
    while (!IsEnd(t) && (StartsWithWordChar(t) || Is(t, "::"))) t = NextToken(t.second, end, 0);
    currentLine = savedLine;
    return Is(t, "<");
}

TokenRange FunctionHeadReader::SkipTemplateInitialiser(TokenRange first, iterator end) {
    TokenRange t = first;
    while (!IsEnd(t) && !Is(t, "(") && !Is(t, "{")) {
        if (StartsWith(t, '<')) {
            lexer.SetLine(currentLine);
            t = lexer.FindMatchingAngle(t, end, true);
            currentLine = lexer.GetLine();
            continue;
        }
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    if (IsEnd(t)) return t;
    lexer.SetLine(currentLine);
    t = Is(t, "(") ? lexer.FindMatchingParen(t, end, true) : lexer.FindMatchingBrace(t, end, true);
    currentLine = lexer.GetLine();
    // A pack expansion, "Bases<T>(x)...".
    if (Is(t, "...")) {
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    return t;
}
