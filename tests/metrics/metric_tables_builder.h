#pragma once
// Hand-made loader tables for the metrics engine: each helper makes one record with the
// fields the engine reads and leaves every other field as a new record has it.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "metrics/engine/fun_metric_engine.h"

namespace metrics_test {

inline FunctionInfo Function(int id, int declLine, int bodyLine, int endLine) {
    FunctionInfo function;
    function.id = id;
    function.name = "f" + std::to_string(id);
    function.declStartLine = declLine;
    function.bodyStartLine = bodyLine;
    function.endLine = endLine;
    return function;
}

// A comment block of the .ano file: first and last line, blank lines inside, text lines.
inline AnotateData Comment(int first, int last, int blankInside = 0, int textLines = 0) {
    AnotateData block;
    block.startLine = first;
    block.endLine = last;
    block.commentKind = first == last ? 401 : 400;
    block.extraCount = blankInside;
    block.contentLines = textLines;
    return block;
}

inline ClassInfo Class(int id, const std::string& name, std::map<std::string, int> bases = {}, int attributes = 0,
                       int namespaceId = 0) {
    ClassInfo record;
    record.classId = id;
    record.className = name;
    record.baseClasses = std::move(bases);
    record.memberVars.resize(attributes);
    record.namespaceId = namespaceId;
    return record;
}

// A member declaration of the .fde table.
inline std::pair<std::string, FunDeclData> Method(const std::string& name, int classId) {
    FunDeclData declaration;
    declaration.name = name;
    declaration.classId = classId;
    return {name, declaration};
}

inline NamespaceInfo Namespace(int recordKey, int id, int parentId, const std::string& name) {
    NamespaceInfo record;
    record.recordKey = recordKey;
    record.namespaceId = id;
    record.parentId = parentId;
    record.name = name;
    record.wholeName = name;
    return record;
}

inline std::map<int, FunctionInfo> FunctionTable(std::vector<FunctionInfo> list) {
    std::map<int, FunctionInfo> table;
    for (FunctionInfo& function : list) table.emplace(function.id, std::move(function));
    return table;
}

inline std::map<int, ClassInfo> ClassTable(std::vector<ClassInfo> list) {
    std::map<int, ClassInfo> table;
    for (ClassInfo& record : list) table.emplace(record.classId, std::move(record));
    return table;
}

inline CFunMetricEngine EngineWith(MetricTables tables) {
    CFunMetricEngine engine;
    engine.SetTables(std::move(tables));
    return engine;
}

constexpr int kPublic = 5;
constexpr int kPrivate = 6;
constexpr int kProtected = 7;

}  // namespace metrics_test
