// ReformSrcFile as the loading worker calls it: results, messages and the files of a run.
#include "parser/pipeline/reform_src_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pipeline_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using pipeline_test::kError;
using pipeline_test::kProgress;
using pipeline_test::Message;
using pipeline_test::LoadRun;

std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "int v" + std::to_string(i) + ";\n";
    return text;
}

TEST(ReformSrcFile, SuccessfulRunSendsTheStagesInOrder) {
    LoadRun run;
    const std::string source = run.Write("src/main.c", Lines(1200));
    ASSERT_EQ(run.Parse(source), 1);
    EXPECT_EQ(run.StageMessages(),
              (std::vector<Message>{{kProgress, 1, 0}, {kProgress, 2, 0}, {kProgress, 3, 0}, {kProgress, 5, 0}}));
    // Between the first two, the progress of every 500th line read.
    std::vector<Message> lines;
    for (std::size_t i = 1; i + 3 < run.Messages().size(); ++i) lines.push_back(run.Messages()[i]);
    EXPECT_EQ(lines, (std::vector<Message>{{kProgress, 2, 500}, {kProgress, 2, 1000}}));
    const std::string base = run.Prog() + "/auxfiles/main";
    EXPECT_EQ(run.Read(base + ".pre"), Lines(1200));
    for (const char* written : {"_full.pre", ".vio", ".ref", ".fnm", ".lin", ".inc", ".qk", ".sys"}) {
        EXPECT_TRUE(run.Exists(base + written)) << written;
    }
}

TEST(ReformSrcFile, NullAndEmptyRootGiveOneAuxBase) {
    LoadRun run;
    const std::string source = run.Write("src/one.c", "int one;\n");
    const std::string pre = run.Prog() + "/auxfiles/one.pre";
    ASSERT_EQ(run.Parse(source, nullptr), 1);
    EXPECT_EQ(run.Read(pre), "int one;\n");
    ASSERT_TRUE(platform::RemoveFile(pre));
    ASSERT_EQ(run.Parse(source, ""), 1);
    EXPECT_EQ(run.Read(pre), "int one;\n");
}

TEST(ReformSrcFile, FolderProjectWritesBelowTheRootName) {
    LoadRun run;
    const std::string source = run.Write("proj/sub/util.c", "int util;\n");
    ASSERT_EQ(run.Parse(source, run.Tree().Path("proj").c_str()), 1);
    EXPECT_EQ(run.Read(run.Prog() + "/proj/auxfiles/sub/util.pre"), "int util;\n");
}

// A run that stops in preprocessing sends the failure and returns 0; no .vio and no .ref of
// it exist, not even those of an earlier run of the same source.
TEST(ReformSrcFile, PreprocessingFailureLeavesNoFilesOfLaterStages) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* settings;
        int policy;
        int mode;
        std::vector<Message> messages;
    };
    const std::vector<Message> failed = {{kProgress, 1, 0}, {kError, 2, 0}};
    const std::vector<Message> missing = {{kProgress, 1, 0}, {kError, 1, 0}, {kError, 2, 0}};
    const Case cases[] = {
        {"missing include, stop policy", "#include \"nope.h\"\nint a;\n", "", 0, 1, missing},
        {"missing include, mode 0 with the go-on policy", "#include \"nope.h\"\nint a;\n", "", 1, 0, missing},
        {"empty file", "", "", 1, 1, failed},
        {"no such file", nullptr, "", 1, 1, failed},
        {"longer than the limit", "int a;\nint b;\nint c;\nint d;\n", "_max_file_len=3\n", 1, 1, failed},
    };
    for (const Case& c : cases) {
        LoadRun run;
        run.WriteProg("kelvo.ini", c.settings);
        const std::string source = run.Tree().Path("src/main.c");
        if (c.text != nullptr) run.Write("src/main.c", c.text);
        const std::string base = run.Prog() + "/auxfiles/main";
        for (const char* stale : {".vio", ".ref", ".qk", ".fnm", ".lin", ".inc"}) {
            run.Write(std::string("prog/auxfiles/main") + stale, "old");
        }
        EXPECT_EQ(run.Parse(source, nullptr, c.policy, c.mode), 0) << c.name;
        EXPECT_EQ(run.StageMessages(), c.messages) << c.name;
        for (const char* gone : {".vio", ".ref", ".qk", ".fnm", ".lin", ".inc"}) {
            EXPECT_FALSE(run.Exists(base + gone)) << c.name << " " << gone;
        }
    }
}

TEST(ReformSrcFile, MissingIncludeGoesOnInModeOneUnderThePolicy) {
    LoadRun run;
    const std::string source = run.Write("src/main.c", "#include \"nope.h\"\nint a;\n");
    EXPECT_EQ(run.Parse(source, nullptr, 1, 1), 1);
    EXPECT_EQ(run.StageMessages(),
              (std::vector<Message>{
                  {kProgress, 1, 0}, {kError, 1, 0}, {kProgress, 2, 0}, {kProgress, 3, 0}, {kProgress, 5, 0}}));
    EXPECT_EQ(run.Read(run.Prog() + "/linclude.err"), "nope.h");
}

