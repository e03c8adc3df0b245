// A declarator with an "=" initialiser: the declarator is taken apart (pointer marks,
// dimensions, a pointer-to-function form, the name), the initialiser is checked as an
// expression and against the declarator's type, and the variable is registered with one
// use record for its definition and, for a class object made by new, a constructor call.
#include <cstdio>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/decl/variable_declarator_checker.h"
#include "parser/checker/expr/call_resolver.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/expr/variable_use_recorder.h"
#include "parser/checker/stmt/statement_checker.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;
constexpr int kFunctionPointerForm = 3;

}  // namespace

// Returns the declarator as text, "*p=q" for "int *p = q". Only a declarator that gets past the
// aggregate check is filed, either in the parameter list or as a variable with its use record.
std::string VariableDeclaratorChecker::CheckVarDefinition(nodNew* assignment) {
    const int scopeKind = Declarations().CurrentScopeKind();
    const ScopeRecord top = CurrentScopeRecord();

    // This also builds declaratorTypeText, which CheckInitLiteralType reads, so it has to run
    // before the type comparison.
    const DefinitionDeclarator d = ReadDefinitionDeclarator(assignment->left);
    nodNew* initialiser = assignment->right;
    // Starting from an empty stack means that the loop below drains only operands left by this
    // initialiser.
    walk.operandStack.clear();
    const std::string initText = initialiser == nullptr ? std::string() : Expressions().CheckExpression(initialiser, assignment, 0, 0);

    const int target = FunctionPointerTarget(d, initialiser);
    // A null pointer initialiser is exempt, as its own type need not match the declarator's.
    if (initialiser != nullptr && !typeModule.IsNullPointerExpr(initText)) CheckInitLiteralType(initialiser);
    while (!walk.operandStack.empty()) {
        Statements().CheckTypeCompat("", 0);
        walk.operandStack.pop_back();
    }
    const std::string definition = d.written + "=" + initText;

    VariantData record;
    CTypeInfo words;
    record.flagCol42 = true;
    record.isStatic = words.HasToken(declarationWork.declaredTypeText, "static");
    record.defaultVal = initText;
    // The sizes were collected from the last bracket to the first; reversed, "a[2][3]" is stored
    // as "2", "3".
    record.dimList = ReverseTexts(d.dims);
    record.intCol18 = assignment->firstLine;
    record.intCol24 = function.nestingDepth;
    record.name = d.name;
    record.typeText = declarationWork.declaredTypeText;
    record.prefix = d.marks;
    // The check gets a copy of the record as filled so far, with the storage words still in the
    // type text. If it fails the parse, the variable is not filed.
    CheckAggregateInit(record, initText);
    if (parseFailed) return d.marks + definition;

    SetScopeFields(record, top, function.currentFunctionIndex, false);
    record.intCol72 = d.form;
    if (d.form == kFunctionPointerForm) {
        AddViolation(currentLine, rules::kFunctionPointer, ViolationKindOf(scopeKind), d.name, -1);
    }
    // The storage words must be gone before the class lookup below, so that "static Foo" is looked
    // up as "Foo".
    TakeStorageWords(record);
    record.spareTextList = d.params;
    record.intCol90 = file.fileKind == kCFile ? -1 : Declarations().ClassRecordOfType(record.typeText).classId;
    if (record.intCol90 <= 0) record.intCol90 = -1;

    if (top.kind != kFileScope && flags.declarationMode == kParameterMode) {
        // A default value of a parameter: the record belongs to the parameter list, and no
        // use is noted for a variable that is not filed.
        AppendParameterRecord(record);
        return d.marks + definition;
    }
    // The use record takes its variable from lastVariableNumber, so no other variable may be
    // registered between these two calls.
    RegisterVariable(record);
    AddDefinitionUse(record, d, initText, target);
    if (file.fileKind == kCppFile && d.dims.empty() && scopeKind != kFileScope && scopeKind != kClassBody) {
        Expressions().AddCopyInitialisationCall(declarationWork.declaredTypeText, d.marks, initialiser);
    }
    return d.marks + definition;
}

