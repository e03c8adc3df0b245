// Condition parts of logical expressions: each operand of a chain of && and || that is no
// operator of the chain is one part of the chain's record, labelled C1, C2, ... in its
// record and numbered through the file. An operand met twice (by its printed text) keeps
// its first part; a negation shares the part of the plain operand.
#include <string>

#include "parser/checker/expr/expression_checker.h"

std::string ExpressionChecker::LeftConditionLabel(nodNew* operand) {
    if (walk.logicalOperandStack.empty()) return std::string();
    // Taken away, so that the right operand does not find this operand's formula.
    std::string formula = std::move(walk.logicalOperandStack.back().exprText);
    walk.logicalOperandStack.back().exprText.clear();
    if (!formula.empty()) return formula;
    return ConditionPartLabel(operand);
}

std::string ExpressionChecker::RightConditionLabel(nodNew* operand) {
    if (walk.logicalOperandStack.empty()) return std::string();
    const std::string& formula = walk.logicalOperandStack.back().exprText;
    if (!formula.empty()) return formula;
    return ConditionPartLabel(operand);
}

std::string ExpressionChecker::ConditionPartLabel(nodNew* operand) {
    int negations = 0;
    for (int steps = 0; operand != nullptr && (operand->kind == kExpLogNot || operand->kind == kExpParen) &&
                        steps <= CExpBinTreeParser::kMaxTreeHeight;
         ++steps) {
        if (operand->kind == kExpLogNot) ++negations;
        operand = operand->right;
    }
    // A malformed tree without the operand has no condition to describe.
    if (operand == nullptr) return std::string(negations, '!');

    LogicExpData& record = walk.logicalOperandStack.back();
    CExpBinTreeParser printer;
    const std::string partText = printer.ExpTreeToString(operand, operand->parent);
    std::string label = FindConditionLabel(record.parts, partText);
    if (label.empty()) {
        label = "C" + std::to_string(record.parts.size() + 1);
        ConditionPartData part;
        part.intCol0 = ++file.conditionPartNumber;
        part.intCol6 = operand->firstLine;
        part.intCol18 = function.nestingDepth;
        part.intCol24 = static_cast<int>(file.tables.logicExpTable.size()) + 1;
        part.partText = partText;
        part.opText = label;
        part.intCol12 = -1;
        record.parts.push_back(part);
        ++record.intCol18;
        file.tables.conditionPartTable.push_back(std::move(part));
    }
    return std::string(negations, '!') + label;
}

std::string ExpressionChecker::FindConditionLabel(const std::vector<ConditionPartData>& parts,
                                                  const std::string& partText) {
    for (const ConditionPartData& part : parts) {
        if (part.partText == partText) return part.opText;
    }
    return std::string();
}

int ExpressionChecker::CountLogicalOperators(const std::string& text) {
    int count = 0;
    for (char c : text) {
        if (c == '|' || c == '&') ++count;
    }
    return count;
}
