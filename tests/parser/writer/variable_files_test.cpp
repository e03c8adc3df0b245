// The variable and type files of the checker's run (.var, .vus, .sod, .typ, .enm, .fva),
// written through WriteEntityFiles from hand-made tables and compared byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/auxformat/aux_text.h"
#include "parser/writer/aux_file_writer.h"
#include "writer_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using writer_testing::AuxFolderTest;
using writer_testing::Printf;
using writer_testing::SplitAtLineBreaks;

// Builds a variable whose columns can be told apart in the output. In a name such as intCol18 the
// number is the byte offset of the column: the fourth six-wide number starts at byte 18. Values of
// 99 and "not written" mark fields that must stay out of the file, so one that leaks in breaks the
// byte comparison.
VariantData Variable(int number, std::string type, std::string pointer, std::string name,
                     std::vector<std::string> dimensions) {
    VariantData v;
    v.id = number;
    v.namespaceId = 0;
    v.funSeq = 2;
    v.spareInt1 = 99;  // fields 4, 13, 16, 25, 27 and 28 are not written
    v.intCol18 = 30 + number;
    v.kind = 3;
    v.intCol24 = 1;
    v.intCol30 = 29;
    v.intCol36 = 40;
    v.ownerTypeId = -1;
    v.intCol72 = 1;
    v.spareInt2 = 99;
    v.intCol90 = -1;
    v.dimList = std::move(dimensions);
    v.typeText = std::move(type);
    v.prefix = std::move(pointer);
    v.name = std::move(name);
    v.spareText = "not written";
    return v;
}

using VariableFilesTest = AuxFolderTest;

// The table is filled with key 2 before key 1, while the expected lines run in key order.
TEST_F(VariableFilesTest, VarRecords) {
    VariantData matrix = Variable(1, "int", "", "m", {"3", "4"});
    VariantData pointer = Variable(2, "char", "**", "argv", {});
    pointer.flagCol42 = true;
    pointer.isExtern = true;  // field 17: any value other than 0 is written as 1
    pointer.defaultVal = "NULL";
    pointer.text5 = "额外";
    FileTables tables;
    CAuxFileWriter writer;
    tables.varTable = {{2, pointer}, {1, matrix}};
    ASSERT_TRUE(writer.WriteEntityFiles(tables, base));
    // Sixteen six-wide numbers, the pointer text right-aligned in ten, then five texts:
    // dimensions, type, name, default value and text5. The last text has no separator after it,
    // and line breaks stand only between records.
    const char* var = "%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%10s %s_Q_K_ %s_Q_K_ %s_Q_K_ %s_Q_K_ %s";
    EXPECT_EQ(*Read(".var"),
              Printf(var, 1, 3, 2, 31, 1, 29, 40, 0, -1, 0, 0, 0, 1, 0, 0, -1, "", "3;4", "int", "m", "", "") + "\n" +
                  Printf(var, 2, 3, 2, 32, 1, 29, 40, 1, -1, 0, 0, 1, 1, 0, 0, -1, "**", "", "char", "argv", "NULL",
                         "额外"));
    // The sixteen numbers take 16 * 6 = 96 bytes, so the pointer column starts at byte 96: eight
    // blanks and the two stars.
    EXPECT_EQ(SplitAtLineBreaks(*Read(".var"))[1].substr(96, 10), "        **");
}

TEST_F(VariableFilesTest, VusRecordsAndTheEmptySod) {
    // The two line columns differ by one so that a swap would show: ordinal 3 gives 22 in the
    // third column and 23 in the fifth.
    auto use = [](int ordinal, int function, int kind, std::vector<int> sources, std::string operand,
                  std::string written) {
        VarUseData u;
        u.id = ordinal;
        u.varId = 4;
        u.varKind = 3;
        u.useLine = 20 + ordinal;
        u.intCol30 = 1;
        u.intCol12 = 19 + ordinal;
        u.spareText1 = "=";  // the read operator text is not written
        u.valueText = std::move(written);
        u.ptToFunSeq = 0;
        u.useType = kind;
        u.intCol36 = 18;
        u.funSeq = function;
        u.spareText4 = "int";  // nor is the type text
        u.text2 = std::move(operand);
        u.intList = std::move(sources);
        return u;
    };
    FileTables tables;
    CAuxFileWriter writer;
    // The key is the function, and both uses of function 2 must be kept. They come out in the
    // order of insertion, 3 before 2, not sorted by ordinal.
    tables.varUseTable = {{2, use(3, 2, 0, {3, 7}, "x", "y + 1")}, {1, use(1, 1, 1, {}, "x", "")},
                           {2, use(2, 2, 1, {}, "a[i]", "")}};
    ASSERT_TRUE(writer.WriteEntityFiles(tables, base));
    const char* vus = "%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d %s_Q_K_ %s_Q_K_ %s";
    // Source ordinals are joined by commas ("3,7"), unlike the dimensions in .var, which use
    // semicolons.
    EXPECT_EQ(*Read(".vus"), Printf(vus, 1, 1, 20, 4, 21, 1, 18, 1, 3, 0, "", "x", "") + "\n" +
                                 Printf(vus, 3, 0, 22, 4, 23, 1, 18, 2, 3, 0, "3,7", "x", "y + 1") + "\n" +
                                 Printf(vus, 2, 1, 21, 4, 22, 1, 18, 2, 3, 0, "", "a[i]", ""));
    // The optional is compared without dereferencing it, so a file that does not exist fails the
    // check instead of passing as an empty one.
    EXPECT_EQ(Read(".sod"), std::string());
    EXPECT_EQ(Read(".fva"), std::string());
}

