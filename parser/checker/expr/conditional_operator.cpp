// The conditional operator c ? a : b: its three operands are checked and read, every use is
// a rule of its own (kConditionalOperator), an assignment in the condition another
// (kAssignmentInCondition), and each conditional expression leaves one record with its
// lines and texts for the flow graph.
#include "parser/checker/expr/expression_checker.h"

std::string ExpressionChecker::CheckConditional(nodNew* node, nodNew* /*parent*/, int depth) {
    nodNew* colon = node->right;
    nodNew* whenTrue = colon != nullptr ? colon->left : nullptr;
    nodNew* whenFalse = colon != nullptr ? colon->right : nullptr;

    expressionWork.operatorKindTrail.push_back(kExpQuestion);
    CondOpData record;
    record.blockLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    record.stmtLine = statementWork.controlStatementLine;
    record.firstLine = node->firstLine;
    record.opLine = node->opLine;

    std::size_t recordsBefore = walk.operandStack.size();
    // The flag answers for the condition alone here; an assignment seen before stays seen
    // for the statement that reads the flag.
    const bool assignmentSeenBefore = expressionWork.assignmentSeenFlag;
    expressionWork.assignmentSeenFlag = false;
    const std::string condition = CheckChild(node->left, node, depth);
    if (expressionWork.assignmentSeenFlag) {
        AddViolation(node->firstLine, rules::kAssignmentInCondition, ViolationKind::kOrdinary, condition, -1);
    }
    expressionWork.assignmentSeenFlag = expressionWork.assignmentSeenFlag || assignmentSeenBefore;
    ReadAndPopOperand(recordsBefore, ",");

    expressionWork.operatorKindTrail.push_back(kExpQuestion);
    recordsBefore = walk.operandStack.size();
    const std::string second = CheckChild(whenTrue, colon, depth);
    ReadAndPopOperand(recordsBefore, ",");

    record.secondLine = whenTrue != nullptr ? whenTrue->firstLine : 0;
    expressionWork.operatorKindTrail.push_back(kExpQuestion);
    recordsBefore = walk.operandStack.size();
    const std::string third = CheckChild(whenFalse, colon, depth);
    ReadAndPopOperand(recordsBefore, ",");

    record.condText = condition;
    record.secondText = second;
    record.thirdText = third;
    record.colonLine = colon != nullptr ? colon->opLine : 0;
    record.thirdLine = whenFalse != nullptr ? whenFalse->firstLine : 0;
    record.endLine = whenFalse != nullptr ? whenFalse->endLine : 0;
    record.number = ++file.condOpNumber;
    // Keyed with its number as well, so a second conditional on the line keeps its record.
    file.tables.condOpTable.emplace(std::make_pair(record.opLine, record.number), std::move(record));

    AddViolation(node->opLine, rules::kConditionalOperator, ViolationKind::kOrdinary, "?...:", -1);
    return condition + "?" + second + ":" + third;
}
