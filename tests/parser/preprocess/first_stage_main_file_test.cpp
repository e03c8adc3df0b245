// The main-file run: the fixture that closes the first milestone, the line structure of
// .pre and _full.pre, the main loop's rules and results, the auxiliary headers, progress.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "main_run_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using mainrun_test::LineCount;
using mainrun_test::MainRun;
using mainrun_test::TextLines;
using ::testing::ElementsAreArray;

std::string Fixture(const std::string& name) {
    return platform::ReadFile(platform::JoinPath(KELVO_FIXTURES_DIR, "mainrun/" + name)).value_or("");
}

// main.c includes a guarded a.h, <stdio.h> and a missing "nope.h" (inside an #ifndef that
// has no #endif), and has a #pragma, a // comment and an #if/#elif chain.
TEST(FirstStageMainFile, FixtureRunWithBothPolicies) {
    const std::string mainText = Fixture("main.c");
    const std::string header = Fixture("a.h");
    ASSERT_FALSE(mainText.empty());
    for (int policy : {0, 1}) {
        MainRun run;
        run.Write("src/a.h", header);
        int result = run.Run("main.c", mainText, policy);
        EXPECT_EQ(run.Tree().Read(platform::JoinPath(run.Prog(), "linclude.err")), "nope.h");
        std::vector<mainrun_test::Message> errors;
        for (const auto& m : run.Messages()) {
            if (std::get<0>(m) == platform::WM_ANLY_ERROR) errors.push_back(m);
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(std::get<1>(errors[0]), 1u);
        // The rules of each line, in line order of _full.pre (a.h's four lines stand in
        // place of line 1); the open #ifndef of line 11 is reported at its own line.
        EXPECT_THAT(run.Places(), ElementsAreArray({"1393@2:a.h", "1151@5:main.c", "1045@6:main.c", "1136@7:main.c",
                                                    "1251@11:main.c"}));
        EXPECT_THAT(run.Violations(), ElementsAreArray({"1393:A_H", "1151:#include <stdio.h>", "1045:",
                                                        "1136:// a comment line", "1251:#if"}));
        if (policy == 0) {
            EXPECT_EQ(result, 0);
            continue;
        }
        EXPECT_EQ(result, 1000);
        EXPECT_EQ(LineCount(run.Pre()), LineCount(mainText));
        EXPECT_EQ(LineCount(run.FullPre()), LineCount(mainText) - 1 + LineCount(header));
        EXPECT_THAT(TextLines(run.Pre()),
                    ElementsAreArray({"#include \"a.h\"", "#include <stdio.h>", "// a comment line", "int two = 7;",
                                      "#include \"nope.h\"", "int last = 0;"}));
        EXPECT_EQ(run.Pre().substr(0, 15), "#include \"a.h\"\n");
        EXPECT_EQ(run.FullPre().substr(0, 8), "\r\n\r\n\r\n\r\n");
        EXPECT_EQ(run.p.GetMainLineCount(), LineCount(mainText));
        EXPECT_TRUE(run.p.GetIncludeStack().empty());
    }
}

struct LineCase {
    const char* name;
    const char* source;
    const char* pre;
};

TEST(FirstStageMainFile, OneLineOfPreForEachSourceLine) {
    const LineCase cases[] = {
        {"continued definition", "#define A \\\n  1\nint x = A;\n", "\r\n\r\nint x = 1;\n"},
        {"continued code", "int a = \\\n 1;\nint b;\n", "\r\nint a =  1;\nint b;\n"},
        {"comment then code", "/* c */ int x;\n", "/* c */int x;\n"},
        {"comment over lines", "/* a\n b */ int x;\nint y;\n", "/* a\n b */int x;\nint y;\n"},
        {"comment joined to a directive", "#define B 2 /* a\n b */\nint y = B;\n", "\r\n\r\nint y = 2;\n"},
        {"blank lines", "\n  \n\r\nint x;\n", "\r\n\r\n\r\nint x;\n"},
        {"last line of blanks", "int x;\n   ", "int x;\n\r\n"},
        {"last line without end", "int x;\nint y;", "int x;\nint y;"},
        {"undef", "#define U 1\n#undef U\nint U;\n", "\r\n\r\nint U;\n"},
        {"unknown directive", "#ident \"x\"\nint z;\n", "\r\nint z;\n"},
    };
    for (const LineCase& c : cases) {
        MainRun run;
        EXPECT_NE(run.Run("main.c", c.source), 0) << c.name;
        EXPECT_EQ(run.Pre(), c.pre) << c.name;
        EXPECT_EQ(LineCount(run.Pre()), LineCount(c.source)) << c.name;
    }
}

// A line whose code expands to nothing, with a comment before or after it, keeps its line
// in every line loop: the main file's, a conditional group's (taken or not) and a header's.
TEST(FirstStageMainFile, LinesThatExpandToNothingKeepTheirLines) {
    const std::string body =
        "void g(int op){\n"
        "  switch(op){\n"
        "  case 1:\n"
        "    /* no break */ FALL\n"
        "  case 2:\n"
        "    FALL /* no break */\n"
        "  case 3:\n"
        "    FALL\n"
        "  case 4:\n"
        "    /* a */ FALL /* b */\n"
        "  case 5:\n"
        "    /* a\n"
        "     */ FALL\n"
        "  case 6:\n"
        "    break;\n"
        "  }\n"
        "}\n";
    const std::string define = "#define FALL\n";
    const struct {
        const char* name;
        std::string main;
        std::string header;  // src/h.h, included by the main file when not empty
        bool commentInPre;   // .pre keeps the comment's own line
    } cases[] = {
        {"main file", define + body, "", true},
        {"include guard", "#ifndef G_H\n#define G_H\n" + define + body + "#endif\n", "", true},
        {"group not taken", define + "#if 0\n" + body + "#endif\n", "", false},
        {"header", "#include \"h.h\"\nint x;\n", define + body, false},
        {"guarded header", "#include \"h.h\"\nint x;\n", "#ifndef H_H\n#define H_H\n" + define + body + "#endif\n",
         false},
    };
    for (const auto& c : cases) {
        MainRun run;
        if (!c.header.empty()) run.Write("src/h.h", c.header);
        EXPECT_NE(run.Run("main.c", c.main), 0) << c.name;
        EXPECT_EQ(LineCount(run.Pre()), LineCount(c.main)) << c.name;
        // The header's lines stand in for its #include line in _full.pre.
        int full = LineCount(c.main) + (c.header.empty() ? 0 : LineCount(c.header) - 1);
        EXPECT_EQ(LineCount(run.FullPre()), full) << c.name;
        EXPECT_EQ(run.Pre().find("/* no break */\r\n") != std::string::npos, c.commentInPre) << c.name;
    }
}

// A "/*" inside a string literal opens no comment: the #endif after it still closes its
// group, in the main file and in a header, taken or not, and the code after it is kept.
TEST(FirstStageMainFile, CommentMarkInAStringSwallowsNoLines) {
    const std::string group = "const char* p = \"/*/*put/slider[0-9]\";\n#endif\nint kept;\n";
    const struct {
        const char* name;
        std::string main;
        std::string header;  // src/h.h when not empty
    } cases[] = {
        {"group not taken", "#if 0\n" + group, ""},
        {"group taken", "#if 1\n" + group, ""},
        {"group not taken in a header", "#include \"h.h\"\nint x;\n", "#if 0\n" + group},
    };
    for (const auto& c : cases) {
        MainRun run;
        if (!c.header.empty()) run.Write("src/h.h", c.header);
        EXPECT_EQ(run.Run("main.c", c.main), 1) << c.name;
        EXPECT_NE(run.FullPre().find("int kept;"), std::string::npos) << c.name << "\n" << run.FullPre();
    }
}

// A macro call left open in a group not taken (a half-written call in disabled code) gathers
// no directive line: the #endif or #else after it still ends the group, and the code after
// it is kept, line for line. A call closed on a later line of such a group is still one use.
TEST(FirstStageMainFile, OpenMacroCallInAGroupNotTakenSwallowsNoDirective) {
    const std::string defines =
        "#define put32(abfd, val, ptr) send (abfd, ((val), (ptr)))\n"
        "#define put_signed_32 \\\n"
        "  put32\n";
    const std::string after = "  struct e *d, *n;\nint kept;\n";
    const struct {
        const char* name;
        std::string main;
        std::string header;  // src/h.h when not empty
    } cases[] = {
        {"call left open", defines + "#if 0\n  put_signed_32 (obj, v,\n#endif\n" + after, ""},
        {"call left open before #else", defines + "#if 0\n  put32 (obj, v,\n#else\nint other;\n#endif\n" + after, ""},
        {"call left open in a nested group",
         defines + "#if 0\n#ifdef X\n  put32 (obj,\n#endif\n  put32 (obj, v,\n#endif\n" + after, ""},
        {"call over two lines", defines + "#if 0\n  put32 (obj, v,\n    p);\n#endif\n" + after, ""},
        {"call left open in a header", "#include \"h.h\"\nint x;\n",
         defines + "#if 0\n  put_signed_32 (obj, v,\n#endif\n" + after},
    };
    for (const auto& c : cases) {
        MainRun run;
        if (!c.header.empty()) run.Write("src/h.h", c.header);
        EXPECT_EQ(run.Run("main.c", c.main), 1) << c.name;
        // Leading blanks of a code line are not written.
        EXPECT_NE(run.FullPre().find("\nstruct e *d, *n;\nint kept;\n"), std::string::npos) << c.name << "\n"
                                                                                          << run.FullPre();
        EXPECT_EQ(LineCount(run.Pre()), LineCount(c.main)) << c.name;
        EXPECT_EQ(run.FullPre().find("other") != std::string::npos, c.main.find("#else") != std::string::npos)
            << c.name;
    }
}

struct ResultCase {
    const char* name;
    const char* source;
    int result;
    std::vector<std::string> violations;
};

TEST(FirstStageMainFile, RulesAndResultsOfTheMainLoop) {
    const ResultCase cases[] = {
        {"pragma", "#pragma pack(1)\n", 1, {"1045:"}},
        {"continued pragma", "#pragma pack \\\n(1)\n", 1, {"1206:", "1045:"}},
        {"else outside any group", "int x;\n#else\nint y;\n", 0, {"1274:#else"}},
        {"error directive", "#error stop\n", 1, {"1187:#error stop\n"}},
        {"undef", "#undef NOTHING\n", 1, {"1116:#undef NOTHING"}},
        {"include semicolon", "#include <string.h>;\n", 1, {"1159:include"}},
        {"empty file", "", 0, {}},
        {"elif outside any group", "#elif 1\nint x;\n#endif\n", 1, {}},
    };
    for (const ResultCase& c : cases) {
        MainRun run;
        EXPECT_EQ(run.Run("main.c", c.source), c.result) << c.name;
        EXPECT_THAT(run.Violations(), ElementsAreArray(c.violations)) << c.name;
    }
}

TEST(FirstStageMainFile, MissingMainFileFails) {
    MainRun run;
    EXPECT_EQ(run.RunFile(run.Tree().Path("src/none.c")), 0);
    EXPECT_TRUE(run.p.GetIncludeStack().empty());
    EXPECT_EQ(run.Pre(), "");
}

TEST(FirstStageMainFile, FolderProjectReadsBothAuxiliaryHeaders) {
    MainRun run;
    std::string root = run.Tree().Path("proj");
    run.Write("prog/proj/proj_prj_aux_incl.h", "int prj; int twice;\n");
    run.Write("prog/proj/auxfiles/sub/main_file_aux_incl.h", "int file;\n");
    std::string main = run.Write("proj/sub/main.c", "int x;\n");
    EXPECT_EQ(run.RunFile(main, 1, root), 1);
    EXPECT_EQ(run.Pre(), "int x;\n");
    EXPECT_EQ(run.FullPre(), "int prj; int twice;\nint file;\nint x;\n");
    // Violations inside the auxiliary headers are not recorded.
    EXPECT_TRUE(run.Violations().empty());
    const auto& table = run.p.GetIncludeStateTable();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at(1).kind, 2);
    EXPECT_EQ(table.at(2).kind, 3);
    EXPECT_EQ(table.at(3).kind, 1);
    EXPECT_EQ(table.at(3).relPath, "sub/main.c");
}

