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

// Merges line ranges (sorted by start) so that one binary search answers "inside any".
std::vector<std::pair<int, int>> Merged(std::vector<std::pair<int, int>> ranges) {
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

// The checker records file-scope findings in the first map too (a prototype's parameters, a
// global initialiser, a struct's members): ordinary, struct and union kinds; the namespace
// kind where the scope names no namespace (a nested struct of a class); the class kind on a
// line of no class of the class table (a header's class the table does not list). What a
// function, class or namespace section takes stays there.
class FileScope {
public:
    explicit FileScope(const RuleEngineInputs& inputs) {
        std::vector<std::pair<int, int>> functions;
        for (const auto& [id, function] : inputs.functionMap) functions.emplace_back(function.declStartLine, function.endLine);
        functionRanges = Merged(std::move(functions));
        std::vector<std::pair<int, int>> classes;
        for (const auto& [id, info] : inputs.classMap) classes.emplace_back(info.startLine, info.endLine);
        classRanges = Merged(std::move(classes));
        for (const auto& [key, record] : inputs.namespaceMap) namespaceIds.insert(record.namespaceId);
    }
    bool Holds(int line, const ViolationEntry& entry) const {
        if (InsideAny(functionRanges, line)) return false;
        switch (ViolationKindOf(entry.kind)) {
        case ViolationKind::kOrdinary:
        case ViolationKind::kStruct:
        case ViolationKind::kUnion:
            return true;
        case ViolationKind::kNamespace:
            return !namespaceIds.contains(entry.scopeId);
        case ViolationKind::kClass:
            return !InsideAny(classRanges, line);
        default:
            return false;
        }
    }

private:
    std::vector<std::pair<int, int>> functionRanges;
    std::vector<std::pair<int, int>> classRanges;
    std::set<int> namespaceIds;
};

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
    const FileScope fileScope(inputs);
    for (const auto& [line, entry] : inputs.vioMap) {
        if (!IsSelected(entry.ruleId) || !fileScope.Holds(line, entry)) continue;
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
