// Handlers of the operators: binary and relational operators, assignments, comma, cast,
// unary signs, member access, dereference, subscripts, the conditional operator,
// complement, new, scope, stream and pair. Each checks its operands in the order of its
// rules, keeps the operator-kind trail and rebuilds the text; the operand types and the
// rules of each operator come with the operator checks.
#include "parser/checker/rule_checker.h"

std::string CRuleChecker::CheckBinaryOp(nodNew* node, nodNew* /*parent*/, int depth, const std::string& op) {
    operatorKindTrail.push_back(node->kind);
    std::string left = CheckChild(node->left, node, depth);
    return left + op + CheckChild(node->right, node, depth);
}

std::string CRuleChecker::CheckAssignment(nodNew* node, nodNew* /*parent*/, int depth, const std::string& op) {
    assignmentLineList.push_back(currentLine);
    operatorKindTrail.push_back(node->kind);
    std::string left = CheckChild(node->left, node, depth);
    std::string result = left + op + CheckChild(node->right, node, depth);
    if (!assignmentLineList.empty()) assignmentLineList.pop_back();
    return result;
}

std::string CRuleChecker::CheckComma(nodNew* node, nodNew* /*parent*/, int depth) {
    operatorKindTrail.push_back(kExpComma);
    std::string left = CheckChild(node->left, node, depth);
    return left + "," + CheckChild(node->right, node, depth);
}

std::string CRuleChecker::CheckCast(nodNew* node, nodNew* /*parent*/, int depth) {
    operatorKindTrail.push_back(kExpCast);
    // The left leaf is the type as written, not an operand.
    const std::string type = node->left != nullptr ? node->left->text2 : std::string();
    return type + CheckChild(node->right, node, depth);
}

std::string CRuleChecker::CheckUnarySign(nodNew* node, nodNew* /*parent*/, int depth) {
    return (node->kind == kExpNegate ? "-" : "+") + CheckChild(node->right, node, depth);
}

std::string CRuleChecker::CheckMemberAccess(nodNew* node, nodNew* /*parent*/, int depth) {
    nodNew* object = node->left;
    // A plain name as the object is taken as written.
    std::string left = object != nullptr && object->kind == kExpLeaf ? object->text2 : CheckChild(object, node, depth);
    return left + (node->kind == kExpDot ? "." : "->") + CheckChild(node->right, node, depth);
}

std::string CRuleChecker::CheckDereference(nodNew* node, nodNew* /*parent*/, int depth) {
    return "*" + CheckChild(node->right, node, depth);
}

std::string CRuleChecker::CheckSubscript(nodNew* node, nodNew* /*parent*/, int depth) {
    nameListStack.emplace_back();
    std::string result;
    if (node->right == nullptr) {
        result = CheckChild(node->left, node, depth) + "[]";
    } else {
        operatorKindTrail.push_back(kExpSubscript);
        // The index is checked before the array.
        const std::string index = CheckChild(node->right, node, depth);
        result = CheckChild(node->left, node, depth) + "[" + index + "]";
    }
    if (!nameListStack.empty()) nameListStack.pop_back();
    return result;
}

std::string CRuleChecker::CheckConditional(nodNew* node, nodNew* /*parent*/, int depth) {
    operatorKindTrail.push_back(kExpQuestion);
    std::string result = CheckChild(node->left, node, depth);
    nodNew* colon = node->right;
    operatorKindTrail.push_back(kExpQuestion);
    result += "?" + (colon != nullptr ? CheckChild(colon->left, colon, depth) : std::string());
    operatorKindTrail.push_back(kExpQuestion);
    result += ":" + (colon != nullptr ? CheckChild(colon->right, colon, depth) : std::string());
    return result;
}

std::string CRuleChecker::CheckComplement(nodNew* node, nodNew* /*parent*/, int depth) {
    return "~" + CheckChild(node->right, node, depth);
}

std::string CRuleChecker::CheckNew(nodNew* node, nodNew* /*parent*/, int depth) {
    // The left leaf is the allocated type as written.
    const std::string type = node->left != nullptr ? node->left->text2 : std::string();
    return "new " + type + CheckChild(node->right, node, depth);
}

std::string CRuleChecker::CheckScopeOperator(nodNew* node, nodNew* /*parent*/, int depth) {
    std::string scope = CheckChild(node->left, node, depth);
    return scope + "::" + CheckChild(node->right, node, depth);
}

std::string CRuleChecker::CheckStreamOperator(nodNew* node, nodNew* /*parent*/, int depth) {
    sideEffectFlag = true;
    std::size_t before = operandStack.size();
    const std::string left = CheckChild(node->left, node, depth);
    if (operandStack.size() > before) {
        RecordStreamOperandUse(node->kind, false, left, latestVarUseNumber);
        operandStack.pop_back();
    }
    before = operandStack.size();
    const int previousWrite = latestVarUseNumber;
    const std::string right = CheckChild(node->right, node, depth);
    if (operandStack.size() > before) {
        RecordStreamOperandUse(node->kind, true, left, previousWrite);
        operandStack.pop_back();
    }
    return left + (node->kind == kExpStreamIn ? ">>" : "<<") + right;
}

std::string CRuleChecker::CheckPair(nodNew* node, nodNew* /*parent*/, int depth) {
    const std::string arguments = node->left != nullptr ? node->left->text2 : std::string();
    return "pair" + arguments + CheckChild(node->right, node, depth);
}

std::string CRuleChecker::CheckExprType(nodNew* node) { return LiteralType(node); }
