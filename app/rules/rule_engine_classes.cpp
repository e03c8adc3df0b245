// The class entries. Each starts with the parser's selected class-level violations inside
// the class's lines; the class rules of each language follow them. The C++ entry runs its
// groups in a fixed order: attributes, method names, methods, declared methods without a
// definition, free functions named like a method, static members, base-class access and
// friends.
#include <cctype>

#include "app/rules/rule_engine.h"

namespace app::rules {

namespace {

// Operator functions are named by the language, not by the programmer: "operator" followed
// by anything but an identifier character ("operator==", "operator new", "operator()").
bool IsOperatorFunctionName(const std::string& name) {
    constexpr std::string_view keyword = "operator";
    if (name.size() <= keyword.size() || name.compare(0, keyword.size(), keyword) != 0) return false;
    const unsigned char next = static_cast<unsigned char>(name[keyword.size()]);
    return !(std::isalnum(next) || next == '_');
}

bool StartsInLowercase(const std::string& name) {
    return !name.empty() && ((name[0] >= 'a' && name[0] <= 'z') || name[0] == '_');
}

}  // namespace

void AddClassFinding(ViolationList& list, int line, ::rules::RuleId rule, std::string message) {
    ViolationEntry entry;
    entry.line = line;
    entry.ruleId = rule.Number();
    entry.message = std::move(message);
    list.emplace(line, std::move(entry));
}

void MergeFindings(ViolationList& into, const ViolationList& from) {
    for (const auto& [line, entry] : from) into.emplace(line, entry);
}

std::string JoinParameterTypes(const std::vector<std::string>& types) {
    std::string joined;
    for (const std::string& type : types) {
        if (!joined.empty()) joined += ',';
        joined += type;
    }
    return joined;
}

const ClassInfo* CRuleEngine::FindClass(int classId) const { return classIndex.ClassById(classId); }

ViolationList CRuleEngine::CheckCppClass(int classId) {
    LoadClassLibraries();
    const ClassInfo* info = FindClass(classId);
    if (!info) return {};
    const std::string& className = info->className;
    ViolationList found = CheckCppClassAttributes(className, classId);
    FriendDefinitionMap friends;
    MergeFindings(found, CheckMethodNames(classId, friends));
    FindFriendDefinitions(classId, friends);
    MergeFindings(found, CheckCppClassMethods(classId, className));
    MergeFindings(found, CheckUnimplementedMethods(classId, className));
    MergeFindings(found, CheckFreeFunctionNames(classId, className));
    MergeFindings(found, CheckStaticMembers(classId, className));
    MergeFindings(found, CheckBaseClassAccess(*info));
    MergeFindings(found, CheckFriendFunctions(classId, className, std::move(friends)));

    const Findings parserViolations = GetClassParseViolations(info->startLine, info->endLine);
    EntryCollector collector = Collector(parserViolations);
    collector.AddParserViolations(parserViolations);
    collector.AddEngineFindings(found);
    return collector.Take();
}

// The declarations of the class's methods, by name: 1258 for a name the programmer chose
// in lowercase, and an open entry for each friend declaration.
ViolationList CRuleEngine::CheckMethodNames(int classId, FriendDefinitionMap& friends) const {
    ViolationList found;
    for (const FunDeclData* declaration : classIndex.DeclarationsOf(classId)) {
        if (StartsInLowercase(declaration->name) && !IsOperatorFunctionName(declaration->name)) {
            AddClassFinding(found, declaration->DeclLine(), ::rules::kMethodNameStartsLowerCase, declaration->name);
        }
        if (declaration->FriendFlag() == 1) friends.emplace(declaration->id, 0);
    }
    return found;
}

// A friend is defined by a function outside the class that names the friend's declaration;
// the last such function wins.
void CRuleEngine::FindFriendDefinitions(int classId, FriendDefinitionMap& friends) const {
    for (auto& [declarationId, definitionId] : friends) {
        for (const FunctionInfo* function : classIndex.DefinitionsOf(declarationId)) {
            if (function->classId != classId) definitionId = function->id;
        }
    }
}

ViolationList CRuleEngine::CheckBaseClassAccess(const ClassInfo& info) const {
    ViolationList found;
    for (const auto& [base, access] : info.baseClasses) {
        if (access == kPublicAccess) continue;
        AddClassFinding(found, 0, ::rules::kNonPublicInheritance, access == kProtectedAccess ? "protected" : "private");
    }
    return found;
}

}  // namespace app::rules
