// Include files and type definitions across the project: an include file no source file
// includes, a struct, union, enum or typedef that several files define, and one that no file
// uses. Types compare through the type module of the file collected last.
#include <algorithm>
#include <cctype>
#include <set>
#include <unordered_map>

#include "app/project/project_analyzer.h"

namespace project {

namespace {

bool IsGeneratedTypeName(const std::string& name) { return name.find("quillmar_noname_") != std::string::npos; }

// "struct x" for a tag the parser kept bare or with its keyword.
std::string TaggedName(const std::string& keyword, const std::string& tag) {
    const std::string prefix = keyword + " ";
    return tag.rfind(prefix, 0) == 0 ? tag : prefix + tag;
}

// The type module's lists take the names as the file holds them.
FileTypeTables TypeTablesOf(const CFlowDataLoader& data) {
    return {data.GetStructList(), data.GetUnionList(), data.GetEnumList(), data.GetTypedefList(),
            data.GetKind294Map()};
}

}  // namespace

void ProjectAnalyzer::CheckUnusedIncludes(const std::map<std::string, std::string>& includeSet) {
    for (const auto& [path, entry] : includeFiles) {
        if (includeSet.count(path) == 0) AddProjectViolation(path, 0, 0, rules::kUnincludedHeader, "文件路径:" + path);
    }
}

std::string ProjectAnalyzer::FindInnermostScope(int line, const std::map<std::string, Kind294Data>& scopes) {
    const std::string* winner = nullptr;
    int winnerFirst = 0;
    for (const auto& [name, scope] : scopes) {
        if (!scope.Contains(line)) continue;
        if (scope.FirstLine() > winnerFirst) {
            winner = &name;
            winnerFirst = scope.FirstLine();
        }
    }
    return winner == nullptr ? std::string() : *winner;
}

TypeFileMap ProjectAnalyzer::RegisterTypeDef(TypeFileMap types, int sourceLine, const std::string& fallbackFile,
                                             const std::string& name,
                                             const std::map<std::string, Kind294Data>& scopes) {
    if (IsGeneratedTypeName(name)) return types;
    std::string definingFile = FindInnermostScope(sourceLine, scopes);
    if (definingFile.empty()) definingFile = fallbackFile;
    bool registered = false;
    const auto sameName = typeDefRegister.equal_range(name);
    for (auto it = sameName.first; it != sameName.second && !registered; ++it) {
        registered = it->second.definingFile == definingFile;
    }
    if (!registered) typeDefRegister.emplace(name, TypeDefInfo{sourceLine, name, definingFile});
    types.emplace(name, definingFile);
    return types;
}

TypeFileMap ProjectAnalyzer::CollectTypeDefs(const std::string& path, const CFlowDataLoader* data) {
    if (data == nullptr) return {};
    return CollectTypeDefs(path, TypeTablesOf(*data), [data](int line, std::string& file) {
        return data->GetSourceLocation(line, file);
    });
}

// Structs and unions are placed by the line of their opening brace, enums and typedefs by
// the line of their definition; one lookup's file stays for a line without an entry.
TypeFileMap ProjectAnalyzer::CollectTypeDefs(const std::string&, const FileTypeTables& tables,
                                             const SourceLocator& locate) {
    typeModule = std::make_unique<CTypeInfo>();
    typeModule->SetEnumList(tables.enums);
    typeModule->SetStructList(tables.structs);
    typeModule->SetTypedefList(tables.typedefs);
    typeModule->SetUnionList(tables.unions);
    TypeFileMap types;
    std::string fileText;
    auto collect = [&](int line, const std::string& name) {
        if (line <= 0) return;
        const int sourceLine = locate(line, fileText);
        types = RegisterTypeDef(std::move(types), sourceLine, fileText, name, tables.scopes);
    };
    for (const StructData& record : tables.structs) collect(record.startLine, TaggedName("struct", record.typeName));
    for (const UnionData& record : tables.unions) collect(record.startLine, TaggedName("union", record.typeName));
    for (const EnumData& record : tables.enums) collect(record.ordinal, TaggedName("enum", record.name));
    for (const TypedefData& record : tables.typedefs) collect(record.Line(), record.secondText);
    return types;
}

TypeFileMap ProjectAnalyzer::MatchUsedType(const std::string& text, TypeFileMap used, const TypeFileMap& definitions) {
    if (text.empty()) return used;
    for (const auto& [name, file] : definitions) {
        if (Types().IsSameType(text, name)) {
            used.emplace(text, file);
            break;
        }
    }
    return used;
}

TypeFileMap ProjectAnalyzer::CollectTypeUses(const std::string& path, const TypeFileMap& definitions,
                                             const CFlowDataLoader* data) {
    if (data == nullptr) return {};
    return CollectTypeUses(path, definitions, data->GetVariantMap(), data->GetFunctionMap());
}

// Each type text counts as written and, when a typedef stands between, as its ultimate type.
// A text is matched once: a second match of it could add nothing. Only the definitions that
// share its TypeKey can be the same type, so the match looks among those, in name order.
TypeFileMap ProjectAnalyzer::CollectTypeUses(const std::string&, const TypeFileMap& definitions,
                                             const std::map<int, VariantData>& variables,
                                             const std::map<int, FunctionInfo>& functions) {
    std::unordered_map<std::string, std::vector<const TypeFileMap::value_type*>> byKey;
    for (const auto& definition : definitions) byKey[TypeKey(definition.first)].push_back(&definition);
    TypeFileMap used;
    std::set<std::string> matched;
    auto match = [&](const std::string& text) {
        if (text.empty() || !matched.insert(text).second) return;
        const auto bucket = byKey.find(TypeKey(text));
        if (bucket == byKey.end()) return;
        for (const auto* definition : bucket->second) {
            if (Types().IsSameType(text, definition->first)) {
                used.emplace(text, definition->second);
                return;
            }
        }
    };
    std::set<std::string> seenTypes;
    auto use = [&](const std::string& typeText) {
        if (!seenTypes.insert(typeText).second) return;
        const std::string written = Types().StripStorageClass(typeText);
        match(written);
        const std::string ultimate = Types().GetUltimateType(written, 0);
        if (ultimate != written) match(ultimate);
    };
    for (const auto& [id, variable] : variables) use(variable.typeText);
    for (const auto& [id, function] : functions) use(function.retType);
    return used;
}

// The comparisons of a check run before any file was collected still need a module.
CTypeInfo& ProjectAnalyzer::Types() {
    if (!typeModule) typeModule = std::make_unique<CTypeInfo>();
    return *typeModule;
}

void ProjectAnalyzer::StoreTypeTables(const std::string& path, TypeFileMap definitions, TypeFileMap uses) {
    typeTablesIndexed = false;
    typeDefTable.emplace(path, std::move(definitions));
    typeUseTable.emplace(path, std::move(uses));
}

// The type module takes two texts for the same type when their tokens agree once storage
// classes and qualifiers are gone; equal tokens give equal texts without blanks. The
// comparisons below therefore only look among the entries of the same key, in table order.
std::string ProjectAnalyzer::TypeKey(const std::string& text) {
    std::string key = Types().StripStorageClass(text);
    std::erase_if(key, [](unsigned char c) { return std::isspace(c) != 0; });
    return key;
}

void ProjectAnalyzer::IndexTypeTables() {
    typeDefIndex.clear();
    typeUseIndex.clear();
    for (const auto& [path, types] : typeDefTable) {
        for (const auto& [name, file] : types) typeDefIndex[TypeKey(name)].push_back({&path, &name, &file});
    }
    for (const auto& [path, uses] : typeUseTable) {
        for (const auto& [text, file] : uses) typeUseIndex[TypeKey(text)].push_back({&path, &text, &file});
    }
    typeTablesIndexed = true;
}

std::string ProjectAnalyzer::FindOtherTypeDefFiles(const std::string& path, const std::string& name,
                                                   const std::string& file) {
    if (!typeTablesIndexed) IndexTypeTables();
    std::string others;
    const auto bucket = typeDefIndex.find(TypeKey(name));
    if (bucket == typeDefIndex.end()) return others;
    for (const TypeTableEntry& entry : bucket->second) {
        if (*entry.path == path || *entry.file == file || !Types().IsSameType(*entry.text, name)) continue;
        if (!others.empty()) others += ",";
        others += *entry.file;
    }
    return others;
}

void ProjectAnalyzer::CheckDuplicateTypeDefs() {
    std::set<std::string> handled;
    for (const auto& [path, types] : typeDefTable) {
        for (const auto& [name, definingFile] : types) {
            if (!handled.insert(name).second) continue;
            const std::string others = FindOtherTypeDefFiles(path, name, definingFile);
            if (others.empty()) continue;
            AddProjectViolation(definingFile, 0, 0, rules::kTypeDefinedInSeveralFiles,
                                "类型名称:" + name + ";\r\n类型定义所在文件:" + definingFile + ";\r\n        :" +
                                    others);
        }
    }
}

bool ProjectAnalyzer::IsTypeDefUsed(const std::string& name, const std::string& file) {
    if (!typeTablesIndexed) IndexTypeTables();
    const auto bucket = typeUseIndex.find(TypeKey(name));
    if (bucket == typeUseIndex.end()) return false;
    for (const TypeTableEntry& entry : bucket->second) {
        if (*entry.file == file && Types().IsSameType(*entry.text, name)) return true;
    }
    return false;
}

void ProjectAnalyzer::CheckUnusedTypeDefs() {
    for (const auto& [name, info] : typeDefRegister) {
        if (IsTypeDefUsed(name, info.definingFile)) continue;
        AddProjectViolation(info.definingFile, info.sourceLine, 0, rules::kUnusedTypeDefinition,
                            "类型名称:" + name + ";\r\n定义所在文件:" + info.definingFile);
    }
}

}  // namespace project
