#pragma once
// One project check over a hand-made abstract: the files' records, the checked file's own
// tables, and what it must report, as "rule|formatted line|text".
#include <map>
#include <string>
#include <vector>

#include "analyzer_fixture.h"

namespace project_testing {

struct CheckCase {
    const char* name;
    std::vector<AbsFile> files;
    std::vector<VariantData> variables;       // the checked file's (index 1)
    std::map<int, FunctionInfo> functions;    // the checked file's
    std::vector<std::string> expected;
    int kind = 100;
    std::map<int, NamespaceInfo> namespaces{};  // the checked file's namespace table
    int checkedIndex = 1;
};

inline VariantData GlobalVar(int id, const std::string& name, const std::string& type, int line = 0,
                             bool isExtern = false, bool isStatic = false, int namespaceId = 0) {
    VariantData variable;
    variable.id = id;
    variable.name = name;
    variable.typeText = type;
    variable.intCol18 = line;
    variable.isExtern = isExtern;
    variable.isStatic = isStatic;
    variable.namespaceId = namespaceId;
    return variable;
}

inline FunctionInfo DefinedFunction(int id, const std::string& name, int line, bool isStatic = false,
                                    int namespaceId = 0) {
    FunctionInfo function;
    function.id = id;
    function.name = name;
    function.declStartLine = line;
    function.isStatic = isStatic;
    function.namespaceId = namespaceId;
    function.classId = -1;
    return function;
}

inline NamespaceInfo SpaceRecord(int key, int id, const std::string& wholeName) {
    NamespaceInfo record;
    record.recordKey = key;
    record.namespaceId = id;
    record.wholeName = wholeName;
    return record;
}

// Runs `check` on a fresh analyzer over the case's abstract (files f1.c, f2.c, ... below
// the project root) and returns what it reported.
template <typename Check>
std::vector<std::string> RunCheck(const CheckCase& one, Check check) {
    AnalyzerProject project;
    project.WriteAbstract(one.files);
    std::vector<int> indexes;
    for (const AbsFile& file : one.files) indexes.push_back(file.index);
    auto analyzer = project.Analyzer(indexes, one.kind);
    analyzer->LoadProjectAbstract();
    analyzer->SetNamespaceTable(one.namespaces);
    const std::string path = project.FileTable({one.checkedIndex}).begin()->second;
    check(*analyzer, path);
    std::vector<std::string> reported;
    for (const auto& [file, entry] : analyzer->GetProjectViolations()) {
        EXPECT_EQ(file, path) << one.name;
        std::string text = entry.message;
        // Paths below the test's own folder are shown from the root on.
        for (std::size_t at = text.find(project.root); at != std::string::npos; at = text.find(project.root)) {
            text.replace(at, project.root.size(), "ROOT");
        }
        reported.push_back(std::to_string(entry.ruleId) + "|" + std::to_string(entry.line) + "|" + text);
    }
    return reported;
}

}  // namespace project_testing
