// The parser's recorded violations that the engine passes on: only those of selected
// rules, and each entry only those of its own scope kind.
#include <algorithm>
#include <iterator>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "app/rules/rule_engine.h"

namespace app::rules {

namespace {

// The checker records file-scope findings outside the file-level map too (a prototype's
// parameters, a global initialiser, a struct's members): ordinary, struct and union kinds,
// and the namespace kind where the scope names no namespace (a nested struct of a class). Class
// kinds and the namespace kind of a namespace have sections of their own.
bool IsFileScopeEntry(const ViolationEntry& entry, const std::set<int>& namespaceIds) {
    if (entry.kind == KindCode(ViolationKind::kNamespace)) return !namespaceIds.contains(entry.scopeId);
    return entry.kind == KindCode(ViolationKind::kOrdinary) || entry.kind == KindCode(ViolationKind::kStruct) ||
           entry.kind == KindCode(ViolationKind::kUnion);
}

// The line ranges of every function of the file, merged and sorted, for the outside test.
std::vector<std::pair<int, int>> FunctionRanges(const RuleEngineInputs& inputs) {
    std::vector<std::pair<int, int>> ranges;
    for (const auto& [id, function] : inputs.functionMap) ranges.emplace_back(function.declStartLine, function.endLine);
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, range.second);
        } else {
            merged.push_back(range);
        }
    }
    return merged;
}

bool InsideAny(const std::vector<std::pair<int, int>>& ranges, int line) {
    auto after = std::upper_bound(ranges.begin(), ranges.end(), std::make_pair(line, std::numeric_limits<int>::max()));
    return after != ranges.begin() && line <= std::prev(after)->second;
}

}  // namespace

Findings CRuleEngine::GetFunctionParserViolations(int startLine, int endLine) const {
    Findings found;
    for (auto it = inputs.vioMap.lower_bound(startLine); it != inputs.vioMap.end() && it->first <= endLine; ++it) {
        ViolationEntry entry = it->second;
        if (entry.kind != KindCode(ViolationKind::kOrdinary) || !IsSelected(entry.ruleId)) continue;
        if (entry.sourceLine == -1) entry.sourceLine = inputs.loader.GetSourceLocation(entry.line, entry.fileName);
        found.push_back(std::move(entry));
    }
    return found;
}

Findings CRuleEngine::GetFileParserViolations() const {
    Findings found;
    for (const auto& [line, entry] : inputs.vioMap2) {
        if (IsSelected(entry.ruleId)) found.push_back(entry);
    }
    // Without this, a file-scope finding of the first map reaches no section of the report.
    const auto functionRanges = FunctionRanges(inputs);
    std::set<int> namespaceIds;
    for (const auto& [key, record] : inputs.namespaceMap) namespaceIds.insert(record.namespaceId);
    for (const auto& [line, entry] : inputs.vioMap) {
        if (!IsSelected(entry.ruleId) || !IsFileScopeEntry(entry, namespaceIds) || InsideAny(functionRanges, line)) {
            continue;
        }
        ViolationEntry placed = entry;
        if (placed.sourceLine == -1) placed.sourceLine = inputs.loader.GetSourceLocation(placed.line, placed.fileName);
        found.push_back(std::move(placed));
    }
    return found;
}

Findings CRuleEngine::GetClassParseViolations(int startLine, int endLine) const {
    Findings found;
    for (auto it = inputs.vioMap.lower_bound(startLine); it != inputs.vioMap.end() && it->first <= endLine; ++it) {
        if (it->second.kind == KindCode(ViolationKind::kClass) && IsSelected(it->second.ruleId)) {
            found.push_back(it->second);
        }
    }
    return found;
}

}  // namespace app::rules
