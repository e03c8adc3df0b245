// The complement '~' with the rules on its operand (narrow, unsigned, floating, signed,
// literal), and the C++ forms new, '::', the stream operators and pair<...>, which rebuild
// their text, record the reads of their operands and mark the expression as having a
// side effect.
#include <utility>

#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/expr/variable_use_recorder.h"
#include "parser/checker/stmt/statement_checker.h"

std::string ExpressionChecker::CheckComplement(nodNew* node, nodNew* parent, int depth) {
    const std::size_t recordsBefore = walk.operandStack.size();
    const std::string operand = CheckChild(node->right, node, depth);
    const std::string operandType = typeModule.GetUltimateType(LiteralType(node->right), 0);
    if (typeModule.IsSameType(operandType, "unsigned char") || typeModule.IsSameType(operandType, "unsigned short") ||
        typeModule.IsSameType(operandType, "unsigned short int")) {
        NoteNarrowOperand(node, parent, operand, node->opLine);
    }
    if (typeModule.HasToken(operandType, "unsigned")) {
        AddViolation(node->opLine, rules::kUnsignedWrapAround, ViolationKind::kOrdinary, "~", -1);
    }
    const std::string result = "~" + operand;

    // Only a record of its own operand names the complemented variable; one that an
    // enclosing handler keeps is not this operand.
    if (walk.operandStack.size() > recordsBefore) {
        const VariantData variable = FindVariable(walk.operandStack.back().varId);
        CTypeInfo plainTypes;
        const std::string type = plainTypes.GetUltimateType(variable.id >= 1 ? variable.typeText : std::string(), 0);
        if (type == "float" || type == "double") {
            AddViolation(currentLine, rules::kBitwiseOnFloatingOperand, ViolationKind::kOrdinary, result, -1);
        }
        if (!plainTypes.HasToken(type, "unsigned")) {
            AddViolation(currentLine, rules::kBitwiseOnSignedOperand, ViolationKind::kOrdinary, result, -1);
        }
        VariableUses().RecordVarRead("~", 0);
        walk.operandStack.pop_back();
    } else if (!operand.empty() && ((operand[0] >= '0' && operand[0] <= '9') || operand[0] == '.')) {
        if (operand != "0" && operand.back() != 'u') {
            AddViolation(currentLine, rules::kBitwiseOnSignedLiteral, ViolationKind::kOrdinary, operand, -1);
        }
        if (operand.find('.') != std::string::npos) {
            AddViolation(currentLine, rules::kBitwiseOnFloatingOperand, ViolationKind::kOrdinary, result, -1);
        }
    }
    return result;
}

std::string ExpressionChecker::CheckNew(nodNew* node, nodNew* /*parent*/, int depth) {
    expressionWork.sideEffectFlag = true;
    // The left leaf is the allocated type as written.
    const std::string type = node->left != nullptr ? node->left->text2 : std::string();
    std::string arguments;
    if (node->right != nullptr) {
        arguments = CheckChild(node->right, node, depth);
        // Everything the arguments left is read here; the stack is left empty.
        while (!walk.operandStack.empty()) {
            VariableUses().RecordVarRead(std::string(), 0);
            walk.operandStack.pop_back();
        }
    }
    AddNewConstructorCall(node);
    return "new " + type + arguments;
}

namespace {

// "::n::v" holds the rest of its chain ("n::v") as the member of a scope with nothing before
// it: the variable is v of "::n", as "n::v" names v of n.
std::pair<std::string, std::string> GlobalChainParts(const std::string& scope, const std::string& member) {
    const std::size_t split = member.rfind("::");
    if (!scope.empty() || split == std::string::npos) return {scope, member};
    return {"::" + member.substr(0, split), member.substr(split + 2)};
}

}  // namespace

