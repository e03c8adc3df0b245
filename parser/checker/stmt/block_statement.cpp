// Compound statements inside a function body (each opens a block scope unless it opens on
// the line of the enclosing scope), delete statements and __leave.
#include "core/paths/file_kind.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/expr/expression_checker.h"
#include "core/recursion/depth_guard.h"

namespace {

using namespace checker_kinds;

// Passed to CheckStatement for each statement inside a block, so a nested block can tell that its
// caller is such a loop.
constexpr int kStatementKindBlock = 15;

}  // namespace

// Reads statements through CheckStatement until the matching "}", the end of input or a parse
// failure, which gives an empty range. Nested blocks come back here, so the depth guard bounds the
// recursion.
TokenRange StatementChecker::CheckBlockStatement(TokenRange brace, iterator end, int line, int statementKind,
                                                 int depth) {
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailBeyondPassOver();
    const int blockLine = currentLine;
    const ScopeRecord enclosing = CurrentScopeRecord();
    const bool opensScope = blockLine != enclosing.key;
    if (opensScope) {
        ScopeRecord block = enclosing;
        block.key = blockLine;
        block.spareInt1 = enclosing.spareInt1;
        block.parentKey = enclosing.key;
        block.kind = kBlockScope;
        block.pendingLine = 0;
        // A refused push must return before nestingDepth is raised, since only the closing branch
        // below lowers it.
        if (!PushScopeRecord(block)) return TokenRange{};
        ++function.nestingDepth;
        scopes.nameTable.emplace(blockLine, DeclNameMap{});
    }
    lastToken = brace;
    TokenRange t = NextToken(brace.second, end, 1);
    while (!IsEnd(t) && !Is(t, "}") && !parseFailed) t = CheckStatement(t, end, line, kStatementKindBlock, depth);
    if (parseFailed) return TokenRange{};
    if (opensScope) {
        --function.nestingDepth;
        ScopeRecord block = scopes.records.back();
        block.spareInt1 = currentLine;
        scopes.closedScopes.emplace(blockLine, block);
        scopes.records.pop_back();
        CloseScope(blockLine, currentLine);
    }
    // Runs for a shared scope too; an outer block on the same line finishes later and overwrites
    // the end line set here.
    for (auto [it, last] = file.declaredNameMap.equal_range(blockLine); it != last; ++it) {
        auto found = file.variableTable.find(it->second);
        if (found != file.variableTable.end()) found->second.intCol36 = currentLine;
    }
    // In "{ { a; } b; }" the inner block steps past its own "}" and returns b; otherwise the outer
    // loop would take that brace for its end. Other callers receive the "}" itself.
    if (statementKind == kStatementKindBlock && !IsEnd(t)) {
        lastToken = t;
        return NextToken(t.second, end, 1);
    }
    return t;
}

TokenRange StatementChecker::CheckDelete(TokenRange token, iterator end) {
    lastToken = token;
    TokenRange operand = NextToken(token.second, end, 1);
    if (Is(operand, "[")) {
        // For "delete[] p" this stops on "]", and the step after it reaches p.
        while (!IsEnd(operand) && !Is(operand, "]")) {
            lastToken = operand;
            operand = NextToken(operand.second, end, 1);
        }
        if (IsEnd(operand)) return operand;  // "delete [" never closed
        lastToken = operand;
        operand = NextToken(operand.second, end, 1);
    }
    if (IsEnd(operand)) return operand;
    CExpBinTreeParser parser(operand, end, currentLine);
    if (file.fileKind == FILE_KIND_CPP) SetTemplateNamesOf(parser);
    parser.fileKind = file.fileKind;
    parser.SetOutStream(nullptr);
    parser.SetMode(37);
    TokenRange stop = parser.Parse();
    Declarations().ReportNameListRules(parser, 0);
    currentLine = parser.GetLine();
    nodNew* root = parser.GetRoot();
    // The pointer deleted is read: "delete p" uses p. (A C file's "delete" is a name.)
    const bool readsOperand = file.fileKind == kCppFile;
    // Emptied first, so that an operand found after the check can only come from this expression.
    if (readsOperand) walk.operandStack.clear();
    Expressions().CheckExpression(root, root, 0, 0);
    if (readsOperand && !walk.operandStack.empty()) CheckTypeCompat(std::string(), 0);
    if (IsEnd(stop)) return stop;
    lastToken = stop;
    return NextToken(stop.second, end, 1);
}

TokenRange StatementChecker::CheckLeave(TokenRange token, iterator end) { return SkipStatement(token, end); }
