/*
 * Files rule violations in two multimaps by kind and drops duplicates. The shorter Add passes the
 * log's own duplicate rule to the longer one, which sets the rule number, searches both maps under
 * the key, normalises the kind and then inserts. HoldsRuleAt answers through the same search.
 */
#include "model/rules/violation_log.h"

namespace rules {

namespace {

// True when `map` holds, under `key`, an entry of the rule that `matches` accepts.
template <typename Match>
bool HoldsAt(const ViolationLog::Map& map, int key, Match matches) {
    auto [first, last] = map.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (matches(it->second)) return true;
    }
    return false;
}

}  // namespace

bool ViolationLog::Add(int key, RuleId rule, ViolationEntry entry) {
    return Add(key, rule, std::move(entry), duplicates);
}

bool ViolationLog::Add(int key, RuleId rule, ViolationEntry entry, DuplicateRule duplicateRule) {
    // Set before the duplicate test, which compares this field; whatever number the caller left in
    // it is overwritten.
    entry.ruleId = rule.Number();
    if (IsDuplicate(key, entry, duplicateRule)) return false;
    // The kind is normalised before the map is chosen: a code such as 40 becomes 39 and goes to
    // the scoped map, while 36 stays and goes to the file map.
    entry.kind = KindCode(ViolationKindOf(entry.kind));
    Map& map = entry.kind == KindCode(ViolationKind::kFile) ? fileViolations : scopedViolations;
    map.emplace(key, std::move(entry));
    return true;
}

bool ViolationLog::HoldsRuleAt(int key, RuleId rule) const {
    auto sameRule = [&](const ViolationEntry& held) { return held.ruleId == rule.Number(); };
    return HoldsAt(fileViolations, key, sameRule) || HoldsAt(scopedViolations, key, sameRule);
}

bool ViolationLog::IsDuplicate(int key, const ViolationEntry& entry, DuplicateRule duplicateRule) const {
    auto sameRule = [&](const ViolationEntry& held) { return held.ruleId == entry.ruleId; };
    auto sameRuleAndFile = [&](const ViolationEntry& held) {
        return held.ruleId == entry.ruleId && held.fileName == entry.fileName;
    };
    switch (duplicateRule) {
        case DuplicateRule::kNone:
            return false;
        case DuplicateRule::kSameLineAndRule:
            return HoldsAt(fileViolations, key, sameRule) || HoldsAt(scopedViolations, key, sameRule);
        case DuplicateRule::kSameLineRuleAndFile:
            return HoldsAt(fileViolations, key, sameRuleAndFile) || HoldsAt(scopedViolations, key, sameRuleAndFile);
    }
    return false;
}

}  // namespace rules
