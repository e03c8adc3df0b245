// Reading an intermediate file whole into lines: where the lines break, what a final line
// end, a carriage return or an empty line give, and how a file that cannot be read is noted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/loader/aux_file_lines.h"
#include "tests/model/loader/loader_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

using loader_testing::AuxFolder;
using model::loader::AuxFileLines;
using model::loader::LoadProblem;
using model::loader::LoadResult;
using model::loader::ReadAuxLines;

// Copies each line into a string of its own, so the result compares directly with a vector of
// expected strings and does not depend on what file holds later.
std::vector<std::string> Copied(const AuxFileLines& file) {
    std::vector<std::string> lines;
    for (std::string_view line : file.Lines()) lines.emplace_back(line);
    return lines;
}

struct LinesCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

TEST(AuxFileLines, LinesBreakAtEachLineEndAndAFinalOneAddsNoEmptyLine) {
    // A line end closes a line and opens none by itself: "\n\nx\n\n" has four line ends and gives
    // four lines. The last case passes the lengths 5 and 3, since a string built from the literal
    // alone would stop at the zero byte.
    const LinesCase cases[] = {
        {"one line without end", "   001", {"   001"}},
        {"final line end", "a\nb\n", {"a", "b"}},
        {"no final line end", "a\nb", {"a", "b"}},
        {"carriage returns are the readers' to strip", "a\r\nb\r\n", {"a\r", "b\r"}},
        {"empty lines kept", "\n\nx\n\n", {"", "", "x", ""}},
        {"a lone line end", "\n", {""}},
        {"bytes that are no text", std::string("a\0b\n\xff", 5), {std::string("a\0b", 3), "\xff"}},
    };
    for (const LinesCase& c : cases) {
        AuxFolder folder;
        folder.Write(".qk", c.text);
        LoadResult result;
        AuxFileLines file;
        EXPECT_TRUE(ReadAuxLines(folder.Base() + ".qk", result, file)) << c.name;
        EXPECT_EQ(Copied(file), c.lines) << c.name;
        EXPECT_EQ(file.size(), c.lines.size()) << c.name;
        EXPECT_TRUE(result.Problems().empty()) << c.name;
    }
}

// Larger than any one read of the file: every line arrives, in order, whole.
TEST(AuxFileLines, AFileOfManyBlocksReadsWhole) {
    AuxFolder folder;
    std::string text;
    // The indexes take 188890 digits, and the other 8 bytes of each line bring the file to 508890
    // bytes. As each line carries its own index, a lost or doubled line would shift the ones
    // checked below.
    for (int i = 0; i < 40000; ++i) text += "record " + std::to_string(i) + "\n";
    folder.Write(".lin", text);
    LoadResult result;
    AuxFileLines file;
    ASSERT_TRUE(ReadAuxLines(folder.Base() + ".lin", result, file));
    // Stops the test on a wrong count, because the lines read below go up to index 39999.
    ASSERT_EQ(file.size(), 40000u);
    EXPECT_EQ(file[0], "record 0");
    EXPECT_EQ(file[20000], "record 20000");
    EXPECT_EQ(file[39999], "record 39999");
}

// A second read into the same object replaces what the first one read.
TEST(AuxFileLines, ReadingAgainReplacesTheLines) {
    AuxFolder folder;
    folder.Write(".qk", "first\nsecond\nthird\n");
    folder.Write(".ano", "other\n");
    LoadResult result;
    AuxFileLines file;
    ASSERT_TRUE(ReadAuxLines(folder.Base() + ".qk", result, file));
    ASSERT_TRUE(ReadAuxLines(folder.Base() + ".ano", result, file));
    EXPECT_EQ(Copied(file), std::vector<std::string>{"other"});
    // Nothing was written under .bla, so this read fails, and it has to leave file empty instead
    // of still holding "other".
    EXPECT_FALSE(ReadAuxLines(folder.Base() + ".bla", result, file));
    EXPECT_TRUE(file.empty());
}

TEST(AuxFileLines, AFileThatGivesNoLinesIsNotedByWhy) {
    AuxFolder folder;
    // Written with no bytes, so the file exists; this sets the empty case apart from .vio, which
    // is not written at all.
    folder.Write(".bla", "");
    const struct {
        const char* name;
        std::string path;
        LoadProblem::Kind kind;
    } cases[] = {
        {"missing", folder.Base() + ".vio", LoadProblem::Kind::MissingFile},
        {"empty", folder.Base() + ".bla", LoadProblem::Kind::EmptyFile},
        {"a folder", std::filesystem::path(folder.Base()).parent_path().string(), LoadProblem::Kind::UnreadableFile},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the single problem expected below can only come from this
        // read.
        LoadResult result;
        AuxFileLines file;
        EXPECT_FALSE(ReadAuxLines(c.path, result, file)) << c.name;
        EXPECT_TRUE(file.empty()) << c.name;
        // Has to stop the test when the count is wrong, since the next checks index the first
        // problem.
        ASSERT_EQ(result.Problems().size(), 1u) << c.name;
        EXPECT_EQ(result.Problems()[0].kind, c.kind) << c.name;
        EXPECT_EQ(result.Problems()[0].file, c.path) << c.name;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
