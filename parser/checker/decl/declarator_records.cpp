// What the variable definition check and the object declarator checks share: the owner
// fields a declarator's record takes from the scope it stands in, the storage words, the
// filing of a record, the use record of a constructed object and the call record of a
// constructor call.
#include <sstream>
#include <string>
#include <vector>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/variable_declarator_checker.h"
#include "parser/checker/expr/call_resolver.h"
#include "parser/checker/expr/expression_checker.h"

namespace {

using namespace checker_kinds;
constexpr int kUnionMemberKind = 10;

}  // namespace

void VariableDeclaratorChecker::SetScopeFields(VariantData& record, const ScopeRecord& top, int functionIndexOf,
                                               bool aggregateCounters) {
    record.ownerTypeId = -1;
    switch (top.kind) {
        case kFileScope:
            record.namespaceId = 0;
            record.funSeq = 0;
            record.kind = 1;
            flags.declarationMode = 1;
            break;
        case kNamespaceBody:
            record.namespaceId = top.ownerId;
            record.funSeq = 0;
            record.kind = 1;
            break;
        case kClassBody:
            record.namespaceId = -1;
            record.funSeq = 0;
            record.kind = flags.accessKind;
            record.ownerTypeId = file.classCounter;
            break;
        case kStructBody:
            record.namespaceId = -1;
            record.funSeq = 0;
            record.kind = flags.accessKind;
            record.ownerTypeId = aggregateCounters ? file.structCounter : top.ownerId;
            break;
        case kUnionBody:
            record.namespaceId = -1;
            record.funSeq = 0;
            record.kind = kUnionMemberKind;
            record.ownerTypeId = aggregateCounters ? file.unionCounter : top.ownerId;
            break;
        case kFunctionScope:
            record.namespaceId = -1;
            record.funSeq = functionIndexOf;
            record.kind = kLocalKind;
            break;
        default:
            record.namespaceId = 0;
            record.funSeq = functionIndexOf;
            record.kind = kLocalKind;
            break;
    }
    record.intCol30 = top.key;
    record.intCol36 = -1;
}

void VariableDeclaratorChecker::TakeStorageWords(VariantData& record) {
    CTypeInfo types;
    if ((record.flagCol78 = types.HasToken(record.typeText, "const"))) {
        record.typeText = types.RemoveToken(record.typeText, "const");
    }
    if ((record.isStatic = types.HasToken(record.typeText, "static"))) {
        record.typeText = types.RemoveToken(record.typeText, "static");
    }
    if ((record.isExtern = types.HasToken(record.typeText, "extern"))) {
        record.typeText = types.RemoveToken(record.typeText, "extern");
    }
}

void VariableDeclaratorChecker::RegisterVariable(VariantData& record) {
    if (declarationWork.qualifiedMemberClass > 0) {
        // The uses the declarator records name the member: they read the last number.
        if (const int member = DefineMemberVariable(declarationWork.qualifiedMemberClass, record); member > 0) {
            file.lastVariableNumber = member;
            return;
        }
        file.lastVariableNumber = declarationWork.variableNumberBeforeMember;
    }
    record.id = ++file.lastVariableNumber;
    file.variableTable.Put(record);
    file.declaredNameMap.emplace(record.intCol30, record.id);
    declarationWork.variableNumberBeforeMember = file.lastVariableNumber;
}

int VariableDeclaratorChecker::DefineMemberVariable(int classId, VariantData& record) {
    const std::string& name = record.name.empty() ? declarationWork.qualifiedMemberName : record.name;
    const int ownerId = ClassDeclaringMember(classId, name);
    const VariableTable::NamedRecords& declared = file.variableTable.NamedWithOwner(name, ownerId);
    if (!declared.empty()) {
        VariantData& member = file.variableTable.find(declared.front()->first)->second;
        if (record.flagCol42) {
            member.flagCol42 = true;
            member.defaultVal = record.defaultVal;
        }
        record.id = member.id;
        record.name = member.name;
        record.kind = member.kind;
        record.namespaceId = member.namespaceId;
        record.ownerTypeId = member.ownerTypeId;
        record.isStatic = member.isStatic;
        // The class record holds a copy of its members.
        if (auto owner = file.classTable.find(classId); owner != file.classTable.end()) {
            for (VariantData& copy : owner->second.memberVars) {
                if (copy.id == member.id) copy = member;
            }
        }
        return member.id;
    }
    return 0;
}

int VariableDeclaratorChecker::ClassDeclaringMember(int classId, const std::string& name) const {
    if (!file.variableTable.NamedWithOwner(name, classId).empty()) return classId;
    const auto owner = file.classTable.find(classId);
    if (owner == file.classTable.end()) return classId;
    // "template <class T> T* D<T>::p = 0;" after "template <> class D<void> {...}": the
    // qualifier's name is that of every specialisation; the latest one declaring the member
    // is the class meant.
    const auto namesakes = file.classTable.Named(owner->second.className);
    for (auto it = namesakes.rbegin(); it != namesakes.rend(); ++it) {
        if (!file.variableTable.NamedWithOwner(name, (*it)->classId).empty()) return (*it)->classId;
    }
    return classId;
}

