// The bookkeeping around the body of every construct (loops, branches, switch): the
// block-line and block-kind stacks, a scope of its own, the nesting depth and, when the
// body is done, the closed scope and the end of its local declarations.
#include <algorithm>

#include "parser/checker/rule_checker.h"

CRuleChecker::BodyBlock CRuleChecker::OpenBodyBlock(int kind, bool raiseDepth) {
    BodyBlock block;
    block.line = currentLine;
    block.kind = kind;
    blockLineStack.push_back(block.line);
    blockMarkStack.push_back(kind);
    scopeNameTable.emplace(block.line, DeclNameMap{});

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
    if (raiseDepth) ++nestingDepth;
    return block;
}

void CRuleChecker::CloseBodyBlock(const BodyBlock& block, const LoopJumpEntry* loop) {
    deepestNesting = std::max(deepestNesting, static_cast<int>(scopeStack.size()));
    if (loop != nullptr) loopJumpMap[block.line] = *loop;
    ScopeRecord closed = block.scope;
    closed.spareInt1 = currentLine;
    scopeMap[block.line] = closed;
    if (!scopeStack.empty()) scopeStack.pop_back();
    CloseScope(block.line, currentLine);
}

void CRuleChecker::LeaveBodyBlock(bool lowerDepth) {
    if (lowerDepth) --nestingDepth;
    if (!blockLineStack.empty()) blockLineStack.pop_back();
    if (!blockMarkStack.empty()) blockMarkStack.pop_back();
}
