// The violation file: record layout, numbering across the two maps, create and append,
// texts that need the escape convention, and write failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "model/loader/vio_reader.h"
#include "parser/writer/aux_file_writer.h"
#include "writer_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using writer_testing::AuxFolderTest;

// The arguments do not follow the column order. In the file the source line comes before the
// scope, with a column reading 0 ahead of both, and the file name comes before the message.
ViolationEntry Violation(int line, int rule, int kind, int scope, int sourceLine, std::string message,
                         std::string fileName) {
    ViolationEntry v;
    v.line = line;
    v.ruleId = rule;
    v.kind = kind;
    v.scopeId = scope;
    v.sourceLine = sourceLine;
    v.message = std::move(message);
    v.fileName = std::move(fileName);
    return v;
}

// Entries are keyed by line. Those sharing a line are all kept, in the order given, which the
// expected ordinals rely on.
CAuxFileWriter::ViolationMap MapOf(std::initializer_list<ViolationEntry> entries) {
    CAuxFileWriter::ViolationMap map;
    for (const ViolationEntry& v : entries) map.insert({v.line, v});
    return map;
}

using VioFileTest = AuxFolderTest;

TEST_F(VioFileTest, CreateWritesFirstStageRecordsWithALeadingLineBreakEach) {
    FileTables tables;
    CAuxFileWriter writer;
    // The scopes -1 and 7 differ on purpose: records of the second map are written with scope 0
    // whatever the entry holds.
    tables.secondViolationMap = MapOf({Violation(0, 1201, 36, -1, 5, "#define 宏", "src/a.c"),
                                        Violation(0, 1202, 36, 7, 12, "头文件", "inc/b.h")});
    ASSERT_TRUE(writer.CreateVioFile(tables, base));
    // As each record brings its own line break in front, the file starts with an empty line and a
    // later append can add records without first ending the last one.
    EXPECT_EQ(*Read(".vio"),
              "\n   003     1     0  1201    36     0     5     0 src/a.c_Q_K_#define 宏"
              "\n   003     2     0  1202    36     0    12     0 inc/b.h_Q_K_头文件");
}

TEST_F(VioFileTest, AppendNumbersTheSecondMapOnFromTheFirst) {
    struct Case {
        int firstCount;
        std::string expected;
    };
    // Entries of the violation map: checker violations with a scope; of the second map:
    // reformatter violations (source line -1, no file name) whose scope reads 0.
    const ViolationEntry checker = Violation(4, 1050, 39, 3, 9, "x = y", "a.c");
    const ViolationEntry reformer = Violation(8, 1301, 36, -1, -1, "if(x)", "");
    // The code tells the maps apart, 001 for the first and 002 for the second, while the ordinal
    // runs through both: after three records of the first map the second starts at 4, and after
    // none at 1.
    const Case cases[] = {
        {0,
         "\n   002     1     8  1301    36     0    -1     0 _Q_K_if(x)"
         "\n   002     2     8  1301    36     0    -1     0 _Q_K_if(x)"},
        {3,
         "\n   001     1     4  1050    39     0     9     3 a.c_Q_K_x = y"
         "\n   001     2     4  1050    39     0     9     3 a.c_Q_K_x = y"
         "\n   001     3     4  1050    39     0     9     3 a.c_Q_K_x = y"
         "\n   002     4     8  1301    36     0    -1     0 _Q_K_if(x)"
         "\n   002     5     8  1301    36     0    -1     0 _Q_K_if(x)"},
    };
    for (const Case& c : cases) {
        // Appending keeps what is there, so the previous case's file has to go first.
        std::filesystem::remove(base + ".vio");
        FileTables tables;
        CAuxFileWriter writer;
        CAuxFileWriter::ViolationMap first;
        for (int i = 0; i < c.firstCount; ++i) first.insert({checker.line, checker});
        tables.violationMap = first;
        tables.secondViolationMap = MapOf({reformer, reformer});
        ASSERT_TRUE(writer.AppendVioFile(tables, base));
        EXPECT_EQ(*Read(".vio"), c.expected) << c.firstCount;
    }
}

