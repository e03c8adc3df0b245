// The parser's recorded violations that the engine passes on: only those of selected
// rules, and each entry only those of its own scope kind.
#include "app/rules/rule_engine.h"

namespace app::rules {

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
