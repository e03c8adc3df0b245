/*
 * Exercises how the stage handles macro definitions: the rules a directive draws, the fields of
 * the stored record, redefinition and removal. Define takes the directive without its leading '#',
 * and GetMacroData then looks the record up by name, giving a seq of -1 when the table has none.
 * The table lives as long as the stage, so the order of definitions within a test decides both seq
 * and whether a name counts as redefined. Where expected rules depend on spec info, a temporary
 * file is loaded before the first Define.
 */
#include <gtest/gtest.h>

#include "first_stage_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using preprocess_test::FirstStage;

TEST(FirstStageMacros, DefineRecordsItsRules) {
    struct Case {
        const char* directive;
        std::vector<int> rules;
    };
    const std::string longName(31, 'N');
    // Rules are listed in the order drawn, with repeats: "C(a,b) a##b" gives 1213 twice, once for
    // each parameter without parentheses, while "((a)+1)" gives none. The blank in "F (a)" makes
    // it an object-like macro, so 1247 is absent there.
    const Case cases[] = {
        {"define X", {}},
        {"define X\n", {1393}},
        {"define F(a)\n", {1247, 1393}},
        {"define F (a)\n", {}},
        {"define F(a) a+1\n", {1247, 1213}},
        {"define F(a) ((a)+1)\n", {}},
        {"define lower 1\n", {1075}},
        {"define S(x) #x\n", {1247, 1213, 1146}},
        {"define C(a,b) a##b\n", {1247, 1213, 1213, 1146}},
        {"define T(a,b) #a##b\n", {1247, 1213, 1213, 1146, 1047}},
        {"define X static\n", {}},
        {"define X static int\n", {1214, 1214}},
        {"define E() x\n", {1158, 1247}},
        {"define E() (x)\n", {1158}},
        {"define D defined(A)\n", {1161}},
        {"define R R + 1\n", {1177}},
        {"define B (a\n", {1175}},
        {"define Q a[1\n", {1392}},
        {"define K {a\n", {1176}},
        {"define M 1 /* c */ + 2\n", {1203}},
        {"define M 1 // trailing comment\n", {}},
        {"define __STDC__ 1\n", {}},
        {"define __STDC_VERSION__ 1\n", {1124}},
        {"define strcpy 1\n", {1075, 1124}},
    };
    for (const auto& c : cases) {
        FirstStage fs;
        // The reserved names and special names that the cases use.
        std::string specInfo = "         013static\n         013int\n         013__STDC__\n         013__STDC_VERSION__\n";
        std::string special = "         003char *";
        // Pads the entry so that the name begins at offset 42.
        special.resize(42, ' ');
        special += "strcpy\n";
        std::string path = ::testing::TempDir() + "fs_macros_specinfo.txt";
        FILE* f = std::fopen(path.c_str(), "wb");
        // Written anew for each case and removed right after ReadSpecInfo, so whatever Define
        // needs from it must be in the stage by then.
        std::fputs((specInfo + special).c_str(), f);
        std::fclose(f);
        fs.p.ReadSpecInfo(path);
        std::remove(path.c_str());
        fs.Define(c.directive);
        EXPECT_EQ(fs.Rules(), c.rules) << c.directive;
        EXPECT_EQ(fs.full.str(), "\r\n") << c.directive;  // a #define line becomes an empty line
    }
    FirstStage fs;
    fs.Define("define " + longName + " 1\n");
    EXPECT_EQ(fs.Rules(), std::vector<int>{1130});
}