// The driver and the reformatter hand their maps over through the setters.
TEST_F(VioFileTest, ThreeWritersBuildOneFileEachNumberingFromOne) {
    CAuxFileWriter driver;
    // The overloads that take only the base path write the maps stored by the setters.
    driver.SetSecondViolationMap(MapOf({Violation(0, 1201, 36, -1, 2, "d", "a.c")}));
    ASSERT_TRUE(driver.CreateVioFile(base));
    CAuxFileWriter reformer;
    // Both reformatter entries have scope -1. The one in the first map keeps it in the file, and
    // the one in the second map is written as 0.
    reformer.SetViolationMap(MapOf({Violation(3, 1302, 39, -1, -1, "r1", "")}));
    reformer.SetSecondViolationMap(MapOf({Violation(5, 1303, 36, -1, -1, "r2", "")}));
    ASSERT_TRUE(reformer.AppendVioFile(base));
    CAuxFileWriter checker;
    checker.SetViolationMap(MapOf({Violation(9, 1010, 102, 4, 9, "c1", "a.c")}));
    ASSERT_TRUE(checker.AppendVioFile(base));
    EXPECT_EQ(*Read(".vio"),
              "\n   003     1     0  1201    36     0     2     0 a.c_Q_K_d"
              "\n   001     1     3  1302    39     0    -1    -1 _Q_K_r1"
              "\n   002     2     5  1303    36     0    -1     0 _Q_K_r2"
              "\n   001     1     9  1010   102     0     9     4 a.c_Q_K_c1");

    // Read back: codes, ordinals and every written field, in file order.
    std::vector<loader::VioRecord> records = loader::ReadVioFile(base + ".vio");
    // Stops the test before the indexing below if a record is lacking.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].code, 3);
    EXPECT_EQ(records[2].code, 2);
    EXPECT_EQ(records[2].ordinal, 2);
    // A comparison of the whole entry works here because a record of the first map keeps its
    // scope, 4 in this case.
    EXPECT_EQ(records[3].entry, Violation(9, 1010, 102, 4, 9, "c1", "a.c"));
}

TEST_F(VioFileTest, EmptyMapsCreateAnEmptyFileAndAppendNothing) {
    ASSERT_TRUE(CAuxFileWriter().AppendVioFile(base));
    EXPECT_EQ(Read(".vio"), std::string());  // appending creates the file where none was

    FileTables driverTables;
    CAuxFileWriter driver;
    driverTables.secondViolationMap = MapOf({Violation(0, 1, 36, -1, 1, "old", "a.c")});
    ASSERT_TRUE(driver.CreateVioFile(driverTables, base));
    // Taken after the create, so the comparison shows that an append with empty maps leaves
    // existing records byte for byte as they were.
    std::string before = *Read(".vio");
    ASSERT_TRUE(CAuxFileWriter().AppendVioFile(base));
    EXPECT_EQ(*Read(".vio"), before);

    ASSERT_TRUE(CAuxFileWriter().CreateVioFile(base));  // creating empties it
    EXPECT_EQ(*Read(".vio"), "");
}

TEST_F(VioFileTest, WideNumbersAreWrittenInFull) {
    FileTables tables;
    CAuxFileWriter writer;
    // The rule number has seven digits and takes one byte more than its column, moving the later
    // columns right by one. 100000 just fills its six. Neither is cut, and no blank is put in
    // front of them.
    tables.secondViolationMap = MapOf({Violation(0, 1234567, 36, -1, 100000, "t", "f")});
    ASSERT_TRUE(writer.CreateVioFile(tables, base));
    EXPECT_EQ(*Read(".vio"), "\n   003     1     01234567    36     0100000     0 f_Q_K_t");
}

