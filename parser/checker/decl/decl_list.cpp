// Declarator lists handed over as expression trees: each declarator is made into a
// variable record and registered (or, while a parameter list is read, appended to the
// declarator list), and rule 1259 is recorded for a list of two or more.
//
// Minimal for now: the initialiser rules, aggregate initialisers, constructor calls,
// variable-use records and name-case clashes come with the full declarator-list checks.
// A call-shaped declarator is not taken as an object yet: it registers nothing.
#include <cstdio>

#include "parser/checker/decl/decl_kinds.h"
#include "parser/checker/rule_checker.h"

namespace {

using namespace decl_kinds;
constexpr int kParameterMode = 2;
constexpr const char* kCallShapedUndo = "quillmar_fun_decl_undo";

}  // namespace

std::string CRuleChecker::CheckDeclList(nodNew* root) {
    const int kind = CurrentScopeRecord().kind;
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
        std::string text = *it == nullptr ? std::string() : CheckDeclaratorNode(*it);
        joined = joined.empty() ? text : joined + "," + text;
    }
    if (comma) AddViolation(currentLine, 1259, kind, joined, -1);
    return joined;
}

std::string CRuleChecker::CheckDeclaratorNode(nodNew* node) {
    if (declaredTypeText == "BOOL") {
        checkerFlag1 = true;
    } else if (declaredTypeText == "bool") {
        checkerFlag2 = true;
    }
    const ScopeRecord top = CurrentScopeRecord();
    CExpBinTreeParser printer;
    auto textOf = [&printer](nodNew* n) { return n == nullptr ? std::string() : printer.ExpTreeToString(n, n); };

    VariantData record;
    nodNew* n = node;
    if (node->kind == kExpAssign) {
        record.flagCol42 = true;
        record.defaultVal = textOf(node->right);
        n = node->left;
    }
    std::string marks;
    while (n != nullptr && (n->kind == kExpDeref || n->kind == kExpAddressOf)) {
        marks += n->kind == kExpDeref ? "*" : "&";
        n = n->right;
    }
    if (n == nullptr) return marks;
    if (n->kind == kExpCall) return kCallShapedUndo;

    int form = 1;
    std::string suffix;
    std::vector<std::string> dims;
    while (n != nullptr && n->kind == kExpSubscript) {
        std::string size = "-1";
        std::string written;
        if (n->right != nullptr) {
            size = textOf(n->right);
            if (typeModule.IsConstantExpr(size)) {
                CExpBinTreeParser evaluator;
                char buffer[32];
                std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(evaluator.EvalExpString(size)));
                size = buffer;
            }
            written = size;
        }
        dims.insert(dims.begin(), size);
        suffix = "[" + written + "]" + suffix;
        n = n->left;
    }
    while (n != nullptr && n->kind == kExpParen) n = n->right;
    while (n != nullptr && n->kind == kExpDeref) {
        form = 2;
        marks += "*";
        n = n->right;
    }
    if (n == nullptr) return marks + suffix;
    const std::string name = n->kind == kExpLeaf ? n->text2 : textOf(n);
    std::string result = marks + name + suffix;
    if (record.flagCol42) result += "=" + record.defaultVal;

    CTypeInfo types;
    std::string typeText = declaredTypeText;
    for (const char* word : {"const", "static", "extern"}) {
        if (!types.HasToken(typeText, word)) continue;
        if (std::string(word) == "const") record.flagCol78 = true;
        if (std::string(word) == "static") record.isStatic = true;
        if (std::string(word) == "extern") record.isExtern = true;
        typeText = types.RemoveToken(typeText, word);
    }
    record.typeText = typeText;
    record.prefix = marks;
    record.name = name;
    record.dimList = dims;
    record.intCol72 = form;
    record.intCol18 = node->firstLine > 0 ? node->firstLine : currentLine;
    record.intCol24 = nestingDepth;
    record.intCol30 = top.key;
    record.intCol36 = -1;
    record.intCol90 = fileKind == kCFile ? -1 : ClassRecordOfType(declaredTypeText).classId;
    if (record.intCol90 < 1) record.intCol90 = -1;
    switch (top.kind) {
        case kFileScope:
            record.kind = 1;
            record.ownerTypeId = -1;
            declarationMode = 1;
            break;
        case kNamespaceBody:
            record.namespaceId = top.ownerId;
            record.kind = 1;
            record.ownerTypeId = -1;
            break;
        case kClassBody:
            record.namespaceId = -1;
            record.kind = accessKind;
            record.ownerTypeId = classCounter;
            break;
        case kStructBody:
            record.namespaceId = -1;
            record.kind = accessKind;
            record.ownerTypeId = top.ownerId;
            break;
        case kUnionBody:
            record.namespaceId = -1;
            record.kind = 10;
            record.ownerTypeId = top.ownerId;
            break;
        case kFunctionScope:
            record.namespaceId = -1;
            record.funSeq = currentFunctionIndex;
            record.kind = 3;
            record.ownerTypeId = -1;
            break;
        default:
            record.funSeq = currentFunctionIndex;
            record.kind = 3;
            record.ownerTypeId = -1;
            break;
    }

    if (top.kind != kFileScope && declarationMode == kParameterMode) {
        // A parameter: its record belongs to the parameter list being read. It is not a
        // variable of the scope, so it gets no number and no variable-use record.
        record.kind = 2;
        record.id = -1;
        record.funSeq = functionIndex;
        record.intCol18 = currentLine;
        (declarationFlag ? initialiserList : declaratorList).push_back(record);
        return result;
    }
    record.id = ++lastVariableNumber;
    variableTable[record.id] = record;
    declaredNameMap.emplace(top.key, record.id);
    if (auto names = scopeNameTable.find(top.key); names != scopeNameTable.end()) {
        DeclNameData declared;
        declared.name = record.name;
        declared.nameKind = 1;
        declared.line = record.intCol18;
        names->second.emplace(record.name, std::move(declared));
    }
    functionVariableMap.emplace(top.kind == kFunctionScope ? functionIndex : 0, record);
    CheckVariableRecord(record);
    return result;
}

void CRuleChecker::CheckNameCaseClash(const std::string& /*lowerName*/, const std::string& /*name*/) {
    // The name-case clash rules come with the aggregate-initialiser and comma-list checks.
}
