// The header declaration file (.sys): its five sections, their numbering, the leading line
// break rule, and names longer than their columns.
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

// The number lands in the id, which only variable rows print. Struct and union rows show a
// member's position within its aggregate instead, so the ids given to members there leave no trace
// in the expected text.
VariantData Member(int number, std::string type, std::string pointer, std::string name,
                   std::vector<std::string> dimensions = {}) {
    VariantData v;
    v.id = number;
    v.typeText = std::move(type);
    v.prefix = std::move(pointer);
    v.name = std::move(name);
    v.dimList = std::move(dimensions);
    return v;
}

// No record number is set here: the writer takes it from the position in the table, which is
// ordered by map key and not by the type name held in the record.
StructData Struct(std::string name, std::vector<VariantData> members) {
    StructData s;
    s.typeName = std::move(name);
    s.members = std::move(members);
    return s;
}

UnionData Union(std::string name, std::vector<VariantData> members) {
    UnionData u;
    u.typeName = std::move(name);
    u.members = std::move(members);
    return u;
}

// The field names mislead: name holds the type being aliased, fixedText the pointer marks and
// secondText the new name. Typedef("int", "*", "intptr") therefore prints as pointer, int, intptr.
TypedefData Typedef(std::string type, std::string pointer, std::string name, std::vector<std::string> list = {}) {
    TypedefData t;
    t.name = std::move(type);
    t.fixedText = std::move(pointer);
    t.secondText = std::move(name);
    t.firstList = std::move(list);
    return t;
}

// Names and values are parallel lists, joined separately with semicolons: {"ON", "OFF"} with {1,
// 0} becomes ON;OFF and 1;0.
EnumData Enum(std::string name, std::vector<std::string> names, std::vector<int> values) {
    EnumData e;
    e.name = std::move(name);
    e.enumNames = std::move(names);
    e.enumValues = std::move(values);
    return e;
}

// The columns add up to 6+6+50+6+10+100+100 = 278 characters, then one blank and the dimensions at
// free length. A width such as %50s pads but does not cut, so these formats describe a row only
// while its texts fit their columns.
const char* const kMember = "%6s%6d%50s%6d%10s%100s%100s %s";
const char* const kTypedef = "%6s%6d%10s%100s%100s %s";
const char* const kEnum = "%6s%6d%50s%100s %s";
// Two numbers follow the section code: the position in name order, then the variable's own id.
const char* const kVariable = "%6s%6d%6d%10s%100s%100s %s";

using SysFileTest = AuxFolderTest;

// Each section restarts its numbering at 1 and follows key order, not the order of insertion: list
// precedes point, so struct list gets number 1. A struct's number repeats on each of its member
// rows. Line breaks stand between rows, with none after the last.
TEST_F(SysFileTest, FiveSectionsInTheirOrder) {
    FileTables tables;
    CAuxFileWriter writer;
    tables.sysStructTable = {{"point", Struct("struct point", {Member(1, "int", "", "x"), Member(2, "int", "", "y")})},
                              {"list", Struct("struct list", {Member(3, "struct list", "*", "next")})}};
    // Several dimensions share the last column, joined by semicolons: {"2", "3"} is written as
    // 2;3.
    tables.sysUnionTable = {{"u", Union("union u", {Member(4, "char", "", "bytes", {"4"}), Member(5, "int", "", "i")})},
                             {"v", Union("union v", {Member(6, "double", "", "d", {"2", "3"})})}};
    // Typedefs come in the byte order of the types they name; one type keeps merge order.
    tables.sysTypedefTable = {{"unsigned int", Typedef("unsigned int", "", "size_t")},
                         {"int", Typedef("int", "", "ssize_t")},
                         {"int", Typedef("int", "*", "intptr", {"8"})}};
    tables.sysEnumTable = {{"onoff", Enum("enum onoff", {"ON", "OFF"}, {1, 0})}};
    // The ids 7 and 8 run against name order on purpose: environ sorts first and prints as
    // position 1 with id 8, which tells the two number columns apart.
    tables.sysVariableTable = {{"errno", Member(7, "int", "", "errno")}, {"environ", Member(8, "char", "**", "environ")}};
    ASSERT_TRUE(writer.WriteSysFile(tables, base));
    EXPECT_EQ(*Read(".sys"), Printf(kMember, "001", 1, "struct list", 1, "*", "struct list", "next", "") + "\n" +
                                 Printf(kMember, "001", 2, "struct point", 1, "", "int", "x", "") + "\n" +
                                 Printf(kMember, "001", 2, "struct point", 2, "", "int", "y", "") + "\n" +
                                 Printf(kMember, "002", 1, "union u", 1, "", "char", "bytes", "4") + "\n" +
                                 Printf(kMember, "002", 1, "union u", 2, "", "int", "i", "") + "\n" +
                                 Printf(kMember, "002", 2, "union v", 1, "", "double", "d", "2;3") + "\n" +
                                 Printf(kTypedef, "003", 1, "", "int", "ssize_t", "") + "\n" +
                                 Printf(kTypedef, "003", 2, "*", "int", "intptr", "8") + "\n" +
                                 Printf(kTypedef, "003", 3, "", "unsigned int", "size_t", "") + "\n" +
                                 Printf(kEnum, "004", 1, "enum onoff", "ON;OFF", "1;0") + "\n" +
                                 Printf(kVariable, "005", 1, 8, "**", "char", "environ", "") + "\n" +
                                 Printf(kVariable, "005", 2, 7, "", "int", "errno", ""));
}

