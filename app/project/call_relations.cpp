/*
 * Loads the function and variable definitions of a project abstract and resolves one file's uses
 * against them. LoadAbstractTables has to run first: with empty tables each search answers -1 and
 * both Build functions return empty sets. BuildVarRelations goes from a use to its extern variable
 * and on to FindExternVarDefFile; BuildFunRelations goes from a call to its declaration, class and
 * namespace and on to FindFunDefFile. The two searches settle several matches differently, and the
 * two results are numbered differently, so they cannot be merged as they are.
 */
#include "app/project/call_relations.h"

#include "app/project/database_lookups.h"

namespace project {

namespace {

// Any nonzero number sets the flag; text without a leading number leaves it false.
bool Flag(const std::string& text) { return LeadingNumber(text) != 0; }

}  // namespace

// The tables are not cleared first, so a second call only adds files whose index is not there yet.
void CallRelations::LoadAbstractTables(CXmlDoc& abstract) {
    abstract.SetCursor(0, 0, 0);
    if (!abstract.SeekElement()) return;
    while (abstract.SeekChildElement()) {
        const int index = LeadingNumber(abstract.GetChildAttribute("Index"));
        FileDefinitions file;
        abstract.Descend();
        if (abstract.SeekChildElement("FunDef")) {
            abstract.Descend();
            ReadFunctionDefinitions(abstract, file);
            abstract.Ascend();
        }
        // Calls are not needed here; the seek only moves the cursor past them towards GloVarDef,
        // so its result is ignored.
        abstract.SeekChildElement("FunUse");
        if (abstract.SeekChildElement("GloVarDef")) {
            abstract.Descend();
            ReadVariableDefinitions(abstract, file);
            abstract.Ascend();
        }
        abstract.Ascend();
        tables.emplace(index, std::move(file));
    }
}

// The caller has already descended into the group and ascends afterwards; the same holds for
// ReadVariableDefinitions.
void CallRelations::ReadFunctionDefinitions(CXmlDoc& abstract, FileDefinitions& file) {
    while (abstract.SeekChildElement()) {
        FunctionDefinition definition;
        definition.isStatic = Flag(abstract.GetChildAttribute("IfStatic"));
        definition.wholeNamespaceName = abstract.GetChildAttribute("WholeNamespaceName");
        definition.className = abstract.GetChildAttribute("ClassName");
        // A multimap keeps equal keys in insertion order, and FindFunDefFile relies on that when
        // it takes the first non-static definition of a name.
        file.functions.emplace(abstract.GetChildAttribute("Name"), std::move(definition));
    }
}

void CallRelations::ReadVariableDefinitions(CXmlDoc& abstract, FileDefinitions& file) {
    while (abstract.SeekChildElement()) {
        VariableDefinition definition;
        definition.id = LeadingNumber(abstract.GetChildAttribute("Id"));
        definition.name = abstract.GetChildAttribute("Name");
        definition.isStatic = Flag(abstract.GetChildAttribute("IfStatic"));
        definition.isExtern = Flag(abstract.GetChildAttribute("IfExtern"));
        definition.wholeNamespaceName = abstract.GetChildAttribute("WholeNamespaceName");
        file.variables.emplace(definition.id, std::move(definition));
    }
}

// Variables are matched by name alone; the stored namespace is not compared.
int CallRelations::FindExternVarDefFile(int fileIndex, const std::string& name) const {
    for (const auto& [index, file] : tables) {
        if (index == fileIndex) continue;
        for (const auto& [id, variable] : file.variables) {
            if (!variable.isExtern && !variable.isStatic && variable.name == name) return index;
        }
    }
    return -1;
}

int CallRelations::FindFunDefFile(int fileIndex, const std::string& name, const std::string& namespaceName,
                                  const std::string& className) const {
    int answer = -1;
    for (const auto& [index, file] : tables) {
        if (index == fileIndex) continue;
        const auto [first, last] = file.functions.equal_range(name);
        for (auto it = first; it != last; ++it) {
            const FunctionDefinition& definition = it->second;
            if (definition.isStatic) continue;
            // The class must match exactly, the namespace only as a substring: "b" is found in
            // "a::b", and an empty namespaceName matches any.
            if (definition.className == className &&
                definition.wholeNamespaceName.find(namespaceName) != std::string::npos) {
                // The search goes on after a match, so a later file overrides an earlier one:
                // matches in files 2 and 5 give 5.
                answer = index;
            }
            break;  // the first non-static definition decides for this file
        }
    }
    return answer;
}

std::string CallRelations::GetMemberName(const std::string& text) {
    const std::size_t dotAt = text.rfind('.');
    const std::size_t arrowAt = text.rfind("->");
    // Signed positions let "not found" be -1, which sorts below every real position in the
    // comparisons that follow.
    const long long dot = dotAt == std::string::npos ? -1 : static_cast<long long>(dotAt);
    const long long arrow = arrowAt == std::string::npos ? -1 : static_cast<long long>(arrowAt);
    if (dot > 0) {
        // The separator further right wins. In "a.b->c" the dot is at 1 and the arrow at 3, so the
        // text from 5 on, "c", is returned.
        return arrow > dot ? text.substr(arrowAt + 2) : text.substr(dotAt + 1);
    }
    if (arrow > 0) return text.substr(arrowAt + 2);
    return text;
}

std::set<int> CallRelations::BuildVarRelations(int fileIndex, const std::multimap<int, VarUseData>& uses,
                                               const std::map<int, VariantData>& variables) const {
    std::set<int> nodeIds;
    for (const auto& [function, use] : uses) {
        if (use.varKind != 1) continue;
        const auto variable = variables.find(use.varId);
        if (variable == variables.end() || !variable->second.isExtern) continue;
        const int defining = FindExternVarDefFile(fileIndex, variable->second.name);
        // Rejects -1 and index 0, and keeps the sum within int; file 3 becomes node 20003.
        if (defining > 0 && defining <= kLargestNodeFileIndex) nodeIds.insert(defining + kFileNodeIdBase);
    }
    return nodeIds;
}

std::set<int> CallRelations::BuildFunRelations(int fileIndex, const std::map<int, FunUseData>& calls,
                                               const std::multimap<std::string, FunDeclData>& declarations,
                                               const std::map<int, ClassInfo>& classes,
                                               const std::map<int, NamespaceInfo>& namespaces) const {
    std::set<int> indexes;
    for (const auto& [key, call] : calls) {
        if (call.serverFunSeq >= 0) continue;  // defined in this file, or nothing known
        const std::string member = GetMemberName(call.serverFunName);
        const auto [first, last] = declarations.equal_range(member);
        for (auto it = first; it != last; ++it) {
            const FunDeclData& declaration = it->second;
            // A call with serverFunSeq -12 belongs to the declaration with id 12, which picks one
            // among overloads. The comparison is made in long long because negating the lowest int
            // would overflow.
            if (static_cast<long long>(declaration.id) != -static_cast<long long>(call.serverFunSeq)) continue;
            std::string className;
            if (declaration.classId > 0) {
                const ClassInfo record = GetClassRecord(classes, declaration.classId);
                // A class id without a record leaves the name empty, so the search then accepts
                // only definitions with an empty class name.
                if (record.classId > 0) className = record.className;
            }
            const std::string namespaceName =
                declaration.namespaceId > 0 ? GetNamespaceWholeName(namespaces, declaration.namespaceId) : "";
            const int defining = FindFunDefFile(fileIndex, member, namespaceName, className);
            if (defining >= 1) indexes.insert(defining);
            // The ids matched, so the call is settled even when no other file defines the
            // function.
            break;
        }
    }
    return indexes;
}

}  // namespace project
