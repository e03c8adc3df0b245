// Enum definitions: generated names, enumerator values (the whole value expression),
// rule 1049 and the tag rules, the scope name entries and the declarators after the body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

std::vector<std::string> Messages(const CheckerRun& run, rules::RuleId rule) {
    std::vector<std::string> out;
    for (const auto& v : run.ViolationsOf(rule)) out.push_back(v.message);
    return out;
}

// 1345 judges names the source spells: not the keyword of an untagged enum, nor the name the
// checker gives a nested aggregate member written without one.
TEST(CheckerEnumDefinition, LookAlikeEndingOnlyOnWrittenNames) {
    struct Case {
        const char* text;
        // In the last text the unnamed union draws nothing while y2, a written member after it,
        // does: passing over a made-up name must not silence the rest of the struct.
        std::vector<std::string> rule1345;
    } cases[] = {
        {"typedef enum { A , B } Mode ;\n", {}},
        {"enum { X , Y } ;\n", {}},
        {"enum Item1 { X , Y } ;\n", {"Item1"}},
        {"\n\n\n\n\n\n\n\n\nstruct S\n{\nstruct\n{\nint x ;\n} ;\n} ;\n", {}},
        {"\n\n\n\n\n\n\n\n\nstruct S\n{\nunion\n{\nint x ;\n} ;\nint y2 ;\n} ;\n", {"y2"}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("l.c", c.text, 1), 1) << c.text;
        EXPECT_EQ(Messages(run, rules::kLookAlikeNameEnding), c.rule1345) << c.text;
    }
}

TEST(CheckerEnumDefinition, ValuesAndInitialisationRule) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
        // An enumerator without a value takes the one before it plus 1, and the first takes 0: A ,
        // B = 5 , Z gives 0, 5, 6, and A = -1 makes B 0. A value may use earlier enumerators, so C
        // = A + 7 is 0 + 7.
        std::vector<int> values;
        // Names the first enumerator that has a value when just part of the list has one: "A" for
        // A = ( 1 << 4 ) , B = 2 * 3 , C. Empty when each has a value or when the first alone has.
        std::vector<std::string> rule1049;
    } cases[] = {
        {"enum E { A , B = 5 , Z } ;\n", {"A", "B", "Z"}, {0, 5, 6}, {"B"}},
        {"enum Colour { RED = 1 , GREEN , BLUE } ;\n", {"RED", "GREEN", "BLUE"}, {1, 2, 3}, {}},
        {"enum E { A = 1 , B = 2 , Z = 4 } ;\n", {"A", "B", "Z"}, {1, 2, 4}, {}},
        // The whole value is evaluated: a sign is no enumerator of its own. Only the first
        // initialised draws no rule 1049.
        {"enum E { A = -1 , B } ;\n", {"A", "B"}, {-1, 0}, {}},
        {"enum E { A = - 1 , B } ;\n", {"A", "B"}, {-1, 0}, {}},
        {"enum E { A = 0x10 , B } ;\n", {"A", "B"}, {16, 17}, {}},
        {"enum E { A , B = - 1 } ;\n", {"A", "B"}, {0, -1}, {"B"}},
        {"enum E { A = ( 1 << 4 ) , B = 2 * 3 , C } ;\n", {"A", "B", "C"}, {16, 6, 7}, {"A"}},
        {"enum E { A , B , C = A + 7 } ;\n", {"A", "B", "C"}, {0, 1, 7}, {"C"}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("e.c", c.text), 1) << c.text;
        const auto& enums = run.checker.GetEnumTable();
        // The checks below index enums[0], so the size is settled first.
        ASSERT_EQ(enums.size(), 1u) << c.text;
        EXPECT_EQ(enums[0].enumNames, c.names) << c.text;
        EXPECT_EQ(enums[0].enumValues, c.values) << c.text;
        EXPECT_EQ(Messages(run, rules::kPartlyInitialisedEnum), c.rule1049) << c.text;
    }
}

// Generated names are numbered in the order of the definitions, which keeps two unnamed enums of
// one file apart. Such an enum draws kUntaggedType, with the keyword as message, and not
// kTagWithoutTypedef, since it has no tag to report.
TEST(CheckerEnumDefinition, UnnamedEnumGetsAGeneratedName) {
    CheckerRun run;
    ASSERT_EQ(run.Run("e.c", "enum { A , B } ;\nenum { C } ;\n"), 1);
    const auto& enums = run.checker.GetEnumTable();
    ASSERT_EQ(enums.size(), 2u);
    EXPECT_EQ(enums[0].name, "enum quillmar_noname_enum_1");
    EXPECT_EQ(enums[1].name, "enum quillmar_noname_enum_2");
    EXPECT_EQ(enums[0].enumValues, (std::vector<int>{0, 1}));
    EXPECT_EQ(enums[0].intCol12, 0);  // file scope
    // -1 stands for no class, and in funSeq for no function.
    EXPECT_EQ(enums[0].classId, -1);
    EXPECT_EQ(enums[0].funSeq, -1);
    EXPECT_EQ(Messages(run, rules::kUntaggedType), (std::vector<std::string>{"enum", "enum"}));
    EXPECT_TRUE(Messages(run, rules::kTagWithoutTypedef).empty());
    // No tag entry for an unnamed enum; its enumerators are entered.
    const auto& names = run.checker.GetScopeNameTable().at(0);
    // Looked up without "enum " in front, the form in which a written tag is entered, as Colour is
    // in TagRules.
    EXPECT_EQ(names.count("quillmar_noname_enum_1"), 0u);
    ASSERT_EQ(names.count("A"), 1u);
    EXPECT_EQ(names.find("A")->second.nameKind, 6);
    // The body text of each definition is kept.
    ASSERT_EQ(run.checker.GetEnumValueTable().size(), 2u);
    // The braces are left out and the blanks dropped: "{ A , B }" is kept as "A,B".
    EXPECT_EQ(run.checker.GetEnumValueTable()[0].body, "A,B");
}

