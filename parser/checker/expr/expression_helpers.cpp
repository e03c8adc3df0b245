// Small services the expression handlers share: variable records by number, the node that
// really encloses a node (through parentheses and the generated assignment call), pointer
// and array tests, the pointer level an operand keeps, and two type-text tests.
#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

#include "core/types/canonical_type.h"
#include "core/types/enum_type_table.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/expr/call_resolver.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/decl/declaration_checker.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

// The generated function that wraps an assignment used as a value; a call of it is seen
// through like a parenthesis.
constexpr const char* kAssignDataFunction = "QkAssDataFun";

}  // namespace

// The reserved stdin and stdout numbers are tested first, so they need no entry in the variable
// table; their record has just the id and name filled in. Zero, a negative number or one the table
// lacks gives a default-constructed record rather than an error.
VariantData ExpressionChecker::FindVariable(int number) const {
    VariantData record;
    if (number == kStdinNumber || number == kStdoutNumber) {
        record.id = number;
        record.name = number == kStdinNumber ? "stdin" : "stdout";
        return record;
    }
    if (number > 0) {
        auto found = file.variableTable.find(number);
        if (found != file.variableTable.end()) return found->second;
    }
    return record;
}

// Null comes back only for a null argument. When the walk runs out of parents or steps without
// meeting a real encloser, the node itself is returned, so a caller detects "nothing encloses it"
// by comparing the result with what it passed. In ((a)) + b, the walk from a passes two
// parentheses and returns the + node.
nodNew* ExpressionChecker::EnclosingNode(nodNew* node) {
    if (node == nullptr) return nullptr;
    // Parent links come from the tree; a bounded walk still ends on a damaged tree.
    CExpBinTreeParser printer;
    nodNew* parent = node->parent;
    for (int steps = 0; parent != nullptr && steps <= CExpBinTreeParser::kMaxTreeHeight; ++steps) {
        // The kind is tested before the callee is printed, so the text is built just for call
        // nodes.
        const bool passed = parent->kind == kExpParen ||
                            (parent->kind == kExpCall && printer.ExpTreeToString(parent->left, parent) == kAssignDataFunction);
        if (!passed) return parent;
        parent = parent->parent;
    }
    return node;
}

// Takes the same path as EnclosingNode but ends differently at the top: with no real encloser it
// gives the kind of the last node reached. For a lone (a), asked about a, EnclosingNode returns
// the leaf while this returns kExpParen. Null gives 0.
int ExpressionChecker::EnclosingKind(nodNew* node) {
    if (node == nullptr) return 0;
    CExpBinTreeParser printer;
    // Starting from the node's own kind gives a root node an answer too, since the loop then never
    // runs.
    int lastKind = node->kind;
    nodNew* parent = node->parent;
    for (int steps = 0; parent != nullptr && steps <= CExpBinTreeParser::kMaxTreeHeight; ++steps) {
        lastKind = parent->kind;
        const bool passed = parent->kind == kExpParen ||
                            (parent->kind == kExpCall && printer.ExpTreeToString(parent->left, parent) == kAssignDataFunction);
        if (!passed) return parent->kind;
        parent = parent->parent;
    }
    return lastKind;
}

// Depends on the numeric order of the kinds: the relational and equality kinds must stay
// contiguous from kExpGreater to kExpNotEqual, or an unrelated kind would be accepted.
bool ExpressionChecker::IsRelationalKind(int kind) { return kind >= kExpGreater && kind <= kExpNotEqual; }

bool ExpressionChecker::IsPointerOrArrayType(const std::string& typeText) {
    CTypeInfo types;
    return types.GetArrayDims(typeText).size() + types.GetPointerPart(typeText).size() > 0;
}

bool ExpressionChecker::IsPointerOrArrayExpr(nodNew* node) { return IsPointerOrArrayType(LiteralType(node)); }

