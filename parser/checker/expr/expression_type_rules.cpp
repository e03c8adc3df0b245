// The type-rule pass over an expression: every node gets the type the silent typing gives
// it, and the operators that combine two operand types record where those types clash
// (kMismatchedOperandTypes, kMismatchedAssignedType, kBooleanArithmeticOperand,
// kEnumArithmeticOperand). Shifts, bitwise operators, '%', sizeof and the conditional
// operator have no type rule, and the pass does not look inside them.
#include <optional>

#include "core/types/enum_type_table.h"
#include "parser/checker/expr/expression_checker.h"
#include "platform/thread_stack.h"

namespace {

bool IsBooleanTypeText(const std::string& type) {
    return type == "bool" || type == "BOOL" || type == "boolean" || type == "int_e";
}

// Leaves that the silent typing classifies by their spelling rather than by a lookup.
bool IsLiteralSpelling(const std::string& text) {
    const auto first = static_cast<unsigned char>(text[0]);
    if ((first >= '0' && first <= '9') || first == '\'' || first == '"') return true;
    return text == "false" || text == "true" || text == "FALSE" || text == "TRUE";
}

// Arithmetic types, literal classes, pointers and arrays name no enumeration; asking only
// for the other types spares most operators the enumeration tables.
bool MayNameEnum(CTypeInfo& types, const std::string& type) {
    if (type.empty() || type.find_first_of("*[") != std::string::npos || IsBooleanTypeText(type)) return false;
    return types.GetTypeRank(type) == 0;
}

bool IsCompoundAssignmentKind(int kind) {
    return kind == kExpDivAssign || kind == kExpMulAssign || (kind >= kExpAddAssign && kind <= kExpOrAssign);
}

}  // namespace

// The enumerations of the file and of its headers, viewed where they lie when first asked
// in a pass: a copy for every expression cost more than the questions.
struct ExpressionChecker::ExprTypeContext {
    explicit ExprTypeContext(const ExpressionChecker& owner) : checker(owner) {}

    const CEnumTypeTable& Enums() {
        if (!enums) {
            enums = CEnumTypeTable::View(checker.file.tables.enumTable, checker.file.tables.typedefTable, checker.sysEnumTable,
                                         checker.sysTypedefTable);
        }
        return *enums;
    }

    const ExpressionChecker& checker;
    std::optional<CEnumTypeTable> enums;
};

std::string ExpressionChecker::CheckExprType(nodNew* node) {
    ExprTypeContext context(*this);
    return ExprTypeOf(node, context, 0);
}

std::string ExpressionChecker::ExprTypeOf(nodNew* node, ExprTypeContext& context, int depth) {
    if (node == nullptr) return std::string();
    if (depth > kMaxExpressionNesting || platform::StackRoomLow()) {
        // Deeper than the expression walk itself goes: the file fails as it does there.
        FailBeyondPassOver();
        return std::string();
    }
    switch (node->kind) {
        case kExpParen:
        case kExpNegate:
        case kExpUnaryPlus: return ExprTypeOf(node->right, context, depth + 1);
        case kExpIncrement:
        case kExpDecrement: return ExprTypeOf(node->right != nullptr ? node->right : node->left, context, depth + 1);
        case kExpCast: {
            // The type as written, with the cast's parentheses.
            nodNew* type = node->left;
            for (int steps = 0; type != nullptr && type->kind == kExpParen && steps <= CExpBinTreeParser::kMaxTreeHeight;
                 ++steps) {
                type = type->right;
            }
            CExpBinTreeParser printer;
            return type != nullptr ? printer.ExpTreeToString(type, node) : std::string();
        }
        // Calls, sizeof and the derived forms take the silent type: the rules do not reach
        // inside a subscript, member access, dereference or address.
        case kExpCall:
        case kExpSizeof:
        case kExpSubscript:
        case kExpDot:
        case kExpArrow:
        case kExpDeref:
        case kExpAddressOf: return LiteralType(node);
        case kExpLogNot:
            ExprTypeOf(node->right, context, depth + 1);
            return "int_e";
        case kExpModAssign:
        case kExpMod: return "int";
        case kExpDiv:
        case kExpMul:
        case kExpAdd:
        case kExpSub: return ArithmeticExprType(node, context, depth);
        case kExpGreater:
        case kExpGreaterEqual:
        case kExpLess:
        case kExpLessEqual:
        case kExpEqual:
        case kExpNotEqual:
        case kExpLogAnd:
        case kExpLogOr: return ComparisonExprType(node, context, depth);
        case kExpAssign: return AssignmentExprType(node, context, depth);
        case kExpLeaf: return LeafExprType(node, context);
        default: return IsCompoundAssignmentKind(node->kind) ? AssignmentExprType(node, context, depth) : std::string();
    }
}

