// The function-name file: record layout, the first record without a leading line break,
// empty tables and texts that need the escape convention.
#include <gtest/gtest.h>

#include "model/auxformat/aux_text.h"
#include "parser/writer/aux_file_writer.h"
#include "writer_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using writer_testing::AuxFolderTest;

// Builds small function tables, has CAuxFileWriter write them as .fnm under the fixture's base
// path and checks the bytes read back. A record is four 6-column numbers (number, parameter count,
// defaulted value, file number), a blank, then the name, return type and comma-joined parameter
// types parted by "_Q_K_". Function fills one table entry and takes the parameter count from the
// type list, so the two agree.
FunNameData Function(int number, std::string name, std::string returnType, std::vector<std::string> types,
                     int defaulted, int fileNumber) {
    FunNameData f;
    f.ordinal = number;
    f.name = std::move(name);
    f.text2 = std::move(returnType);
    f.intCol6 = static_cast<int>(types.size());
    f.paramTypes = std::move(types);
    f.intCol12 = defaulted;
    f.intCol18 = fileNumber;
    // None of the expected bytes contain this text, so the exact comparisons would fail if the
    // writer put the field into a record.
    f.spareText3 = "not written";
    return f;
}

using FnmFileTest = AuxFolderTest;

TEST_F(FnmFileTest, OneRecordPerDefinitionTheFirstWithoutLineBreak) {
    struct Case {
        const char* label;
        std::vector<FunNameData> table;
        std::string expected;
    };
    const Case cases[] = {
        {"empty", {}, ""},
        {"two definitions",
         {Function(1, "max", "int", {"int", "int"}, 0, 0), Function(2, "main", "static int", {}, 0, 3)},
         "     1     2     0     0 max_Q_K_ int_Q_K_ int,int"
         "\n     2     0     0     3 main_Q_K_ static int_Q_K_ "},
        {"chinese and defaults",
         {Function(1, "取值", "unsigned long", {"const char *", "int"}, 1, 2)},
         "     1     2     1     2 取值_Q_K_ unsigned long_Q_K_ const char *,int"},
    };
    // The cases share one base path, so the last expected text also shows that a write replaces
    // the earlier records instead of adding to them.
    for (const Case& c : cases) {
        FileTables tables;
        CAuxFileWriter writer;
        tables.funNameTable = c.table;
        ASSERT_TRUE(writer.WriteFnmFile(tables, base)) << c.label;
        EXPECT_EQ(*Read(".fnm"), c.expected) << c.label;
    }
}

TEST_F(FnmFileTest, TextsThatWouldSplitARecordAreEscaped) {
    FileTables tables;
    CAuxFileWriter writer;
    tables.funNameTable = {Function(1, "f_Q_K_g", "int\n", {"a_Q_K_b"}, 0, 0)};
    ASSERT_TRUE(writer.WriteFnmFile(tables, base));
    std::string bytes = *Read(".fnm");
    // One table entry needs no separating line break, so one found here could only come from the
    // return type "int\n".
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    // The four numbers take 24 bytes and a blank follows, so the texts start at offset 25. The
    // views point into bytes, which must stay unchanged while they are used.
    std::vector<std::string_view> texts = model::auxformat::SplitTexts(std::string_view(bytes).substr(25));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(model::auxformat::UnescapeText(texts[0]), "f_Q_K_g");
    // The blank written after a separator is still the first byte of the second and third text,
    // and has to go before decoding.
    EXPECT_EQ(model::auxformat::UnescapeText(texts[1].substr(1)), "int\n");
    EXPECT_EQ(model::auxformat::UnescapeText(texts[2].substr(1)), "a_Q_K_b");
}

TEST_F(FnmFileTest, RecordsAreSeparatedByPositionWhateverTheirNumbers) {
    // Numbers that do not count from 1 still give one record per line.
    FileTables tables;
    CAuxFileWriter writer;
    tables.funNameTable = {Function(3, "a", "int", {}, 0, 0), Function(1, "b", "int", {}, 0, 0)};
    ASSERT_TRUE(writer.WriteFnmFile(tables, base));
    EXPECT_EQ(*Read(".fnm"), "     3     0     0     0 a_Q_K_ int_Q_K_ \n     1     0     0     0 b_Q_K_ int_Q_K_ ");
}

TEST_F(FnmFileTest, AFailedWriteKeepsTheEarlierFile) {
    FileTables tables;
    CAuxFileWriter writer;
    tables.funNameTable = {Function(1, "f", "void", {}, 0, 0)};
    ASSERT_TRUE(writer.WriteFnmFile(tables, base));
    std::string before = *Read(".fnm");
    // An empty table gives an empty file, so a write that got through would show as lost content
    // in the last comparison.
    tables.funNameTable = {};
    MakeFolderReadOnly();
    EXPECT_EQ(writer_testing::WithoutOverride([&] { return writer.WriteFnmFile(tables, base); }), false);
    EXPECT_EQ(*Read(".fnm"), before);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
