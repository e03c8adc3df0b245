// Operators of C++ files that call an operator function of the file: the operand types of
// an operator node are matched against the parameters of the definitions (then the
// declarations) that carry the operator's spelling as their name.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/decl/declaration_checker.h"

namespace {

using namespace checker_kinds;

// How an operator node hands its operands to an operator function.
enum class OperandShape { kNone, kBinary, kPostfix, kPrefix, kArrow };

OperandShape ShapeOf(const nodNew* node) {
    const int kind = node->kind;
    if ((kind >= kExpDiv && kind <= kExpLogOr && kind != 17) || (kind >= kExpAssign && kind <= kExpOrAssign) ||
        kind == kExpMod || kind == kExpComma || kind == kExpSubscript) {
        return OperandShape::kBinary;
    }
    if (kind == kExpIncrement || kind == kExpDecrement) {
        return node->left != nullptr ? OperandShape::kPostfix : OperandShape::kPrefix;
    }
    if (kind == kExpNegate || kind == kExpUnaryPlus || kind == kExpAddressOf || kind == kExpLogNot ||
        kind == kExpBitNot || kind == kExpDeref) {
        return OperandShape::kPrefix;
    }
    if (kind == kExpArrow) return OperandShape::kArrow;
    return OperandShape::kNone;
}

bool IsReferenceText(const std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last != std::string::npos && text[last] == '&';
}

// The text without its trailing reference mark and the blanks before it.
std::string ReferredType(const std::string& text) {
    if (!IsReferenceText(text)) return text;
    std::string referred = text.substr(0, text.find_last_not_of(' '));
    while (!referred.empty() && referred.back() == ' ') referred.pop_back();
    return referred;
}

// The type's name without "const", reference marks, blanks and qualifiers ("const n::S &"
// is "S"); a pointer keeps its '*', which no class name has.
std::string BareClassName(std::string type) {
    for (const std::string word : {"const ", "volatile "}) {
        for (std::size_t at = type.find(word); at != std::string::npos; at = type.find(word)) type.erase(at, word.size());
    }
    std::string bare;
    for (char c : type) {
        if (c != ' ' && c != '&') bare += c;
    }
    const std::size_t split = bare.rfind("::");
    return split == std::string::npos ? bare : bare.substr(split + 2);
}

// The name without its template arguments ("Foo<T>" is "Foo").
std::string WithoutTemplateList(const std::string& name) {
    const std::size_t angle = name.find('<');
    return angle == std::string::npos ? name : name.substr(0, angle);
}

bool IsFundamentalWord(const std::string& name) {
    static const char* const kWords[] = {"bool", "char", "short", "int", "long", "float", "double", "void",
                                         "signed", "unsigned", "wchar_t", "char16_t", "char32_t", "size_t",
                                         "std::nullptr_t", "nullptr_t"};
    for (const char* word : kWords) {
        if (name == word) return true;
    }
    return false;
}

}  // namespace

bool ExpressionChecker::TakesOperandOfItsClass(const std::string& paramType, const std::string& operandType) {
    const std::string param = WithoutTemplateList(BareClassName(paramType));
    if (param.empty() || param.find('*') != std::string::npos || IsFundamentalWord(param)) return false;
    return param == WithoutTemplateList(BareClassName(operandType));
}

bool ExpressionChecker::IsTypeOrRefCompatible(const std::string& first, const std::string& second) {
    if (!IsReferenceText(first) && !IsReferenceText(second)) return typeModule.IsIntegerExpr(first, second);
    // "X" fits "X &": a reference is compared by the type it refers to. The type module's
    // own test lets any reference pass for an int, which would tie every int operator to
    // the first operator function taking a reference.
    return typeModule.IsIntegerExpr(ReferredType(first), ReferredType(second));
}

bool ExpressionChecker::MatchOperatorParams(const std::vector<std::string>& operandTypes,
                                            const std::vector<std::string>& paramTypes, const std::string& objectText,
                                            int classNumber) {
    if (classNumber < 1) {
        if (operandTypes.size() != paramTypes.size()) return false;
        // Operands of built-in types only take the built-in operator: a free operator
        // function is the choice only for an operand of the class or enumeration it takes.
        bool classOperand = false;
        for (std::size_t i = 0; i < operandTypes.size(); ++i) {
            if (!IsTypeOrRefCompatible(paramTypes[i], operandTypes[i])) return false;
            classOperand = classOperand || TakesOperandOfItsClass(paramTypes[i], operandTypes[i]);
        }
        return classOperand || operandTypes.empty();
    }
    // A member operator function: the object is the first operand, an object of the class
    // (the loose integer test would take an int array's element for it).
    if (operandTypes.size() != paramTypes.size() + 1) return false;
    if (BareClassName(objectText).empty() || BareClassName(operandTypes[0]) != BareClassName(objectText)) return false;
    for (std::size_t i = 1; i < operandTypes.size(); ++i) {
        if (!IsTypeOrRefCompatible(paramTypes[i - 1], operandTypes[i])) return false;
    }
    return true;
}

