// The checker's variable table: the records by number and the same records by name stay
// in step as records are stored and replaced, and the records of a name come in ascending
// number whatever order they were stored in.
#include "parser/checker/state/variable_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace KELVO_TEST_UNIT {

namespace {

VariantData Record(int id, std::string name, int kind = 3) {
    VariantData record;
    record.id = id;
    record.name = std::move(name);
    record.kind = kind;
    return record;
}

std::vector<int> NumbersNamed(const VariableTable& table, const std::string& name) {
    std::vector<int> numbers;
    for (VariableTable::const_iterator entry : table.Named(name)) {
        EXPECT_EQ(entry->second.name, name);
        EXPECT_EQ(entry->first, entry->second.id);
        numbers.push_back(entry->first);
    }
    return numbers;
}

TEST(CheckerVariableTable, RecordsOfANameInAscendingNumber) {
    struct Case {
        const char* label;
        std::vector<std::pair<int, std::string>> stored;  // in this order
        std::string name;
        std::vector<int> expected;
    } cases[] = {
        {"none stored", {}, "a", {}},
        {"another name only", {{1, "b"}}, "a", {}},
        {"stored in ascending number", {{1, "a"}, {2, "b"}, {3, "a"}}, "a", {1, 3}},
        {"stored out of order", {{5, "a"}, {2, "a"}, {9, "a"}, {1, "b"}, {3, "a"}}, "a", {2, 3, 5, 9}},
        {"a name that is a prefix of another", {{1, "ab"}, {2, "a"}, {3, "abc"}}, "a", {2}},
    };
    for (const Case& c : cases) {
        VariableTable table;
        for (const auto& [id, name] : c.stored) table.Put(Record(id, name));
        EXPECT_EQ(NumbersNamed(table, c.name), c.expected) << c.label;
        EXPECT_EQ(table.size(), c.stored.size()) << c.label;

        // The same over an outside home (the writer's map): the records are filed there.
        VariableTable::Records home;
        VariableTable homed(home);
        for (const auto& [id, name] : c.stored) homed.Put(Record(id, name));
        EXPECT_EQ(NumbersNamed(homed, c.name), c.expected) << c.label;
        EXPECT_EQ(home, table.All()) << c.label;
    }
}

TEST(CheckerVariableTable, ReplacingARecordKeepsBothViewsInStep) {
    VariableTable table;
    table.Put(Record(1, "a"));
    table.Put(Record(2, "a"));
    table.Put(Record(3, "b"));

    // The same name: the record is replaced in place and listed once.
    table.Put(Record(2, "a", 1));
    EXPECT_EQ(NumbersNamed(table, "a"), (std::vector<int>{1, 2}));
    EXPECT_EQ(table.find(2)->second.kind, 1);

    // Another name: the record leaves the old name's list and joins the new one's.
    table.Put(Record(1, "b"));
    EXPECT_EQ(NumbersNamed(table, "a"), (std::vector<int>{2}));
    EXPECT_EQ(NumbersNamed(table, "b"), (std::vector<int>{1, 3}));
    EXPECT_EQ(table.size(), 3u);

    // A field changed through find is seen through the name's list.
    table.find(3)->second.intCol36 = 42;
    EXPECT_EQ(table.Named("b").back()->second.intCol36, 42);

    // The map view holds every record once, in number order.
    const VariableTable::Records& all = table;
    std::vector<std::pair<int, std::string>> seen;
    for (const auto& [id, record] : all) seen.emplace_back(id, record.name);
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{1, "b"}, {2, "a"}, {3, "b"}}));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
