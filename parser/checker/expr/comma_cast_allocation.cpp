// The comma operator and the cast. A comma outside a call's argument list is a rule of
// its own; a cast is checked for what it converts: a literal, a cast, a volatile variable,
// a pointer, a value of the type it already has, an object to its base class. The result
// of an allocation call may be cast freely. A cast to a function's bracketed name is the
// call "(f)(x)" ("(f<T>)(x)" in C++), and one to a bracketed variable, member or element the
// call "(ops->f)(x)".
#include <cctype>

#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/expr/variable_use_recorder.h"

namespace {

using namespace checker_helpers;
using checker_kinds::kScannerMode;

bool IsLiteralStart(char c) { return c == '\'' || c == '"' || c == '.' || (c >= '0' && c <= '9'); }

// The text inside the parentheses around it: "f" of "((f))"; the text itself without them.
std::string BracketedName(std::string text) {
    for (int wraps = 0; text.size() >= 2 && text.front() == '(' && text.back() == ')' && wraps < 100; ++wraps) {
        text = TrimmedText(text.substr(1, text.size() - 2));
    }
    return text;
}

// The text inside its outer brackets when one pair holds it whole ("(a->f)" gives "a->f",
// "(a) + (b)" stays); empty when it is not bracketed so.
std::string InsideOuterBrackets(const std::string& text) {
    if (text.size() < 2 || text.front() != '(' || text.back() != ')') return std::string();
    int depth = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) return std::string();
    }
    return TrimmedText(text.substr(1, text.size() - 2));
}

// A member access or a subscript outside any inner bracket group: no type is written so,
// a function value is ("ops->f", "(*t)->f", "table[i]"). A '[' after a name or a ']' only:
// "int (*)[3]" is a type.
bool AccessesMemberOrElement(const std::string& text) {
    int depth = 0;
    char before = ' ';
    for (std::size_t i = 0; i < text.size(); before = text[i] == ' ' ? before : text[i], ++i) {
        const char c = text[i];
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (depth != 0) continue;
        if (c == '[' && (IsNameStart(before) || std::isdigit(static_cast<unsigned char>(before)) || before == ']')) {
            return true;
        }
        if (c == '-' && i + 1 < text.size() && text[i + 1] == '>') return true;
        if (c == '.' && i + 1 < text.size() && IsNameStart(text[i + 1])) return true;
    }
    return false;
}

// The function a bracketed name calls: in C++ a template's name may carry its arguments,
// "(Print<T>)(x)" calls Print.
std::string CalleeOfBracketedName(const std::string& name, int fileKind) {
    if (fileKind != checker_kinds::kCppFile || name.empty() || name.back() != '>') return name;
    return TrimmedText(name.substr(0, name.find('<')));
}

}  // namespace

bool ExpressionChecker::IsAllocCall(const nodNew* node) {
    if (node == nullptr || node->kind != kExpCall || node->left == nullptr) return false;
    const std::string& callee = node->left->text2;
    return callee == "malloc" || callee == "calloc" || callee == "realloc" || callee == "alloca" || callee == "_alloca";
}

std::string ExpressionChecker::CheckComma(nodNew* node, nodNew* /*parent*/, int depth) {
    expressionWork.operatorKindTrail.push_back(kExpComma);
    const bool chainedLeft = node->left != nullptr && node->left->kind == kExpComma;
    const nodNew* reached = OutsideCommaList(node);
    // The argument groups of new and pair<...> are argument lists too.
    const bool argumentList = reached->kind == kExpCall || reached->kind == kExpNew || reached->kind == kExpPair;
    // "(f)(a, b)" is kept as a cast until its callee is known: its commas may part arguments.
    const bool dropsValue = !argumentList && reached->kind != kExpCast;
    const std::size_t recordsBefore = walk.operandStack.size();
    std::string leftText;
    if (chainedLeft) {
        leftText = CheckChild(node->left, node, depth);
    } else {
        walk.nameListStack.emplace_back();
        leftText = CheckChild(node->left, node, depth);
        walk.nameListStack.pop_back();
    }
    // The left operand of the operator is evaluated and its value dropped: a variable named
    // there alone is read all the same ("return (a, b);" reads a). An operator's result
    // ("i = 0, j = 0") was recorded by the operator.
    if (dropsValue && walk.operandStack.size() > recordsBefore && IsBareName(DroppedValue(node->left))) {
        VariableUses().RecordVarRead(",", 0);
        walk.operandStack.pop_back();
    }
    walk.nameListStack.emplace_back();
    if (file.runMode == 1) {
        if (!chainedLeft) CheckExprType(node->left);
        if (!argumentList) {
            AddViolation(currentLine, rules::kCommaOperator, ViolationKind::kOrdinary, std::string(), -1);
        }
    }
    const std::string rightText = CheckChild(node->right, node, depth);
    walk.nameListStack.pop_back();
    CheckExprType(node->right);
    return leftText + "," + rightText;
}

