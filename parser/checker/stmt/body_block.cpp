// The bookkeeping around the body of every construct (loops, branches, switch): the
// block-line and block-kind stacks, a scope of its own, the nesting depth and, when the
// body is done, the closed scope and the end of its local declarations.
#include <algorithm>

#include "parser/checker/stmt/statement_checker.h"

StatementChecker::BodyBlock StatementChecker::OpenBodyBlock(int kind, bool raiseDepth) {
    BodyBlock block;
    block.line = currentLine;
    block.kind = kind;
    scopes.blockLines.push_back(block.line);
    scopes.blockMarks.push_back(kind);
    scopes.nameTable.emplace(block.line, DeclNameMap{});

    const ScopeRecord enclosing = CurrentScopeRecord();
    ScopeRecord& scope = block.scope;
    // Owner and start line follow the enclosing scope, as for a plain compound block,
    // so that findings inside the body keep the function as their owner.
    scope.ownerId = enclosing.ownerId;
    scope.startLine = enclosing.startLine;
    scope.key = block.line;
    scope.parentKey = enclosing.key;
    scope.kind = kind;
    scope.pendingLine = 0;
    if (!PushScopeRecord(scope)) return block;
    if (raiseDepth) ++function.nestingDepth;
    return block;
}

void StatementChecker::CloseBodyBlock(const BodyBlock& block, const LoopJumpEntry* loop) {
    scopes.NoteDepth();
    if (loop != nullptr) function.loopJumpMap[block.line] = *loop;
    ScopeRecord closed = block.scope;
    closed.spareInt1 = currentLine;
    scopes.closedScopes[block.line] = closed;
    if (!scopes.records.empty()) scopes.records.pop_back();
    CloseScope(block.line, currentLine);
}

void StatementChecker::LeaveBodyBlock(bool lowerDepth) {
    if (lowerDepth) --function.nestingDepth;
    if (!scopes.blockLines.empty()) scopes.blockLines.pop_back();
    if (!scopes.blockMarks.empty()) scopes.blockMarks.pop_back();
}
