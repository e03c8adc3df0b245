// Declarators without an "=" initialiser, as the expression parser built them: a plain,
// array or parenthesised-pointer declarator is a variable (in a C++ file an object of a
// class type is also noted as built by its default constructor); a call-shaped declarator
// is an object with constructor arguments only in a C++ file, when its type is a known class
// with a constructor for that many arguments or, in a body, when its brackets hold what no
// parameter list can (for a class, one such argument), otherwise it files nothing and
// answers "quillmar_fun_decl_undo"; a call whose callee is a pointer mark declares a
// pointer to function; marks without a name make the unnamed record of a parameter.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/decl/variable_declarator_checker.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/stmt/statement_checker.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;
constexpr const char* kCallShapedUndo = "quillmar_fun_decl_undo";
constexpr const char* kWithConstructor = "qk_obj_with_constructor";
constexpr const char* kDefaultConstructor = "qk_obj_default_constructor";

std::string TextOf(CExpBinTreeParser& printer, nodNew* node) {
    return node == nullptr ? std::string() : printer.ExpTreeToString(node, node);
}

// The name part of a declarator from `node`: subscripts give the dimensions (constant
// sizes evaluated) and the dimension text, parentheses are passed, pointer marks inside
// them go to the marks and make the form 2.
struct NamePart {
    std::string name;
    std::string dimText;
    std::vector<std::string> dims;  // in source order
    nodNew* nameNode = nullptr;
};

// How many arguments the brackets of a call-shaped declarator hold.
int ArgumentCount(const nodNew* call) {
    const nodNew* args = call->right != nullptr ? call->right->right : nullptr;
    if (args == nullptr) return 0;
    int count = 1;
    for (const nodNew* n = args; n->kind == kExpComma && n->left != nullptr; n = n->left) ++count;
    return count;
}

// A literal or a keyword that stands for a value ("this" included): no declaration starts
// with one.
bool IsLiteralOperand(const nodNew* leaf) {
    const std::string text = TrimmedText(leaf->text2);
    if (text.empty()) return false;
    const unsigned char first = static_cast<unsigned char>(text[0]);
    return std::isdigit(first) || first == '"' || first == '\'' || text == "nullptr" || text == "true" ||
           text == "false" || text == "this";
}

// Functions of the standard library that a direct initialiser calls for its argument; none
// of them is a type, so "T x(std::move(y))" is no function declaration.
constexpr std::array<std::string_view, 22> kStandardValueFunctions{
    "addressof", "as_const", "begin",     "cref",      "data",        "declval",
    "end",       "exchange", "forward",   "forward_as_tuple",         "get",
    "make_pair", "make_shared", "make_tuple", "make_unique", "max",    "min",
    "move",      "move_if_noexcept", "ref", "size",    "to_string"};

bool IsStandardValueFunction(const std::string& qualified) {
    constexpr std::string_view kStd = "std::";
    if (qualified.compare(0, kStd.size(), kStd) != 0) return false;
    const std::string_view name = std::string_view(qualified).substr(kStd.size());
    return std::find(kStandardValueFunctions.begin(), kStandardValueFunctions.end(), name) !=
           kStandardValueFunctions.end();
}

// The name after the last "::" of a qualified name, without template arguments.
std::string LastComponent(const std::string& qualified) {
    std::string name = qualified.substr(0, qualified.find('<'));
    const std::size_t colons = name.rfind("::");
    if (colons != std::string::npos) name.erase(0, colons + 2);
    return TrimmedText(name);
}

// The name a scope node spells, "a::b::c"; empty when a part of it is no name.
std::string QualifiedText(const nodNew* node, int depth) {
    if (node == nullptr || depth > CExpBinTreeParser::kMaxTreeHeight) return std::string();
    if (node->kind == kExpLeaf) return TrimmedText(node->text2);
    if (node->kind != kExpScope || node->left == nullptr) return std::string();
    const std::string qualifier = QualifiedText(node->left, depth + 1);
    const std::string name = QualifiedText(node->right, depth + 1);
    return qualifier.empty() || name.empty() ? std::string() : qualifier + "::" + name;
}