const nodNew* ExpressionChecker::DroppedValue(const nodNew* left) {
    // Of "a, b, c" the value left of the last comma is b's.
    const nodNew* value = left;
    for (int steps = 0; value != nullptr && value->kind == kExpComma && steps <= CExpBinTreeParser::kMaxTreeHeight;
         ++steps) {
        value = value->right;
    }
    return value;
}

bool ExpressionChecker::IsBareName(const nodNew* value) {
    for (int steps = 0; value != nullptr && value->kind == kExpParen && steps <= CExpBinTreeParser::kMaxTreeHeight;
         ++steps) {
        value = value->right;
    }
    return value != nullptr && value->kind == kExpLeaf;
}

const nodNew* ExpressionChecker::OutsideCommaList(const nodNew* node) {
    // Only the commas of an argument list, through commas and parentheses, are no operator.
    const nodNew* reached = node;
    for (int steps = 0; reached->parent != nullptr && (reached->kind == kExpComma || reached->kind == kExpParen) &&
                        steps <= CExpBinTreeParser::kMaxTreeHeight;
         ++steps) {
        reached = reached->parent;
    }
    return reached;
}

std::optional<std::string> ExpressionChecker::CheckBracketedCallee(nodNew* cast, nodNew* parent, int depth) {
    nodNew* type = cast->left;
    if (type == nullptr || type->kind != kExpLeaf || cast->right == nullptr || cast->right->kind != kExpParen) {
        return std::nullopt;
    }
    const std::string written = type->text2;
    const std::string name = CalleeOfBracketedName(TrimmedText(BracketedName(written)), file.fileKind);
    if (name.empty() || !IsNameStart(name[0])) return std::nullopt;
    // In C++ a bracketed variable is called too: "std::forward<F>(f)(x)" calls the object f.
    const bool variable = ResolveName(name, currentLine).id >= 1;
    if (variable ? file.fileKind != checker_kinds::kCppFile : Declarations().FindFunctionDecl(name).ordinal == 0) {
        return std::nullopt;
    }
    // The node is the call while it is checked, and the cast it was read as again after.
    cast->kind = kExpCall;
    type->text2 = name;
    const std::string text = CheckCall(cast, parent, depth);
    cast->kind = kExpCast;
    type->text2 = written;
    return text;
}

std::optional<std::string> ExpressionChecker::CheckBracketedExpressionCallee(nodNew* cast, nodNew* parent, int depth) {
    nodNew* type = cast->left;
    if (file.fileKind != checker_kinds::kCFile || type == nullptr || type->kind != kExpLeaf || cast->right == nullptr ||
        cast->right->kind != kExpParen) {
        return std::nullopt;
    }
    std::string inside = InsideOuterBrackets(type->text2);
    for (std::string inner = inside; !inner.empty(); inner = InsideOuterBrackets(inner)) inside = inner;
    if (inside.empty()) return std::nullopt;
    // A variable's name ("(fp)(x)") is no type either.
    const bool variable = IsNameStart(inside[0]) && ResolveName(inside, currentLine).id >= 1;
    if (!variable && !AccessesMemberOrElement(inside)) return std::nullopt;
    BrenStream stream(inside);
    const TokenRange first = PeekToken(stream.begin(), stream.end());
    if (IsEnd(first)) return std::nullopt;
    CExpBinTreeParser parser(first, stream.end(), type->firstLine);
    parser.fileKind = file.fileKind;
    parser.SetOutStream(nullptr);
    parser.SetMode(kScannerMode);
    parser.Parse();
    nodNew* callee = parser.GetRoot();
    if (callee == nullptr) return std::nullopt;
    // The node is the call through the expression while it is checked, and the cast it
    // was read as again after.
    cast->kind = kExpCall;
    cast->left = callee;
    callee->parent = cast;
    const std::string text = CheckCall(cast, parent, depth);
    cast->kind = kExpCast;
    cast->left = type;
    return text;
}

void ExpressionChecker::ReadMemberPointerCallee(const nodNew* cast) {
    const nodNew* type = cast->left;
    if (file.fileKind != checker_kinds::kCppFile || type == nullptr || type->kind != kExpLeaf || cast->right == nullptr ||
        cast->right->kind != kExpParen) {
        return;
    }
    // "(obj->*method)(a)", "(obj.*method)(a)": the parser keeps the bracket as a type; the
    // object and the pointer to member it names are both read.
    const std::string inside = InsideOuterBrackets(type->text2);
    std::size_t mark = inside.find("->*");
    std::size_t markLength = 3;
    if (mark == std::string::npos) {
        mark = inside.find(".*");
        markLength = 2;
    }
    if (mark == std::string::npos) return;
    for (const std::string& side : {inside.substr(0, mark), inside.substr(mark + markLength)}) {
        const std::string name = TrimmedText(side);
        if (name.empty() || !IsNameStart(name[0])) continue;
        const VariantData variable = ResolveName(name, currentLine);
        if (variable.id < 1) continue;
        OperandRecord operand;
        operand.varId = variable.id;
        operand.varKind = variable.kind;
        operand.line = type->firstLine;
        operand.text = name;
        operand.typeText = variable.typeText;
        walk.operandStack.push_back(std::move(operand));
        VariableUses().RecordVarRead(std::string(), 0);
        walk.operandStack.pop_back();
    }
}

