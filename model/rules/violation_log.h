#pragma once
// The violations one stage records for one file, ready for the violation file: each keyed
// by a line, its kind normalised, a duplicate dropped as the stage's rule says, and
// filed in one of two maps by its kind (.vio records 001 and 002, or 003 for the first
// stage).
//
// The stages differ only in what makes a duplicate, so that is a parameter:
//   first stage   kNone at the current line, kSameLineRuleAndFile at a given line
//   reformatter   kSameLineAndRule
//   rule checker  kSameLineAndRule
// The maps are multimaps: entries of one key keep the order in which they were added,
// which is the order in which the violation file lists them.
#include <map>

#include "model/records/violations.h"
#include "model/rules/rule_registry.h"

namespace rules {

// Which violation already in the log makes a new one a duplicate, which is dropped.
enum class DuplicateRule {
    kNone,                 // none: every violation is kept
    kSameLineAndRule,      // one under the same key with the same rule, in either map
    kSameLineRuleAndFile,  // one under the same key with the same rule and file name, in either map
};

class ViolationLog {
public:
    using Map = std::multimap<int, ViolationEntry>;

    // `duplicates` is the rule of Add without one of its own.
    explicit ViolationLog(DuplicateRule duplicates) : duplicates(duplicates) {}
    // The same log filing into maps that outlive it (the tables a writer reads).
    ViolationLog(DuplicateRule duplicates, Map& scoped, Map& file)
        : duplicates(duplicates), scopedViolations(scoped), fileViolations(file) {}
    ViolationLog(const ViolationLog&) = delete;
    ViolationLog& operator=(const ViolationLog&) = delete;

    // Files `entry` as a violation of `rule` under `key`, its kind normalised
    // (ViolationKindOf), unless the duplicate rule finds it in the log already; true when
    // it was filed.
    bool Add(int key, RuleId rule, ViolationEntry entry);
    bool Add(int key, RuleId rule, ViolationEntry entry, DuplicateRule duplicateRule);

    // True when a violation of `rule` is filed under `key`, in either map.
    bool HoldsRuleAt(int key, RuleId rule) const;

    // Every violation whose kind is not kFile: .vio record 001.
    const Map& ScopedViolations() const { return scopedViolations; }
    // The violations of kind kFile: .vio record 002 (003 for the first stage's).
    const Map& FileViolations() const { return fileViolations; }

private:
    bool IsDuplicate(int key, const ViolationEntry& entry, DuplicateRule duplicateRule) const;

    DuplicateRule duplicates;
    Map ownScoped;
    Map ownFile;
    Map& scopedViolations = ownScoped;
    Map& fileViolations = ownFile;
};

}  // namespace rules