// Deeper than any declarator a reader can follow nests the groups of pointers that functions
// return: "(*(*(*f)(int))(long))(char)" nests three.
constexpr int kMaxReturnedPointerGroups = 8;

NamePart ReadNamePart(nodNew* node, std::string& marks, int& form) {
    CExpBinTreeParser printer;
    NamePart part;
    std::vector<std::string> visited;
    while (node != nullptr && node->kind == kExpSubscript) {
        if (node->right != nullptr) {
            std::string size = TextOf(printer, node->right);
            CTypeInfo constants;
            if (constants.IsConstantExpr(size)) {
                CExpBinTreeParser evaluator;
                size = IntText(evaluator.EvalExpString(size));
            }
            visited.push_back(size);
            part.dimText = "[" + size + "]" + part.dimText;
        } else {
            visited.push_back("-1");
            part.dimText = "[]" + part.dimText;
        }
        node = node->left;
    }
    part.dims = VariableDeclaratorChecker::ReverseTexts(visited);
    while (node != nullptr && node->kind == kExpParen) node = node->right;
    while (node != nullptr && node->kind == kExpDeref) {
        form = 2;
        marks += "*";
        node = node->right;
    }
    part.name = TextOf(printer, node);
    part.nameNode = node;
    return part;
}

}  // namespace

std::vector<std::string> VariableDeclaratorChecker::ReverseTexts(std::vector<std::string> texts) {
    std::reverse(texts.begin(), texts.end());
    return texts;
}

int VariableDeclaratorChecker::ClassNumberByName(const std::string& name) const {
    const auto named = file.classTable.Named(name);
    return named.empty() ? 0 : named.front()->classId;
}

std::string VariableDeclaratorChecker::CheckObjectDecl(nodNew* root) {
    std::string marks;
    nodNew* node = root;
    while (node != nullptr && (node->kind == kExpDeref || node->kind == kExpAddressOf)) {
        marks += node->kind == kExpDeref ? "*" : "&";
        node = node->right;
    }
    if (node == nullptr) {
        VariantData unnamed;
        unnamed.id = -1;
        unnamed.funSeq = function.functionIndex;
        unnamed.intCol18 = currentLine;
        unnamed.kind = 2;
        unnamed.typeText = declarationWork.declaredTypeText;
        unnamed.prefix = marks;
        unnamed.name = kUnnamed;
        function.declaratorList.push_back(unnamed);
        return marks;
    }
    if (node->kind == kExpCall && node->left != nullptr && node->left->kind == kExpDeref) {
        return CheckFunctionPointerObject(node, marks, root->firstLine);
    }
    if (node->kind == kExpCall) return CheckObjectWithArgs(root, node, marks);
    return CheckObjectDeclarator(root, node, marks);
}

