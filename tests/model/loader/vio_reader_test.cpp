// The violation-file reader: columns, the record-code test, texts, short lines.
#include "model/loader/vio_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"

namespace KELVO_TEST_UNIT {

using namespace loader;

namespace {

TEST(VioReader, ReadsEveryColumnOfARecord) {
    VioRecord record;
    // Eight right-aligned numbers, six characters each, fill the first 48 characters; after one
    // blank come the texts. The values differ from column to column, so a shifted or exchanged
    // column fails a check below.
    ASSERT_TRUE(ParseVioRecord("   001     7    12  1050    39     0     9    -1 src/a.c_Q_K_x = y + 1", record));
    EXPECT_EQ(record.code, 1);
    EXPECT_EQ(record.ordinal, 7);
    EXPECT_EQ(record.entry.line, 12);
    EXPECT_EQ(record.entry.ruleId, 1050);
    EXPECT_EQ(record.entry.kind, 39);
    EXPECT_EQ(record.entry.reserved, 0);
    EXPECT_EQ(record.entry.sourceLine, 9);
    EXPECT_EQ(record.entry.scopeId, -1);
    EXPECT_EQ(record.entry.fileName, "src/a.c");
    EXPECT_EQ(record.entry.message, "x = y + 1");
    EXPECT_EQ(record.entry.extraText, "");
}

TEST(VioReader, RecordCodeTest) {
    struct Case {
        const char* line;
        bool isRecord;
        int code;
    };
    // The code column decides: six blanks read as code 0, but an empty line, a letter as in 0x1,
    // or a blank between digits makes the line no record. The 0 in the rejected rows is not
    // compared.
    const Case cases[] = {
        {"", false, 0},
        {"   002     1     0     1    36     0     1     0 f_Q_K_t", true, 2},
        {"  -003     1     0     1    36     0     1     0 f_Q_K_t", true, -3},
        {"      ", true, 0},
        {"  0x1      1", false, 0},
        {"  1 2      1", false, 0},
        {"abc", false, 0},
    };
    for (const Case& c : cases) {
        VioRecord record;
        EXPECT_EQ(ParseVioRecord(c.line, record), c.isRecord) << c.line;
        if (c.isRecord) {
            EXPECT_EQ(record.code, c.code) << c.line;
        }
    }
}

TEST(VioReader, EscapedTextsAndShortLines) {
    VioRecord record;
    // The line must be split at the separator before the escapes are undone: 0x1F q becomes _Q_K_
    // and 0x1F n a line break. The other way round, the file name would be cut after its a.
    ASSERT_TRUE(ParseVioRecord("   001     1     1     1    39     0     1     0 a\x1Fqb_Q_K_x\x1Fny\x1Fq", record));
    EXPECT_EQ(record.entry.fileName, "a_Q_K_b");
    EXPECT_EQ(record.entry.message, "x\ny_Q_K_");

    // The record still holds rule id 1 and file name a_Q_K_b from the parse above, so the checks
    // also show that columns the line lacks are reset.
    ASSERT_TRUE(ParseVioRecord("   001     1    12", record));
    EXPECT_EQ(record.entry.line, 12);
    EXPECT_EQ(record.entry.ruleId, 0);
    EXPECT_EQ(record.entry.fileName, "");

    ASSERT_TRUE(ParseVioRecord("   001     1     1     1    39     0     1     0 no separator", record));
    EXPECT_EQ(record.entry.fileName, "no separator");
    EXPECT_EQ(record.entry.message, "");
}

TEST(VioReader, ReadsAFileInOrderAndAMissingFileAsEmpty) {
    std::string path = (std::filesystem::temp_directory_path() / "kelvo_vio_reader_test.vio").string();
    // The empty first line gives no record, and the last line is read although no line break ends
    // it.
    ASSERT_TRUE(platform::WriteFile(path,
                                    "\n   003     1     0  1201    36     0     5     0 a.c_Q_K_one\r"
                                    "\n   001     1     3  1302    39     0    -1    -1 _Q_K_two"));
    std::vector<VioRecord> records = ReadVioFile(path);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].entry.message, "one");  // a Windows line end is not part of the text
    EXPECT_EQ(records[1].code, 1);
    EXPECT_EQ(records[1].entry.sourceLine, -1);
    std::filesystem::remove(path);
    EXPECT_TRUE(ReadVioFile(path).empty());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
