// Global functions and extern declarations that several files share: a function defined in
// more than one file (in C++ one the file itself defines, with the same parameter types), and
// extern declarations of variables and functions that repeat within one file or name
// different declaring files across the project.
#include <set>

#include "app/project/project_analyzer.h"
#include "core/paths/file_kind.h"

namespace project {

namespace {

const std::string kSecondFile = ";\r\n        ";

// The parameter types of the function the file itself defines (not one of its headers'),
// as the abstract lists them; nullptr for any other.
const std::vector<std::string>* OwnParamTypes(const AbsFileTables& own, const std::string& name, int id) {
    const auto [first, last] = own.functions.equal_range(name);
    for (auto it = first; it != last; ++it) {
        if (it->second.id == id) return &it->second.paramTypes;
    }
    return nullptr;
}

// Equal, either empty, or one begins with the other.
bool SpacesClash(const std::string& a, const std::string& b) {
    return a.empty() || b.empty() || a.rfind(b, 0) == 0 || b.rfind(a, 0) == 0;
}

}  // namespace

void ProjectAnalyzer::CheckExternFunctionDefs(int fileIndex, const std::string& path,
                                              const std::map<int, FunctionInfo>& functions) {
    const AbsFileTables* own = fileKind == FILE_KIND_C ? nullptr : TablesOf(fileIndex);
    for (const auto& [id, function] : functions) {
        if (function.classId >= 0) continue;
        const std::string space = function.namespaceId > 0 ? GetNamespaceWholeName(function.namespaceId) : "";
        if (function.name == "main" || function.isStatic) continue;
        const std::vector<std::string>* paramTypes = nullptr;
        if (fileKind != FILE_KIND_C) {
            paramTypes = own == nullptr ? nullptr : OwnParamTypes(*own, function.name, id);
            if (paramTypes == nullptr) continue;  // a header's function (inline, a template): the linker keeps one
        }
        const std::string other = FindOtherFunctionDef(fileIndex, function.name, space, paramTypes);
        if (other.empty()) continue;
        AddProjectViolation(path, 0, function.declStartLine, rules::kFunctionDefinedInSeveralFiles,
                            "函数名称:" + function.name + ";\r\n所在文件:" + RelativePath(path) + kSecondFile +
                                RelativePath(other));
    }
}

ExternGlobalCollection ProjectAnalyzer::CollectExternGlobals(const std::string& path,
                                                             const std::vector<VariantData>& variables,
                                                             const std::map<std::string, Kind294Data>& scopes) {
    std::set<std::string> reported;
    std::multimap<std::string, std::string> seen;  // name -> declaring file, in declaration order
    for (const VariantData& variable : variables) {
        if (!variable.isExtern || reported.count(variable.name) != 0) continue;
        const std::string scope = FindInnermostScope(variable.DeclLine(), scopes);
        const auto earlier = seen.find(variable.name);
        if (earlier != seen.end()) {
            AddProjectViolation(path, 0, 0, rules::kConflictingExternVariableDeclarations,
                                "外部变量名称:" + variable.name + ";\r\n所在文件:" + scope + kSecondFile + ":" +
                                    earlier->second);
            reported.insert(variable.name);
        }
        seen.emplace(variable.name, scope.empty() ? path : scope);
    }
    ExternGlobalCollection collection;
    for (const auto& [name, file] : seen) {
        if (reported.count(name) != 0 || file == path) continue;
        collection.emplace(name, file);
    }
    return collection;
}

ExternFunctionCollection ProjectAnalyzer::CollectExternFunctionDecls(
    const std::string& path, const std::multimap<std::string, FunDeclData>& declarations, const CFlowDataLoader* data) {
    if (data == nullptr) return {};
    return CollectExternFunctionDecls(path, declarations, [data](int line, std::string& file) {
        return data->GetSourceLocation(line, file);
    });
}

// A name declared again in the file clashes with its earlier declaration when the namespaces
// match; an empty namespace matches every other, so in C every repeat is reported.
ExternFunctionCollection ProjectAnalyzer::CollectExternFunctionDecls(
    const std::string& path, const std::multimap<std::string, FunDeclData>& declarations,
    const SourceLocator& locate) {
    std::string fileText;  // the last lookup's file stays for a line without an entry
    std::multimap<std::string, std::string> seen;  // name -> namespace
    ExternFunctionCollection collected;
    std::set<std::string> reported;
    for (const auto& [name, declaration] : declarations) {
        if (declaration.spareInt3 == 0 || declaration.classId > 0) continue;
        const std::string space = declaration.namespaceId > 0 ? GetNamespaceWholeName(declaration.namespaceId) : "";
        locate(declaration.DeclLine(), fileText);
        bool clash = false;
        const auto earlier = seen.equal_range(name);
        for (auto it = earlier.first; it != earlier.second && !clash; ++it) clash = SpacesClash(space, it->second);
        if (clash) {
            AddProjectViolation(path, 0, 0, rules::kConflictingExternFunctionDeclarations,
                                "外部函数名称:" + name + ";\r\n所在文件:" + fileText + kSecondFile + ":" +
                                    collected[name].file);
            reported.insert(name);
            continue;
        }
        seen.emplace(name, space);
        collected.emplace(name, ExternFunDeclInfo{name, space, fileText});
    }
    for (const std::string& name : reported) collected.erase(name);
    return collected;
}

void ProjectAnalyzer::CheckExternDeclaredGlobals(const std::map<std::string, ExternGlobalCollection>& collections) {
    std::set<std::string> handled;
    for (const auto& [path, collection] : collections) {
        for (const auto& [name, declaringFile] : collection) {
            if (!handled.insert(name).second) continue;
            ReportExternGlobalConflicts(path, collections, name, declaringFile);
        }
    }
}

void ProjectAnalyzer::ReportExternGlobalConflicts(const std::string& path,
                                                  const std::map<std::string, ExternGlobalCollection>& collections,
                                                  const std::string& name, const std::string& declaringFile) {
    for (const auto& [other, collection] : collections) {
        if (other == path) continue;
        const auto found = collection.find(name);
        if (found == collection.end() || found->second == declaringFile) continue;
        AddProjectViolation(other, 0, 0, rules::kConflictingExternVariableDeclarations,
                            "名称:" + name + ";\r\n定义所在文件:" + declaringFile + kSecondFile + ":" + found->second);
    }
}

void ProjectAnalyzer::CheckExternFunctionDecls(const std::map<std::string, ExternFunctionCollection>& collections) {
    std::set<std::string> handled;
    for (const auto& [path, collection] : collections) {
        for (const auto& [name, record] : collection) {
            if (!handled.insert(record.space + "_" + name).second) continue;
            for (const auto& [other, theirs] : collections) {
                if (other == path) continue;
                const auto found = theirs.find(name);
                if (found == theirs.end()) continue;
                const ExternFunDeclInfo& match = found->second;
                if (match.file == record.file || !SpacesClash(record.space, match.space)) continue;
                AddProjectViolation(path, 0, 0, rules::kConflictingExternFunctionDeclarations,
                                    "名称:" + name + ";\r\n定义所在文件:" + record.file + kSecondFile + ":" +
                                        match.file);
            }
        }
    }
}

}  // namespace project