std::string VariableDeclaratorChecker::CheckObjectWithArgs(nodNew* root, nodNew* call, const std::string& marks) {
    std::string result = kCallShapedUndo;
    if (file.fileKind != kCppFile) return result;
    const bool classType = Declarations().IsClassTypeName(declarationWork.declaredTypeText);
    const bool constructed = classType && HasConstructorForArgs(root, declarationWork.declaredTypeText);
    // int x(h()); in a body: brackets that hold an expression make an initialiser, not a
    // parameter list. Every class takes one argument (its copy and move constructors), so
    // an object of a class is built from one expression whichever constructors the file
    // shows.
    const bool takesArguments = !classType || ArgumentCount(call) == 1;
    const bool initialised =
        !constructed && flags.declarationMode == kLocalDeclaration && takesArguments && HoldsExpression(call);
    if (!constructed && !initialised) return result;
    const ScopeRecord top = CurrentScopeRecord();
    CExpBinTreeParser printer;
    nodNew* args = call->right != nullptr ? call->right->right : nullptr;
    std::vector<std::string> argTexts;
    std::vector<std::string> argTypes;
    if (args != nullptr) {
        const std::size_t recordsBefore = walk.operandStack.size();
        result = Expressions().CheckExpression(args, args, 0, 0);
        for (nodNew* arg : CommaOperands(args)) {
            argTexts.push_back(TextOf(printer, arg));
            argTypes.push_back(typeModule.GetUltimateType(Expressions().LiteralType(arg), 0));
        }
        while (walk.operandStack.size() > recordsBefore) {
            Statements().CheckTypeCompat("", 0);
            walk.operandStack.pop_back();
        }
    }

    VariantData record;
    record.name = call->left != nullptr ? call->left->text2 : std::string();
    record.prefix = marks;
    record.spareText = result;
    record.intCol18 = root->firstLine;
    record.intCol24 = function.nestingDepth;
    record.typeText = declarationWork.declaredTypeText;
    TakeStorageWords(record);
    SetScopeFields(record, top, function.currentFunctionIndex, false);
    record.intCol72 = 1;
    const std::size_t angle = record.typeText.find('<');
    ClassInfo typeClass;
    if (angle != std::string::npos && angle > 0) {
        typeClass = TypeNames().ResolveTypeNameWithArgs(record.typeText.substr(0, angle),
                                                        Declarations().ReadTemplateArgs(record.typeText.substr(angle)));
    } else {
        typeClass = TypeNames().ResolveTypeNameWithArgs(record.typeText, {});
    }
    record.intCol90 = typeClass.classId > 0 ? typeClass.classId : -1;

    if (flags.declarationMode == kParameterMode) {
        AppendParameterRecord(record);
    } else {
        const bool fileLevel = flags.declarationMode == kFileLevelMode;
        RegisterVariable(record);
        if (!fileLevel) AddObjectUse(record, call->firstLine, record.intCol18, kWithConstructor, top.kind);
    }

    if (!declarationWork.declaredTypeText.empty()) {
        const auto made = TypeNames().ConstructedClass(declarationWork.declaredTypeText);
        if (made.classNumber > 0) {
            const int callee = FindConstructorCallee(made.classNumber, made.constructorName, argTypes);
            if (callee != 0) AddConstructorCall(made.constructorName, callee, root, std::move(argTexts));
        }
    }
    return result;
}

bool VariableDeclaratorChecker::HoldsExpression(nodNew* call) {
    nodNew* args = call->right != nullptr ? call->right->right : nullptr;
    if (args == nullptr) return false;
    for (nodNew* arg : CommaOperands(args)) {
        if (IsExpressionOperand(arg, 0)) return true;
    }
    return false;
}

bool VariableDeclaratorChecker::IsExpressionOperand(nodNew* node, int depth) {
    if (node == nullptr || depth > CExpBinTreeParser::kMaxTreeHeight) return false;
    switch (node->kind) {
    case kExpAssign:
        return false;  // a defaulted parameter
    case kExpCall:
        // "decltype(a.b) x" names a type, whatever its brackets hold.
        if (node->left != nullptr && node->left->kind == kExpLeaf && TrimmedText(node->left->text2) == "decltype") {
            return false;
        }
        return IsExpressionOperand(node->left, depth + 1) || IsTypeConversion(node, depth + 1);
    // No declarator holds braces ("T{}"), a "new", a member access or a cast, and none
    // starts with a prefix "*" or "&" ("T f(*p)" declares nothing).
    case kExpBraceList:
    case kExpNew:
    case kExpPlacementNew:
    case kExpDot:
    case kExpArrow:
    case kExpDotMemberPointer:
    case kExpArrowMemberPointer:
    case kExpCast:
    case kExpDeref:
    case kExpAddressOf:
        return true;
    case kExpScope: {
        // "::g(x)": the leading "::" qualifies what follows.
        if (node->left == nullptr) return IsExpressionOperand(node->right, depth + 1);
        const std::string name = QualifiedText(node, 0);
        return !name.empty() && NamesValue(name);
    }
    case kExpLeaf:
        break;
    default:
        // Every operand must be one: "int * p" is a declarator, "a * 2" an expression.
        if (node->left == nullptr && node->right == nullptr) return false;
        return (node->left == nullptr || IsExpressionOperand(node->left, depth + 1)) &&
               (node->right == nullptr || IsExpressionOperand(node->right, depth + 1));
    }
    if (IsLiteralOperand(node)) return true;
    const std::string text = TrimmedText(node->text2);
    if (text.empty()) return false;
    if (CExpBinTreeParser::IsNamedCast(text.substr(0, text.find('<')))) return true;
    return NamesValue(text);
}