std::string ExpressionChecker::ArithmeticExprType(nodNew* node, ExprTypeContext& context, int depth) {
    const std::string leftType = typeModule.GetUltimateType(ExprTypeOf(node->left, context, depth + 1), 0);
    const std::string rightType = typeModule.GetUltimateType(ExprTypeOf(node->right, context, depth + 1), 0);
    std::string type;
    if (std::optional<std::string> pointer = PointerArithmetic(node->kind, leftType, rightType)) {
        type = std::move(*pointer);
    } else if (IsOverloadableOperand(leftType) || IsOverloadableOperand(rightType)) {
        // An operator function's result is not known here.
    } else if (typeModule.IsIntegerExpr(leftType, rightType)) {
        type = leftType;
    } else if (leftType.empty() || rightType.empty()) {
        // With an operand of unknown type the result's type is not known either.
    } else {
        CheckMixedOperandTypes(node, leftType, rightType, rules::kMismatchedOperandTypes);
        type = typeModule.GetCommonType(leftType, rightType);
    }
    CheckBoolAndEnumOperands(node, leftType, rightType, context);
    return type;
}

std::string ExpressionChecker::ComparisonExprType(nodNew* node, ExprTypeContext& context, int depth) {
    const std::string leftType = typeModule.GetUltimateType(ExprTypeOf(node->left, context, depth + 1), 0);
    const std::string rightType = typeModule.GetUltimateType(ExprTypeOf(node->right, context, depth + 1), 0);
    CheckMixedOperandTypes(node, leftType, rightType, rules::kMismatchedOperandTypes);
    // Equality and the logical operators may take booleans and enumerators.
    if (node->kind >= kExpGreater && node->kind <= kExpLessEqual) {
        CheckBoolAndEnumOperands(node, leftType, rightType, context);
    }
    return "int_e";
}

std::string ExpressionChecker::AssignmentExprType(nodNew* node, ExprTypeContext& context, int depth) {
    if (node->kind == kExpAssign) {
        const std::string leftType = typeModule.GetUltimateType(ExprTypeOf(node->left, context, depth + 1), 0);
        const std::string rightType = typeModule.GetUltimateType(ExprTypeOf(node->right, context, depth + 1), 0);
        CheckMixedOperandTypes(node, leftType, rightType, rules::kMismatchedAssignedType);
        return leftType;
    }
    // Compound assignments compare the types as declared, and a null pointer gets no pass;
    // a shift's count takes no part in its result's type.
    const std::string leftType = ExprTypeOf(node->left, context, depth + 1);
    const std::string rightType = ExprTypeOf(node->right, context, depth + 1);
    const bool shift = node->kind == kExpShiftLeftAssign || node->kind == kExpShiftRightAssign;
    if (!shift && !leftType.empty() && !rightType.empty() && !PointerArithmetic(node->kind, leftType, rightType) &&
        OperandTypesDiffer(leftType, rightType)) {
        AddViolation(currentLine, rules::kMismatchedOperandTypes, ViolationKind::kOrdinary, leftType + "," + rightType,
                     -1);
    }
    CheckBoolAndEnumOperands(node, leftType, rightType, context);
    return leftType;
}

std::string ExpressionChecker::LeafExprType(nodNew* node, ExprTypeContext& context) {
    const std::string& text = node->text2;
    if (text.empty()) return std::string();
    if (IsLiteralSpelling(text) || ResolveName(text, node->firstLine).id > 0) return LiteralType(node);
    // A name that is no variable may be an enumerator of the file or of its headers.
    return context.Enums().GetEnumOfEnumerator(text);
}

void ExpressionChecker::CheckMixedOperandTypes(nodNew* node, const std::string& leftType, const std::string& rightType,
                                               rules::RuleId rule) {
    if (leftType.empty() || rightType.empty()) return;
    if (!OperandTypesDiffer(leftType, rightType) ||
        !OperandTypesDiffer(CEnumeratorType(node->left, leftType), CEnumeratorType(node->right, rightType))) {
        return;
    }
    // Each operand of && and || is tested against zero on its own: they need no common type.
    if (node->kind == kExpLogAnd || node->kind == kExpLogOr) return;
    if (IsBooleanConstantFor(leftType, node->right)) return;
    CExpBinTreeParser printer;
    if (typeModule.IsNullPointerExpr(printer.ExpTreeToString(node->left, node))) return;
    if (typeModule.IsNullPointerExpr(printer.ExpTreeToString(node->right, node))) return;
    AddViolation(currentLine, rule, ViolationKind::kOrdinary, leftType + "," + rightType, -1);
}

void ExpressionChecker::CheckBoolAndEnumOperands(nodNew* node, const std::string& leftType, const std::string& rightType,
                                                 ExprTypeContext& context) {
    if (IsBooleanTypeText(leftType) || IsBooleanTypeText(rightType)) {
        AddViolation(currentLine, rules::kBooleanArithmeticOperand, ViolationKind::kOrdinary, node->text, -1);
    }
    const bool enumOperand = (MayNameEnum(typeModule, leftType) && context.Enums().IsEnumType(leftType)) ||
                             (MayNameEnum(typeModule, rightType) && context.Enums().IsEnumType(rightType));
    if (enumOperand) AddViolation(currentLine, rules::kEnumArithmeticOperand, ViolationKind::kOrdinary, node->text, -1);
}