TEST(CheckerEnumDefinition, TagRules) {
    struct Case {
        const char* text;
        // This rule reports the bare tag, while 1208 puts the keyword in front: "colour" against
        // "enum colour". The third text has its typedef first and draws neither.
        std::vector<std::string> rule1171;
        std::vector<std::string> rule1208;
    } cases[] = {
        {"enum colour { RED } ;\n", {"colour"}, {"enum colour"}},
        {"enum Colour { RED } ;\n", {}, {"enum Colour"}},
        {"typedef enum Colour T ;\nenum Colour { RED } ;\n", {}, {}},
        // A typedef written after the definition does not answer for it.
        {"enum Colour { RED } ;\ntypedef enum Colour T ;\n", {}, {"enum Colour"}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("e.c", c.text), 1) << c.text;
        EXPECT_EQ(Messages(run, rules::kTypeNameStartsLowerCase), c.rule1171) << c.text;
        EXPECT_EQ(Messages(run, rules::kTagWithoutTypedef), c.rule1208) << c.text;
    }
    CheckerRun run;
    ASSERT_EQ(run.Run("e.c", "enum Colour { RED } ;\n"), 1);
    const auto& names = run.checker.GetScopeNameTable().at(0);
    ASSERT_EQ(names.count("Colour"), 1u);
    EXPECT_EQ(names.find("Colour")->second.nameKind, 9);
}

// The body is read in the middle of a typedef, which then has to go on to its new name T. The
// typedef record takes the generated enum name as its type, and the enum draws neither of the two
// findings it could draw when standing alone.
TEST(CheckerEnumDefinition, InsideATypedefTheTypedefGoesOn) {
    CheckerRun run;
    ASSERT_EQ(run.Run("e.c", "typedef enum { X } T ;\nint a ;\n"), 1);
    EXPECT_TRUE(Messages(run, rules::kTagWithoutTypedef).empty());
    EXPECT_TRUE(Messages(run, rules::kUntaggedType).empty());
    ASSERT_EQ(run.checker.GetTypedefTable().size(), 1u);
    EXPECT_EQ(run.checker.GetTypedefTable()[0].secondText, "T");
    EXPECT_EQ(run.checker.GetTypedefTable()[0].name, "enum quillmar_noname_enum_1");
    EXPECT_EQ(run.checker.GetTypedefTable()[0].intCol12, 5);
    EXPECT_EQ(run.checker.GetVariableTable().size(), 1u);  // the walk went on after the ';'
}

// v and w both take the type in front of the list, enum E, while z after the ';' starts afresh and
// is left out of that check.
TEST(CheckerEnumDefinition, DeclaratorsAfterTheBody) {
    CheckerRun run;
    ASSERT_EQ(run.Run("e.c", "enum E { A } v , w ;\nint z ;\n"), 1);
    std::vector<std::string> names;
    for (const auto& [id, record] : run.checker.GetVariableTable()) {
        names.push_back(record.name);
        if (record.name != "z") {
            EXPECT_EQ(record.typeText, "enum E");
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"v", "w", "z"}));
    // The braces of the enum body must balance in the depth count even though declarators follow
    // them.
    EXPECT_EQ(run.checker.GetNestingDepth(), 0);
}

TEST(CheckerEnumDefinition, TextEndingInsideTheBodyEndsTheCheck) {
    struct Case {
        const char* text;
        // A record exists as soon as the '{' has been read: "enum E {" gives one without names,
        // "enum E" none.
        std::size_t records;
        // Names read before the cut are kept. In "A = ( 1 ," the comma lies inside an open bracket
        // and starts no new enumerator, so A stays the one name.
        std::vector<std::string> names;
    } cases[] = {
        {"enum E { A , B", 1, {"A", "B"}},
        {"enum E { A = ( 1 ,", 1, {"A"}},
        {"enum E {", 1, {}},
        {"enum E", 0, {}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        // The result is not asserted, since the text is incomplete; what counts is what the enum
        // table holds afterwards.
        run.Run("e.c", c.text);
        const auto& enums = run.checker.GetEnumTable();
        ASSERT_EQ(enums.size(), c.records) << c.text;
        if (c.records != 0) {
            EXPECT_EQ(enums[0].enumNames, c.names) << c.text;
        }
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
