// The mark of the ultimate value table: after changes of the kind the walk makes (a record of
// a name dropped at its place among the name's records, one added after them), the mark
// tells the table equal to the marked one exactly when a copy taken at the mark compares
// equal, whatever the names, the order of equal names and the values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/query/value_table_mark.h"

namespace KELVO_TEST_UNIT {

namespace {

using pathwork::UltimateValueTable;
using pathwork::ValueTableMark;

VarUseData Value(int varId, const std::string& target, const std::string& value) {
    VarUseData record;
    record.varId = varId;
    record.text2 = target;
    record.valueText = value;
    return record;
}

// One entering: the record of the name with the same target is dropped (none when there
// is none), the new one goes after the name's others.
struct Enter {
    std::string name;
    std::string target;
    std::string value;
};

void Apply(UltimateValueTable& table, ValueTableMark& mark, const Enter& e) {
    auto [first, last] = table.equal_range(e.name);
    std::size_t position = 0;
    std::size_t dropAt = ValueTableMark::kNothingDropped;
    VarUseData dropped;
    for (auto it = first; it != last; ++it, ++position) {
        if (it->second.text2 == e.target) {
            dropAt = position;
            dropped = std::move(it->second);
            table.erase(it);
            break;
        }
    }
    mark.Changed(e.name, dropAt, std::move(dropped));
    table.emplace(e.name, Value(static_cast<int>(e.name.size()), e.target, e.value));
}

// The table at the mark: i, two records of a (targets a[0], a[1]), two of b with one value,
// and p.
UltimateValueTable Marked() {
    UltimateValueTable table;
    table.emplace("i", Value(1, "i", "0"));
    table.emplace("a", Value(1, "a[0]", "1"));
    table.emplace("a", Value(1, "a[1]", "2"));
    table.emplace("b", Value(1, "b[0]", "7"));
    table.emplace("b", Value(1, "b[1]", "7"));
    table.emplace("p", Value(1, "p", "&x"));
    return table;
}

struct Case {
    const char* name;
    std::vector<Enter> changes;
    bool same;  // what a copy taken at the mark says
};

TEST(ValueTableMark, TellsWhatACopyAtTheMarkTells) {
    const Case cases[] = {
        {"NothingEntered", {}, true},
        {"TheLastOfANameEnteredAgainAsItWas", {{"a", "a[1]", "2"}}, true},
        {"TheOnlyRecordEnteredAgainAsItWas", {{"i", "i", "0"}, {"p", "p", "&x"}}, true},
        {"ANewValue", {{"i", "i", "1"}}, false},
        {"TheFirstOfANameEnteredAgainMovesBehind", {{"a", "a[0]", "1"}}, false},
        {"TwoTargetsOfOneValueChangePlaces", {{"b", "b[0]", "7"}}, false},
        {"BothOfANameInTheirOrder", {{"a", "a[0]", "1"}, {"a", "a[1]", "2"}}, true},
        {"BothOfANameTheOtherWayRound", {{"a", "a[1]", "2"}, {"a", "a[0]", "1"}}, false},
        {"ChangedAndChangedBack", {{"i", "i", "5"}, {"i", "i", "0"}}, true},
        {"ANewTargetOfAKnownName", {{"a", "a[2]", "3"}}, false},
        {"ANewName", {{"q", "q", "0"}}, false},
        {"AValueMovedBetweenNames", {{"i", "i", "&x"}, {"p", "p", "0"}}, false},
        {"ChangedOftenAndBackInOrder",
         {{"a", "a[0]", "9"}, {"i", "i", "9"}, {"a", "a[1]", "9"}, {"a", "a[0]", "1"}, {"a", "a[1]", "2"},
          {"i", "i", "0"}},
         true},
    };
    for (const Case& c : cases) {
        UltimateValueTable table = Marked();
        const UltimateValueTable copy = table;
        ValueTableMark mark;
        mark.Set();
        for (const Enter& e : c.changes) Apply(table, mark, e);
        EXPECT_EQ(table == copy, c.same) << c.name << ": the case itself";
        EXPECT_EQ(mark.Unchanged(table), table == copy) << c.name;
    }
}

TEST(ValueTableMark, OnlyTheChangesSinceTheLastMarkCount) {
    UltimateValueTable table = Marked();
    ValueTableMark mark;
    EXPECT_FALSE(mark.Unchanged(table)) << "never marked";
    Apply(table, mark, {"i", "i", "1"});  // before any mark: not recorded
    mark.Set();
    EXPECT_TRUE(mark.Unchanged(table));
    Apply(table, mark, {"i", "i", "2"});
    EXPECT_FALSE(mark.Unchanged(table));
    mark.Set();
    const UltimateValueTable copy = table;
    Apply(table, mark, {"i", "i", "2"});
    EXPECT_TRUE(mark.Unchanged(table));
    EXPECT_EQ(table, copy);
    mark.Clear();
    EXPECT_FALSE(mark.Unchanged(table)) << "cleared";
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
