// The expression entry of the checker: every node passes the operator statistics, goes to
// the handler of its kind, and meets the rules that belong to no single handler (literal
// spelling, unary signs, doubled negation, C++-only constructs in C files, operators that
// resolve to overloads). A top-level call opens and closes the per-expression state.
#include "core/expr/exp_operators.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/core/checker_kinds.h"
#include "platform/thread_stack.h"

namespace {

using namespace checker_kinds;

// Depth that marks the outermost call. CheckExpression sets up and clears per-expression state
// whenever it sees this value, so a handler that passed it for an operand would wipe the state of
// the expression still being walked.
constexpr int kTopLevel = 0;

// Keeps the count of nested handler calls of one walk in step on every return path.
class NestingGuard {
public:
    // Counts on entry, so the first call of a walk already sees 1.
    explicit NestingGuard(int& counter) : counter_(counter) { ++counter_; }
    ~NestingGuard() { --counter_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    // Held by reference, so the counter must outlive the guard.
    int& counter_;
};

bool IsCppOnlyKind(int kind) {
    switch (kind) {
        case kExpNew:
        case kExpScope:
        case kExpStreamIn:
        case kExpStreamOut:
        case kExpPair:
        case kExpPlacementNew: return true;
        default: return false;
    }
}

}  // namespace

// The third argument becomes the depth and the fourth is ignored. The typed null selects the
// std::string* overload; a plain 0 would match this int overload again and recurse without end.
std::string ExpressionChecker::CheckExpression(nodNew* node, nodNew* root, int flag1, int /*flag2*/) {
    return CheckExpression(node, root, flag1, static_cast<std::string*>(nullptr));
}

// The per-expression lists are emptied before the leaf test, so an expression that is a lone
// identifier or literal also starts with fresh lists.
void ExpressionChecker::CountOperator(const nodNew* node, int kind, int depth) {
    if (depth == kTopLevel) {
        expressionWork.operatorKindTrail.clear();
        expressionWork.assignmentLineList.clear();
    }
    // Leaves are operands and stay out of the totals: walking the nodes of a + b * a adds 2 to
    // operatorCounter, not 5.
    if (kind == kExpLeaf || node == nullptr) return;
    // The key is the spelling, not the kind, so a unary and a binary operator written alike count
    // as one distinct operator.
    file.distinctOperatorSet.emplace(node->text, 1);
    file.distinctOperatorCount = static_cast<int>(file.distinctOperatorSet.size());
    ++file.operatorCounter;
}

std::string ExpressionChecker::CheckExpression(nodNew* node, nodNew* parent, int depth, std::string* logicalText) {
    // This counts live C++ calls, whereas depth is whatever the caller passes. The guard comes
    // before the limit test, so exactly kMaxExpressionNesting nested calls are allowed, and the
    // early return below still lowers the count.
    NestingGuard nesting(expressionWork.expressionNesting);
    if (expressionWork.expressionNesting > kMaxExpressionNesting || platform::StackRoomLow()) {
        // Deeper than the walk may go, or than the thread's stack can hold: stop here and
        // fail the file.
        FailBeyondPassOver();
        return std::string();
    }
    std::string result;
    const int scopeKind = Declarations().CurrentScopeKind();
    if (depth > expressionWork.greatestDepth) expressionWork.greatestDepth = depth;
    // The empty test must come first, because back() on an empty record list is undefined.
    const bool atFileScope = !scopes.records.empty() && scopes.records.back().kind == checker_kinds::kFileScope;
    // Differs from scopeKind only when the innermost record is the file scope; both values travel
    // down to the literal spelling check.
    const int literalKind = atFileScope ? checker_kinds::kFileScope : scopeKind;

    // Stays 0 in nested calls, which never read it. A null node skips the whole block and yields
    // empty text.
    std::size_t usesBefore = 0;
    if (node != nullptr) {
        CountOperator(node, node->kind, depth);
        if (depth == kTopLevel) {
            // The walk starts with one empty name list in place, and the stack is emptied again
            // once the top-level call ends. This reset has to precede the dispatch, since nested
            // calls work on the same shared state.
            walk.nameListStack.assign(1, std::vector<std::string>());
            expressionWork.volatileSeen = false;
            expressionWork.greatestDepth = 0;
            expressionWork.pendingNarrowShiftMap.clear();
            usesBefore = file.tables.funUseTable.size();
        }
        result = DispatchByKind(node, parent, depth, logicalText, scopeKind, literalKind);
        // Runs after the handler but before the size comparison below, so an overload resolved for
        // the top node itself counts as a call too.
        if (file.fileKind == kCppFile) RecordOperatorOverloadUse(node);
        // These checks wait for the end of the walk because they use totals gathered by nested
        // calls; a parseFailed set by then skips them.
        if (file.runMode == 1 && depth == kTopLevel && !parseFailed) {
            CheckExprType(node);
            // One new use is allowed. With 5 entries before, a single call gives 6, which is not
            // above 6; a second gives 7 and is reported.
            if (file.tables.funUseTable.size() > usesBefore + 1) {
                AddViolation(currentLine, rules::kSeveralCallsInExpression, ViolationKind::kOrdinary, result, -1);
            }
            // greatestDepth was reset to 0 above and is raised by nested calls, so operands at
            // depth 1 are still accepted and a node at depth 2 makes the expression complex.
            if (expressionWork.volatileSeen && expressionWork.greatestDepth > 1) {
                AddViolation(node->opLine, rules::kVolatileInComplexExpression, ViolationKind::kOrdinary, "volatile",
                             -1);
            }
        }
    }
    if (depth == kTopLevel) walk.nameListStack.clear();
    return result;
}

// Requires a non-null node. The returned text is also used in rule messages, so checks that quote
// it must follow the handler call.
std::string ExpressionChecker::DispatchByKind(nodNew* node, nodNew* parent, int depth, std::string* logicalText,
                                              int scopeKind, int literalKind) {
    const int kind = node->kind;
    // A caller may pass a node as its own parent; without the parent != node test, a single !a
    // passed that way would be taken for !!a.
    const bool underNot = parent != nullptr && parent != node && parent->kind == kExpLogNot;
    std::string result;
    switch (kind) {
        case kExpCall: result = CheckCall(node, parent, depth); break;
        case kExpSubscript: result = CheckSubscript(node, parent, depth); break;
        case kExpParen: result = CheckParentheses(node, parent, depth, logicalText); break;
        case kExpDot:
        case kExpArrow: result = CheckMemberAccess(node, parent, depth); break;
        case kExpDotMemberPointer:
        case kExpArrowMemberPointer: result = CheckMemberPointerAccess(node, depth); break;
        case kExpNegate:
        case kExpUnaryPlus:
            result = CheckUnarySign(node, parent, depth);
            AddViolation(currentLine, rules::kUnaryPlusOrMinus, ViolationKind::kOrdinary, result, -1);
            break;
        case kExpCast: result = CheckCast(node, parent, depth); break;
        case kExpIncrement:
        case kExpDecrement: result = CheckIncDec(node, parent, depth); break;
        case kExpDeref: result = CheckDereference(node, parent, depth); break;
        case kExpAddressOf: result = CheckAddressOf(node, parent, depth); break;
        case kExpLogNot:
            // Reported on the inner operator, before its operand is checked: !!a and !~a both
            // match, while ~!a does not, because the outer operator must be the logical one.
            if (underNot) {
                AddViolation(currentLine, rules::kNestedNegation, ViolationKind::kOrdinary, std::string(), -1);
            }
            result = CheckNot(node, logicalText, depth);
            break;
        case kExpBitNot:
            if (underNot) {
                AddViolation(currentLine, rules::kNestedNegation, ViolationKind::kOrdinary, std::string(), -1);
            }
            result = CheckComplement(node, parent, depth);
            break;
        case kExpSizeof: result = CheckSizeof(node, parent, depth); break;
        case kExpDiv: result = CheckBinaryOp(node, parent, depth, "/"); break;
        case kExpMul: result = CheckBinaryOp(node, parent, depth, "*"); break;
        case kExpAdd: result = CheckBinaryOp(node, parent, depth, "+"); break;
        case kExpSub: result = CheckBinaryOp(node, parent, depth, "-"); break;
        case kExpShiftLeft: result = CheckBinaryOp(node, parent, depth, "<<"); break;
        case kExpShiftRight: result = CheckBinaryOp(node, parent, depth, ">>"); break;
        case kExpGreater:
        case kExpGreaterEqual:
        case kExpLess:
        case kExpLessEqual:
        case kExpEqual:
        case kExpNotEqual:
            result = CheckBinaryOp(node, parent, depth, RelationalSpelling(kind));
            NoteComparisonValue(node);
            break;
        case kExpBitAnd:
            result = CheckBinaryOp(node, parent, depth, "&");
            // Set after the operands are checked, so while CheckBinaryOp runs the flag does not
            // yet reflect this node.
            expressionWork.bitwiseAndSeen = true;
            break;
        case kExpBitXor: result = CheckBinaryOp(node, parent, depth, "^"); break;
        case kExpBitOr:
            result = CheckBinaryOp(node, parent, depth, "|");
            expressionWork.bitwiseOrSeen = true;
            break;
        case kExpMod: result = CheckBinaryOp(node, parent, depth, "%"); break;
        case kExpLogAnd: result = CheckLogicalAnd(node, logicalText, depth); break;
        case kExpLogOr: result = CheckLogicalOr(node, logicalText, depth); break;
        case kExpQuestion: result = CheckConditional(node, parent, depth); break;
        case kExpAssign:
        case kExpDivAssign:
        case kExpMulAssign:
        case kExpModAssign:
        case kExpAddAssign:
        case kExpSubAssign:
        case kExpShiftLeftAssign:
        case kExpShiftRightAssign:
        case kExpAndAssign:
        case kExpXorAssign:
        case kExpOrAssign: result = CheckAssignment(node, parent, depth, AssignmentSpelling(kind)); break;
        case kExpComma: result = CheckComma(node, parent, depth); break;
        case kExpBraceList: result = CheckBraceList(node, parent, depth, logicalText); break;
        case kExpLeaf:
            result = CheckIdentifier(node, parent, depth);
            // Checks the text that CheckIdentifier returned, so it cannot be moved ahead of that
            // call.
            CheckLiteralSpelling(result, scopeKind, literalKind);
            break;
        case kExpNew: result = CheckNew(node, parent, depth); break;
        case kExpScope: result = CheckScopeOperator(node, parent, depth); break;
        case kExpStreamIn:
        case kExpStreamOut: result = CheckStreamOperator(node, parent, depth); break;
        case kExpPair: result = CheckPair(node, parent, depth); break;
        case kExpPlacementNew:
            // "new (buf) T(x)": the placement's arguments are read as well as the new's.
            if (node->left != nullptr) CheckChild(node->left, node, depth);
            // The right node goes straight to CheckNew instead of back through the dispatch, so it
            // is not counted as a second operator here. Without a right node the result is empty.
            result = node->right ? CheckNew(node->right, node, depth) : std::string();
            break;
        default: break;  // the ':' of a conditional (its '?' checks it), '@' and unknown kinds
    }
    // Tests the kind of the node rather than its result, so a placement new with empty text still
    // reaches the check.
    if (IsCppOnlyKind(kind)) Statements().CheckCppOnlyConstruct(result, ViolationKind::kFile);
    return result;
}

// FindOperatorOverload reports through resolved, where 0 means no overload was found and nothing
// is recorded.
void ExpressionChecker::RecordOperatorOverloadUse(nodNew* node) {
    int resolved = 0;
    std::vector<std::string> operandTexts = FindOperatorOverload(node, resolved);
    if (resolved == 0) return;
    FunUseData use = MakeCallUseRecord(node->text, node->firstLine, node->endLine, resolved);
    use.textItems = std::move(operandTexts);
    // The number is raised before it is used as the key: from 7, the record is stored under 8 and
    // the counter stays at 8. A fresh key makes the table grow, which the several-calls check
    // relies on.
    file.tables.funUseTable[++file.functionUseNumber] = std::move(use);
}

// Relational and equality operators sit on two separate levels, so both are accepted. A kind that
// is missing from the table or on another level falls back to "!=", so the result is never null
// because of a failed lookup.
const char* ExpressionChecker::RelationalSpelling(int kind) {
    const ExpOperator* op = FindOperator(kind);
    return op && (op->level == ExpOpLevel::kRel || op->level == ExpOpLevel::kEqual) ? op->text : "!=";
}

// Same lookup for the assignment level, with plain "=" as the fallback.
const char* ExpressionChecker::AssignmentSpelling(int kind) {
    const ExpOperator* op = FindOperator(kind);
    return op && op->level == ExpOpLevel::kAssign ? op->text : "=";
}
