// The violation log: which violations each duplicate rule drops, how kinds are stored, and
// which map an entry goes to.
#include "model/rules/violation_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KELVO_TEST_UNIT {

using namespace rules;

namespace {

// Runs lists of violations through logs and compares what Add answers and what the scoped and file
// maps hold afterwards. An Added holds the arguments of one call and its expected answer; EntryOf
// makes the entry to file from it, and Keys turns a map into strings to compare with a literal
// list. The kind picks the map: of the kinds tried here only 36 goes to the file map. The order of
// the calls matters, because a duplicate is judged against what is already filed.
struct Added {
    int key;
    RuleId rule;
    int kind;
    std::string file;
    bool filed;  // what Add answers
};

// Leaves ruleId at its default, since Add takes the rule as an argument of its own and writes its
// number into the entry. The message joins file and line, such as "m.c@4".
ViolationEntry EntryOf(const Added& added) {
    ViolationEntry entry;
    entry.kind = added.kind;
    entry.fileName = added.file;
    entry.message = added.file + "@" + std::to_string(added.key);
    return entry;
}

// "key:rule:file" of each entry of a map, in map order.
std::vector<std::string> Keys(const ViolationLog::Map& map) {
    std::vector<std::string> out;
    // The rule number comes from the filed entry, so the strings show what Add stored. Entries
    // under one key come out in the order they were filed: the expected lists have 4:1251:m.c
    // before 4:1251:h.h.
    for (const auto& [key, entry] : map) {
        out.push_back(std::to_string(key) + ":" + std::to_string(entry.ruleId) + ":" + entry.fileName);
    }
    return out;
}

TEST(ViolationLog, EachDuplicateRuleDropsWhatItNames) {
    struct Case {
        const char* name;
        // The rule given to the log's constructor; Add falls back on it when the call names none.
        DuplicateRule duplicates;
        std::vector<Added> added;
        std::vector<std::string> scoped;
        std::vector<std::string> file;
    };
    const Case cases[] = {
        {"one per line and rule, across both maps",
         DuplicateRule::kSameLineAndRule,
         {{5, kDefaultArgument, 39, "a", true},
          {5, kDefaultArgument, 36, "b", false},  // same line and rule, other map
          {6, kDefaultArgument, 36, "c", true},
          {6, kDefaultArgument, 12, "d", false},  // the first one is in the file map
          {5, kNameTooLong, 39, "e", true},       // another rule on the line
          {7, kDefaultArgument, 39, "f", true}},  // the rule on another line
         {"5:1200:a", "5:1132:e", "7:1200:f"},
         {"6:1200:c"}},
        {"every violation kept",
         DuplicateRule::kNone,
         {{0, kTrigraph, 36, "m.c", true}, {0, kTrigraph, 36, "m.c", true}, {0, kTrigraph, 36, "h.h", true}},
         {},
         {"0:1215:m.c", "0:1215:m.c", "0:1215:h.h"}},
        {"one per line, rule and file",
         DuplicateRule::kSameLineRuleAndFile,
         {{4, kIfWithoutEndif, 36, "m.c", true},
          {4, kIfWithoutEndif, 36, "m.c", false},  // same line, rule and file
          {4, kIfWithoutEndif, 36, "h.h", true},   // another file
          {4, kMissingIncludeGuard, 36, "m.c", true},
          {9, kIfWithoutEndif, 36, "m.c", true}},
         {},
         {"4:1251:m.c", "4:1251:h.h", "4:1268:m.c", "9:1251:m.c"}},
    };
    for (const Case& c : cases) {
        // Each case needs a new log, as entries left from the case before would make its first
        // ones duplicates.
        ViolationLog log(c.duplicates);
        for (const Added& added : c.added) {
            EXPECT_EQ(log.Add(added.key, added.rule, EntryOf(added)), added.filed)
                << c.name << ", " << added.key << ":" << added.file;
        }
        EXPECT_EQ(Keys(log.ScopedViolations()), c.scoped) << c.name;
        EXPECT_EQ(Keys(log.FileViolations()), c.file) << c.name;

        // A log over outside maps (the writer's tables) files the same entries there.
        ViolationLog::Map scopedHome;
        ViolationLog::Map fileHome;
        // The log refers to these two maps, so they are declared before it and outlive it.
        ViolationLog homed(c.duplicates, scopedHome, fileHome);
        for (const Added& added : c.added) homed.Add(added.key, added.rule, EntryOf(added));
        EXPECT_EQ(Keys(scopedHome), c.scoped) << c.name;
        EXPECT_EQ(Keys(fileHome), c.file) << c.name;
        // Comparing addresses shows that the accessors hand out the caller's maps and not copies
        // with equal contents.
        EXPECT_EQ(&homed.ScopedViolations(), &scopedHome) << c.name;
        EXPECT_EQ(&homed.FileViolations(), &fileHome) << c.name;
    }
}

// The optional fourth argument replaces the log's rule for one call only. The log itself keeps
// everything, so the first two identical entries are both filed.
TEST(ViolationLog, ADuplicateRuleOfTheCallOverridesTheLogs) {
    ViolationLog log(DuplicateRule::kNone);
    const Added first{3, kIfWithoutEndif, 36, "m.c", true};
    EXPECT_TRUE(log.Add(3, kIfWithoutEndif, EntryOf(first)));
    EXPECT_TRUE(log.Add(3, kIfWithoutEndif, EntryOf(first)));
    EXPECT_FALSE(log.Add(3, kIfWithoutEndif, EntryOf(first), DuplicateRule::kSameLineRuleAndFile));
    EXPECT_FALSE(log.Add(3, kIfWithoutEndif, EntryOf(first), DuplicateRule::kSameLineAndRule));
    EXPECT_TRUE(log.Add(3, kTrigraph, EntryOf(first), DuplicateRule::kSameLineAndRule));
    EXPECT_EQ(log.FileViolations().size(), 3u);
}

// A kind that is not kept as given becomes 39, the kind of a scoped violation: 8, 26, 0 and -5 all
// end there, so an odd number still gets filed.
TEST(ViolationLog, KindsAreStoredNormalisedAndFiledByKind) {
    struct Case {
        int given;
        int stored;
        bool fileLevel;
    };
    const Case cases[] = {{12, 12, false}, {22, 22, false}, {25, 25, false},  {36, 36, true},
                          {102, 102, false}, {39, 39, false}, {8, 39, false},  {26, 39, false},
                          {0, 39, false},   {-5, 39, false}, {7, 39, false},   {101, 39, false}};
    for (const Case& c : cases) {
        // The key and the rule are the same for each case, so a shared log would refuse the second
        // one as a duplicate.
        ViolationLog log(DuplicateRule::kSameLineAndRule);
        ViolationEntry entry;
        entry.kind = c.given;
        ASSERT_TRUE(log.Add(1, kGotoStatement, entry)) << c.given;
        const ViolationLog::Map& filed = c.fileLevel ? log.FileViolations() : log.ScopedViolations();
        const ViolationLog::Map& other = c.fileLevel ? log.ScopedViolations() : log.FileViolations();
        ASSERT_EQ(filed.size(), 1u) << c.given;
        EXPECT_TRUE(other.empty()) << c.given;
        EXPECT_EQ(filed.begin()->second.kind, c.stored) << c.given;
        // The conversion functions must agree with what Add stores, without a log in between.
        EXPECT_EQ(KindCode(ViolationKindOf(c.given)), c.stored) << c.given;
    }
}

TEST(ViolationLog, TheEntryIsKeptAsGivenButForRuleAndKind) {
    ViolationLog log(DuplicateRule::kSameLineAndRule);
    // The second value, 9999, is a rule id that Add must overwrite with 1282, and the third, 8, is
    // a kind that becomes 39. The other fields must come back untouched.
    ViolationEntry entry{11, 9999, 8, 4, 70, 0, "text", "lib/a.h", ""};
    ASSERT_TRUE(log.Add(30, kLineTooLong, entry));
    // Kind 39 puts the entry in the scoped map, so begin() is valid here. The binding refers into
    // the map and lives only as long as the log.
    const auto& [key, filed] = *log.ScopedViolations().begin();
    EXPECT_EQ(key, 30);
    EXPECT_EQ(filed, (ViolationEntry{11, 1282, 39, 4, 70, 0, "text", "lib/a.h", ""}));
}

TEST(ViolationLog, HoldsRuleAtLooksInBothMaps) {
    ViolationLog log(DuplicateRule::kNone);
    ViolationEntry fileLevel;
    fileLevel.kind = 36;
    ViolationEntry inFunction;
    inFunction.kind = 39;
    // Kind 36 puts this entry in the file map and kind 39 puts the next in the scoped one, so a
    // lookup that read one map would miss one of them.
    log.Add(2, kTrigraph, fileLevel);
    log.Add(3, kGotoStatement, inFunction);
    EXPECT_TRUE(log.HoldsRuleAt(2, kTrigraph));
    EXPECT_TRUE(log.HoldsRuleAt(3, kGotoStatement));
    EXPECT_FALSE(log.HoldsRuleAt(3, kTrigraph));
    EXPECT_FALSE(log.HoldsRuleAt(2, kGotoStatement));
    EXPECT_FALSE(log.HoldsRuleAt(4, kGotoStatement));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
