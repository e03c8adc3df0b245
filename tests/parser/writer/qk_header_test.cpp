// Block 1 of .qk: the caption, the records of the settings and of the single tables.
#include <gtest/gtest.h>

#include <climits>

#include "parser/writer/aux_file_writer.h"
#include "parser/writer/count_summary.h"
#include "qk_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using qk_test::Rec;

// Each test fills a FileTables by hand, has CAuxFileWriter::CreateQkFile write it into a scratch
// folder, and compares the .qk text with one built here from kCaption and Rec. Rec puts the
// newline in front of a record, so the compared files end without one. FileText yields "<missing>"
// for a file it cannot read, which makes such a case a failed comparison. MakeCountSummary is
// called directly, without a file.
const std::string kCaption = std::string(79, ' ') + "格式化辅助信息";

TEST(QkHeader, CaptionIsOneHundredBytesWithTheTitleRightAligned) {
    // The title is UTF-8 (21 bytes), so the padding is 79 blanks: the width counts bytes.
    ASSERT_EQ(kCaption.size(), 100u);
    qk_test::ScratchFolder folder;
    FileTables tables;
    CAuxFileWriter writer;
    ASSERT_TRUE(writer.CreateQkFile(tables, folder.Base()));
    std::string text = qk_test::FileText(folder.Base() + ".qk");
    EXPECT_EQ(text.substr(0, text.find('\n')), kCaption);
}

TEST(QkHeader, EmptyTablesGiveTheCaptionAndThreeRecords) {
    qk_test::ScratchFolder folder;
    FileTables tables;
    CAuxFileWriter writer;
    ASSERT_TRUE(writer.CreateQkFile(tables, folder.Base()));
    // The records are spelled out blank by blank instead of through Rec, which ties the six-column
    // layout to literal text and not to a helper.
    EXPECT_EQ(qk_test::FileText(folder.Base() + ".qk"),
              kCaption + "\n   000     0     0     0" + "\n   011     0" + "\n   061     0     0");
}

TEST(QkHeader, SummaryRecordStandsOnlyWhenItsFirstCountIsAboveZero) {
    struct Case {
        std::array<int, 7> counts;
        bool written;
    };
    // Just the first count decides: {1, 0, ...} is written although the rest is zero, while {0, 7,
    // ...} and {-2, 7, ...} are left out although later counts are positive.
    const Case cases[] = {
        {{5, 7, 3, 4, 7, 12, 17}, true},
        {{1, 0, 0, 0, 0, 0, 0}, true},
        {{0, 7, 3, 4, 7, 7, 7}, false},
        {{-2, 7, 3, 4, 7, 5, 3}, false},
    };
    for (const Case& c : cases) {
        qk_test::ScratchFolder folder;
        FileTables tables;
        CAuxFileWriter writer;
        const auto& n = c.counts;
        tables.countSummary = {n[0], n[1], n[2], n[3], n[4], n[5], n[6]};
        ASSERT_TRUE(writer.CreateQkFile(tables, folder.Base()));
        std::string summary = c.written ? qk_test::CountSummaryRec({n[0], n[1], n[2], n[3], n[4], n[5], n[6]}) : "";
        EXPECT_EQ(qk_test::FileText(folder.Base() + ".qk"),
                  kCaption + Rec("000", {0, 0, 0}) + Rec("011", {0}) + Rec("061", {0, 0}) + summary)
            << n[0];
    }
}

TEST(QkHeader, CountSummaryAddsTheOperatorsTwiceToTheOperationFactors) {
    // The last three values are sums of the inputs: 3 + 4 = 7, 5 + 7 = 12 and 5 + 12 = 17, so the
    // first 5 enters the last one twice.
    EXPECT_EQ(auxwriter::MakeCountSummary(5, 7, 3, 4), (std::array<int, 7>{5, 7, 3, 4, 7, 12, 17}));
    // The distinct operators are passed through, never replaced by a constant.
    EXPECT_EQ(auxwriter::MakeCountSummary(0, 0, 9, 0)[2], 9);
    // Sums beyond the int range are held at its limit instead of wrapping.
    std::array<int, 7> big = auxwriter::MakeCountSummary(INT_MAX, INT_MAX, INT_MAX, INT_MAX);
    EXPECT_EQ(big[4], INT_MAX);
    EXPECT_EQ(big[5], INT_MAX);
    EXPECT_EQ(big[6], INT_MAX);
}

// Derives the later lines from secondLine: 8 gives colonLine 9, thirdLine 10 and endLine 11.
// stmtLine and firstLine are both 6, the pair of sixes in record 008.
CondOpData CondOp(int number, int opLine, int secondLine, std::string cond) {
    CondOpData op;
    op.number = number;
    op.blockLine = 2;
    op.stmtLine = 6;
    op.firstLine = 6;
    op.opLine = opLine;
    op.secondLine = secondLine;
    op.colonLine = secondLine + 1;
    op.thirdLine = secondLine + 2;
    op.endLine = secondLine + 3;
    op.condText = std::move(cond);
    op.secondText = "b";
    op.thirdText = "c";
    return op;
}