TEST(FirstStageMacros, RecordFields) {
    FirstStage fs;
    fs.Define("define MAX(a,b) ((a) > (b) ? (a) : (b))\n");
    fs.Define("define V(x, ...) f(x, __VA_ARGS__)\n");
    fs.Define("define X\n");
    fs.Define("define F (a)\n");
    MacroData max = fs.p.GetMacroData("MAX");
    // seq counts from 1 in order of definition.
    EXPECT_EQ(max.seq, 1);
    EXPECT_EQ(max.signature, "MAX(a,b)");
    EXPECT_EQ(max.text, "((a) > (b) ? (a) : (b))");
    EXPECT_EQ(max.params, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(max.isFunctionLike, 1);
    EXPECT_EQ(max.line, 0);
    EXPECT_EQ(max.includeDepth, 0);
    EXPECT_EQ(max.file, "/src/main.c");
    EXPECT_EQ(fs.p.GetMacroData("V").params, (std::vector<std::string>{"x", "..."}));
    // A macro without a body is stored with this marker word, not with an empty text.
    EXPECT_EQ(fs.p.GetMacroData("X").text, "quillmar");
    MacroData f = fs.p.GetMacroData("F");
    // Because of the blank before the parenthesis, "(a)" is the replacement text and the signature
    // is the bare name.
    EXPECT_EQ(f.isFunctionLike, 0);
    EXPECT_EQ(f.text, "(a)");
    EXPECT_EQ(f.signature, "F");
    EXPECT_EQ(fs.p.GetMacroData("NONE").seq, -1);
}

TEST(FirstStageMacros, RedefinitionReplacesTheEntry) {
    FirstStage fs;
    fs.Define("define A 1\n");
    fs.Define("define B 2\n");
    fs.Define("define A 3\n");
    EXPECT_EQ(fs.Rules(), std::vector<int>{1348});
    EXPECT_EQ(fs.p.GetMacroTable().count("A"), 1u);
    MacroData a = fs.p.GetMacroData("A");
    EXPECT_EQ(a.text, "3");
    // A and B are in the table at that point, so its size of 2 gives 3.
    EXPECT_EQ(a.seq, 3);  // the table size before the removal, plus one
}

TEST(FirstStageMacros, ContinuedDefineDraws1205And1204) {
    FirstStage fs;
    preprocess::LineSource source("#define A 1 + \\\n 2 + \\\n 3\n");
    std::string line;
    int extra = 0;
    ASSERT_TRUE(fs.p.ReadNextLine(source, &line, &extra));
    // The joined line no longer shows that it was continued; the stage remembers that from the
    // read. ReadNextLine therefore has to run on the same stage just before Define for 1205 to be
    // drawn.
    fs.Define(line.substr(1));
    EXPECT_EQ(fs.Rules(), std::vector<int>{1205});
    FirstStage strict;
    std::string path = ::testing::TempDir() + "fs_macros_specinfo2.txt";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("         0102\n", f);
    std::fclose(f);
    strict.p.ReadSpecInfo(path);
    std::remove(path.c_str());
    // The same text as above, so the added 1204 comes from the entry loaded into this stage.
    preprocess::LineSource again("#define A 1 + \\\n 2 + \\\n 3\n");
    ASSERT_TRUE(strict.p.ReadNextLine(again, &line, &extra));
    strict.Define(line.substr(1));
    EXPECT_EQ(strict.Rules(), (std::vector<int>{1205, 1204}));
}

TEST(FirstStageMacros, UndefMovesTheRecordToTheUndefinedList) {
    FirstStage fs;
    fs.Define("define A 1\n");
    // Undefining an unknown name also returns 1 and writes its empty line, but adds nothing to the
    // undefined list.
    for (const char* text : {"undef A\n", "undef NOPE\n"}) {
        BrenStream stream(text);
        TokenRange word = fs.p.get_token(stream.begin(), stream.end(), 0);
        EXPECT_EQ(fs.p.UndefineMacro(word, stream.end()), 1);
    }
    EXPECT_EQ(fs.p.GetMacroData("A").seq, -1);
    ASSERT_EQ(fs.p.GetUndefinedMacros().size(), 1u);
    EXPECT_EQ(fs.p.GetUndefinedMacros().back().name, "A");
    // One empty line for the #define and one for each of the two #undef calls.
    EXPECT_EQ(fs.full.str(), "\r\n\r\n\r\n");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