int ExpressionChecker::FindOperatorDeclaration(const std::string& operatorText,
                                               const std::vector<std::string>& operandTypes) {
    // The declaration check files an operator under its tokens each preceded by a blank
    // ("operator +" as " +"); the bare spelling is tried too.
    for (const std::string& key : {operatorText, " " + operatorText}) {
        for (auto [it, last] = file.tables.funDeclTable.equal_range(key); it != last; ++it) {
            const FunDeclData& declaration = it->second;
            // A member operator takes an object of its own class.
            const std::string objectText =
                declaration.classId >= 1 ? TypeNames().GetClassRecord(declaration.classId).className : std::string();
            if (MatchOperatorParams(operandTypes, declaration.paramTypes, objectText, declaration.classId)) {
                return -declaration.id;
            }
        }
    }
    return 0;
}

std::vector<std::string> ExpressionChecker::FindOperatorOverload(nodNew* node, int& resolved) {
    if (file.fileKind != kCppFile || node == nullptr) return {};
    const OperandShape shape = ShapeOf(node);
    // Only operators reach an operator function; a call, a name or a cast never does.
    if (shape == OperandShape::kNone) return {};
    // The subscript node carries its opening bracket; the function is named "[]".
    const std::string operatorText = node->kind == kExpSubscript ? std::string("[]") : node->text;
    // "*this" and "*p" of a pointer are the built-in indirection.
    if (node->kind == kExpDeref && (node->right == nullptr || node->right->text2 == "this")) return {};
    bool candidate = file.tables.funDeclTable.count(operatorText) != 0 || file.tables.funDeclTable.count(" " + operatorText) != 0;
    candidate = candidate || file.funNameIndex.HasName(file.tables.funNameTable, operatorText);
    // Typing every operand of every node is costly; without a candidate nothing resolves.
    if (!candidate) return {};

    CExpBinTreeParser printer;
    std::vector<std::string> types;
    std::vector<std::string> texts;
    switch (shape) {
        case OperandShape::kBinary:
            types = {OperatorOperandType(node->left), OperatorOperandType(node->right)};
            texts = {printer.ExpTreeToString(node->left, node), printer.ExpTreeToString(node->right, node)};
            break;
        case OperandShape::kPostfix:
            types = {LiteralType(node->left), "int"};
            texts = {printer.ExpTreeToString(node->left, node), "1"};
            break;
        case OperandShape::kPrefix:
            types = {LiteralType(node->right)};
            if (node->kind == kExpDeref && types.front().find('*') != std::string::npos) return {};
            texts = {printer.ExpTreeToString(node->right, node)};
            break;
        case OperandShape::kArrow:
            types = {LiteralType(node->left)};
            texts = {printer.ExpTreeToString(node->left, node), printer.ExpTreeToString(node->right, node)};
            break;
        case OperandShape::kNone: break;
    }

    for (std::size_t at : file.FunctionsNamed(operatorText)) {
        const FunNameData& definition = file.tables.funNameTable[at];
        // A member operator takes an object of its own class (not of its result's type).
        std::string objectText =
            definition.spareInt4 >= 1 ? TypeNames().GetClassRecord(definition.spareInt4).className : std::string();
        // The class table holds a class once its body closes; inside it, its open scope names it.
        for (const ScopeRecord& scope : scopes.records) {
            if (objectText.empty() && definition.spareInt4 >= 1 && scope.kind == kClassBody &&
                scope.ownerId == definition.spareInt4) {
                objectText = scope.name;
            }
        }
        if (MatchOperatorParams(types, DeducedOperatorParams(definition, types), objectText, definition.spareInt4)) {
            resolved = definition.ordinal;
                    return texts;
        }
    }
    if (resolved <= 0) {
        const int declaration = FindOperatorDeclaration(operatorText, types);
        if (declaration != 0) resolved = declaration;
    }
    return texts;
}
