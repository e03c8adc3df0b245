// A run that fails, in whichever stage, leaves none of the files it wrote for its source, as
// the start of a run removes an earlier run's: a reader never finds a half-written set. The
// files of the source's earlier, successful run are gone too; other sources' files stay.
#include <gtest/gtest.h>

#include <string>

#include "core/paths/aux_path.h"
#include "pipeline_test_util.h"

namespace KELVO_TEST_UNIT {

using pipeline_test::kError;
using pipeline_test::LoadRun;

// The files of the aux base that exist.
std::vector<std::string> FilesOf(const LoadRun& run, const std::string& auxBase) {
    std::vector<std::string> found;
    for (const char* suffix : kAuxFileSuffixes) {
        if (run.Exists(auxBase + suffix)) found.push_back(suffix);
    }
    return found;
}

TEST(FailedRun, LeavesNoFilesOfItsSource) {
    std::string deepNesting = "int f(void)\n{\n";
    for (int i = 0; i < 400; ++i) deepNesting += "{\n";
    for (int i = 0; i < 400; ++i) deepNesting += "}\n";
    deepNesting += "}\n";
    struct Case {
        const char* name;
        std::string text;
        const char* settings;  // kelvo.ini of the program folder
        unsigned stage;        // the WPARAM of the failure message
    };
    const Case cases[] = {
        {"over the line limit", "int a;\nint b;\nint c;\nint d;\nint e;\n", "_max_file_len=3\n", 2},
        {"nesting past the bound", deepNesting, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRun run;
        run.WriteProg("kelvo.ini", c.settings);
        const std::string other = run.Write("src/other.c", "int other;\n");
        ASSERT_EQ(run.Parse(other), 1);
        // A first, successful run of the source, then the failing one.
        const std::string source = run.Write("src/main.c", "int a;\n");
        ASSERT_EQ(run.Parse(source), 1);
        const std::string base = GetAuxFilePath("", source, run.Prog());
        ASSERT_FALSE(FilesOf(run, base).empty());
        run.Write("src/main.c", c.text);
        EXPECT_EQ(run.Parse(source), 0);
        ASSERT_FALSE(run.Messages().empty());
        EXPECT_EQ(std::get<0>(run.Messages().back()), kError);
        EXPECT_EQ(std::get<1>(run.Messages().back()), c.stage);
        EXPECT_EQ(FilesOf(run, base), std::vector<std::string>{});
        EXPECT_FALSE(FilesOf(run, GetAuxFilePath("", other, run.Prog())).empty());
    }
}

// Why the first stage failed, where it knows, as the value of the failure message: a source
// that includes itself, directly or through a header, stops at the nesting bound and
// linclude.err names the cycle; a source whose files would have names past the system's
// limit fails before anything is written.
TEST(FailedRun, SaysWhyWhenItKnows) {
    struct Case {
        const char* name;
        std::string file;
        std::string text;
        std::intptr_t value;
        std::string cycle;  // linclude.err
    };
    // A C source's longest names are its reports': "_clarity_rep.txt" after the stem.
    const std::string longest = std::string(255 - 16, 'n') + ".c";
    const std::string past = std::string(255 - 16 + 1, 'n') + ".c";
    const Case cases[] = {
        {"itself", "main.c", "#include \"main.c\"\nint a;\n", 1, "main.c > main.c"},
        {"through a header", "main.c", "#include \"a.h\"\nint a;\n", 1, "main.c > a.h > main.c"},
        {"names past the limit", past, "int a;\n", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRun run;
        run.Write("src/a.h", "#include \"main.c\"\n");
        const std::string source = run.Write("src/" + c.file, c.text);
        EXPECT_EQ(run.Parse(source), 0);
        ASSERT_FALSE(run.Messages().empty());
        EXPECT_EQ(run.Messages().back(), pipeline_test::Message(kError, 2, c.value));
        if (!c.cycle.empty()) {
            EXPECT_EQ(run.Read(platform::JoinPath(run.Prog(), "linclude.err")), c.cycle);
        }
        EXPECT_EQ(FilesOf(run, GetAuxFilePath("", source, run.Prog())), std::vector<std::string>{});
    }
    LoadRun run;
    EXPECT_EQ(run.Parse(run.Write("src/" + longest, "int a;\n")), 1) << "the longest name that fits";
}

}  // namespace KELVO_TEST_UNIT
