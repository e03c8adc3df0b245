// The silent type of a sub-expression: literals by their spelling (as C reads it), names
// by the declared type of their variable or the enumeration of their enumerator, and the
// operators by fixed rules. Nothing is recorded and no checker state changes.
#include "core/types/enum_type_table.h"
#include "parser/checker/expr/call_resolver.h"
#include "parser/checker/expr/member_type_lookup.h"
#include "parser/checker/expr/numeric_literal.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/decl/declaration_checker.h"
#include "platform/thread_stack.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

// Keeps a nesting count in step on every return path.
class NestingCount {
public:
    explicit NestingCount(int& counter) : counter_(counter) { ++counter_; }
    ~NestingCount() { --counter_; }
    NestingCount(const NestingCount&) = delete;
    NestingCount& operator=(const NestingCount&) = delete;

private:
    int& counter_;
};

// Typing recurses through the derived-type helpers, whose frames are large; chains
// deeper than this have no type worth the stack.
constexpr int kMaxLiteralTypeNesting = 256;

// The type of sizeof and of the alignment queries: size_t, an unsigned long on x86-64 Linux.
constexpr const char* kSizeType = "unsigned long";

// "_Alignof (T)", "alignof (T)" and GCC's "__alignof__ (T)" read as calls of that name.
bool IsAlignmentQuery(const nodNew* call) {
    const nodNew* callee = call->left;
    if (callee == nullptr || callee->kind != kExpLeaf) return false;
    const std::string& name = callee->text2;
    return name == "_Alignof" || name == "alignof" || name == "__alignof__" || name == "__alignof";
}

}  // namespace

bool ExpressionChecker::IsBoolType(const std::string& typeText) {
    return typeText == "bool" || typeText == "BOOL" || typeText == "boolean" || typeText == "int_e";
}

bool ExpressionChecker::IsTemplateParamOf(const std::string& typeText, const TemplateParamMap& params) {
    if (typeText.empty() || params.empty()) return false;
    CTypeInfo types;
    return params.count(types.ParseBaseType(typeText)) != 0;
}

std::string ExpressionChecker::LiteralType(nodNew* node) {
    // The derived-type helpers call back in here, so the guard counts every level.
    NestingCount nesting(expressionWork.literalTypeNesting);
    if (node == nullptr || expressionWork.literalTypeNesting > kMaxLiteralTypeNesting || platform::StackRoomLow()) {
        return std::string();
    }
    switch (node->kind) {
        case kExpCall: return IsAlignmentQuery(node) ? std::string(kSizeType) : CallResultType(node);
        case kExpSubscript: return MemberTypes().SubscriptType(node);
        case kExpParen:
        case kExpNegate:
        case kExpUnaryPlus: return LiteralType(node->right);
        case kExpDot:
        case kExpArrow: {
            CExpBinTreeParser printer;
            const std::string member = node->right != nullptr ? printer.ExpTreeToString(node->right, node) : "";
            return MemberTypes().MemberType(node->left, {member});
        }
        case kExpCast: {
            nodNew* type = node->left;
            for (int steps = 0; type != nullptr && type->kind == kExpParen && steps <= kMaxExpressionNesting; ++steps) {
                type = type->right;
            }
            if (type == nullptr) return std::string();
            CExpBinTreeParser printer;
            return printer.ExpTreeToString(type, node);
        }
        case kExpIncrement:
        case kExpDecrement: return LiteralType(node->right != nullptr ? node->right : node->left);
        case kExpDeref: return MemberTypes().DerefType(node);
        case kExpAddressOf: return MemberTypes().AddressOfType(node);
        case kExpLogNot:
        case kExpGreater:
        case kExpGreaterEqual:
        case kExpLess:
        case kExpLessEqual:
        case kExpEqual:
        case kExpNotEqual:
        case kExpLogAnd:
        case kExpLogOr: return "int_e";
        case kExpSizeof: return kSizeType;
        case kExpModAssign:
        case kExpMod: return "int";
        case kExpDiv:
        case kExpMul:
        case kExpAdd:
        case kExpSub: {
            const std::string left = LiteralType(node->left);
            const std::string right = LiteralType(node->right);
            if (std::optional<std::string> pointer = PointerArithmetic(node->kind, left, right)) return *pointer;
            // An operator function's result is not known here.
            if (IsOverloadableOperand(left) || IsOverloadableOperand(right)) return std::string();
            if (typeModule.IsIntegerExpr(left, right)) return left;
            // With an operand of unknown type the result's type is not known either.
            return left.empty() || right.empty() ? std::string() : typeModule.GetCommonType(left, right);
        }
        case kExpQuestion: return node->right != nullptr ? LiteralType(node->right->left) : std::string();
        case kExpAssign:
        case kExpDivAssign:
        case kExpMulAssign:
        case kExpAddAssign:
        case kExpSubAssign:
        case kExpShiftLeftAssign:
        case kExpShiftRightAssign:
        case kExpAndAssign:
        case kExpXorAssign:
        case kExpOrAssign: return LiteralType(node->left);
        case kExpLeaf: return LeafType(node);
        default: return std::string();
    }
}

