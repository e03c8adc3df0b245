// The project-wide tables the metric run counts: each file's global variables, structs,
// unions, enums and typedefs merged by scope, so that a definition several files see counts
// once; and the project headers one file includes. The scope of a definition comes from the
// run's cache of scope tables, read once per file.
#include "app/project/project_analyzer.h"
#include "core/paths/file_kind.h"

namespace project {

namespace {

// Under one scope a name is held once: the first record stays.
template <typename Record, typename NameOf, typename LineOf>
ScopedDefTable<Record> MergeByScope(ScopedDefTable<Record> table, const std::vector<Record>& records,
                                    NameOf nameOf, LineOf lineOf,
                                    const std::function<std::string(int)>& scopeAt) {
    for (const Record& record : records) {
        // The scope's inner map is created on first use, and emplace leaves an existing name
        // alone. If two files both bring "count" under the same scope name, the record of the file
        // merged first stays; under two different scope names both are held.
        table[scopeAt(lineOf(record))].emplace(nameOf(record), record);
    }
    return table;
}

}  // namespace

// Takes the table by value and returns it grown, so a caller collects a project by passing each
// file's result into the call for the next file.
ScopedDefTable<VariantData> ProjectAnalyzer::CollectProjectGlobals(const std::string& path,
                                                                   ScopedDefTable<VariantData> table,
                                                                   const std::vector<VariantData>& variables) {
    std::vector<VariantData> definitions;
    for (const VariantData& variable : variables) {
        // Extern declarations have to go before the merge. Since the first record of a name stays,
        // a declaration merged early would otherwise keep out the definition that follows it.
        if (!variable.isExtern) definitions.push_back(variable);
    }
    // The records are copied into the table, so the local list may end with this call. The scope
    // lambda holds path by reference, which is enough because it is called only during the merge.
    return MergeByScope(
        std::move(table), definitions, [](const VariantData& v) { return v.name; },
        [](const VariantData& v) { return v.DeclLine(); }, [&](int line) { return GetScopeNameAtLine(path, line); });
}

ScopedDefTable<StructData> ProjectAnalyzer::CollectProjectStructs(const std::string& path,
                                                                  ScopedDefTable<StructData> table,
                                                                  const std::vector<StructData>& structs) {
    // The name decides alone: two structs with the same typeName in one scope count once, even
    // when their members differ.
    return MergeByScope(
        std::move(table), structs, [](const StructData& s) { return s.typeName; },
        [](const StructData& s) { return s.startLine; }, [&](int line) { return GetScopeNameAtLine(path, line); });
}

ScopedDefTable<UnionData> ProjectAnalyzer::CollectProjectUnions(const std::string& path,
                                                                ScopedDefTable<UnionData> table,
                                                                const std::vector<UnionData>& unions) {
    // Unions have a table of their own, so a union never displaces a struct of the same name and
    // scope.
    return MergeByScope(
        std::move(table), unions, [](const UnionData& u) { return u.typeName; },
        [](const UnionData& u) { return u.startLine; }, [&](int line) { return GetScopeNameAtLine(path, line); });
}

ScopedDefTable<EnumData> ProjectAnalyzer::CollectProjectEnums(const std::string& path, ScopedDefTable<EnumData> table,
                                                              const std::vector<EnumData>& enums) {
    return MergeByScope(
        std::move(table), enums, [](const EnumData& e) { return e.name; },
        [](const EnumData& e) { return e.ordinal; }, [&](int line) { return GetScopeNameAtLine(path, line); });
}

ScopedDefTable<TypedefData> ProjectAnalyzer::CollectProjectTypedefs(const std::string& path,
                                                                    ScopedDefTable<TypedefData> table,
                                                                    const std::vector<TypedefData>& typedefs) {
    // The key is secondText, so typedefs that agree in it within one scope share an entry,
    // whatever else their records hold.
    return MergeByScope(
        std::move(table), typedefs, [](const TypedefData& t) { return t.secondText; },
        [](const TypedefData& t) { return t.Line(); }, [&](int line) { return GetScopeNameAtLine(path, line); });
}

std::map<std::string, IncludeData> ProjectAnalyzer::CollectIncludeFiles(const std::string& path) const {
    // A new loader for each call keeps the includes of one file from mixing with those of another.
    CFlowDataLoader loader;
    loader.SetFileKind(FileKindOfPath(path));
    loader.SetAppFolder(programFolder);
    loader.SetSourcePath(path);
    // File kind, program folder and source path are set before this load, which reads from the
    // base path the data cache gives for the source.
    loader.LoadIncFile(dataCache.AuxBaseOf(path));
    std::map<std::string, IncludeData> headers;
    for (const auto& [ordinal, include] : loader.GetIncludeMap()) {
        // Only includes of kind 4 are taken. They are keyed by relPath, so a header included twice
        // yields one entry, the first in the order of the include map.
        if (include.kind == 4) headers.emplace(include.relPath, include);
    }
    return headers;
}

}  // namespace project