TEST_F(VariableFilesTest, SodAndFvaExistWhenVusCannotBeWritten) {
    // A folder under the file's name makes the .vus write fail. The call must return false and
    // still produce the two empty files.
    std::filesystem::create_directory(base + ".vus");
    EXPECT_FALSE(CAuxFileWriter::WriteEntityFiles(FileTables(), base));
    EXPECT_EQ(Read(".sod"), std::string());
    EXPECT_EQ(Read(".fva"), std::string());
}

TEST_F(VariableFilesTest, TypRecordsEndWithTheSeparator) {
    // The declared type goes into name and the new name into secondText, since the record puts the
    // type first. No ordinal is set here: the leading 1 and 2 in the expected lines follow the
    // position in the table.
    auto typedefOf = [](int kind, std::string type, std::string pointer, std::string name,
                        std::vector<std::string> first, std::vector<std::string> second) {
        TypedefData t;
        t.intCol12 = kind;
        t.intCol6 = 5;
        t.intCol18 = 0;
        t.classId = 99;  // fields 4 to 9 and 11 are not written
        t.spareText = "not written";
        t.name = std::move(type);
        t.secondText = std::move(name);
        t.fixedText = std::move(pointer);
        t.firstList = std::move(first);
        t.secondList = std::move(second);
        return t;
    };
    FileTables tables;
    CAuxFileWriter writer;
    tables.typedefTable = {typedefOf(6, "char", "*", "va_list", {}, {}),
                            typedefOf(8, "int", "*", "handler", {"10", "2"}, {"int", "void *"})};
    ASSERT_TRUE(writer.WriteEntityFiles(tables, base));
    const char* typ = "%6d%6d%6d%6d%10s %s_Q_K_ %s_Q_K_ %s_Q_K_ %s_Q_K_";
    EXPECT_EQ(*Read(".typ"), Printf(typ, 1, 5, 6, 0, "*", "char", "va_list", "", "") + "\n" +
                                 Printf(typ, 2, 5, 8, 0, "*", "int", "handler", "10;2", "int;void *"));
    // Byte 44 is just past the first text's separator: 24 for the numbers, 10 for the pointer, 1
    // blank, 4 for "char" and 5 for the separator.
    EXPECT_EQ(SplitAtLineBreaks(*Read(".typ"))[0].substr(44), " va_list_Q_K_ _Q_K_ _Q_K_");
}

TEST_F(VariableFilesTest, EnmWritesThreeLinesPerEnum) {
    auto enumOf = [](int line, std::string name, std::vector<std::string> names, std::vector<int> values) {
        EnumData e;
        e.ordinal = line;
        e.intCol12 = 0;
        e.intCol6 = 3;
        e.name = std::move(name);
        e.enumNames = std::move(names);
        e.enumValues = std::move(values);
        return e;
    };
    FileTables tables;
    CAuxFileWriter writer;
    // The last enum has two names but three values. Only as many values as names are written, so
    // the 7 is dropped.
    tables.enumTable = {enumOf(4, "enum colour", {"RED", "GREEN", "BLUE"}, {0, 1, 5}),
                         enumOf(9, "enum 空", {}, {}), enumOf(12, "enum sign", {"MINUS", "PLUS"}, {-1, 1, 7})};
    ASSERT_TRUE(writer.WriteEntityFiles(tables, base));
    // An enum without names still takes its three lines, the second and third of them empty, so
    // the next record starts where a reader counting by threes looks for it.
    EXPECT_EQ(*Read(".enm"),
              "     4     3     0 enum colour\nRED,GREEN,BLUE\n0,1,5"
              "\n     9     3     0 enum 空\n\n"
              "\n    12     3     0 enum sign\nMINUS,PLUS\n-1,1");
}

TEST_F(VariableFilesTest, EmptyTablesGiveEmptyFiles) {
    ASSERT_TRUE(CAuxFileWriter::WriteEntityFiles(FileTables(), base));
    for (const char* suffix : {".bla", ".ano", ".fui", ".fun", ".ret", ".ofu", ".fde", ".var", ".vus", ".sod", ".typ",
                               ".enm", ".fva", ".lge", ".con"})
        EXPECT_EQ(Read(suffix), std::string()) << suffix;
    // With the fifteen suffixes found above, a count of fifteen also proves that nothing else was
    // left in the folder.
    EXPECT_EQ(Names().size(), 15u);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