std::string ExpressionChecker::LeafType(nodNew* node) {
    const std::string& text = node->text2;
    if (text.empty()) return std::string();
    if (IsDecimalDigit(text[0])) return NumericLiteralClass(text);
    if (text[0] == '\'') return "char_c";
    if (text[0] == '"') return "string_c";
    if (text == "false" || text == "true") return "bool";
    if (text == "FALSE" || text == "TRUE") return "BOOL";

    const VariantData variable = ResolveName(text, node->firstLine);
    if (variable.id >= 1) {
        typeModule.SetCurVariant(variable);
        std::string type = typeModule.GetDeclaredType(std::string());
        // A variable typed by a template parameter of its function has no known type, nor
        // has a function parameter pack, whose elements take the types of the call's arguments.
        if (file.fileKind == kCppFile && DeclarationChecker::IsParameterPack(type)) return std::string();
        const auto owner = static_cast<std::size_t>(variable.funSeq);
        if (variable.funSeq > 0 && owner <= file.tables.funNameTable.size() &&
            IsTemplateParamOf(type, file.tables.funNameTable[owner - 1].spareMapB)) {
            return std::string();
        }
        return type;
    }
    std::string enumName = CEnumTypeTable(file.tables.enumTable).GetEnumOfEnumerator(text);
    if (enumName.empty() && file.fileKind == kCFile) enumName = FunctionNameType(text);
    return enumName;
}

std::string ExpressionChecker::CallResultType(nodNew* call) {
    CExpBinTreeParser printer;
    const std::string callee = call->left != nullptr ? printer.ExpTreeToString(call->left, call) : std::string();
    if (file.fileKind == kCFile) return Declarations().FindFunctionDecl(callee).text2;
    const int target = Calls().ResolveCallTarget(call);
    if (target > 0) {
        const auto index = static_cast<std::size_t>(target - 1);
        if (index >= file.tables.funNameTable.size()) return std::string();
        const FunNameData& definition = file.tables.funNameTable[index];
        return IsTemplateParamOf(definition.text2, definition.spareMapB) ? std::string() : definition.text2;
    }
    if (target < 0) {
        const FunDeclData* declaration = Declarations().FindDeclaredFunction(-target);
        if (declaration == nullptr || IsTemplateParamOf(declaration->text2, declaration->spareMapB)) return std::string();
        return declaration->text2;
    }
    auto special = specialNameTable.find(callee);
    return special != specialNameTable.end() ? special->second.text2 : std::string();
}

std::string ExpressionChecker::FunctionNameType(const std::string& name) {
    auto declared = file.tables.funDeclTable.find(name);
    if (declared != file.tables.funDeclTable.end()) return declared->second.text2;
    std::string type;
    for (const auto& [number, function] : file.tables.functionTable) {
        if (function.name == name) type = function.retType;
    }
    return type;
}