TEST(QkHeader, RecordsOfTheSettingsAndTablesStandInTheirBlockOrder) {
    qk_test::ScratchFolder folder;
    FileTables tables;
    CAuxFileWriter writer;
    tables.fileKind = 101;
    tables.sourceLineCount = 120;
    tables.formattedLineCount = 140;
    tables.sourceBlankLineCount = 3;
    tables.definesMain = true;
    tables.declaresBool = true;
    tables.countSummary = {5, 7, 3, 4, 7, 12, 17};
    // Two conditional expressions on one line both stay: the table is keyed by (line, number).
    tables.condOpTable = {{{7, 1}, CondOp(1, 7, 8, "a")}, {{7, 2}, CondOp(2, 7, 9, "x_Q_K_y")}};
    ConditionData range;
    range.startLine = 12;
    range.endLine = 15;
    range.kind = 400;
    // Record 016 has no column for this value; 99 would stand out if it were written.
    range.spareInt1 = 99;
    tables.unreachableRanges = {range};
    tables.addedBraceList = {{1, 2, 3}};
    tables.intPairList = {{4, 5}, {6, 7}};
    // Handed over out of order: the records come out by key, so 1 leads and both entries of key 2
    // follow.
    tables.localDeclTable = {{2, 30}, {2, 31}, {1, 10}};
    tables.returnTable = {{17, "count"}};
    tables.braceLayoutTable = {{40, "对应源文件件中的catch(...){.."}};
    tables.lineFileMap = {{1, "/src/a.c"}, {50, "/src/a.h"}};
    StorageData tag;
    // The 4 does not show up in 296, whose numbers are position, tagKind and isStatic. Names set
    // the order, so E gets position 1 although S is filled first.
    tag.line = 4;
    tag.name = "S";
    tag.isStatic = true;
    tag.tagKind = 22;
    StorageData other = tag;
    other.name = "E";
    other.isStatic = false;
    other.tagKind = 23;
    tables.storageTable = {{"S", tag}, {"E", other}};
    ASSERT_TRUE(writer.CreateQkFile(tables, folder.Base()));

    // The codes do not rise steadily: 011 stands before 008 and 205 before 107, so these pieces
    // must not be sorted by code.
    std::string expected = kCaption;
    expected += Rec("000", {120, 140, 3});
    expected += Rec("011", {1});
    expected += Rec("008", {1, 7, 8, 9, 10, 11, 6, 6, 2}) + " a_Q_K_ b_Q_K_ c";
    // A separator _Q_K_ inside a text is written as the byte 0x1F and a q, so x_Q_K_y is not split
    // in two. The escape \x1F ends there because q is no hex digit.
    expected += Rec("008", {2, 7, 9, 10, 11, 12, 6, 6, 2}) + " x\x1Fqy_Q_K_ b_Q_K_ c";
    expected += Rec("016", {1, 12, 15, 400});
    expected += Rec("018", {1, 1, 2, 3});
    expected += Rec("031", {1, 4, 5}) + Rec("031", {2, 6, 7});
    expected += Rec("039", {1, 10}) + Rec("039", {2, 30}) + Rec("039", {2, 31});
    expected += Rec("061", {0, 1});
    expected += qk_test::CountSummaryRec({5, 7, 3, 4, 7, 12, 17});
    expected += Rec("107", {1, 17}) + " count";
    expected += Rec("283", {1, 40}) + " 对应源文件件中的catch(...){..";
    expected += Rec("295", {1, 1}) + " /src/a.c" + Rec("295", {2, 50}) + " /src/a.h";
    expected += Rec("296", {1, 23, 0}) + " E" + Rec("296", {2, 22, 1}) + " S";
    EXPECT_EQ(qk_test::FileText(folder.Base() + ".qk"), expected);
}

TEST(QkHeader, ANewFileReplacesTheOldOne) {
    qk_test::ScratchFolder folder;
    ASSERT_TRUE(platform::WriteFile(folder.Base() + ".qk", "old content\n"));
    FileTables tables;
    CAuxFileWriter writer;
    ASSERT_TRUE(writer.CreateQkFile(tables, folder.Base()));
    // The whole text is compared because an append would leave "old content" standing before the
    // caption.
    EXPECT_EQ(qk_test::FileText(folder.Base() + ".qk"),
              kCaption + Rec("000", {0, 0, 0}) + Rec("011", {0}) + Rec("061", {0, 0}));
}

TEST(QkHeader, AFileThatCannotBeCreatedIsReported) {
    qk_test::ScratchFolder folder;
    FileTables tables;
    CAuxFileWriter writer;
    EXPECT_FALSE(writer.CreateQkFile(tables, folder.Root() + "/missing/unit"));
    EXPECT_FALSE(platform::IsRegularFile(folder.Root() + "/missing/unit.qk"));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
