// Handlers of '&&' and '||'. Besides checking and reading their operands, they describe
// every chain of logical operators that sit directly inside each other as one logical
// expression record with its condition parts (.lge, .con), and every operator as the two
// ways past its left operand (.qk 005). The kind goes to the operator-kind trail before
// each operand, so that a logical operator inside an operand finds this one as the entry
// before its own and joins its chain.
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/expr/expression_checker.h"

namespace {

using namespace checker_helpers;

// Edge codes of the two ways past a left operand.
constexpr int kEdgeFalse = 523;
constexpr int kEdgeTrue = 524;

// An operand without text (a kind no handler takes) does not begin with a digit.
bool BeginsWithDigit(const std::string& text) { return !text.empty() && IsDecimalDigit(text[0]); }

const char* OperatorText(int kind) { return kind == kExpLogAnd ? "&&" : "||"; }
const char* FormulaJoint(int kind) { return kind == kExpLogAnd ? "&" : "|"; }
const char* SpacedOperatorText(int kind) { return kind == kExpLogAnd ? " && " : " || "; }

// Calls, subscripts, parentheses, member accesses, names and literals need no parentheses
// as operands of a logical operator.
bool IsPlainOperand(int kind) {
    return kind == kExpCall || kind == kExpSubscript || kind == kExpParen || kind == kExpDot || kind == kExpArrow ||
           kind == kExpLeaf;
}

}  // namespace

std::string ExpressionChecker::CheckLogicalAnd(nodNew* node, std::string* /*logicalText*/, int depth) {
    return CheckLogicalOperator(node, depth, kExpLogAnd);
}

std::string ExpressionChecker::CheckLogicalOr(nodNew* node, std::string* /*logicalText*/, int depth) {
    return CheckLogicalOperator(node, depth, kExpLogOr);
}

bool ExpressionChecker::IsOutermostLogical() const {
    if (expressionWork.operatorKindTrail.size() < 2 || walk.openLogicalMarks.empty() || walk.logicalOperandStack.empty()) return true;
    const std::size_t before = expressionWork.operatorKindTrail.size() - 2;
    // Another operator marked the trail after the innermost open one: that one encloses
    // this operator, or a completed operator left its mark there.
    if (walk.openLogicalMarks.back() != before) return true;
    const int kind = expressionWork.operatorKindTrail[before];
    return kind != kExpLogAnd && kind != kExpLogOr;
}

std::string ExpressionChecker::CheckDeferredLogical(nodNew* node, int depth, int kind) {
    std::size_t recordsBefore = walk.operandStack.size();
    const std::string left = CheckChild(node->left, node, depth);
    if (walk.operandStack.size() > recordsBefore) walk.operandStack.pop_back();
    recordsBefore = walk.operandStack.size();
    const std::string right = CheckChild(node->right, node, depth);
    if (walk.operandStack.size() > recordsBefore) walk.operandStack.pop_back();
    return left + SpacedOperatorText(kind) + right;
}

std::string ExpressionChecker::CheckLogicalOperator(nodNew* node, int depth, int kind) {
    if (flags.deferUseFlag) return CheckDeferredLogical(node, depth, kind);
    const char* op = OperatorText(kind);
    nodNew* left = node->left;
    nodNew* right = node->right;

    expressionWork.operatorKindTrail.push_back(kind);
    if (IsOutermostLogical()) {
        LogicExpData record;
        record.nestCount = 1;
        walk.logicalOperandStack.push_back(std::move(record));
    } else {
        ++walk.logicalOperandStack.back().nestCount;
    }
    walk.openLogicalMarks.push_back(expressionWork.operatorKindTrail.size() - 1);

    std::size_t recordsBefore = walk.operandStack.size();
    const std::string leftText = CheckChild(left, node, depth);
    if (left != nullptr && !IsPlainOperand(left->kind) && left->kind != kind) {
        AddViolation(left->firstLine, rules::kNonBooleanLogicalOperand, ViolationKind::kOrdinary, leftText, -1);
    }
    expressionWork.operatorKindTrail.push_back(kind);
    walk.openLogicalMarks.back() = expressionWork.operatorKindTrail.size() - 1;
    ReadAndPopOperand(recordsBefore, op);
    const std::string leftLabel = OperandConditionLabel(leftText, left, true);

    recordsBefore = walk.operandStack.size();
    const std::string rightText = CheckChild(right, node, depth);
    if (right != nullptr && !IsPlainOperand(right->kind)) {
        AddViolation(right->firstLine, rules::kNonBooleanLogicalOperand, ViolationKind::kOrdinary, rightText, -1);
    }
    ReadAndPopOperand(recordsBefore, op);
    walk.openLogicalMarks.pop_back();
    --walk.logicalOperandStack.back().nestCount;
    const std::string rightLabel = OperandConditionLabel(rightText, right, false);

    const std::string expressionText = leftText + op + rightText;
    LogicExpData& record = walk.logicalOperandStack.back();
    const int leftLine = left != nullptr ? left->firstLine : node->firstLine;
    record.intCol6 = leftLine;
    record.intCol12 = right != nullptr ? right->endLine : node->endLine;
    record.intCol24 = -1;
    record.intCol32 = -1;
    record.tailText = expressionText;
    record.exprText = "(" + leftLabel + FormulaJoint(kind) + rightLabel + ")";
    if (record.nestCount == 0) {
        file.tables.logicExpTable.push_back(std::move(record));
        walk.logicalOperandStack.pop_back();
        if (kind == kExpLogAnd) CheckConditionCount(file.tables.logicExpTable.back());
    }

    const int rightFirstLine = right != nullptr ? right->firstLine : node->firstLine;
    const int rightEndLine = right != nullptr ? right->endLine : node->endLine;
    if (kind == kExpLogOr) {
        file.tables.logicOpTable.emplace(leftLine, LogicOpData{node->firstLine, rightFirstLine, false, kEdgeFalse});
        file.tables.logicOpTable.emplace(leftLine, LogicOpData{leftLine, rightEndLine, true, kEdgeTrue});
    } else {
        file.tables.logicOpTable.emplace(leftLine, LogicOpData{node->firstLine, rightFirstLine, true, kEdgeTrue});
        file.tables.logicOpTable.emplace(leftLine, LogicOpData{leftLine, rightEndLine, false, kEdgeFalse});
    }
    return expressionText;
}

std::string ExpressionChecker::OperandConditionLabel(const std::string& operandText, nodNew* operand, bool left) {
    // A formula on the record means the operand was an operator of this chain; it stands by
    // that formula even when its text begins with a digit ("0&&b||c").
    const bool joinedOperand = !walk.logicalOperandStack.empty() && !walk.logicalOperandStack.back().exprText.empty();
    if (!joinedOperand && BeginsWithDigit(operandText)) return operandText;
    return left ? LeftConditionLabel(operand) : RightConditionLabel(operand);
}

void ExpressionChecker::CheckConditionCount(const LogicExpData& record) {
    const int conditions = CountLogicalOperators(record.exprText) + 1;
    if (conditions > logicOpLimit) {
        AddViolation(currentLine, rules::kTooManyLogicalConditions, ViolationKind::kOrdinary, record.tailText, -1);
    }
}