std::string ExpressionChecker::CheckMemberPointerAccess(nodNew* node, int depth) {
    // "obj.*pm", "p->*pm": the object and the pointer to member are both read.
    std::string text;
    for (nodNew* operand : {node->left, node->right}) {
        const std::size_t recordsBefore = walk.operandStack.size();
        const std::string operandText = operand != nullptr ? CheckChild(operand, node, depth) : std::string();
        if (walk.operandStack.size() > recordsBefore) {
            VariableUses().RecordVarRead(node->text, 0);
            walk.operandStack.resize(recordsBefore);
        }
        text += operand == node->left ? operandText + node->text : operandText;
    }
    return text;
}

std::string ExpressionChecker::CheckCast(nodNew* node, nodNew* parent, int depth) {
    ReadMemberPointerCallee(node);
    if (auto call = CheckBracketedCallee(node, parent, depth)) return *call;
    if (auto call = CheckBracketedExpressionCallee(node, parent, depth)) return *call;
    expressionWork.operatorKindTrail.push_back(kExpCast);
    // The parser keeps the type with its parentheses in one leaf; it is no operand.
    nodNew* typeNode = node->left;
    int wraps = 0;
    for (; typeNode != nullptr && typeNode->kind == kExpParen && wraps <= CExpBinTreeParser::kMaxTreeHeight; ++wraps) {
        typeNode = typeNode->right;
    }
    std::string castText;
    if (typeNode != nullptr) castText = typeNode->kind == kExpLeaf ? typeNode->text2 : CheckChild(typeNode, node, depth);
    const std::string castType = typeModule.GetUltimateType(castText, 0);
    for (int i = 0; i < wraps; ++i) castText = "(" + castText + ")";

    const std::size_t recordsBefore = walk.operandStack.size();
    const std::string operandText = CheckChild(node->right, node, depth);
    const std::string castExprText = castText + operandText;

    nodNew* typedOperand = node->right;
    if (walk.operandStack.size() > recordsBefore) {
        const VariantData variable = FindVariable(walk.operandStack.back().varId);
        if (typeModule.HasToken(variable.typeText, "volatile")) {
            AddViolation(currentLine, rules::kCastOfVolatile, ViolationKind::kOrdinary, castExprText, -1);
        }
        VariableUses().RecordVarRead("cast", 0);
        walk.operandStack.pop_back();
    } else {
        typedOperand = SkipParentheses(node->right);
        if (typedOperand != nullptr && typedOperand->kind == kExpLeaf && !typedOperand->text2.empty() &&
            IsLiteralStart(typedOperand->text2[0])) {
            AddViolation(currentLine, rules::kCastOfLiteral, ViolationKind::kOrdinary, typedOperand->text2, -1);
        }
    }
    // sizeof's size_t (an unsigned long) makes "(int) sizeof x" a conversion, not redundant.
    const std::string operandType = typeModule.GetUltimateType(LiteralType(typedOperand), 0);
    if (!IsAllocCall(typedOperand)) CheckCastTypes(node->firstLine, castType, operandType, operandText);
    nodNew* inner = SkipParentheses(typedOperand);
    if (inner != nullptr && inner->kind == kExpCast) {
        AddViolation(inner->firstLine, rules::kCastOfCast, ViolationKind::kOrdinary, operandText, -1);
    }
    return castExprText;
}

void ExpressionChecker::CheckCastTypes(int line, const std::string& castType, const std::string& operandType,
                                       const std::string& operandText) {
    // An operand of unknown type matches nothing.
    const bool sameType = !operandType.empty() && typeModule.IsSameType(castType, operandType);
    if (sameType || (Declarations().IsClassTypeName(castType) && Declarations().IsClassMember(castType, operandType))) {
        AddViolation(line, rules::kRedundantCast, ViolationKind::kOrdinary, castType, -1);
    }
    if (castType.find('*') != std::string::npos) {
        AddViolation(line, rules::kCastToPointer, ViolationKind::kOrdinary, castType, -1);
    }
    if (operandType.find('*') != std::string::npos) {
        AddViolation(currentLine, rules::kCastOfPointer, ViolationKind::kOrdinary, operandText, -1);
    }
}
