#include "core/types/enum_type_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/core/types/type_test_records.h"

namespace KELVO_TEST_UNIT {

namespace {

using type_test::Enum;
using type_test::Typedef;

const std::vector<std::string> kColors = {"RED", "GREEN"};

struct EnumCase {
    std::vector<EnumData> enums;
    std::vector<TypedefData> typedefs;
    std::string typeName;
    bool isEnum;         // IsEnumType
    std::string found;   // name of FindEnum's record, "" for the empty record
};

TEST(CEnumTypeTable, MatchesByNameKeywordAndOneTypedefLevel) {
    const std::vector<TypedefData> hueAndTint = {Typedef("Hue", "enum Color"), Typedef("Tint", "Hue")};
    const EnumCase cases[] = {
        // A record named with or without the keyword answers both spellings.
        {{Enum("Color", kColors)}, {}, "Color", true, "Color"},
        {{Enum("Color", kColors)}, {}, "enum Color", true, "Color"},
        {{Enum("enum Color", kColors)}, {}, "Color", true, "enum Color"},
        {{Enum("enum Color", kColors)}, {}, "enum Color", true, "enum Color"},
        {{Enum("Color", kColors)}, {}, "Shade", false, ""},
        // One typedef level: Hue stands for enum Color; Tint stands for Hue and is not followed.
        {{Enum("Color", kColors)}, hueAndTint, "Hue", true, "Color"},
        {{Enum("enum Color", kColors)}, hueAndTint, "Hue", true, "enum Color"},
        {{Enum("Color", kColors)}, hueAndTint, "Tint", false, ""},
        // A typedef standing for a plain type name.
        {{Enum("Color", kColors)}, {Typedef("C", "Color")}, "C", true, "Color"},
        // IsEnumType trims after the keyword and trims record names; FindEnum does neither.
        {{Enum("Color", kColors)}, {}, "enum   Color", true, ""},
        {{Enum("  enum Color", kColors)}, {}, "Color", true, ""},
        {{Enum("enum   Color", kColors)}, {}, "Color", true, "enum   Color"},
        // The keyword is found anywhere in the name; a keyword alone names nothing.
        {{Enum("Color", kColors)}, {}, "const enum Color", true, "Color"},
        {{Enum("Color", kColors)}, {}, "enum ", false, ""},
        {{Enum("Color", kColors)}, {Typedef("E", "enum ")}, "E", false, ""},
        // The first matching record wins.
        {{Enum("Color", {"A"}), Enum("enum Color", {"B"})}, {}, "Color", true, "Color"},
        {{}, hueAndTint, "Hue", false, ""},
    };
    for (const auto& c : cases) {
        CEnumTypeTable table(c.enums);
        table.SetTypedefList(c.typedefs);
        EXPECT_EQ(table.IsEnumType(c.typeName), c.isEnum) << '[' << c.typeName << ']';
        EXPECT_EQ(table.FindEnum(c.typeName).name, c.found) << '[' << c.typeName << ']';
    }
}

TEST(CEnumTypeTable, FindEnumReturnsTheWholeRecordOrAnEmptyOne) {
    CEnumTypeTable table({Enum("Color", kColors)});
    table.SetTypedefList({Typedef("Hue", "enum Color")});
    EXPECT_EQ(table.FindEnum("Hue"), Enum("Color", kColors));
    EXPECT_EQ(table.GetEnumerators("Hue"), kColors);

    EXPECT_EQ(table.FindEnum("Shade"), EnumData{});
    EXPECT_TRUE(table.GetEnumerators("Shade").empty());
}

TEST(CEnumTypeTable, SetTypedefListReplacesTheTypedefs) {
    CEnumTypeTable table({Enum("Color", kColors)});
    table.SetTypedefList({Typedef("Hue", "enum Color")});
    table.SetTypedefList({Typedef("Tone", "Color")});
    EXPECT_FALSE(table.IsEnumType("Hue"));
    EXPECT_TRUE(table.IsEnumType("Tone"));
}

TEST(CEnumTypeTable, EnumOfEnumeratorIsTheLastDeclaringEnum) {
    CEnumTypeTable table({Enum("Color", {"RED", "DARK"}), Enum("Mood", {"HAPPY"}), Enum("enum Shade", {"DARK"})});
    EXPECT_EQ(table.GetEnumOfEnumerator("RED"), "Color");
    EXPECT_EQ(table.GetEnumOfEnumerator("DARK"), "enum Shade");  // declared twice: the later one
    EXPECT_EQ(table.GetEnumOfEnumerator("BLUE"), "");
    EXPECT_EQ(table.GetEnumOfEnumerator("DAR"), "");             // whole names only
}

TEST(CEnumTypeTable, MergedHeaderTablesFollowTheListsInKeyOrder) {
    const std::map<std::string, EnumData> headerEnums = {{"z", Enum("Zone", {"X"})}, {"a", Enum("Area", {"X"})}};
    const std::map<std::string, TypedefData> headerTypedefs = {{"size_t", Typedef("Hue", "enum Area")}};
    CEnumTypeTable table({Enum("Color", {"X"})}, {Typedef("Hue", "enum Color")}, headerEnums, headerTypedefs);

    // Enumerator X in Color, then Area, then Zone: the last is Zone.
    EXPECT_EQ(table.GetEnumOfEnumerator("X"), "Zone");
    // The file's own typedef of Hue comes before the header's.
    EXPECT_EQ(table.FindEnum("Hue").name, "Color");
    EXPECT_TRUE(table.IsEnumType("Area"));
}

// A view reads the caller's tables in place and answers as the copying constructor does
// over the same records, taking the first header typedef of each key.
TEST(CEnumTypeTable, ViewAnswersAsTheCopiedTables) {
    const std::vector<EnumData> fileEnums = {Enum("Color", {"X", "RED"}), Enum("enum Mood", {"HAPPY"})};
    const std::vector<TypedefData> fileTypedefs = {Typedef("Hue", "enum Color")};
    const std::map<std::string, EnumData> headerEnums = {{"z", Enum("Zone", {"X"})}, {"a", Enum("Area", {"RED", "N"})}};
    const std::multimap<std::string, TypedefData> headerTypedefs = {{"enum Area", Typedef("Region", "enum Area")},
                                                                     {"enum Area", Typedef("Place", "enum Zone")},
                                                                     {"enum Zone", Typedef("Belt", "enum Zone")}};
    const std::map<std::string, TypedefData> firstOfEachKey = {{"enum Area", Typedef("Region", "enum Area")},
                                                               {"enum Zone", Typedef("Belt", "enum Zone")}};
    const CEnumTypeTable copied(fileEnums, fileTypedefs, headerEnums, firstOfEachKey);
    const CEnumTypeTable viewed = CEnumTypeTable::View(fileEnums, fileTypedefs, headerEnums, headerTypedefs);

    for (const std::string name : {"Color", "enum Mood", "Hue", "Region", "Place", "Belt", "Zone", "enum Area", "Shade"}) {
        EXPECT_EQ(viewed.IsEnumType(name), copied.IsEnumType(name)) << name;
        EXPECT_EQ(viewed.FindEnum(name), copied.FindEnum(name)) << name;
    }
    for (const std::string name : {"X", "RED", "HAPPY", "N", "BLUE"}) {
        EXPECT_EQ(viewed.GetEnumOfEnumerator(name), copied.GetEnumOfEnumerator(name)) << name;
    }
    // The second typedef of a key is not read, and a header enumerator comes last.
    EXPECT_FALSE(viewed.IsEnumType("Place"));
    EXPECT_EQ(viewed.GetEnumOfEnumerator("RED"), "Area");
}

// Records appended to a viewed list after the view was made stay unseen, as in a copy.
TEST(CEnumTypeTable, ViewCountsTheRecordsOfTheListsWhenMade) {
    std::vector<EnumData> fileEnums = {Enum("Color", {"RED"})};
    std::vector<TypedefData> fileTypedefs;
    const std::map<std::string, EnumData> noEnums;
    const std::multimap<std::string, TypedefData> noTypedefs;
    const CEnumTypeTable viewed = CEnumTypeTable::View(fileEnums, fileTypedefs, noEnums, noTypedefs);
    for (int i = 0; i < 64; ++i) fileEnums.push_back(Enum("Later" + std::to_string(i), {"LATE"}));
    fileTypedefs.push_back(Typedef("Hue", "enum Color"));

    EXPECT_TRUE(viewed.IsEnumType("Color"));
    EXPECT_FALSE(viewed.IsEnumType("Later0"));
    EXPECT_FALSE(viewed.IsEnumType("Hue"));
    EXPECT_EQ(viewed.GetEnumOfEnumerator("LATE"), "");
    EXPECT_EQ(viewed.GetEnumOfEnumerator("RED"), "Color");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