TEST_F(VioFileTest, TextsHoldingTheSeparatorOrLineBreaksReadBackWhole) {
    // The lines rise from 2 to 6, so the map's order is the array's order and record i can be
    // compared with case i. The scope of -1 survives because these entries go through the first
    // map.
    const ViolationEntry cases[] = {
        Violation(2, 1001, 39, -1, 2, "a _Q_K_ b", "dir_Q_K_/x.c"),
        Violation(3, 1002, 39, -1, 3, "line one\nline two\r\n", "x.c"),
        Violation(4, 1003, 39, -1, 4, "", ""),
        Violation(5, 1004, 39, -1, 5, "unit \x1F sep", "中文/文件.c"),
        Violation(6, 1005, 39, -1, 6, "trailing blanks  ", "  lead.c"),
    };
    FileTables tables;
    CAuxFileWriter writer;
    CAuxFileWriter::ViolationMap map;
    for (const ViolationEntry& v : cases) map.insert({v.line, v});
    tables.violationMap = map;
    ASSERT_TRUE(writer.AppendVioFile(tables, base));
    std::string bytes = *Read(".vio");
    // The five breaks are those that lead the records. The second message holds two more of its
    // own, so writing it raw would give seven.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 5);  // one line per record
    std::vector<loader::VioRecord> records = loader::ReadVioFile(base + ".vio");
    ASSERT_EQ(records.size(), std::size(cases));
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].code, 1);
        EXPECT_EQ(records[i].ordinal, static_cast<int>(i + 1));
        EXPECT_EQ(records[i].entry, cases[i]) << i;
    }
}

TEST_F(VioFileTest, AFailedWriteIsReportedAndLeavesNoPartialFile) {
    FileTables tables;
    CAuxFileWriter writer;
    tables.secondViolationMap = MapOf({Violation(0, 1201, 36, -1, 5, "m", "a.c")});
    tables.violationMap = MapOf({Violation(1, 1001, 39, -1, 1, "n", "a.c")});

    // A folder that does not exist.
    std::string missing = (folder / "nowhere" / "demo").string();
    // Neither call may create the lacking folder to make the write succeed.
    EXPECT_FALSE(writer.CreateVioFile(tables, missing));
    EXPECT_FALSE(writer.AppendVioFile(tables, missing));
    EXPECT_FALSE(std::filesystem::exists(folder / "nowhere"));

    // A folder in the file's place: it stays, and no temporary file is left beside it.
    std::filesystem::create_directory(base + ".vio");
    EXPECT_FALSE(writer.CreateVioFile(tables, base));
    EXPECT_FALSE(writer.AppendVioFile(tables, base));
    EXPECT_TRUE(std::filesystem::is_directory(base + ".vio"));
    // The one name left is the blocking folder itself.
    EXPECT_EQ(Names(), std::set<std::string>{"demo.vio"});
    // The folder must make way, or the create below would fail for the same reason as above.
    std::filesystem::remove(base + ".vio");

    // A read-only auxfiles folder: the earlier file stays as it was. (The same user can
    // write while the folder is writable.)
    ASSERT_TRUE(writer.CreateVioFile(tables, base));
    // Done after the create, so that for the superuser the new file changes owner along with the
    // folder.
    HandFolderToTestUser();
    // The control run: the same call by the same user succeeds while the folder is writable, so
    // the refusals below come from the permissions alone. A child that could not run gives
    // nullopt, which equals neither true nor false and so fails either check.
    ASSERT_EQ(writer_testing::WithoutOverride([&] { return writer.CreateVioFile(tables, base); }), true);
    // Read after the control run, which has just written the file again.
    std::string before = *Read(".vio");
    MakeFolderReadOnly();
    // Only the folder loses its write permission, not the file. The append is still refused, as it
    // needs to make a new file beside the old one.
    EXPECT_EQ(writer_testing::WithoutOverride([&] { return writer.AppendVioFile(tables, base); }), false);
    EXPECT_EQ(writer_testing::WithoutOverride([&] { return writer.CreateVioFile(tables, base); }), false);
    EXPECT_EQ(*Read(".vio"), before);
    EXPECT_EQ(Names(), std::set<std::string>{"demo.vio"});
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
