#pragma once
// CRuleEngine: the model-level rule check of one source file. It answers, per function,
// file, class and namespace, with the findings of its own rules and the parser's recorded
// violations of the selected rules, as a list keyed by formatted line (one line's entries
// in the order found). Nothing is written or shown.
//
// One source per group of rules: rule_engine.cpp (entries), rule_engine_filters.cpp (the
// parser violations passed on), rule_engine_recursion.cpp (1100), rule_engine_classes.cpp
// (class entries), rule_engine_function_rules.cpp (the language dispatchers).
//
// Every entry returns only entries of selected rules, the engine's own findings included.
// An engine finding with the rule id and formatted line of a parser violation the same
// entry passes on is not added: the checker already records a direct self-call as 1100
// (and a prototype without return type as 1209), and one fault must count once.
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "app/rules/rule_engine_inputs.h"

namespace app::rules {

// Violations by formatted line, ascending; one line's entries in insertion order.
using ViolationList = std::multimap<int, ViolationEntry>;
using Findings = std::vector<ViolationEntry>;

inline constexpr int kRuleFunctionLength = 1240;
inline constexpr int kRuleJavaFunctionLength = 3042;
inline constexpr int kRuleRecursion = 1100;
inline constexpr int kFunctionLengthKey = 21;
inline constexpr int kDefaultFunctionLengthLimit = 200;

// Builds one entry's list: knows the parser violations the entry passes on before anything
// is added, so that an engine finding repeating one of them is left out wherever it comes.
class EntryCollector {
public:
    EntryCollector(const Findings& passedOn, const std::map<int, int>& selectedRules);
    void AddParserViolations(const Findings& found);
    // Adds engine findings of selected rules, leaving out any with the rule id and line of a
    // passed-on one.
    void AddEngineFindings(const Findings& found);
    void AddEngineFindings(const ViolationList& found);
    ViolationList Take() { return std::move(list); }

private:
    void AddEngineFinding(const ViolationEntry& entry);

    const std::map<int, int>& selectedRules;
    ViolationList list;
    std::set<std::pair<int, int>> parserKeys;  // (rule id, formatted line)
};

class CRuleEngine {
public:
    CRuleEngine() = default;

    // Takes the file's tables; the entries then answer from them.
    void Fill(RuleEngineInputs value) { inputs = std::move(value); }
    const RuleEngineInputs& Inputs() const { return inputs; }
    void SetFileKind(int kind) { inputs.fileKind = kind; }

    // ---- Entry points ----------------------------------------------------------------
    ViolationList CheckFunction(int functionId);
    ViolationList CheckFile();
    ViolationList CheckNamespace(int namespaceId) const;
    ViolationList CheckCppClass(int classId) const;
    ViolationList CheckJavaClass(int classId) const;

    // ---- Parts of the entries --------------------------------------------------------
    // The selected kind-39 parser violations with start <= line <= end; an unknown source
    // line (-1) is looked up.
    Findings GetFunctionParserViolations(int startLine, int endLine) const;
    // The selected parser violations of the file-level map, unchanged.
    Findings GetFileParserViolations() const;
    // The selected kind-12 parser violations with start <= line <= end.
    Findings GetClassParseViolations(int startLine, int endLine) const;
    Findings CheckCppFunction(int functionId, int startLine, int endLine) const;
    Findings CheckJavaFunction(int functionId, int startLine, int endLine) const;
    Findings CheckRecursion(int functionId, int startLine);
    // Whether the callee lists lead from `fromId` to `targetId`; marks what it explores in
    // the visited set, which CheckRecursion empties.
    bool ReachesFunction(int targetId, int fromId);
    NamespaceInfo GetNamespaceRecord(int namespaceId) const;

    int PathCount() const { return pathCount; }

private:
    // A finding of the engine's own rules, with source line and file of `lookupLine`.
    ViolationEntry MakeFinding(int line, int ruleId, std::string message, int lookupLine) const;
    Findings CheckFunctionLength(int startLine, int endLine) const;
    int Threshold(int key, int defaultValue) const;
    bool IsSelected(int ruleId) const { return inputs.selectedRules.contains(ruleId); }
    // The first class of the class map whose id is `classId`, or null.
    const ClassInfo* FindClass(int classId) const;
    EntryCollector Collector(const Findings& passedOn) const { return EntryCollector(passedOn, inputs.selectedRules); }

    RuleEngineInputs inputs;
    int pathCount = 0;
    std::set<int> visitedFunctions;
};

}  // namespace app::rules
