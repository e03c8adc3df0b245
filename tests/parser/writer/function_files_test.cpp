// The function files of the checker's run (.fun, .ret, .fui, .ofu, .fde), written
// through WriteEntityFiles from hand-made tables and compared byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/auxformat/aux_text.h"
#include "parser/writer/aux_file_writer.h"
#include "writer_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using writer_testing::AuxFolderTest;
using writer_testing::Printf;

// Fills the writer's function tables by hand, runs WriteEntityFiles once per test and compares the
// resulting file with text formatted to the same column layout. Return and Function make the
// entries for .fun and .ret, where the returns are held inside their function; uses, library calls
// and declarations have their own tables and local helpers. Some fields get values such as 99 that
// the expected text lacks, so writing them by mistake breaks the comparison. WriteEntityFiles
// writes the whole set of files in one call, which is why one blocked file can be tested against
// its neighbours.
RetData Return(int kind, int line, int depth, int blockLine, int col7, int endLine, std::string text) {
    RetData r;
    r.index = 99;  // not written: the position within the function stands in its place
    r.intCol12 = kind;
    r.funId = 98;
    r.line = line;
    r.spare = depth;
    r.ownerLine = blockLine;
    r.intCol42 = col7;
    r.endLine = endLine;
    r.text = std::move(text);
    return r;
}

FunctionInfo Function(int number, std::string name) {
    FunctionInfo f;
    f.id = number;
    f.intCol90 = 4;          // declaration number
    f.namespaceId = 0;
    f.name = std::move(name);
    f.retType = "int";
    f.declStartLine = 10 * number;
    f.bodyStartLine = 10 * number + 1;
    f.endLine = 10 * number + 8;
    f.entryCount = 1;
    f.exitCount = 1;
    f.intCol42 = 2;          // deepest nesting
    f.intCol48 = 3;          // variables added
    f.intCol72 = 5;          // access code
    f.classId = -1;
    f.intCol78 = 0;          // file number
    return f;
}

using FunctionFilesTest = AuxFolderTest;

TEST_F(FunctionFilesTest, FunAndRetRecords) {
    FunctionInfo first = Function(1, "main");
    first.returns = {Return(1, 13, 2, 12, 0, 13, "return 1;"), Return(2, 15, 2, 14, 0, 15, "return;"),
                     Return(1, 17, 1, 11, 7, 17, "return 返回值;")};
    first.exitCount = 3;
    first.flagCol36 = true;                  // inline: one byte written as 1
    // Entered as 7 then 3, but expected in the file as "3,7", in ascending order.
    first.idSet = {{7, 7}, {3, 3}};          // read classes
    first.calleeText = "2,5";                // the callee list stays apart from them
    first.calleeIds = {2, 5};
    FunctionInfo second = Function(2, "helper");
    second.fixedText = "static";
    second.exitCount = 1;
    FunctionInfo third = Function(3, "last");
    third.returns = {Return(1, 35, 1, 31, 0, 35, "return 0;")};

    FileTables tables;

    CAuxFileWriter writer;
    // Entered as 3, 1, 2 to show that the records follow the keys, not the order of entry. The
    // numbering of the .ret records depends on this order too.
    tables.functionTable = {{3, third}, {1, first}, {2, second}};
    ASSERT_TRUE(writer.WriteEntityFiles(tables, base));

    const char* fun = "%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%10s %s_Q_K_ %s_Q_K_ %s_Q_K_ %s";
    std::string expectedFun =
        Printf(fun, 1, 10, 11, 18, 1, 3, 1, 2, 3, -1, 0, 0, 5, 0, 0, 4, "", "main", "int", "3,7", "2,5") + "\n" +
        Printf(fun, 2, 20, 21, 28, 1, 1, 0, 2, 3, -1, 0, 0, 5, 0, 0, 4, "static", "helper", "int", "", "") + "\n" +
        Printf(fun, 3, 30, 31, 38, 1, 1, 0, 2, 3, -1, 0, 0, 5, 0, 0, 4, "", "last", "int", "", "");
    EXPECT_EQ(*Read(".fun"), expectedFun);
    // Repeats the first eight 6-column fields as a plain literal, so the column widths are checked
    // without relying on the format string above.
    EXPECT_EQ(Read(".fun")->substr(0, 48), "     1    10    11    18     1     3     1     2");
    // An empty read-class set leaves nothing but the blank between the third and fourth separator.
    EXPECT_NE(Read(".fun")->find("helper_Q_K_ int_Q_K_ _Q_K_ "), std::string::npos);

    // The columns are the running number in the file, the position within the function, kind,
    // function number, line, end line, block line and the col7 value. The nesting depth is not
    // among them.
    const char* ret = "%6d%6d%6d%6d%6d%6d%6d%6d %s";
    // The running number goes on across functions while the position restarts: the return of
    // function 3 is record 4 but position 1. Function 2 has an exit count of 1 and no return
    // entries, so it adds no record.
    std::string expectedRet = Printf(ret, 1, 1, 1, 1, 13, 13, 12, 0, "return 1;") + "\n" +
                              Printf(ret, 2, 2, 2, 1, 15, 15, 14, 0, "return;") + "\n" +
                              Printf(ret, 3, 3, 1, 1, 17, 17, 11, 7, "return 返回值;") + "\n" +
                              Printf(ret, 4, 1, 1, 3, 35, 35, 31, 0, "return 0;");
    EXPECT_EQ(*Read(".ret"), expectedRet);
}