// A struct without members writes no row but still uses up its number, and the next struct still
// puts its line break in front. With a empty and b holding x, the file starts with a line break
// and b is numbered 2. Empty sections before the variables add no break.
TEST_F(SysFileTest, LeadingLineBreakFollowsTheFirstEntry) {
    struct Case {
        const char* label;
        std::map<std::string, StructData> structs;
        std::map<std::string, VariantData> variables;
        std::string expected;
    };
    const Case cases[] = {
        {"empty", {}, {}, ""},
        {"a first struct without members",
         {{"a", Struct("struct a", {})}, {"b", Struct("struct b", {Member(1, "int", "", "x")})}},
         {},
         "\n" + Printf(kMember, "001", 2, "struct b", 1, "", "int", "x", "")},
        {"only variables",
         {},
         {{"a", Member(1, "int", "", "a")}, {"b", Member(2, "long", "", "b")}},
         Printf(kVariable, "005", 1, 1, "", "int", "a", "") + "\n" + Printf(kVariable, "005", 2, 2, "", "long", "b", "")},
    };
    for (const Case& c : cases) {
        FileTables tables;
        CAuxFileWriter writer;
        tables.sysStructTable = c.structs;
        tables.sysVariableTable = c.variables;
        ASSERT_TRUE(writer.WriteSysFile(tables, base)) << c.label;
        EXPECT_EQ(*Read(".sys"), c.expected) << c.label;
    }
}

// The expected row can't be built with the column formats here, so the line is split into its
// fixed-width body and the overflow tails, and each column is read back from both.
TEST_F(SysFileTest, NamesLongerThanTheirColumnsReadBackWhole) {
    const std::string longStruct = "struct " + std::string(60, 's');
    const std::string longType = std::string(120, 't');
    std::vector<std::string> manyNames;
    for (int i = 0; i < 30; ++i) manyNames.push_back("NAME_" + std::to_string(i));
    FileTables tables;
    CAuxFileWriter writer;
    tables.sysStructTable = {{"s", Struct(longStruct, {Member(1, longType, " *", "m")})}};
    tables.sysEnumTable = {{"e", Enum("enum e", manyNames, std::vector<int>(30, 1))}};
    ASSERT_TRUE(writer.WriteSysFile(tables, base));
    // An overflowing record must still occupy a single line, so one struct member and one enum
    // give exactly two.
    std::vector<std::string> lines = SplitAtLineBreaks(*Read(".sys"));
    ASSERT_EQ(lines.size(), 2u);

    model::auxformat::SplitRecord member = model::auxformat::SplitOverflowTails(lines[0]);
    // 278 column characters plus the blank before the empty dimensions; the overflow leaves the
    // body width unchanged.
    ASSERT_EQ(member.body.size(), 279u);
    // This index into the tails is carried from call to call, so the columns have to be read from
    // left to right. Both the struct name (67 characters in 50) and the type (120 in 100)
    // overflow.
    std::size_t next = 0;
    std::string text;
    ASSERT_TRUE(model::auxformat::ReadFixedText(member.body.substr(12, 50), member.tails, next, text));
    EXPECT_EQ(text, longStruct);
    // The short pointer text keeps its leading blank through the padded column.
    ASSERT_TRUE(model::auxformat::ReadFixedText(member.body.substr(68, 10), member.tails, next, text));
    EXPECT_EQ(text, " *");
    ASSERT_TRUE(model::auxformat::ReadFixedText(member.body.substr(78, 100), member.tails, next, text));
    EXPECT_EQ(text, longType);
    ASSERT_TRUE(model::auxformat::ReadFixedText(member.body.substr(178, 100), member.tails, next, text));
    EXPECT_EQ(text, "m");

    model::auxformat::SplitRecord enumRecord = model::auxformat::SplitOverflowTails(lines[1]);
    // The second line has its own tails, so the index starts over. The enum's name fits its 50
    // columns and can be skipped without losing a tail.
    next = 0;
    ASSERT_TRUE(model::auxformat::ReadFixedText(enumRecord.body.substr(62, 100), enumRecord.tails, next, text));
    std::string joined;
    // Thirty names and 29 semicolons make 229 characters, well past the column of 100.
    for (const std::string& name : manyNames) joined += (joined.empty() ? "" : ";") + name;
    EXPECT_EQ(text, joined);
}

TEST_F(SysFileTest, AFailedWriteIsReported) {
    // A directory occupying the output path makes it impossible to open as a file for writing, and
    // the failure must come back as false.
    std::filesystem::create_directory(base + ".sys");
    EXPECT_FALSE(CAuxFileWriter::WriteSysFile(FileTables(), base));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
