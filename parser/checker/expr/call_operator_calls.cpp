// "p(3)" where p is an object of a class with a call operator: a call of that operator
// function ("operator()"), as a compiler links it; and a member operator template
// ("template <class T> Message& operator<<(const T&)") takes an operand of any type.
#include <string>
#include <vector>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/expr/call_resolver.h"
#include "parser/checker/expr/expression_checker.h"

int ExpressionChecker::CallOperatorOf(nodNew* call) {
    if (file.fileKind != checker_kinds::kCppFile || call->left == nullptr || call->left->kind != kExpLeaf) return 0;
    const VariantData object = ResolveName(call->left->text2, currentLine);
    // A pointer (to a function, or to an object) is no object with a call operator.
    if (object.id <= 0 || object.prefix.find('*') != std::string::npos) return 0;
    const int classNumber =
        object.intCol90 > 0 ? object.intCol90 : TypeNames().ConstructedClass(object.typeText).classNumber;
    if (classNumber <= 0) return 0;
    const std::vector<std::string> argTypes =
        call->right != nullptr ? Calls().ArgumentTypes(call->right->right) : std::vector<std::string>{};
    for (std::size_t at : file.FunctionsNamed("()")) {
        const FunNameData& d = file.tables.funNameTable[at];
        const bool ofClass = d.spareInt4 == classNumber ||
                             (d.spareInt4 > 0 && Declarations().IsBaseClassOf(d.spareInt4, classNumber));
        if (ofClass && Calls().TakesArgumentCount(d, argTypes)) return d.ordinal;
    }
    return 0;
}

void ExpressionChecker::AddCallOperatorCall(nodNew* call) {
    const int callee = CallOperatorOf(call);
    if (callee == 0) return;
    // The call was filed as a library call of the object's name just before: it is the operator's.
    auto filed = file.tables.funUseTable.find(file.functionUseNumber);
    // (A name the checker took for a pointer to a function is filed above the functions' numbers.)
    const int functions = static_cast<int>(file.tables.funNameTable.size());
    if (filed != file.tables.funUseTable.end() && (filed->second.serverFunSeq <= 0 || filed->second.serverFunSeq > functions) &&
        filed->second.serverFunName == call->left->text2 && filed->second.callLine == call->firstLine) {
        filed->second.serverFunSeq = callee;
        return;
    }
    AddCallUseRecord(call, call->left->text2, callee, {});
}

std::vector<std::string> ExpressionChecker::DeducedOperatorParams(const FunNameData& definition,
                                                                   const std::vector<std::string>& operandTypes) {
    std::vector<std::string> params = definition.paramTypes;
    if (definition.spareMapB.empty()) return params;
    // A member operator's parameters take the operands after the object.
    const std::size_t offset = definition.spareInt4 >= 1 ? 1 : 0;
    for (std::size_t i = 0; i < params.size() && i + offset < operandTypes.size(); ++i) {
        std::string bare;
        for (char c : params[i]) {
            if (c != '&' && c != ' ') bare += c;
        }
        if (bare.compare(0, 5, "const") == 0) bare.erase(0, 5);
        if (definition.spareMapB.count(bare) != 0) params[i] = operandTypes[i + offset];
    }
    return params;
}

std::string ExpressionChecker::OperatorOperandType(nodNew* operand) {
    std::string type = LiteralType(operand);
    // "Message() << x": a temporary of a class is an object of that class.
    if (type.empty() && file.fileKind == checker_kinds::kCppFile && operand != nullptr && operand->kind == kExpCall &&
        operand->left != nullptr && operand->left->kind == kExpLeaf) {
        const auto made = TypeNames().ConstructedClass(operand->left->text2);
        if (made.classNumber > 0) type = made.constructorName;
    }
    return type;
}