int VariableDeclaratorChecker::TakeMemberQualifier(std::string& typeText) const {
    std::vector<std::string> words;
    std::istringstream in(typeText);
    for (std::string word; in >> word;) words.push_back(word);
    std::string className;
    while (!words.empty() && words.back() == "::") {
        words.pop_back();
        if (!words.empty() && words.back() == ">") {
            int angles = 0;
            while (!words.empty()) {
                if (words.back() == ">") ++angles;
                if (words.back() == "<") --angles;
                words.pop_back();
                if (angles == 0) break;
            }
        }
        if (words.empty()) break;
        if (className.empty()) className = words.back();
        words.pop_back();
    }
    std::string stripped;
    for (const std::string& word : words) stripped += (stripped.empty() ? "" : " ") + word;
    typeText = stripped;
    int found = 0;
    const auto named = file.classTable.Named(className);
    if (!named.empty()) found = named.back()->classId;
    return found;
}

void VariableDeclaratorChecker::AppendParameterRecord(VariantData& record) {
    record.kind = 2;
    record.id = -1;
    record.intCol18 = currentLine;
    (flags.declarationFlag ? declarationWork.initialiserList : function.declaratorList).push_back(record);
}

void VariableDeclaratorChecker::AddObjectUse(const VariantData& record, int useLine, int declarationLine,
                                             const char* marker, int topKind) {
    VarUseData use;
    use.id = static_cast<int>(file.tables.varUseTable.size()) + 1;
    file.latestVarUseNumber = use.id;
    use.varId = file.lastVariableNumber;
    use.varKind = record.kind;
    use.useLine = useLine;
    use.intCol30 = function.nestingDepth;
    use.intCol12 = declarationLine;
    use.valueText = marker;
    use.intCol12Copy = record.intCol18;
    use.intCol36 = record.intCol30;
    use.funSeq = topKind == kClassBody || topKind == kFileScope ? 0 : function.functionIndex;
    use.spareInt2 = 1;
    use.text2 = record.name;
    file.tables.varUseTable.emplace(use.funSeq, use);
}

int VariableDeclaratorChecker::FindConstructorCallee(int classNumber, const std::string& typeName,
                                                     const std::vector<std::string>& argTypes) {
    // A constructor bears the class's own name, without the qualifier ("n :: S" names S).
    const std::size_t split = typeName.rfind("::");
    std::string name = split == std::string::npos ? typeName : typeName.substr(split + 2);
    name.erase(0, name.find_first_not_of(' '));
    // A definition of the file that serves the class and takes the types, else a declaration
    // of the class body that takes them (as minus its number), else one that takes that
    // many arguments.
    if (const int defined = Expressions().FindFunctionByName(classNumber, name, argTypes); defined > 0) return defined;
    if (classNumber < 1) return 0;
    const int declared = Expressions().MatchFunctionDecl(0, classNumber, name, argTypes);
    return declared > 0 ? -declared : Calls().ChooseConstructor(classNumber, name, argTypes);
}

void VariableDeclaratorChecker::AddConstructorCall(const std::string& className, int callee, nodNew* node,
                                                   std::vector<std::string> argTexts) {
    // The constructor's own name, as its definition bears it ("n :: S" calls S).
    const std::size_t split = className.rfind("::");
    std::string name = split == std::string::npos ? className : className.substr(split + 2);
    name.erase(0, name.find_first_not_of(' '));
    FunUseData call = Expressions().MakeCallUseRecord(name, node->firstLine, node->endLine, callee);
    call.textItems = std::move(argTexts);
    file.tables.funUseTable[++file.functionUseNumber] = std::move(call);
}

std::vector<nodNew*> VariableDeclaratorChecker::CommaOperands(nodNew* node) {
    std::vector<nodNew*> reversed;
    while (node != nullptr && node->kind == kExpComma) {
        if (node->right != nullptr) reversed.push_back(node->right);
        node = node->left;
    }
    if (node != nullptr) reversed.push_back(node);
    return std::vector<nodNew*>(reversed.rbegin(), reversed.rend());
}

// The parameters of a pointer-to-function declarator, among others.
std::vector<std::string> VariableDeclaratorChecker::SplitCommaList(nodNew* node) {
    while (node != nullptr && node->kind == kExpParen) node = node->right;
    std::vector<std::string> texts;
    if (node == nullptr) return texts;
    CExpBinTreeParser printer;
    // The printer keeps the blank after a type name ("char * "); the list holds the bare text.
    for (nodNew* operand : CommaOperands(node)) texts.push_back(TrimmedText(printer.ExpTreeToString(operand, operand)));
    return texts;
}
