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

}  // namespace KELVO_TEST_UNIT
