// The global variables of one file against those of the whole project: an extern
// declaration needs a definition of the same type, a definition should be used, used where
// it is defined, and defined once. The other files' tables are read in place.
#include "app/project/database_lookups.h"
#include "app/project/project_analyzer.h"

namespace project {

namespace {

// The file kind of a C project, whose names have no namespaces.
constexpr int kCProjectKind = 100;
// How the reader names an unnamed namespace in a whole namespace name.
constexpr const char* kUnnamedNamespaceMark = "QK_NONAME_NS_";

// Equal, either empty, or one begins with the other.
bool SpacesMatchByPrefix(const std::string& a, const std::string& b) {
    return a.empty() || b.empty() || a.rfind(b, 0) == 0 || b.rfind(a, 0) == 0;
}

// Equal, or either one anywhere inside the other (an empty name matches every name).
bool SpacesMatchBySubstring(const std::string& a, const std::string& b) {
    return a.find(b) != std::string::npos || b.find(a) != std::string::npos;
}

}  // namespace

// Sends each variable down one of two paths: a mere declaration is compared with its definition, a
// definition visible to other files is checked for use and duplicates. Definitions with internal
// linkage take neither, as no other file can name them.
void ProjectAnalyzer::CheckExternGlobals(int fileIndex, const std::string& path,
                                         const std::vector<VariantData>& variables) {
    for (const VariantData& variable : variables) {
        const std::string space = GetNamespaceWholeName(variable.namespaceId);
        if (DeclaresOnly(variable)) {
            CheckExternDeclaration(path, variable, space);
        } else if (!HasInternalLinkage(variable, space)) {
            ReportGlobalUse(fileIndex, path, variable, space);
        }
    }
}

void ProjectAnalyzer::CheckExternDeclaration(const std::string& path, const VariantData& variable,
                                             const std::string& space) {
    const FoundGlobalVar found = FindGlobalVarDef(variable.name);
    // An id of -1 is how FindGlobalVarDef says that no file defines the name.
    if (found.definition.id == -1) {
        const std::string where = RelativePath(GetScopeNameAtLine(path, variable.DeclLine()));
        AddProjectViolation(path, 0, variable.DeclLine(), rules::kExternVariableWithoutDefinition, where + "中的变量:" + variable.name);
        return;
    }
    // The lookup went by name alone, so the definition found may belong to an unrelated namespace;
    // its type then says nothing about this declaration.
    if (!SpacesMatchByPrefix(space, found.definition.wholeNamespaceName)) return;
    const std::string definingPath = PathOfIndex(found.fileIndex);
    if (variable.typeText.empty()) return;
    if (!typeModule) typeModule = std::make_unique<CTypeInfo>();
    // Both texts pass through the same step before the comparison, so that a storage word on one
    // side alone is not taken for a different type.
    const std::string declared = typeModule->StripStorageClass(variable.typeText);
    const std::string defined = typeModule->StripStorageClass(found.definition.type);
    if (declared == defined) return;
    AddProjectViolation(path, 0, variable.DeclLine(), rules::kExternTypeDiffersFromDefinition,
                        definingPath + "中的外部变量:" + variable.name + " 类型:" + declared + "," + defined);
}

// own is 0 or 1 and others 0, 1 or 2, so at most one of the three use rules applies: 0 and 0 is
// used nowhere, 0 and 1 in one other file, 1 and 0 in its own file. With 0 and 2, or 1 and 1, none
// applies. The duplicate check is independent and can add a second report.
void ProjectAnalyzer::ReportGlobalUse(int fileIndex, const std::string& path, const VariantData& variable,
                                      const std::string& space) {
    const int own = CountGlobalVarUsers(fileIndex, variable.id, variable.name, 0);
    const int others = CountGlobalVarUsers(fileIndex, variable.id, variable.name, 1);
    std::string text;
    // Built at the first report and then reused, so a variable without findings costs no scope
    // lookup.
    auto describe = [&]() -> const std::string& {
        if (text.empty()) {
            text = "变量名称:" + variable.name + ";\r\n定义所在文件:" +
                   RelativePath(GetScopeNameAtLine(path, variable.DeclLine()));
        }
        return text;
    };
    if (own == 0 && others == 0) AddProjectViolation(path, 0, 0, rules::kGlobalUsedNowhere, describe());
    if (own == 0 && others == 1) AddProjectViolation(path, 0, 0, rules::kGlobalUsedOnlyInOneOtherFile, describe());
    if (own != 0 && others == 0) AddProjectViolation(path, 0, 0, rules::kGlobalUsedOnlyInOwnFile, describe());
    if (!FindOtherGlobalVarDef(fileIndex, variable.name, space).empty()) {
        AddProjectViolation(path, 0, 0, rules::kGlobalDefinedInSeveralFiles, describe());
    }
}

// The mark is searched for anywhere in the whole name, so a namespace nested inside an unnamed one
// counts too. With kind 100 static alone decides.
bool ProjectAnalyzer::HasInternalLinkage(bool isStatic, const std::string& space) const {
    if (isStatic) return true;
    return fileKind != kCProjectKind && space.find(kUnnamedNamespaceMark) != std::string::npos;
}

// Outside kind 100 an initialiser turns an extern into a definition, as in "extern int n = 3;".
// With kind 100 the extern alone decides.
bool ProjectAnalyzer::DeclaresOnly(const VariantData& variable) const {
    return variable.isExtern && (fileKind == kCProjectKind || !variable.HasInitialiser());
}

// In C++ a const object at namespace scope is internal to its file unless declared extern; in C it
// is not, hence the test of the file kind.
bool ProjectAnalyzer::HasInternalLinkage(const VariantData& variable, const std::string& space) const {
    if (HasInternalLinkage(variable.isStatic, space)) return true;
    // "const int k = 3;" (not "const int* p", which is no const object).
    const bool constType = variable.flagCol78 || variable.typeText.find("constexpr") != std::string::npos;
    const bool constObject = constType && variable.prefix.find('*') == std::string::npos;
    return fileKind != kCProjectKind && !variable.isExtern && constObject;
}

int ProjectAnalyzer::CountGlobalVarUsers(int fileIndex, int variableId, const std::string& name, int mode) const {
    if (mode == 0) {
        const AbsFileTables* own = TablesOf(fileIndex);
        return own != nullptr && own->variableUsers.count(variableId) != 0 ? 1 : 0;
    }
    if (mode != 1) return 0;
    int count = 0;
    for (int index : abstractNames.GlobalVariableHolders(name)) {
        const AbsFileTables& tables = abstractMap.at(index);
        if (index == fileIndex) continue;
        for (const auto& [id, record] : tables.globalVariables) {
            // Another file reaches the variable through its own extern declaration, so that
            // declaration is sought by name and must have a user; declaring without using does not
            // count.
            if (!record.isExtern || record.isStatic || record.name != name) continue;
            if (tables.variableUsers.count(id) != 0) {
                ++count;
                break;
            }
        }
        // Two is enough for ReportGlobalUse, which has to tell none, exactly one and more apart.
        if (count >= 2) break;
    }
    return count;
}

std::string ProjectAnalyzer::FindOtherGlobalVarDef(int fileIndex, const std::string& name,
                                                   const std::string& space) const {
    for (int index : abstractNames.GlobalVariableHolders(name)) {
        const AbsFileTables& tables = abstractMap.at(index);
        if (index == fileIndex) continue;
        for (const auto& [id, record] : tables.globalVariables) {
            if (record.isExtern || record.isStatic || record.name != name) continue;
            if (SpacesMatchBySubstring(record.wholeNamespaceName, space)) return PathOfIndex(index);
            break;  // only the file's first definition of the name is compared
        }
    }
    return {};
}

// Unlike the other lookups this one skips no file, so a definition in the declaring file itself
// satisfies an extern. With several definitions the first in index order wins.
FoundGlobalVar ProjectAnalyzer::FindGlobalVarDef(const std::string& name) const {
    for (int index : abstractNames.GlobalVariableHolders(name)) {
        const AbsFileTables& tables = abstractMap.at(index);
        for (const auto& [id, record] : tables.globalVariables) {
            if (!record.isExtern && !record.isStatic && record.name == name) return {record, index};
        }
    }
    FoundGlobalVar none;
    none.definition.id = -1;
    return none;
}

}  // namespace project
