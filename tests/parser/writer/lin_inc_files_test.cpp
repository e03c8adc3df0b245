// The line map and the include file: record layouts, the formatted-line range of each
// include, long paths, empty tables and failures of one of the two files.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/auxformat/aux_text.h"
#include "parser/writer/aux_file_writer.h"
#include "writer_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using writer_testing::AuxFolderTest;

// Checks the .lin and .inc files that WriteLinIncFiles makes from a line map and an include table.
// The map gives, per file number and source line, a range of formatted lines; .lin lists these
// entries, and .inc repeats for an include the span from the first start to the last end of its
// file. The two files are linked only through the tables in memory, so either can be written when
// the other fails.
LineRangeEntry Range(int first, int last) {
    LineRangeEntry range;
    range.start = first;
    range.end = last;
    return range;
}

// The name goes to path and the path to relPath; in the file, relPath fills the 100-column field
// and path follows as free text. The id is left alone, since the record's first column shows the
// table key.
IncludeStateData Include(int kind, std::string name, std::string path, int includerLine, int line) {
    IncludeStateData include;
    include.kind = kind;
    include.path = std::move(name);
    include.relPath = std::move(path);
    include.includerLine = includerLine;
    include.line = line;
    include.blankLines = 2;
    include.spare = 0;
    return include;
}

CAuxFileWriter::LineMap SampleLineMap() {
    // File 0: line 1 gave one formatted line, line 2 was spread over 3 to 5; file 2 one line.
    return {{0, {{1, Range(1, 1)}, {2, Range(3, 5)}}}, {2, {{10, Range(40, 42)}, {11, Range(43, 43)}}}};
}

using LinIncFilesTest = AuxFolderTest;

TEST_F(LinIncFilesTest, LineRecordsAndIncludeRangesFollowTheLineMap) {
    FileTables tables;
    CAuxFileWriter writer;
    tables.lineMap = SampleLineMap();
    tables.includeTable = {{0, Include(1, "demo.c", "demo.c", 0, 20)},
                            {1, Include(2, "missing.h", "inc/missing.h", 3, 0)},
                            {2, Include(4, "util.h", "inc/util.h", 4, 11)}};
    ASSERT_TRUE(writer.WriteLinIncFiles(tables, base));
    EXPECT_EQ(*Read(".lin"),
              "     0     1     1     1\n     0     2     3     5\n     2    10    40    42\n     2    11    43    43");
    const std::string pad100(100, ' ');
    // Cutting the path's length from 100 blanks right-aligns it: 94 blanks and the 6 bytes of
    // "demo.c" fill the column.
    EXPECT_EQ(*Read(".inc"),
              "     0     1     0    20     2     0     1     5" + pad100.substr(6) + "demo.c demo.c" +
                  "\n     1     2     3     0     2     0     0     0" + pad100.substr(13) +
                  "inc/missing.h missing.h" + "\n     2     4     4    11     2     0    40    43" +
                  pad100.substr(10) + "inc/util.h util.h");
}

TEST_F(LinIncFilesTest, EmptyTablesGiveEmptyFiles) {
    ASSERT_TRUE(CAuxFileWriter().WriteLinIncFiles(base));
    EXPECT_EQ(Read(".lin"), std::string());
    EXPECT_EQ(Read(".inc"), std::string());
}

TEST_F(LinIncFilesTest, PathsLongerThanTheirColumnReadBackWhole) {
    const std::string longPath = "very/deep/" + std::string(120, 'd') + "/头文件.h";
    // These are a path over 100 bytes, one whose leading blank would look like padding, one
    // holding the separator, and one that fills the column exactly.
    const std::string cases[] = {longPath, " lead/blank.h", "a_Q_K_b.h", std::string(100, 'p')};
    for (const std::string& path : cases) {
        FileTables tables;
        CAuxFileWriter writer;
        tables.includeTable = {{1, Include(2, "name_Q_K_.h", path, 1, 1)}};
        ASSERT_TRUE(writer.WriteLinIncFiles(tables, base));
        std::string bytes = *Read(".inc");
        model::auxformat::SplitRecord split = model::auxformat::SplitOverflowTails(bytes);
        // Eight 6-column numbers, the 100-column path and a blank make 149 bytes, so the name
        // starts at offset 149.
        ASSERT_GE(split.body.size(), 149u) << path;
        std::size_t next = 0;
        std::string readPath;
        ASSERT_TRUE(model::auxformat::ReadFixedText(split.body.substr(48, 100), split.tails, next, readPath));
        EXPECT_EQ(readPath, path);
        EXPECT_EQ(model::auxformat::UnescapeText(split.body.substr(149)), "name_Q_K_.h");
        // Reading the path must have used up the tails, so none is left over.
        EXPECT_EQ(split.tails.size(), next) << path;
    }
}

TEST_F(LinIncFilesTest, EachFileStandsAloneWhenTheOtherFails) {
    FileTables tables;
    CAuxFileWriter writer;
    tables.lineMap = SampleLineMap();
    tables.includeTable = {{2, Include(4, "util.h", "util.h", 4, 11)}};

    // .lin cannot be written: .inc is written all the same, with its ranges.
    std::filesystem::create_directory(base + ".lin");
    EXPECT_FALSE(writer.WriteLinIncFiles(tables, base));
    EXPECT_EQ(*Read(".inc"), "     2     4     4    11     2     0    40    43" + std::string(94, ' ') + "util.h util.h");
    std::filesystem::remove(base + ".lin");

    // .inc cannot be written: .lin is complete.
    std::filesystem::remove(base + ".inc");
    // The earlier .inc file had to be removed first, as a directory cannot be created over it.
    std::filesystem::create_directory(base + ".inc");
    EXPECT_FALSE(writer.WriteLinIncFiles(tables, base));
    // Four records of four 6-column numbers and three line breaks between them make 99 bytes.
    EXPECT_EQ(Read(".lin")->size(), 4u * 24u + 3u);
    // The failed writes must leave no additional files behind; demo.inc is the blocking directory
    // here.
    EXPECT_EQ(Names(), (std::set<std::string>{"demo.inc", "demo.lin"}));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
