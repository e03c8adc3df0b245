// Handlers of calls and of '++' and '--', with the services the dispatcher asks of the
// call checks: what a call names, operator overloads, comparison notes and the name-set
// test of literals. The argument checks, the function-use records and the library rules
// come with the call checks.
#include "parser/checker/rule_checker.h"

std::string CRuleChecker::CheckCall(nodNew* node, nodNew* /*parent*/, int depth) {
    CExpBinTreeParser printer;
    const std::string callee = printer.ExpTreeToString(node->left, node);
    const int calleeKind = node->left != nullptr ? node->left->kind : kExpLeaf;
    std::string calleeText;
    if (calleeKind == kExpDot || calleeKind == kExpArrow || calleeKind == kExpScope) {
        calleeText = CheckChild(node->left, node, depth);
    } else {
        operatorKindTrail.push_back(kExpCall);
        calleeText = callee;
    }
    const std::string arguments = CheckChild(node->right, node, depth);
    // A call counts as one use of the operator its callee spells.
    distinctOperatorSet.emplace(callee, 1);
    distinctOperatorCount = static_cast<int>(distinctOperatorSet.size());
    ++operatorCounter;
    return calleeText + arguments;
}

std::string CRuleChecker::CheckIncDec(nodNew* node, nodNew* parent, int depth) {
    const bool increment = node->kind == kExpIncrement;
    const char* op = increment ? "++" : "--";
    sideEffectFlag = true;
    const int previousWrite = latestVarUseNumber;
    const std::size_t recordsBefore = operandStack.size();
    const std::string result = node->right != nullptr ? op + CheckChild(node->right, node, depth)
                                                      : CheckChild(node->left, node, depth) + op;
    // The operand is read and written with its new value; its record stays for the caller.
    if (operandStack.size() > recordsBefore) {
        const std::string written = operandStack.back().text + (increment ? "+1" : "-1");
        RecordVarRead(std::string(), 0);
        RecordVarWrite(written, previousWrite, false);
    }
    AddViolation(currentLine, 1015, 39, result, -1);
    if (parent != nullptr && parent != node) AddViolation(currentLine, 1242, 39, result, -1);
    if (IsInLogicalRightOperand(node)) AddViolation(node->firstLine, 1406, 39, result, -1);
    return result;
}

int CRuleChecker::ResolveCallTarget(nodNew* callNode) {
    if (callNode == nullptr || callNode->left == nullptr) return 0;
    const std::string& name = callNode->left->text2;
    const FunNameData found = FindFunctionDecl(name);
    if (found.ordinal < 0) return found.ordinal;
    // A library name's record carries its own number, which names no definition.
    const auto index = static_cast<std::size_t>(found.ordinal - 1);
    if (found.ordinal > 0 && index < funNameList.size() && funNameList[index].name == name) return found.ordinal;
    return 0;
}

int CRuleChecker::FindOperatorOverload(nodNew* /*node*/, std::vector<std::string>& /*operandTexts*/) { return 0; }

void CRuleChecker::NoteComparisonValue(nodNew* /*node*/) {}

int CRuleChecker::FindBadNameChar(const std::string& /*text*/) const { return -1; }