TEST(FirstStageMainFile, ProjectAuxFolder) {
    struct Case {
        const char* root;
        const char* expected;
    };
    const Case cases[] = {{"/work/proj", "/prog/proj"}, {"/work/proj/", "/prog/proj"},
                          {"/src", "/prog/src"},        {"/", "/prog"},
                          {"proj", "/prog/proj"},       {"", "/prog"}};
    for (const Case& c : cases) EXPECT_EQ(GetProjectAuxFolder(c.root, "/prog"), c.expected) << c.root;
}

TEST(FirstStageMainFile, ProgressEveryFiveHundredLines) {
    MainRun run;
    std::string source;
    for (int i = 0; i < 1200; ++i) source += "int v" + std::to_string(i) + ";\n";
    EXPECT_EQ(run.Run("main.c", source), 1);
    std::vector<mainrun_test::Message> expected = {{platform::WM_ANLY_PROGRESS, 2, 500},
                                                   {platform::WM_ANLY_PROGRESS, 2, 1000}};
    EXPECT_EQ(run.Messages(), expected);
    EXPECT_EQ(LineCount(run.Pre()), 1200);
}

TEST(FirstStageMainFile, ExpansionWithoutEndFailsAndLeavesNoOutput) {
    MainRun run;
    // 1 MiB a line, some 100 MiB for the file.
    std::string text = headerpp_test::DoublingMacros(4, 100, 64 << 10);
    EXPECT_EQ(run.Run("main.c", text), 0);
    EXPECT_TRUE(run.p.IsExpansionBudgetSpent());
    EXPECT_FALSE(platform::IsRegularFile(run.AuxBase() + ".pre"));
    EXPECT_FALSE(platform::IsRegularFile(run.AuxBase() + "_full.pre"));

    // The budget is per file: the next run of the same parser starts afresh.
    EXPECT_NE(run.Run("next.c", "#define F(x) x\nint F(a);\n"), 0);
    EXPECT_FALSE(run.p.IsExpansionBudgetSpent());
    EXPECT_EQ(run.Pre(), "\r\nint a;\n");
}

TEST(FirstStageMainFile, TooLongFileFails) {
    MainRun run;
    run.p.SetMaxFileLength(3);
    EXPECT_EQ(run.Run("main.c", "int a;\nint b;\nint c;\nint d;\nint e;\n"), 0);
    EXPECT_TRUE(run.p.IsFileTooLong());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