// Counts the subscripts and dereferences around the operand, finds the stars of the innermost
// type, and returns the stars that remain as text. An operand whose type is not found gives an
// empty string, the same answer as for a non-pointer.
std::string ExpressionChecker::OperandPointerLevel(nodNew* node) {
    int levels = 0;
    // Both loops draw on this one counter, so their steps together stay bounded on a damaged tree.
    int steps = 0;
    while (node != nullptr && node->kind == kExpParen && steps++ <= CExpBinTreeParser::kMaxTreeHeight) node = node->right;
    while (node != nullptr && steps++ <= CExpBinTreeParser::kMaxTreeHeight) {
        // A subscript keeps the indexed expression on its left, while a dereference keeps its
        // operand on its right.
        if (node->kind == kExpSubscript) {
            ++levels;
            node = node->left;
        } else if (node->kind == kExpDeref) {
            ++levels;
            node = node->right;
        } else {
            break;
        }
    }
    if (node == nullptr) return std::string();
    std::string text;
    switch (node->kind) {
        case kExpCast:
            // The cast's type leaf: what the operand denotes after the cast.
            if (node->left != nullptr) text = node->left->text2;
            break;
        case kExpLeaf:
            // Numbers and quoted literals fail the name test and are never looked up, which leaves
            // the text empty.
            if (!node->text2.empty() && IsNameStart(node->text2[0])) {
                VariantData variable = ResolveName(node->text2, node->firstLine);
                if (variable.id > 0) text = variable.prefix;
            }
            break;
        case kExpCall: text = CallReturnType(node); break;
        default: break;
    }
    // With p declared "**", p[0] gives 2 - 1 = 1, so "*"; *p[0] gives 2 - 2 = 0, so an empty
    // string. A negative count also ends as empty, which keeps the cast to size_t from wrapping.
    const int count = static_cast<int>(std::count(text.begin(), text.end(), '*')) - levels;
    return count > 0 ? std::string(static_cast<std::size_t>(count), '*') : std::string();
}

std::string ExpressionChecker::CallReturnType(nodNew* call) {
    const std::string callee = call->left != nullptr ? call->left->text2 : std::string();
    // C has no overloading, so the name alone selects the declaration and the argument types are
    // not consulted.
    if (file.fileKind == kCFile) return Declarations().FindFunctionDecl(callee).text2;
    const int target = Calls().ResolveCallTarget(call);
    if (target > 0) {
        // Definition numbers start at 1 and the table at 0: target 3 reads element 2.
        const auto index = static_cast<std::size_t>(target - 1);
        return index < file.tables.funNameTable.size() ? file.tables.funNameTable[index].text2 : std::string();
    }
    // A negative target is a declaration's id with its sign turned: -7 looks up declaration 7.
    if (target < 0) {
        const FunDeclData* declaration = Declarations().FindDeclaredFunction(-target);
        return declaration != nullptr ? declaration->text2 : std::string();
    }
    // Reached when the target is 0, so a definition or declaration that was resolved takes
    // precedence over this table.
    auto special = specialNameTable.find(callee);
    return special != specialNameTable.end() ? special->second.text2 : std::string();
}

namespace {

TypeLanguage LanguageOfFile(int fileKind) { return fileKind == kCppFile ? TypeLanguage::kCpp : TypeLanguage::kC; }

}  // namespace

bool ExpressionChecker::SameCanonicalType(const std::string& first, const std::string& second) {
    return CanonicalTypesMatch(typeModule, first, second, LanguageOfFile(file.fileKind));
}

bool ExpressionChecker::NamesTemplateParameter(const TemplateParamMap& params, const std::string& type) {
    if (params.count(type) != 0) return true;
    if (params.empty() || type.empty()) return false;
    // A parameter is recorded with its kind's words ("T", "int N"): its name is the last word.
    std::set<std::string> names;
    for (const auto& [text, data] : params) {
        // "int N" yields "N", and "T", having no blank, is kept whole.
        const std::size_t blank = text.find_last_of(' ');
        names.insert(blank == std::string::npos ? text : text.substr(blank + 1));
    }
    return DependsOnTypeParameter(typeModule, type, names);
}

// An empty optional means the pair is not pointer arithmetic and the caller goes on to its other
// type rules. Subtraction is passed on separately because two pointers may be subtracted but not
// added.
std::optional<std::string> ExpressionChecker::PointerArithmetic(int kind, const std::string& left,
                                                                const std::string& right) {
    const bool subtraction = kind == kExpSub || kind == kExpSubAssign;
    if (!subtraction && kind != kExpAdd && kind != kExpAddAssign) return std::nullopt;
    return PointerArithmeticType(typeModule, left, right, subtraction, LanguageOfFile(file.fileKind));
}