VariableDeclaratorChecker::DefinitionDeclarator VariableDeclaratorChecker::ReadDefinitionDeclarator(nodNew* left) {
    CExpBinTreeParser printer;
    auto textOf = [&printer](nodNew* n) { return n == nullptr ? std::string() : printer.ExpTreeToString(n, n); };
    DefinitionDeclarator d;
    declarationWork.declaratorTypeText = declarationWork.declaredTypeText;
    nodNew* n = left;
    while (n != nullptr && (n->kind == kExpDeref || n->kind == kExpAddressOf)) {
        d.marks += n->kind == kExpDeref ? "*" : "&";
        n = n->right;
    }
    declarationWork.declaratorTypeText += " " + d.marks;
    // Noted before the walk goes further down, because the test for a pointer in parentheses needs
    // the kind that stood right after the marks.
    const int firstKind = n == nullptr ? -1 : n->kind;
    if (n != nullptr && n->kind == kExpCall) {
        // The parameter texts are taken while n is still the call; the next step moves to its left
        // side.
        d.params = SplitCommaList(n->right);
        n = n->left;
        if (n != nullptr && n->kind == kExpDeref) {
            while (n != nullptr && (n->kind == kExpDeref || n->kind == kExpParen)) n = n->right;
            d.form = kFunctionPointerForm;
        }
    }
    if (n != nullptr && n->kind == kExpLeaf) {
        d.name = textOf(n);
        d.written = d.name;
        d.nameNode = n;
        return d;
    }
    if (n != nullptr && n->kind == kExpSubscript) n = ReadDefinitionDimensions(n, d);
    // For "int (*p) = q" the star inside the brackets joins the marks, the form becomes 2 and the
    // name is "p".
    if (firstKind == kExpParen) {
        while (n != nullptr && n->kind == kExpParen) n = n->right;
        if (n != nullptr && n->kind == kExpDeref) {
            d.form = 2;
            while (n != nullptr && n->kind == kExpDeref) {
                d.marks += "*";
                n = n->right;
            }
        }
    }
    // At this point written holds only the brackets, so "[2][3]" becomes "a[2][3]".
    d.name = textOf(n);
    d.written = d.name + d.written;
    d.nameNode = n;
    return d;
}

// The caller must pass a subscript node: the loop then runs at least once, and the node returned
// is the one below the innermost subscript.
nodNew* VariableDeclaratorChecker::ReadDefinitionDimensions(nodNew* n, DefinitionDeclarator& d) {
    CExpBinTreeParser printer;
    CTypeInfo constants;
    nodNew* subscript = n;
    for (; subscript != nullptr && subscript->kind == kExpSubscript; subscript = subscript->left) {
        std::string size;
        if (subscript->right != nullptr) {
            size = printer.ExpTreeToString(subscript->right, subscript->right);
            // A constant size is reduced to its value, "2+1" to "3"; other sizes keep their text.
            if (constants.IsConstantExpr(size)) {
                CExpBinTreeParser evaluator;
                size = IntText(evaluator.EvalExpString(size));
            }
            d.dims.push_back(size);
            declarationWork.declaratorTypeText += "[" + size + "]";
        } else {
            d.dims.push_back("-1");
            declarationWork.declaratorTypeText += "[-1]";
        }
        // Each bracket goes in front of those already read, which restores source order. An empty
        // one is written "[]" although its dimension is "-1".
        d.written = "[" + size + "]" + d.written;
        n = subscript;
    }
    return n->left;
}

int VariableDeclaratorChecker::FunctionPointerTarget(const DefinitionDeclarator& d, nodNew* initialiser) {
    if (initialiser == nullptr) return 0;
    // A C++ file resolves a name by the parameter types of the declarator's pointer.
    if (file.fileKind == kCppFile && d.form == kFunctionPointerForm && initialiser->kind == kExpLeaf) {
        return Calls().ResolveNameType(d.params, initialiser->text2);
    }
    // Any variable that receives a function's address ("fp p = f;", "= &f") names the
    // function; one that receives what a call returns does not.
    return VariableUses().FunctionValueTarget(initialiser);
}

void VariableDeclaratorChecker::AddDefinitionUse(const VariantData& record, const DefinitionDeclarator& d,
                                                 const std::string& initText, int target) {
    VarUseData use;
    // Numbers start at 1 and follow the table's size, so they stay unique only while no entry is
    // removed.
    use.id = static_cast<int>(file.tables.varUseTable.size()) + 1;
    file.latestVarUseNumber = use.id;
    use.varId = file.lastVariableNumber;
    use.varKind = record.kind;
    // The name may stand on another line than the start of the declarator, so its own line is
    // preferred and the record's is the fallback.
    use.useLine = d.nameNode != nullptr ? d.nameNode->firstLine : record.intCol18;
    use.intCol30 = function.nestingDepth;
    use.intCol12 = record.intCol18;
    use.valueText = initText;
    use.ptToFunSeq = target;
    use.intCol12Copy = record.intCol18;
    use.intCol36 = record.intCol30;
    // Uses of variables that are not local are filed under function 0.
    use.funSeq = record.kind == kLocalKind ? function.functionIndex : 0;
    use.spareInt2 = 1;
    use.text2 = d.name;
    file.tables.varUseTable.emplace(use.funSeq, use);
}

void VariableDeclaratorChecker::CheckInitLiteralType(nodNew* initialiser) {
    const int kind = CurrentScopeRecord().kind;
    const std::string literalType = typeModule.GetUltimateType(Expressions().LiteralType(initialiser), 0);
    const std::string declaratorType = typeModule.GetUltimateType(declarationWork.declaratorTypeText, 0);
    // If either type is unknown nothing is reported. Otherwise the detail names the declarator's
    // type first, as in "int,double".
    if (!literalType.empty() && !declaratorType.empty() && Expressions().OperandTypesDiffer(declaratorType, literalType)) {
        AddViolation(currentLine, rules::kMismatchedAssignedType, ViolationKindOf(kind),
                     declaratorType + "," + literalType, -1);
    }
}
