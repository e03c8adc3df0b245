/*
 * Drives the struct and union type tables with small lists of records and typedefs and checks
 * which type names they recognise. In the table-driven tests, each case builds a new table from
 * one shared record list, loads its own typedefs with SetTypedefList and asks about one name, so
 * typedefs from one case cannot reach the next. Generated chains check that long typedef paths are
 * still followed, and closed loops check that the search gives up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/types/struct_type_table.h"
#include "core/types/union_type_table.h"
#include "tests/core/types/type_test_records.h"

namespace KELVO_TEST_UNIT {

namespace {

using type_test::Struct;
using type_test::Typedef;
using type_test::Union;

std::string Numbered(char letter, int i) {
    std::string name(1, letter);
    name += std::to_string(i);
    return name;
}

// Typedefs T0 -> T1 -> ... -> T(n-1) -> last.
std::vector<TypedefData> Chain(int n, const std::string& last) {
    std::vector<TypedefData> chain;
    // The final record points at last instead of a further T name. Chain(3, "T0") gives T0 -> T1,
    // T1 -> T2, T2 -> T0, a closed loop, while a last that names a record gives a chain that
    // resolves.
    for (int i = 0; i < n; ++i) chain.push_back(Typedef(Numbered('T', i), i + 1 < n ? Numbered('T', i + 1) : last));
    return chain;
}

struct TypeCase {
    std::vector<TypedefData> typedefs;
    std::string typeName;
    bool expected;
};

// The 200-step chain must answer true, so any limit on following typedefs has to leave room for at
// least that many steps.
TEST(CStructTypeTable, MatchesTagAliasAndTypedefChains) {
    const std::vector<StructData> structs = {Struct("struct Point"), Struct(" Size", {"PX"}), Struct("Rect")};
    const TypeCase cases[] = {
        {{}, "Point", true},
        {{}, "struct Point", true},
        {{}, "const struct Point", true},  // the text after the keyword, wherever it stands
        {{}, "Size", true},                // record names are trimmed
        {{}, "struct Rect", true},
        {{}, "Circle", false},
        {{}, "PX", true},                  // an alias matches the whole text only
        {{}, "struct PX", false},
        {{Typedef("P", "struct Point")}, "P", true},
        {{Typedef("A", "B"), Typedef("B", "struct Rect")}, "A", true},  // chains of any length
        {{Typedef("A", "B"), Typedef("B", "Circle")}, "A", false},
        {{Typedef("X", "struct X")}, "X", false},  // names its own tag: not asked again
        {{Typedef("A", "B"), Typedef("B", "A")}, "A", false},  // a cycle answers false
        {{Typedef("A", "A")}, "A", false},
        {Chain(200, "struct Point"), "T0", true},
    };
    for (const auto& c : cases) {
        CStructTypeTable table(structs);
        table.SetTypedefList(c.typedefs);
        EXPECT_EQ(table.IsStructType(c.typeName), c.expected) << '[' << c.typeName << ']';
    }
}

// P resolves to the text struct Point, but the keyword is no proof: without a record of that tag
// the answer is false.
TEST(CStructTypeTable, EmptyListNamesNoStruct) {
    CStructTypeTable table({});
    table.SetTypedefList({Typedef("P", "struct Point")});
    EXPECT_FALSE(table.IsStructType("P"));
    EXPECT_FALSE(table.IsStructType("struct Point"));
}

// A record stored with a leading blank is not reached by its bare tag, nor by the very text it was
// stored under.
TEST(CUnionTypeTable, MatchesTagAsStoredAndTypedefChains) {
    const std::vector<UnionData> unions = {Union("union Value", {"VA"}), Union("Word"), Union(" union Pad")};
    const TypeCase cases[] = {
        {{}, "Value", true},
        {{}, "union Value", true},
        {{}, "Word", true},
        {{}, "union Word", true},
        {{}, "Pad", false},          // names are not trimmed
        {{}, " union Pad", false},
        {{}, "VA", false},           // unions have no alias test
        {{Typedef("V", "union Value")}, "V", true},
        {{Typedef("A", "B"), Typedef("B", "Word")}, "A", true},
        {{Typedef("W", "union W")}, "W", false},
        {{Typedef("A", "B"), Typedef("B", "A")}, "A", false},
        {Chain(200, "union Value"), "T0", true},
    };
    for (const auto& c : cases) {
        CUnionTypeTable table(unions);
        table.SetTypedefList(c.typedefs);
        EXPECT_EQ(table.IsUnionType(c.typeName), c.expected) << '[' << c.typeName << ']';
    }
}

TEST(CUnionTypeTable, EmptyListNamesNoUnion) {
    CUnionTypeTable table({});
    table.SetTypedefList({Typedef("V", "union Value")});
    EXPECT_FALSE(table.IsUnionType("V"));
}

// Without the chain limit these would recurse for ever or take exponential time.
TEST(TypeTables, LongAndCyclicTypedefChainsEndQuickly) {
    std::vector<StructData> manyStructs;
    for (int i = 0; i < 200; ++i) manyStructs.push_back(Struct(Numbered('S', i)));
    // T0 to T499 form a ring that never reaches a record, so the search has to stop by itself.
    std::vector<TypedefData> cycle = Chain(500, "T0");
    CStructTypeTable structs(manyStructs);
    structs.SetTypedefList(cycle);
    EXPECT_FALSE(structs.IsStructType("T0"));
    CUnionTypeTable unions({Union("U")});
    unions.SetTypedefList(cycle);
    EXPECT_FALSE(unions.IsUnionType("T0"));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
