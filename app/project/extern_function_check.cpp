// Functions across file boundaries: external functions no other file uses, files of which
// nothing is used elsewhere, and names that a static function of another file also bears.
// With file kind 100 (C) functions match by name alone; otherwise namespaces, classes and,
// for members, parameter types count too. The other files' tables are read in place.
#include <set>

#include "app/project/project_analyzer.h"

namespace project {

namespace {

constexpr int kNameOnlyKind = 100;

// An empty b is found in every a, so an empty namespace name matches anything. The test goes one
// way; callers that want either direction call it twice with the arguments swapped.
bool HoldsText(const std::string& a, const std::string& b) { return a.find(b) != std::string::npos; }

// A declaration that a call or pointer of another file goes to, against the definition.
bool DeclarationMatches(const AbsFunDeclData& declaration, const std::string& space, const std::string& className,
                        const std::vector<std::string>& paramTypes) {
    if (declaration.className != className) return false;
    if (className.empty()) {
        // For a free function the declaration's namespace may be a leading part of the
        // definition's, since rfind with position 0 looks at the start of the text alone. For
        // space "Outer", declarations with "" or "Outer" match and one with "Other" does not.
        // Parameter types are not compared here.
        return declaration.wholeNamespaceName == space || space.rfind(declaration.wholeNamespaceName, 0) == 0;
    }
    return declaration.wholeNamespaceName == space && declaration.paramTypes == paramTypes;
}

// A declaration of the file's own definition: one scope, one class, one parameter list
// (an overload of the name is another function).
bool IsOwnDeclaration(const AbsFunDeclData& declaration, const std::string& space, const std::string& className,
                      const std::vector<std::string>& paramTypes) {
    return declaration.className == className && declaration.wholeNamespaceName == space &&
           declaration.paramTypes == paramTypes;
}

// Negative ids stand for declarations, stored under the positive number: -7 finds key 7. Zero,
// positive ids and numbers without an entry give null. The pointer leads into the caller's table
// and must not outlive it.
const AbsFunDeclData* DeclarationOf(const AbsFileTables& tables, int negativeId) {
    if (negativeId >= 0) return nullptr;
    const auto found = tables.declarations.find(-negativeId);
    return found == tables.declarations.end() ? nullptr : &found->second;
}

}  // namespace

// Asks first for users in other files and, when there are none, for use in the own file, which
// then decides the rule reported. Overloads are separate entries of the table, so each is judged
// on its own.
void ProjectAnalyzer::CheckExternFunctions(int fileIndex, const std::string& path,
                                           const std::map<int, FunctionInfo>& functions) {
    const AbsFileTables* own = TablesOf(fileIndex);
    if (own == nullptr) return;
    for (const auto& [name, definition] : own->functions) {
        // main is started from outside the project's code, and a function with internal linkage
        // cannot be called by name from another file, so a missing user there means nothing.
        if (name == "main" || HasInternalLinkage(definition.isStatic, definition.wholeNamespaceName) ||
            !definition.className.empty()) {
            continue;
        }
        if (CountFunctionUsers(fileIndex, name, definition.id, 1, definition.wholeNamespaceName,
                               definition.className, definition.paramTypes) != 0) {
            continue;
        }
        // The definition comes from the project's tables but its line from the caller's map; an id
        // absent from that map has no line to report and is passed over.
        const auto function = functions.find(definition.id);
        if (function == functions.end()) continue;
        const int ownUse = CountFunctionUsers(fileIndex, name, definition.id, 0, definition.wholeNamespaceName,
                                              definition.className, definition.paramTypes);
        AddProjectViolation(path, 0, function->second.declStartLine, ownUse == 0 ? rules::kFunctionCalledNowhere : rules::kFunctionCalledOnlyInOwnFile,
                            "函数名称:" + name + ";\r\n所在文件:" + RelativePath(path));
    }
}

// One use from elsewhere settles the question, so the method returns at the first hit, globals
// before functions. The report is reached when nothing hit, which includes a file that has no
// tables and no global used elsewhere.
void ProjectAnalyzer::CheckFileUsed(int fileIndex, const std::string& path, const std::vector<VariantData>& variables) {
    for (const VariantData& variable : variables) {
        // An extern declaration speaks of a variable defined elsewhere, and a variable with
        // internal linkage cannot be named by other files, so neither can show that this file is
        // used.
        if (DeclaresOnly(variable) || HasInternalLinkage(variable, GetNamespaceWholeName(variable.namespaceId))) continue;
        if (CountGlobalVarUsers(fileIndex, variable.id, variable.name, 1) > 0) return;
    }
    if (const AbsFileTables* own = TablesOf(fileIndex)) {
        for (const auto& [name, definition] : own->functions) {
            if (CountFunctionUsers(fileIndex, name, definition.id, 1, definition.wholeNamespaceName,
                                   definition.className, definition.paramTypes) > 0) {
                return;
            }
        }
    }
    AddProjectViolation(path, 0, 0, rules::kFileUsedByNoOtherFile, "文件路径:" + path);
}

void ProjectAnalyzer::CheckFunctionNames(int fileIndex, const std::string& path,
                                         const std::map<int, FunctionInfo>& functions) {
    std::set<std::string> handled;
    for (const auto& [id, function] : functions) {
        // A member function is no namesake of a free function.
        if (fileKind != kNameOnlyKind && function.classId > 0) continue;
        const std::string space = GetNamespaceWholeName(function.namespaceId);
        // The set lets each name through once: three overloads of one name lead to at most one
        // lookup, made for the one with the lowest id.
        if (!handled.insert(function.name).second || HasInternalLinkage(function.isStatic, space)) continue;
        const std::string other = FindStaticNamesake(fileIndex, function.name, space);
        if (other.empty()) continue;
        AddProjectViolation(path, 0, function.declStartLine, rules::kFunctionNamedLikeStaticFunction,
                            "函数名称:" + function.name + ";\r\n所在文件:" + RelativePath(path) +
                                ";\r\n        " + RelativePath(other));
    }
}

// Mode 0 answers 0 or 1 for the own file, mode 1 gives 0, 1 or 2 for the other files, where 2
// means two or more, and any other mode gives 0. functionId matters in mode 0 alone; other files
// are matched by name and declaration.
int ProjectAnalyzer::CountFunctionUsers(int fileIndex, const std::string& name, int functionId, int mode,
                                        const std::string& space, const std::string& className,
                                        const std::vector<std::string>& paramTypes) const {
    if (mode == 0) {
        const AbsFileTables* own = TablesOf(fileIndex);
        return own != nullptr && CountsOwnUse(*own, name, functionId, space, className, paramTypes) ? 1 : 0;
    }
    if (mode != 1) return 0;
    int count = 0;
    // The name index narrows the walk to the files listed for the name. Each listed index needs an
    // entry in abstractMap, as at() throws otherwise.
    for (int index : abstractNames.FunctionUsers(name)) {
        const AbsFileTables& tables = abstractMap.at(index);
        if (index == fileIndex) continue;
        if (CountsOtherUse(tables, name, space, className, paramTypes)) ++count;
        if (count >= 2) break;
    }
    return count;
}

bool ProjectAnalyzer::CountsOwnUse(const AbsFileTables& tables, const std::string& name, int functionId,
                                   const std::string& space, const std::string& className,
                                   const std::vector<std::string>& paramTypes) const {
    const bool byName = fileKind == kNameOnlyKind;
    const auto calls = tables.calls.equal_range(name);
    for (auto call = calls.first; call != calls.second; ++call) {
        // Outside kind 100 a call of the same name may belong to an overload, so it must lead to
        // this very id or, below, to a declaration of this definition.
        if (byName || call->second.serverFunSeq == functionId) return true;
        // A call the file's walk left on the function's declaration (a header's prototype)
        // reaches the file's own definition all the same, as the linker resolves it.
        const AbsFunDeclData* declaration = DeclarationOf(tables, call->second.serverFunSeq);
        if (declaration != nullptr && IsOwnDeclaration(*declaration, space, className, paramTypes)) return true;
    }
    const auto definitions = tables.functions.equal_range(name);
    for (const auto& [useId, target] : tables.pointerUses) {
        // Positive targets are ids of definitions in this file: a target of 12 is looked for among
        // the definitions of the name whose id is 12. Negative targets are declarations and do not
        // count here.
        if (target <= 0) continue;
        for (auto definition = definitions.first; definition != definitions.second; ++definition) {
            const AbsFunDefData& record = definition->second;
            if (record.id != target || record.isStatic) continue;
            if (byName || (record.wholeNamespaceName == space && record.className == className)) return true;
        }
    }
    return false;
}

bool ProjectAnalyzer::CountsOtherUse(const AbsFileTables& tables, const std::string& name, const std::string& space,
                                     const std::string& className, const std::vector<std::string>& paramTypes) const {
    const bool byName = fileKind == kNameOnlyKind;
    // A C file that defines a static function of the name reaches its own function with
    // it, as the linker sees it, not the other file's.
    if (byName) {
        const auto definitions = tables.functions.equal_range(name);
        for (auto definition = definitions.first; definition != definitions.second; ++definition) {
            if (definition->second.isStatic) return false;
        }
    }
    const auto calls = tables.calls.equal_range(name);
    for (auto call = calls.first; call != calls.second; ++call) {
        if (byName) return true;
        // A call that ended at a definition inside that file carries a positive number, gives null
        // here and is no use of this function.
        const AbsFunDeclData* declaration = DeclarationOf(tables, call->second.serverFunSeq);
        if (declaration != nullptr && DeclarationMatches(*declaration, space, className, paramTypes)) return true;
    }
    for (const auto& [useId, target] : tables.pointerUses) {
        const AbsFunDeclData* declaration = DeclarationOf(tables, target);
        // pointerUses is not keyed by name as the calls are, so every entry is followed to its
        // declaration and the name compared there.
        if (declaration == nullptr || declaration->name != name) continue;
        // A static declaration refers to that file's own function, so under name matching it is no
        // use of this one.
        if (byName ? !declaration->isStatic : DeclarationMatches(*declaration, space, className, paramTypes)) {
            return true;
        }
    }
    return false;
}

std::string ProjectAnalyzer::FindStaticNamesake(int fileIndex, const std::string& name,
                                                const std::string& space) const {
    for (int index : abstractNames.FunctionDefiners(name)) {
        const AbsFileTables& tables = abstractMap.at(index);
        if (index == fileIndex) continue;
        const auto definitions = tables.functions.equal_range(name);
        for (auto definition = definitions.first; definition != definitions.second; ++definition) {
            const AbsFunDefData& record = definition->second;
            if (!record.isStatic || (fileKind != kNameOnlyKind && !record.className.empty())) continue;
            const std::string& theirs = record.wholeNamespaceName;
            // A function in the global namespace clashes with every static one of its name. For
            // space "Net" the other file must itself know the namespace "Net", and its static
            // function must lie in no namespace or in one whose name contains "Net" or is
            // contained in it.
            if (space.empty() || (tables.namespaces.count(space) != 0 &&
                                  (theirs.empty() || HoldsText(theirs, space) || HoldsText(space, theirs)))) {
                return PathOfIndex(index);
            }
        }
    }
    return {};
}

// The counterpart of FindStaticNamesake for free functions that are not static. A null paramTypes
// lets any overload count; otherwise the lists must be equal. The first match in index order gives
// the path, and an empty string means none.
std::string ProjectAnalyzer::FindOtherFunctionDef(int fileIndex, const std::string& name, const std::string& space,
                                                  const std::vector<std::string>* paramTypes) const {
    for (int index : abstractNames.FunctionDefiners(name)) {
        const AbsFileTables& tables = abstractMap.at(index);
        if (index == fileIndex) continue;
        const auto definitions = tables.functions.equal_range(name);
        for (auto definition = definitions.first; definition != definitions.second; ++definition) {
            const AbsFunDefData& record = definition->second;
            if (record.isStatic || !record.className.empty()) continue;
            if (paramTypes != nullptr && record.paramTypes != *paramTypes) continue;  // an overload
            if (HoldsText(record.wholeNamespaceName, space) || HoldsText(space, record.wholeNamespaceName)) {
                return PathOfIndex(index);
            }
        }
    }
    return {};
}

}  // namespace project
