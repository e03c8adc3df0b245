/*
 * Answers for one function, the file or one namespace by merging the parser's recorded violations
 * with the engine's own findings. Fill must run first, because the rule methods read the tables
 * and indexes it stores. The function and file entries fetch the parser violations before anything
 * else and build an EntryCollector from them, then add each group of findings and take the list.
 * The namespace entry has no findings of its own and filters the parser's map directly.
 */
#include "app/rules/rule_engine.h"

#include <string>

namespace app::rules {

// Keeps a reference to the selected rules, so the map must outlive the collector.
EntryCollector::EntryCollector(const Findings& passedOn, const std::map<int, int>& selectedRules)
    : selectedRules(selectedRules) {
    for (const ViolationEntry& entry : passedOn) parserKeys.emplace(entry.ruleId, entry.line);
}

// Inserted without a filter: the caller passes violations that are already reduced to selected
// rules.
void EntryCollector::AddParserViolations(const Findings& found) {
    for (const ViolationEntry& entry : found) list.emplace(entry.line, entry);
}

void EntryCollector::AddEngineFinding(const ViolationEntry& entry) {
    // Only parser keys are compared, so two engine findings with the same rule and line both stay.
    if (!selectedRules.contains(entry.ruleId) || parserKeys.contains({entry.ruleId, entry.line})) return;
    list.emplace(entry.line, entry);
}

void EntryCollector::AddEngineFindings(const Findings& found) {
    for (const ViolationEntry& entry : found) AddEngineFinding(entry);
}

// The key of the incoming list is ignored; each entry is filed again under its own line.
void EntryCollector::AddEngineFindings(const ViolationList& found) {
    for (const auto& [line, entry] : found) AddEngineFinding(entry);
}

void CRuleEngine::Fill(RuleEngineInputs value) {
    // The move comes first because the three helpers below are built from the member, not from the
    // emptied parameter.
    inputs = std::move(value);
    markedStatements = MarkedStatements(inputs);
    index = RuleEngineIndex(inputs);
    classIndex = ClassRuleIndex(inputs);
}

// A stored value is used as it is, even 0; the default serves only a missing key.
int CRuleEngine::Threshold(int key, int defaultValue) const {
    const auto found = inputs.thresholds.find(key);
    return found == inputs.thresholds.end() ? defaultValue : found->second;
}

ViolationEntry CRuleEngine::MakeFinding(int line, ::rules::RuleId rule, std::string message, int lookupLine) const {
    ViolationEntry entry;
    entry.line = line;
    entry.ruleId = rule.Number();
    entry.message = std::move(message);
    // The lookup also writes the file name into the entry through its second argument.
    entry.sourceLine = inputs.loader.GetSourceLocation(lookupLine, entry.fileName);
    return entry;
}

int CRuleEngine::SourceLineOf(int formattedLine) const {
    std::string file;
    return inputs.loader.GetSourceLocation(formattedLine, file);
}

Findings CRuleEngine::CheckFunctionLength(int startLine, int endLine) const {
    const int limit = Threshold(kFunctionLengthKey, kDefaultFunctionLengthLimit);
    if (FunctionLineSpan(startLine, endLine) <= limit) return {};
    const ::rules::RuleId ruleId =
        inputs.fileKind == CFlowDataLoader::kFileKindJava ? ::rules::kJavaMethodTooLong : ::rules::kFunctionTooLong;
    return {MakeFinding(startLine, ruleId, "总行数超过了" + std::to_string(limit) + "行", startLine)};
}

long long CRuleEngine::FunctionLineSpan(int startLine, int endLine) const {
    std::string startFile;
    std::string endFile;
    const int first = inputs.loader.GetSourceLocation(startLine, startFile);
    const int last = inputs.loader.GetSourceLocation(endLine, endFile);
    if (!startFile.empty() && startFile == endFile && last >= first) return static_cast<long long>(last) - first;
    // Widened: both lines come from the file and must not overflow when subtracted.
    return static_cast<long long>(endLine) - startLine;
}

ViolationList CRuleEngine::CheckFunction(int functionId) {
    // Reset before the early returns, so an id that is not checked leaves a path count of 0.
    pathCount = 0;
    if (functionId <= 0) return {};
    const auto function = inputs.functionMap.find(functionId);
    // Callers pass only ids of the function table; another id has nothing to check.
    if (function == inputs.functionMap.end()) return {};
    const int start = function->second.declStartLine;
    const int end = function->second.endLine;
    const Findings parserViolations = GetFunctionParserViolations(start, end);
    EntryCollector collector = Collector(parserViolations);
    // Added before the parser violations, so a length finding comes first among the entries of the
    // start line.
    collector.AddEngineFindings(CheckFunctionLength(start, end));
    collector.AddParserViolations(parserViolations);
    if (inputs.fileKind == CFlowDataLoader::kFileKindJava) {
        if (HasJavaTables()) collector.AddEngineFindings(CheckJavaFunction(functionId, start, end));
    } else {
        collector.AddEngineFindings(CheckCppFunction(functionId, start, end));
    }
    collector.AddEngineFindings(CheckRecursion(functionId, start));
    return collector.Take();
}

ViolationList CRuleEngine::CheckFile() {
    const Findings parserViolations = GetFileParserViolations();
    EntryCollector collector = Collector(parserViolations);
    collector.AddEngineFindings(CheckFileLength());
    collector.AddParserViolations(parserViolations);
    if (IsJava()) collector.AddEngineFindings(CheckUnextendedClasses());
    collector.AddEngineFindings(CheckHiddenMethods());
    collector.AddEngineFindings(CheckUncalledFunctions());
    collector.AddEngineFindings(CheckGlobalVariables());
    return collector.Take();
}

NamespaceInfo CRuleEngine::GetNamespaceRecord(int namespaceId) const {
    NamespaceInfo none;
    none.recordKey = -1;
    none.namespaceId = -1;
    // The scan starts at the entry keyed by the id and goes on until a record carries that id; an
    // absent key skips the loop and gives the record marked -1.
    for (auto it = inputs.namespaceMap.find(namespaceId); it != inputs.namespaceMap.end(); ++it) {
        if (it->second.namespaceId == namespaceId) return it->second;
    }
    return none;
}

ViolationList CRuleEngine::CheckNamespace(int namespaceId) const {
    ViolationList list;
    const NamespaceInfo record = GetNamespaceRecord(namespaceId);
    // Turns away both the -1 record and id 0.
    if (record.namespaceId <= 0) return list;
    for (const auto& [line, entry] : inputs.vioMap) {
        if (entry.kind == KindCode(ViolationKind::kNamespace) && entry.scopeId == record.namespaceId &&
            IsSelected(entry.ruleId)) {
            list.emplace(line, entry);
        }
    }
    return list;
}

}  // namespace app::rules