TEST_F(FunctionFilesTest, FunIsWrittenWhenRetCannotBeAndTheStepFails) {
    FileTables tables;
    CAuxFileWriter writer;
    FunctionInfo f = Function(1, "f");
    f.returns = {Return(2, 12, 1, 11, 0, 12, "return;")};
    tables.functionTable = {{1, f}};
    // A directory of that name keeps the writer from creating the .ret file.
    std::filesystem::create_directory(base + ".ret");
    EXPECT_FALSE(writer.WriteEntityFiles(tables, base));
    // The first column is enough to show that the function's record reached .fun although the call
    // returned false.
    EXPECT_EQ(Read(".fun")->substr(0, 6), "     1");
    EXPECT_EQ(*Read(".var"), "");  // the files after it are written as well
    EXPECT_TRUE(Exists(".con"));
}

TEST_F(FunctionFilesTest, FuiRecordsAndTheirArgumentTexts) {
    auto use = [](int number, std::vector<std::string> arguments, std::string argumentText) {
        FunUseData u;
        u.id = number * 100;  // not written: the position stands in its place
        u.clientFunSeq = 1;
        u.clientFunName = "main";
        u.serverFunName = "f" + std::to_string(number);
        u.intCol12 = 20 + number;
        u.callLine = 20 + number;
        u.intCol24 = 21 + number;
        // Use 3 checks that a negative function number goes through the 6-column field unchanged.
        u.serverFunSeq = number == 3 ? -2 : number;
        u.spareText = "not written";
        u.intCol42 = 7;
        u.intCol36 = 8;
        u.textItems = std::move(arguments);
        u.spareText2 = std::move(argumentText);
        u.intCol48 = 1;
        u.intCol54 = 19;
        return u;
    };
    FileTables tables;
    CAuxFileWriter writer;
    // The keys 1, 2, 5 have a gap, yet the third record is numbered 3. The last text is the
    // argument list joined with ";" when there is one, so use 2 gives "x;y+1" and not its "x,y+1";
    // with an empty list the argument text is written as it stands, as for use 3.
    tables.funUseTable = {{1, use(1, {}, "")}, {2, use(2, {"x", "y+1"}, "x,y+1")}, {5, use(3, {}, "(fp, \"%d\")")}};
    ASSERT_TRUE(writer.WriteEntityFiles(tables, base));
    const char* fui = "%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d %s_Q_K_ %s_Q_K_ %s";
    EXPECT_EQ(*Read(".fui"), Printf(fui, 1, 1, 21, 21, 22, 1, 8, 7, 1, 19, "main", "f1", "") + "\n" +
                                 Printf(fui, 2, 1, 22, 22, 23, 2, 8, 7, 1, 19, "main", "f2", "x;y+1") + "\n" +
                                 Printf(fui, 3, 1, 23, 23, 24, -2, 8, 7, 1, 19, "main", "f3", "(fp, \"%d\")"));
}