bool VariableDeclaratorChecker::NamesValue(const std::string& name) {
    // A variable in sight (a parameter, a local declared above), a function of the file or
    // of the standard library; a type is none (a class's constructors bear its name). An
    // unknown name is taken for a type.
    if (Expressions().ResolveName(name, currentLine).id > 0) return true;
    const std::string last = LastComponent(name);
    if (Declarations().IsClassTypeName(name) || Declarations().IsClassTypeName(last)) return false;
    if (file.tables.funDeclTable.count(last) != 0) return true;
    if (file.funNameIndex.HasName(file.tables.funNameTable, last)) return true;
    return IsStandardValueFunction(name);
}

bool VariableDeclaratorChecker::IsTypeConversion(nodNew* call, int depth) {
    // "std::string("x")", "T(a + 1)": a type's brackets that hold a literal or an operator no
    // declarator uses convert a value. A lone name in them ("T(x)") still declares x.
    nodNew* args = call->right != nullptr ? call->right->right : nullptr;
    if (args == nullptr || depth > CExpBinTreeParser::kMaxTreeHeight) return false;
    for (nodNew* arg : CommaOperands(args)) {
        if (arg == nullptr) continue;
        switch (arg->kind) {
        case kExpLeaf:
        case kExpCall:
        case kExpScope:
        case kExpDeref:
        case kExpAddressOf:
        case kExpLogAnd:
        case kExpParen:
        case kExpSubscript:
        case kExpAssign:
            if (arg->kind == kExpLeaf && IsLiteralOperand(arg)) return true;
            break;
        default:
            if (IsExpressionOperand(arg, depth + 1)) return true;
        }
    }
    return false;
}

std::string VariableDeclaratorChecker::CheckObjectDeclarator(nodNew* root, nodNew* node, const std::string& marks) {
    const ScopeRecord top = CurrentScopeRecord();
    std::string prefix = marks;
    int form = 1;
    const NamePart part = ReadNamePart(node, prefix, form);

    VariantData record;
    record.intCol18 = root->firstLine;
    record.intCol24 = function.nestingDepth;
    record.dimList = part.dims;
    record.name = part.name;
    record.prefix = prefix;
    record.typeText = declarationWork.declaredTypeText;
    TakeStorageWords(record);
    // A local declarator belongs to the function whose body or parameter list holds it.
    int owner = function.currentFunctionIndex;
    for (auto it = scopes.records.rbegin(); it != scopes.records.rend(); ++it) {
        if (it->kind != kFunctionScope) continue;
        if (it->ownerId > 0) owner = it->ownerId;
        break;
    }
    SetScopeFields(record, top, owner, false);
    record.intCol72 = form;
    record.intCol90 = -1;
    if (file.fileKind != kCFile) {
        const int typeClass = Declarations().ClassRecordOfType(record.typeText).classId;
        if (typeClass > 0) record.intCol90 = typeClass;
    }

    FileObjectRecord(record, part.nameNode, top.kind);
    return part.name + part.dimText;
}

std::string VariableDeclaratorChecker::CheckFunctionPointerObject(nodNew* call, const std::string& marks, int line) {
    std::string prefix = marks;
    int form = 3;
    nodNew* node = call->left;
    while (node != nullptr && node->kind == kExpDeref) node = node->right;
    // "(*(*f)(int))(void)": the pointer of the outer group is what the function that the inner
    // group's pointer points to returns. The record names the inner pointer, with the
    // parameters of its function.
    for (int depth = 0; depth < kMaxReturnedPointerGroups; ++depth) {
        nodNew* inner = SkipParentheses(node);
        if (inner == nullptr || inner->kind != kExpCall) break;
        nodNew* group = SkipParentheses(inner->left);
        if (group == nullptr || group->kind != kExpDeref) break;
        call = inner;
        for (node = group; node != nullptr && node->kind == kExpDeref;) node = node->right;
    }
    const NamePart part = ReadNamePart(node, prefix, form);

    VariantData record;
    record.intCol18 = line;
    record.dimList = part.dims;
    record.name = part.name;
    record.prefix = prefix;
    record.spareTextList = SplitCommaList(call->right);
    return FileFunctionPointerRecord(record, part.nameNode, part.dimText);
}