// Only this source's files of the designed suffixes go; everything else in auxfiles stays.
TEST(ReformSrcFile, EarlierFilesOfTheSourceAreRemovedFirst) {
    LoadRun run;
    const std::string source = run.Write("src/main.c", "int a;\n");
    const std::string aux = "prog/auxfiles/";
    const std::vector<std::string> stale = {"main.vio", "main.ref", "main.qk", "main.for", "main.sys", "main.fun",
                                            "main.var", "main.con", "main.lge", "main.fnm", "main.inc", "main.lin"};
    const std::vector<std::string> kept = {"other.vio", "main.c", "main_file_aux_incl.h", "util.h_hdr_full.pre",
                                           "main.vio.bak", "mainx.vio", "main.txt"};
    for (const std::string& name : stale) run.Write(aux + name, "old");
    for (const std::string& name : kept) run.Write(aux + name, "keep");
    ASSERT_EQ(run.Parse(source), 1);
    // The stages that ran wrote some of them anew; none keeps the earlier text.
    for (const std::string& name : stale) {
        const std::string path = run.Tree().Path(aux + name);
        EXPECT_TRUE(!run.Exists(path) || run.Read(path) != "old") << name;
    }
    for (const std::string& name : kept) EXPECT_TRUE(run.Exists(run.Tree().Path(aux + name))) << name;
    EXPECT_EQ(run.Read(run.Tree().Path(aux + "main.pre")), "int a;\n");
}

TEST(ReformSrcFile, SourcesSharingAStemKeepTheirOwnFiles) {
    LoadRun run;
    const std::string c = run.Write("src/a.c", "int from_c;\n");
    const std::string cpp = run.Write("src/a.cpp", "int from_cpp;\n");
    const std::string h = run.Write("src/a.h", "int from_h;\n");
    ASSERT_EQ(run.Parse(c), 1);
    ASSERT_EQ(run.Parse(cpp), 1);
    ASSERT_EQ(run.Parse(h), 1);
    const std::string aux = run.Prog() + "/auxfiles/";
    EXPECT_EQ(run.Read(aux + "a.pre"), "int from_c;\n");
    EXPECT_EQ(run.Read(aux + "a.cpp.pre"), "int from_cpp;\n");
    EXPECT_EQ(run.Read(aux + "a.h.pre"), "int from_h;\n");
    // A second parse of a.c leaves the files of a.cpp alone.
    ASSERT_EQ(run.Parse(c), 1);
    EXPECT_EQ(run.Read(aux + "a.cpp.pre"), "int from_cpp;\n");
}

// Nothing of a run reaches the process's standard output: the library writes its files
// through streams of its own.
TEST(ReformSrcFile, WritesNothingToStandardOutput) {
    LoadRun run;
    run.Write("src/shapes.h", "struct P { int x; };\n#define AREA(a) ((a) * (a))\n");
    const std::string source =
        run.Write("src/shapes.cpp", "#include \"shapes.h\"\n#if AREA(2) == 4\nint four = AREA(2);\n#endif\n");
    testing::internal::CaptureStdout();
    const int result = run.Parse(source);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(result, 1);
}

TEST(ReformSrcFile, RunsWithoutALoadingWindow) {
    headerpp_test::TempTree tree;
    headerpp_test::IncludeEnv env("");
    const std::string prog = tree.Folder("prog");
    const std::string source = tree.Write("src/solo.c", "int solo;\n");
    ASSERT_EQ(platform::FindWindow(platform::kLoadInfoWindow), 0u);
    EXPECT_EQ(ReformSrcFile(source.c_str(), nullptr, prog.c_str(), 1, 0, 0), 1);
    EXPECT_EQ(tree.Read(prog + "/auxfiles/solo.pre"), "int solo;\n");
}

TEST(ReformSrcFile, NullTextsFailWithoutACrash) {
    LoadRun run;
    EXPECT_EQ(ReformSrcFile(nullptr, nullptr, run.Prog().c_str(), 1, 1, 0), 0);
    EXPECT_EQ(run.StageMessages(), (std::vector<Message>{{kProgress, 1, 0}, {kError, 2, 0}}));
}

}  // namespace

// The reformatter's files, written through the run, agree with the source: one .fnm record
// per function definition in order (number, parameter count, defaults, file, name, words,
// parameter types; the main file is include number 2, after the file's auxiliary header).
TEST(ReformSrcFile, ReformattedFilesHoldTheFunctionsOfTheSource) {
    LoadRun run;
    const std::string source = run.Write("src/two.c",
                                         "static int add(int a, int b)\n{\n  return a + b;\n}\n\n"
                                         "void reset(char *p)\n{\n  *p = 0;\n}\n");
    ASSERT_EQ(run.Parse(source), 1);
    const std::string base = run.Prog() + "/auxfiles/two";
    const std::string fnm = run.Read(base + ".fnm");
    EXPECT_EQ(fnm,
              "     1     2     0     2 add_Q_K_ static int_Q_K_ int,int\n"
              "     2     1     0     2 reset_Q_K_ void_Q_K_ char *");
    EXPECT_TRUE(run.Exists(base + ".vio"));
    EXPECT_FALSE(run.Read(base + ".lin").empty());
    EXPECT_FALSE(run.Read(base + ".inc").empty());
}

}  // namespace KELVO_TEST_UNIT