// "new S(a)" calls S's constructor (the allocated type's, whatever the pointer it is kept in).
void ExpressionChecker::AddNewConstructorCall(nodNew* node) {
    if (file.fileKind != checker_kinds::kCppFile || node->left == nullptr) return;
    // The type as written, without the blanks around it ("Foo " of "new Foo (4)").
    std::string type = node->left->text2;
    while (!type.empty() && type.back() == ' ') type.pop_back();
    const auto made = TypeNames().ConstructedClass(type);
    const int classNumber = made.classNumber;
    if (classNumber <= 0) return;
    std::vector<nodNew*> lastFirst;
    nodNew* arguments = node->right;
    if (arguments != nullptr && arguments->kind == kExpParen) lastFirst = CollectCallArguments(arguments->right);
    const std::string& name = made.constructorName;
    // "new S{a, b}": the list's elements are the arguments, their types not worked out.
    std::vector<std::string> argTypes = CallArgumentTypes(lastFirst);
    if (arguments != nullptr && arguments->kind == kExpBraceList && arguments->right != nullptr) {
        argTypes.assign(object_construction::CountListElements(arguments->right->text2), std::string());
    }
    const int constructor = FindConstructor(classNumber, name, argTypes);
    if (constructor == 0) return;
    CExpBinTreeParser printer;
    std::vector<std::string> argumentTexts;
    for (auto it = lastFirst.rbegin(); it != lastFirst.rend(); ++it) {
        argumentTexts.push_back(*it != nullptr ? checker_helpers::TrimmedText(printer.ExpTreeToString(*it, *it)) : std::string());
    }
    AddCallUseRecord(node, name, constructor, std::move(argumentTexts));
}

std::string ExpressionChecker::CheckScopeOperator(nodNew* node, nodNew* parent, int depth) {
    expressionWork.sideEffectFlag = true;
    const std::string scope = node->left != nullptr ? CheckChild(node->left, node, depth) : std::string();
    const std::string member = CheckChild(node->right, node, depth);
    const bool atRoot = parent == nullptr || parent == node;
    // Only the outermost '::' of a chain names a variable, and a callee none.
    if (atRoot || (parent->kind != kExpScope && parent->kind != kExpCall)) {
        const auto [qualifier, name] = GlobalChainParts(scope, member);
        const VariantData variable = ResolveScopedName(qualifier, name);
        if (variable.id > 0) {
            OperandRecord record;
            record.varId = variable.id;
            record.varKind = variable.kind;
            record.line = node->firstLine;
            record.text = variable.name;
            walk.operandStack.push_back(std::move(record));
        }
    }
    return scope + "::" + member;
}

std::string ExpressionChecker::CheckStreamOperator(nodNew* node, nodNew* /*parent*/, int depth) {
    expressionWork.sideEffectFlag = true;
    std::size_t recordsBefore = walk.operandStack.size();
    const std::string left = CheckChild(node->left, node, depth);
    if (walk.operandStack.size() > recordsBefore) {
        VariableUses().RecordStreamOperandUse(node->kind, false, left, file.latestVarUseNumber);
        walk.operandStack.pop_back();
    }
    recordsBefore = walk.operandStack.size();
    const int previousWrite = file.latestVarUseNumber;
    const std::string right = CheckChild(node->right, node, depth);
    if (right == "endl") Statements().CheckCppOnlyConstruct("endl", ViolationKind::kFile);
    // The right operand of '>>' receives a value from the stream; every other one is read.
    if (walk.operandStack.size() > recordsBefore) {
        VariableUses().RecordStreamOperandUse(node->kind, true, left, previousWrite);
        walk.operandStack.pop_back();
    }
    return left + (node->kind == kExpStreamIn ? ">>" : "<<") + right;
}

std::string ExpressionChecker::CheckPair(nodNew* node, nodNew* /*parent*/, int depth) {
    expressionWork.sideEffectFlag = true;
    // The parser keeps the type arguments in the left leaf; they name no variable.
    const std::string arguments = node->left != nullptr ? node->left->text2 : std::string();
    const std::size_t recordsBefore = walk.operandStack.size();
    const std::string right = CheckChild(node->right, node, depth);
    if (right == "endl") Statements().CheckCppOnlyConstruct("endl", ViolationKind::kFile);
    ReadAndPopOperand(recordsBefore, "pair");
    return "pair" + arguments + right;
}