void VariableDeclaratorChecker::FileFunctionTypeParameter(const std::string& name, int line) {
    ScopedValue<int> mode(flags.declarationMode, kParameterMode);
    VariantData record;
    record.intCol18 = line;
    record.name = name;
    record.prefix = "*";
    FileFunctionPointerRecord(record, nullptr, "");
}

std::string VariableDeclaratorChecker::FileFunctionPointerRecord(VariantData& record, nodNew* nameNode,
                                                                 const std::string& dimText) {
    const ScopeRecord top = CurrentScopeRecord();
    record.intCol24 = function.nestingDepth;
    record.typeText = declarationWork.declaredTypeText;
    TakeStorageWords(record);
    SetScopeFields(record, top, function.currentFunctionIndex, true);
    record.intCol72 = 3;
    record.intCol90 = -1;
    if (file.fileKind != kCFile) {
        const int typeClass = TypeNames().ResolveTypeName(record.typeText).classId;
        if (typeClass > 0) record.intCol90 = typeClass;
    }

    FileObjectRecord(record, nameNode, top.kind);
    return record.name + dimText;
}

bool VariableDeclaratorChecker::HasConstructorForArgs(nodNew* root, const std::string& typeText) {
    int argumentCount = 0;
    if (root != nullptr && root->right != nullptr && root->right->right != nullptr) {
        argumentCount = 1;
        for (const nodNew* n = root->right->right; n != nullptr && n->kind == kExpComma; n = n->left) ++argumentCount;
    }
    const std::string name = typeModule.StripDeclarators(typeText);
    const int classNumber = ClassNumberByName(name);
    if (classNumber == 0) return true;
    auto accepts = [argumentCount](int params, int defaults) {
        return params - defaults <= argumentCount && argumentCount <= params;
    };
    auto [first, last] = file.tables.funDeclTable.equal_range(name);
    for (auto it = first; it != last; ++it) {
        const FunDeclData& declaration = it->second;
        if (declaration.classId == classNumber &&
            accepts(static_cast<int>(declaration.paramTypes.size()), declaration.intCol48)) {
            return true;
        }
    }
    for (const auto& [number, info] : file.tables.functionTable) {
        if (info.name != name || info.classId != classNumber) continue;
        if (info.id < 1 || static_cast<std::size_t>(info.id) > file.tables.funNameTable.size()) continue;
        const FunNameData& entry = file.tables.funNameTable[static_cast<std::size_t>(info.id - 1)];
        if (accepts(static_cast<int>(entry.paramTypes.size()), entry.intCol12)) return true;
    }
    return false;
}

void VariableDeclaratorChecker::FileObjectRecord(VariantData& record, nodNew* nameNode, int scopeKind) {
    if (flags.declarationMode == kParameterMode) {
        AppendParameterRecord(record);
        return;
    }
    RegisterVariable(record);
    if (file.fileKind == kCppFile && Declarations().IsClassTypeName(declarationWork.declaredTypeText)) {
        const int nameLine = nameNode != nullptr ? nameNode->firstLine : record.intCol18;
        AddObjectUse(record, nameLine, nameLine, kDefaultConstructor, scopeKind);
    }
    // "n::S s;" calls S's default constructor, as "S s(1);" calls another: in a body, and at
    // namespace scope, where the object's initialisation calls it (an extern declaration
    // makes no object).
    const bool inBody = scopeKind != kFileScope && function.currentFunctionIndex > 0;
    const bool namespaceObject = function.currentFunctionIndex == 0 && !record.isExtern &&
                                 (scopeKind == kFileScope || scopeKind == kNamespaceBody);
    if (file.fileKind == kCppFile && record.prefix.empty() && nameNode != nullptr && scopeKind != kClassBody &&
        (inBody || namespaceObject)) {
        // The type without its storage words ("static S s;", "const S s;").
        const auto made = TypeNames().ConstructedClass(record.typeText);
        const int callee = made.classNumber > 0 ? FindConstructorCallee(made.classNumber, made.constructorName, {}) : 0;
        if (callee != 0) AddConstructorCall(made.constructorName, callee, nameNode, {});
    }
}