TEST_F(FunctionFilesTest, OfuRecordsKeepTheirTextsWhateverTheirLength) {
    auto call = [](int body, std::string name, std::string text) {
        LibCallData c;
        c.callKey = body;
        c.libName = std::move(name);
        c.callText = std::move(text);
        return c;
    };
    const std::string longName(40, 'n');
    FileTables tables;
    CAuxFileWriter writer;
    // Key 2 occurs twice, and both calls must survive. Records come in key order, and the two
    // equal keys keep their order of entry, which puts the long name last.
    tables.libCallTable = {{2, call(2, "printf", "(\"%d\", x)")}, {0, call(0, "exit", "(1)")},
                            {2, call(2, longName, "()")}};
    ASSERT_TRUE(writer.WriteEntityFiles(tables, base));
    std::string bytes = *Read(".ofu");
    EXPECT_EQ(bytes.substr(0, bytes.rfind('\n')), Printf("%6d%6d%30s %s", 1, 0, "exit", "(1)") + "\n" +
                                                      Printf("%6d%6d%30s %s", 2, 2, "printf", "(\"%d\", x)"));
    // The 40-character name does not fit its 30 columns: it moves to the record's tail.
    std::string last = bytes.substr(bytes.rfind('\n') + 1);
    // The tail has to be split off first, because otherwise the final check of the text after
    // column 42 would also see the moved name.
    model::auxformat::SplitRecord split = model::auxformat::SplitOverflowTails(last);
    std::size_t next = 0;
    std::string name;
    // The name field follows two 6-column numbers, so it covers offsets 12 to 41. ReadFixedText
    // takes the name from the tails when the column itself could not hold it.
    ASSERT_TRUE(model::auxformat::ReadFixedText(split.body.substr(12, 30), split.tails, next, name));
    EXPECT_EQ(name, longName);
    EXPECT_EQ(split.body.substr(0, 12), "     3     2");
    EXPECT_EQ(split.body.substr(42), " ()");
}

TEST_F(FunctionFilesTest, FdeRecordsInByteOrderOfTheNames) {
    auto declaration = [](int number, std::string name, std::string returnType, std::vector<std::string> types,
                          int externFlag = 0) {
        FunDeclData d;
        d.id = number;
        d.intCol6 = 10 + number;
        d.intCol42 = 5;
        d.intCol18 = 1;
        d.classId = -1;
        d.intCol36 = 6;
        d.intCol30 = 7;
        d.intCol24 = 8;
        d.intCol48 = 1;
        d.namespaceId = 0;
        d.isStatic = 0;
        d.spareInt1 = 99;  // fields 12 and 13 are not written
        d.spareInt3 = externFlag;
        d.name = std::move(name);
        d.text2 = std::move(returnType);
        d.spareText = "not written";
        d.paramTypes = std::move(types);
        return d;
    };
    FileTables tables;
    CAuxFileWriter writer;
    // The table order differs from byte order: "Zeta" comes before "alpha" because 'Z' is 0x5A and
    // 'a' is 0x61. The two "alpha" entries are overloads that both need a record, in the order
    // given.
    tables.funDeclTable = {{"alpha", declaration(1, "alpha", "  unsigned int ", {"int", "char *"})},
                            {"Zeta", declaration(2, "Zeta", "\t\v\fvoid", {})},
                            {"alpha", declaration(3, "alpha", "\nint", {"double"})},
                            {"beta", declaration(4, "beta", " \r ", {}, 1)}};
    ASSERT_TRUE(writer.WriteEntityFiles(tables, base));
    // The extern flag (field 14) follows the parameter types as a last text.
    const char* fde = "%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d %s_Q_K_ %s_Q_K_ %s_Q_K_ %s";
    std::string bytes = *Read(".fde");
    std::vector<std::string> lines = writer_testing::SplitAtLineBreaks(bytes);
    ASSERT_EQ(lines.size(), 4u);
    // The first column keeps the declaration's own number, here 2 on the first line, unlike the
    // position numbers of .fui and .ofu. Leading tab, vertical tab and form feed are dropped from
    // the return type.
    EXPECT_EQ(lines[0], Printf(fde, 2, 12, -1, 1, 8, 7, 6, 5, 1, 0, 0, "Zeta", "void", "", "0"));
    // Only leading blanks are removed from a return type; the trailing one in "unsigned int "
    // stays.
    EXPECT_EQ(lines[1], Printf(fde, 1, 11, -1, 1, 8, 7, 6, 5, 1, 0, 0, "alpha", "unsigned int ", "int,char *", "0"));
    // A return type that starts with a line break keeps it (written escaped, so the record
    // stays on one line); one of blanks only becomes empty.
    EXPECT_EQ(lines[2], Printf(fde, 3, 13, -1, 1, 8, 7, 6, 5, 1, 0, 0, "alpha", "\x1Fnint", "double", "0"));
    EXPECT_EQ(lines[3], Printf(fde, 4, 14, -1, 1, 8, 7, 6, 5, 1, 0, 0, "beta", "", "", "1"));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
