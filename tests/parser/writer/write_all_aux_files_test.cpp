// WriteAllAuxFiles: every file of the checker's run, the blocks of .qk in their order, the
// include records left out for Java sources, and a run that fails as a whole when any one
// file cannot be written while every other file is still written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "parser/writer/aux_file_writer.h"
#include "writer_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using writer_testing::AuxFolderTest;
using writer_testing::SplitAtLineBreaks;

// Every file WriteAllAuxFiles writes.
const char* const kSuffixes[] = {".qk",  ".for", ".vio", ".bla", ".ano", ".fui", ".fun", ".ret", ".ofu", ".fde",
                                 ".var", ".vus", ".sod", ".typ", ".enm", ".fva", ".lge", ".con", ".sys"};

FileTables FilledTables(int fileKind) {
    FileTables tables;
    tables.fileKind = fileKind;
    tables.sourceLineCount = 40;
    tables.formattedLineCount = 52;
    IfData branch;
    branch.beginLine = 5;
    branch.startLine = 6;
    branch.endLine = 8;
    branch.condLine = 5;
    branch.condText = "x > 0";
    tables.ifTable = {branch};
    tables.includeNames = {"stdio.h"};
    ViolationEntry violation;
    violation.line = 5;
    violation.ruleId = 1050;
    violation.kind = 39;
    violation.scopeId = -1;
    violation.sourceLine = 5;
    violation.message = "x > 0";
    violation.fileName = "demo.c";
    tables.violationMap = {{5, violation}};
    tables.blankLines = {3};
    FunctionInfo function;
    function.id = 1;
    function.name = "main";
    tables.functionTable = {{1, function}};
    VariantData variable;
    variable.id = 1;
    variable.name = "x";
    variable.typeText = "int";
    tables.varTable = {{1, variable}};
    tables.sysVariableTable = {{"errno", variable}};
    return tables;
}

// The record codes of a .qk file in order, the caption line left out.
std::vector<std::string> RecordCodes(const std::string& bytes) {
    std::vector<std::string> codes;
    std::vector<std::string> lines = SplitAtLineBreaks(bytes);
    for (std::size_t i = 1; i < lines.size(); ++i) codes.push_back(lines[i].substr(3, 3));
    return codes;
}

using WriteAllAuxFilesTest = AuxFolderTest;

TEST_F(WriteAllAuxFilesTest, WritesEveryFileAndTheQkBlocksInOrder) {
    FileTables reformerTables;
    CAuxFileWriter reformer;
    ViolationEntry earlier;
    earlier.message = "reformatter";
    reformerTables.violationMap = {{2, earlier}};
    ASSERT_TRUE(reformer.AppendVioFile(reformerTables, base));

    CAuxFileWriter writer;
    ASSERT_TRUE(writer.WriteAllAuxFiles(FilledTables(101), base));
    for (const char* suffix : kSuffixes) EXPECT_TRUE(Exists(suffix)) << suffix;
    EXPECT_EQ(Names().size(), std::size(kSuffixes));

    // Block 1 (000, 011, 061), block 2 (029), block 3 (the if's edge 004), block 4 (060).
    EXPECT_EQ(RecordCodes(*Read(".qk")), (std::vector<std::string>{"000", "011", "061", "029", "004", "060"}));
    // The checker's violations follow the reformatter's, numbered from 1 again.
    std::vector<std::string> vio = SplitAtLineBreaks(*Read(".vio"));
    ASSERT_EQ(vio.size(), 3u);
    EXPECT_EQ(vio[1].substr(0, 12), "   001     1");
    EXPECT_EQ(vio[2].substr(0, 18), "   001     1     5");
    EXPECT_EQ(*Read(".bla"), "     3");
    EXPECT_EQ(Read(".var")->substr(0, 6), "     1");
    EXPECT_EQ(Read(".fun")->substr(0, 6), "     1");
    EXPECT_EQ(Read(".sys")->substr(0, 6), "   005");
    EXPECT_EQ(*Read(".sod"), "");
}

TEST_F(WriteAllAuxFilesTest, JavaSourcesGetNoIncludeRecords) {
    CAuxFileWriter writer;
    ASSERT_TRUE(writer.WriteAllAuxFiles(FilledTables(103), base));
    std::vector<std::string> codes = RecordCodes(*Read(".qk"));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "060"), 0);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "029"), 1);
}

TEST_F(WriteAllAuxFilesTest, OneFileThatCannotBeWrittenFailsTheRunAndNoOther) {
    for (const char* blocked : kSuffixes) {
        std::filesystem::remove_all(folder / "auxfiles");
        std::filesystem::create_directories(folder / "auxfiles");
        std::filesystem::create_directory(base + blocked);
        CAuxFileWriter writer;
        EXPECT_FALSE(writer.WriteAllAuxFiles(FilledTables(101), base)) << blocked;
        for (const char* suffix : kSuffixes) {
            if (std::string(suffix) == blocked) continue;
            EXPECT_TRUE(Exists(suffix)) << blocked << " kept " << suffix << " out";
        }
        EXPECT_EQ(Names().size(), std::size(kSuffixes)) << blocked;  // no temporary file stays behind
    }
}

TEST_F(WriteAllAuxFilesTest, AReadOnlyFolderFailsTheRunAndLeavesTheFilesAsTheyWere) {
    CAuxFileWriter first;
    ASSERT_TRUE(first.WriteAllAuxFiles(FilledTables(101), base));
    std::map<std::string, std::string> before;
    for (const char* suffix : kSuffixes) before[suffix] = *Read(suffix);

    MakeFolderReadOnly();
    CAuxFileWriter second;
    FileTables secondTables = FilledTables(101);
    secondTables.blankLines = {4, 9};
    EXPECT_EQ(writer_testing::WithoutOverride([&] { return second.WriteAllAuxFiles(secondTables, base); }), false);
    for (const char* suffix : kSuffixes) EXPECT_EQ(*Read(suffix), before[suffix]) << suffix;
    EXPECT_EQ(Names().size(), std::size(kSuffixes));
}

// The temporary files do not lengthen the names: a base whose every file name takes the
// system's 255 bytes is written as one of a short name.
TEST_F(WriteAllAuxFilesTest, FileNamesOfTheSystemsLongestAreWritten) {
    base = (folder / "auxfiles" / std::string(255 - 4, 'n')).string();  // every suffix has 4 bytes
    CAuxFileWriter writer;
    EXPECT_TRUE(writer.WriteAllAuxFiles(FilledTables(101), base));
    for (const char* suffix : kSuffixes) EXPECT_TRUE(Exists(suffix)) << suffix;
    EXPECT_EQ(Names().size(), std::size(kSuffixes));  // no temporary file stays behind
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
