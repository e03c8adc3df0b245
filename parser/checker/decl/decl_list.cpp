// Declarator lists handed over as expression trees: the list is split at its top-level
// commas, each declarator goes to the variable definition check (with "=") or to the
// object declarator check (without), and a declarator that registered a variable is
// entered in the scope's names, the function's variables and the record checks. A list of
// two or more declarators draws rule kSeveralDeclarators.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/decl/variable_declarator_checker.h"
#include "parser/checker/expr/expression_checker.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

// The class a declarator's initialiser names: "new Derived(1)" and "Derived(2)" give the
// leaf Derived; anything else none.
const nodNew* InitialiserClassLeaf(const nodNew* initialiser) {
    if (initialiser == nullptr || initialiser->left == nullptr || initialiser->left->kind != kExpLeaf) return nullptr;
    return initialiser->kind == kExpNew || initialiser->kind == kExpCall ? initialiser->left : nullptr;
}

}  // namespace

std::string DeclarationChecker::CheckDeclList(nodNew* root) {
    const ViolationKind kind = ViolationKindOf(CurrentScopeRecord().kind);
    std::vector<nodNew*> declarators;
    bool comma = false;
    nodNew* node = root;
    while (node != nullptr && node->kind == kExpComma) {
        comma = true;
        declarators.push_back(node->right);
        node = node->left;
    }
    declarators.push_back(node);
    std::string joined;
    for (auto it = declarators.rbegin(); it != declarators.rend(); ++it) {
        const std::string text = *it == nullptr ? std::string() : CheckDeclStatement(*it);
        joined = joined.empty() ? text : joined + "," + text;
    }
    if (comma) AddViolation(currentLine, rules::kSeveralDeclarators, kind, joined, -1);
    return joined;
}

std::string DeclarationChecker::CheckDeclStatement(nodNew* node) {
    const ScopeRecord top = CurrentScopeRecord();
    if (declarationWork.declaredTypeText == "BOOL") {
        file.checkerFlag1 = true;
    } else if (declarationWork.declaredTypeText == "bool") {
        file.checkerFlag2 = true;
    }
    const int numberBefore = file.lastVariableNumber;
    const std::size_t recordsBefore = file.variableTable.size();

    std::string result;
    nodNew* initialiser = nullptr;
    if (node->kind == kExpAssign) {
        initialiser = node->right;
        result = VariableDeclarators().CheckVarDefinition(node);
        const std::string expanded = typeModule.ResolveTypedef(declarationWork.declaredTypeText);
        if (initialiser != nullptr && initialiser->kind == kExpCast) {
            const std::string operandType = Expressions().LiteralType(initialiser->right);
            if (typeModule.IsIntegerExpr(expanded, operandType) ||
                (IsClassTypeName(declarationWork.declaredTypeText) && IsClassMember(declarationWork.declaredTypeText, operandType))) {
                AddViolation(currentLine, rules::kRedundantCast, ViolationKind::kOrdinary, expanded, -1);
            }
        }
    } else {
        result = VariableDeclarators().CheckObjectDecl(node);
    }

    // A declarator that filed nothing (a function declaration, a call-shaped declarator
    // that is no object, a parameter) is complete.
    if (file.variableTable.size() <= recordsBefore || file.lastVariableNumber == numberBefore) return result;
    auto filed = file.variableTable.find(file.lastVariableNumber);
    if (filed == file.variableTable.end()) return result;
    VariantData variable = filed->second;

    if (file.fileKind == kCppFile && IsClassTypeName(declarationWork.declaredTypeText)) {
        const std::string base = typeModule.StripDeclarators(declarationWork.declaredTypeText);
        int classNumber = TypeNames().ResolveTypeName(base).classId;
        if (classNumber > 0) {
            if (node->kind == kExpAssign) {
                if (const nodNew* leaf = InitialiserClassLeaf(initialiser)) {
                    // The parser keeps the blank after a type name in the leaf's text.
                    const std::string className = TrimmedText(leaf->text2);
                    const int named = TypeNames().ResolveTypeName(className).classId;
                    if (named > 0) {
                        // Base *p = new Derived(1): the variable holds a Derived.
                        classNumber = named;
                        variable.typeText = className;
                        filed->second = variable;
                    }
                }
                function.parameterLineMap.emplace(classNumber, classNumber);
            } else if (node->kind == kExpCall) {
                if (VariableDeclarators().HasConstructorForArgs(node, base)) {
                    function.parameterLineMap.emplace(classNumber, classNumber);
                }
            } else {
                function.parameterLineMap.emplace(classNumber, classNumber);
            }
        }
    }

    if (auto names = scopes.nameTable.find(top.key); names != scopes.nameTable.end()) {
        DeclNameData declared;
        declared.name = variable.name;
        declared.nameKind = 1;
        declared.line = variable.intCol18;
        names->second.emplace(variable.name, std::move(declared));
    }
    file.functionVariableMap.emplace(top.kind == kFunctionScope ? function.functionIndex : 0, variable);
    CheckVariableRecord(variable);
    return result;
}