// Enumerations are excluded, so they stay subject to the ordinary clash rules. The test uses the
// canonical text, so that an alias is judged by the type it stands for. The cheaper tests come
// first and spare most calls the enumeration tables.
bool ExpressionChecker::IsOverloadableOperand(const std::string& type) {
    if (file.fileKind != kCppFile || !IsClassLikeType(typeModule, type)) return false;
    const CEnumTypeTable enums =
        CEnumTypeTable::View(file.tables.enumTable, file.tables.typedefTable, sysEnumTable, sysTypedefTable);
    return !enums.IsEnumType(CanonicalTypeOf(typeModule, type, TypeLanguage::kCpp).text);
}

// In C an enumerator has type int, not its enumeration's type. For x == RED with x an int, this
// turns RED's type into "int", and CheckMixedOperandTypes then finds no clash.
std::string ExpressionChecker::CEnumeratorType(nodNew* operand, const std::string& type) {
    if (file.fileKind == kCppFile) return type;
    while (operand != nullptr && operand->kind == kExpParen) operand = operand->right;
    if (operand == nullptr || operand->kind != kExpLeaf || operand->text2.empty()) return type;
    // A variable of the same name hides the enumerator, so its own type stands.
    if (ResolveName(operand->text2, operand->firstLine).id > 0) return type;
    const CEnumTypeTable enums =
        CEnumTypeTable::View(file.tables.enumTable, file.tables.typedefTable, sysEnumTable, sysTypedefTable);
    return enums.GetEnumOfEnumerator(operand->text2).empty() ? type : std::string("int");
}

// Parentheses are looked through, but the spelling must be exactly 0 or 1: (1) qualifies for a
// bool, 2 and 1u do not.
bool ExpressionChecker::IsBooleanConstantFor(const std::string& type, nodNew* value) {
    while (value != nullptr && value->kind == kExpParen) value = value->right;
    if (value == nullptr || value->kind != kExpLeaf || (value->text2 != "0" && value->text2 != "1")) return false;
    return CanonicalTypeOf(typeModule, type, LanguageOfFile(file.fileKind)).text == "bool";
}

bool ExpressionChecker::ArePointersToClasses(const std::string& first, const std::string& second) {
    auto pointee = [this](const std::string& type) {
        std::string text = CanonicalTypeOf(typeModule, type, TypeLanguage::kCpp).text;
        // The minimum of three characters, as in "S *", leaves at least one after the cut, so
        // back() never meets an empty string. A second pointer level yields an empty result here
        // or at the star test below.
        if (text.size() < 3 || text.compare(text.size() - 2, 2, " *") != 0) return std::string();
        text.resize(text.size() - 2);
        return text.back() == '*' ? std::string() : text;
    };
    const std::string a = pointee(first);
    const std::string b = pointee(second);
    return !a.empty() && !b.empty() && IsOverloadableOperand(a) && IsOverloadableOperand(b);
}



bool ExpressionChecker::IsMergedHeaderName(const std::string& name) const { return sysTypeNameMap.count(name) != 0; }

// The tests run from general to C++-specific, and each early false means no clash. Swapping the
// two types does not change which exemptions are tried.
bool ExpressionChecker::OperandTypesDiffer(const std::string& first, const std::string& second) {
    // A type not known cannot clash with another.
    if (first.empty() || second.empty()) return false;
    if (typeModule.IsIntegerExpr(first, second) || SameCanonicalType(first, second)) return false;
    // Templates, operator functions and class conversions belong to C++; in other files a pair
    // that got this far clashes.
    if (file.fileKind != kCppFile) return true;
    // A type that depends on a template parameter is settled only at instantiation, so it cannot
    // be compared here.
    if (NamesTemplateParameter(file.templateParamMap, first) || NamesTemplateParameter(file.templateParamMap, second)) {
        return false;
    }
    // A value of class type, or one that becomes a class object, goes through an operator
    // function, a constructor or a conversion function: in code that compiles that is a
    // call the class provides, no clash of built-in types.
    if (IsOverloadableOperand(first) || IsOverloadableOperand(second)) return false;
    // A pointer to a derived class converts to a pointer to its base without a cast.
    return !ArePointersToClasses(first, second);
}
