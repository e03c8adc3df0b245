// Block 2 of .qk: statement, declaration, class and exception records, and the .for file.
#include <gtest/gtest.h>

#include <algorithm>

#include "parser/writer/aux_file_writer.h"
#include "qk_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using qk_test::Rec;
using qk_test::Right;

// Checks the text that AppendStatementRecords writes, column by column, and which records appear
// for each file kind. Shape and FillStatementTables supply the data, Rec and Right build the
// expected lines, and RecordCodes reduces a file to its codes where only presence and order
// matter. The writer keeps state between calls: edges gathered along with the statement records
// wait in it until AppendEdgeRecords, which the failure tests use to see what was kept. The last
// test runs the four writing steps together and checks the order of the blocks.
ClassInfo Shape() {
    ClassInfo info;
    info.classId = 1;
    info.className = "Shape";
    info.startLine = 90;
    info.endLine = 99;
    info.startLine2 = 90;
    info.endLine2 = 99;
    info.isAbstract = 1;
    // These four numbers and nameTable appear just in the Java form of record 055, where 4, 5, 6
    // and 7 can be told apart. The C++ form leaves them out.
    info.classNum11 = 7;
    info.classNum17 = 5;
    info.classNum18 = 6;
    info.classNum19 = 4;
    info.baseClasses = {{"Base", 5}, {"Other", 7}};
    info.relatedIds = {{3, 3}, {7, 7}};
    info.nameTable = {{"m1", 0}, {"m2", 0}};
    return info;
}

// One record of every statement, declaration and exception table, with field values that
// tell the fields apart.
void FillStatementTables(FileTables& tables) {
    // The key is incrLine, 12. spare gets an odd value here and in the tables below because no
    // record has a column for it, so 77 in the output would mean a wrong field was written.
    tables.forTable = {{12, ForData{.ordinal = 1, .beginLine = 10, .initLine = 10, .condLine = 11,
                                     .incrLine = 12, .startLine = 13, .endLine = 18, .initText = "i = 0",
                                     .condText = "i < n", .incrText = "i++", .ownerLine = 3, .spare = 77,
                                     .funSeq = 2}}};
    tables.whileTable = {WhileData{.ordinal = 1, .beginLine = 20, .condLine = 20, .startLine = 21,
                                    .endLine = 25, .condText = "k", .ownerLine = 3, .spare = 88, .funSeq = 2}};
    // condLine is 34 and whileLine 35, and record 015 puts whileLine first, so the two numbers
    // stand there as 35, 34.
    tables.doTable = {DoData{.ordinal = 1, .beginLine = 30, .condLine = 34, .startLine = 31, .whileLine = 35,
                              .endLine = 36, .condText = "more()", .ownerLine = 3, .spare = 99, .funSeq = 2}};
    tables.gotoLabelTable = {{"out", 40}};
    // The name in record 019 comes from the map key "out"; labelName is set to another word to
    // show that it is not used.
    tables.labelTable = {{"out", LabelData{.labelLine = 40, .ownerLine = 3, .labelName = "ignored"}}};
    tables.continueTable = {{22, ContinueData{.ownerLine = 21, .exitLine = 20, .continueLine = 22, .exitType = 3}}};
    tables.breakTable = {BreakData{.ownerLine = 21, .exitLine = 19, .breakLine = 23, .exitType = 3,
                                    .ownerType = 7, .breakArg = 15}};
    tables.switchTable = {SwitchData{.ordinal = 1, .beginLine = 50, .condLine = 50, .startLine = 51,
                                      .endLine = 60, .ownerLine = 3, .condText = "c", .funSeq = 2}};
    // Record 023 begins with the position and switchBeginLine, 50, ahead of the case's own lines.
    // The two flags get different values, so that caseFlag shows as 0 and endsWithBreak as 1.
    tables.caseTable = {CaseData{.ordinal = 1, .beginLine = 52, .auxLine = 52, .startLine = 53, .endLine = 55,
                                  .caseFlag = false, .switchBeginLine = 50, .ownerLine = 51, .spare = 66,
                                  .endsWithBreak = true, .caseText = "1", .funSeq = 2}};
    tables.elseTable = {ElseData{.ordinal = 1, .beginLine = 65, .startLine = 66, .endLine = 68,
                                  .ifBeginLine = 61, .ownerLine = 3, .prevBeginLine = 64, .funSeq = 2}};
    // The stored ordinal is 9, yet record 029 starts with 1: the writer numbers these records by
    // their place in the table. The else-if entry below shows the same, with ordinal 0 written as
    // 1.
    tables.ifTable = {IfData{.ordinal = 9, .beginLine = 61, .startLine = 62, .endLine = 64, .condLine = 63,
                              .ownerLine = 3, .spare = 9, .funSeq = 2, .hasElse = true, .condText = "a > 0"}};
    UnionData onion;
    onion.typeNumber = 1;
    onion.namespaceId = -1;
    onion.beginLine = 70;
    onion.startLine = 71;
    onion.endLine = 73;
    onion.typeName = "union U";
    tables.unionTable = {onion};
    StructData record;
    // For types the first number is typeNumber and not a position, so this sole struct is written
    // with a 2.
    record.typeNumber = 2;
    record.typeName = "struct S";
    record.beginLine = 74;
    record.startLine = 75;
    record.endLine = 78;
    tables.structTable = {record};
    tables.gotoTable = {GotoData{.ownerLine = 3, .gotoLine = 41, .nestLevel = 2, .targetLabel = "out"}};
    tables.exitCallTable = {{2, ExitData{.line = 80, .braceDepth = 2, .callKind = 1, .ownerLine = 3,
                                             .name = "exit"}}};
    tables.classTable = {{1, Shape()}};
    NamespaceInfo space;
    space.recordKey = 1;
    space.namespaceId = 1;
    space.startLine = 100;
    space.openLine = 100;
    space.closeLine = 110;
    space.name = "ns";
    space.wholeName = "outer::ns";
    space.outsideFunctions = {{4, 4}};
    tables.namespaceTable = {{1, space}};
    tables.tryTable = {{120, TryData{.ordinal = 1, .beginLine = 120, .startLine = 120, .endLine = 125,
                                      .ownerLine = 3, .intCol36 = 1}}};
    // spareInt, 55, is not written, while intCol30 ends the numbers of record 058 as 2.
    tables.throwTable = {{122, ThrowData{.intCol6 = 1, .spareInt = 55, .throwLine = 122, .intCol30 = 2,
                                          .ownerLine = 121, .tryBeginLine = 120, .throwText = "E()"}}};
    tables.catchTable = {{126, CatchData{.ordinal = 1, .beginLine = 126, .startLine = 126, .endLine = 130,
                                          .tryBeginLine = 120, .ownerLine = 3, .catchText = "const E & e"}}};
    tables.elseIfTable = {ElseIfData{.ordinal = 0, .beginLine = 65, .startLine = 66, .endLine = 68,
                                      .condLine = 67, .ownerLine = 3, .spare = 5, .hasElse = false,
                                      .condText = "b", .ifBeginLine = 61, .funSeq = 2, .prevBeginLine = 61}};
}

TEST(QkStatements, EveryRecordInItsColumnsAndInTheBlockOrder) {
    qk_test::ScratchFolder folder;
    FileTables tables;
    CAuxFileWriter writer;
    tables.fileKind = 101;
    FillStatementTables(tables);
    ASSERT_TRUE(writer.AppendStatementRecords(tables, folder.Base()));

    // CreateQkFile was not called, so the file has no caption and starts with the newline of
    // record 009. Within this block the codes do rise, from 009 to 292.
    std::string expected;
    expected += Rec("009", {1, 10, 10, 11, 12, 13, 18, 3, 2});
    expected += Rec("013", {1, 20, 20, 21, 25, 3, 2}) + " k";
    expected += Rec("015", {1, 30, 31, 35, 34, 36, 3, 2}) + " more()";
    // Names of labels and calls are right-aligned in 30 columns directly after the numbers,
    // whereas free texts follow after a single blank.
    expected += Rec("017", {1, 40}) + Right("out", 30);
    expected += Rec("019", {1, 40, 3}) + Right("out", 30);
    expected += Rec("020", {1, 22, 21, 20, 3});
    expected += Rec("021", {1, 23, 3, 15, 19, 21, 7});
    expected += Rec("022", {1, 50, 50, 51, 60, 3, 2}) + " c";
    expected += Rec("023", {1, 50, 52, 52, 53, 55, 0, 51, 1, 2}) + " 1";
    expected += Rec("024", {1, 64, 65, 66, 68, 3, 2, 61});
    // Start line before condition line in 029 and 292.
    expected += Rec("029", {1, 61, 62, 63, 64, 3, 2}) + " a > 0";
    expected += Rec("030", {1, 70, 71, 73, -1}) + " union U";
    expected += Rec("037", {2, 74, 75, 78, 0}) + " struct S";
    expected += Rec("040", {1, 41, 2, 3}) + Right("out", 30);
    expected += Rec("041", {1, 2, 80, 2, 1, 3}) + Right("exit", 30);
    expected += Rec("055", {1, 90, 99, 0, 90, 99, 1, 0}) + " Shape_Q_K_ 3,7_Q_K_ Base_5,Other_7";
    // In 056 the name follows the last number without a blank. The third text is an empty list,
    // which still keeps its separator, so the function list 4 stays in fourth place.
    expected += Rec("056", {1, 1, 0, 100, 100, 110}) + "ns_Q_K_ outer::ns_Q_K_ _Q_K_ 4";
    expected += Rec("057", {1, 120, 120, 125, 3, 1});
    expected += Rec("058", {1, 122, 121, 120, 2}) + " E()";
    expected += Rec("059", {1, 126, 126, 130, 3, 120}) + " const E & e";
    expected += Rec("292", {1, 65, 66, 67, 68, 3, 61, 2, 61}) + " b";
    EXPECT_EQ(qk_test::FileText(folder.Base() + ".qk"), expected);
    // The order is init, incr, condition: the first two fill 50 columns each, and the condition
    // comes last, where it needs no fixed width. Unlike a .qk record, the line has no newline in
    // front.
    EXPECT_EQ(qk_test::FileText(folder.Base() + ".for"),
              "     1    10" + Right("i = 0", 50) + Right("i++", 50) + " i < n");
}

TEST(QkStatements, RecordsFollowWhatTheFileAlreadyHolds) {
    qk_test::ScratchFolder folder;
    FileTables tables;
    CAuxFileWriter writer;
    tables.whileTable = {WhileData{.ordinal = 1, .beginLine = 20, .condText = "k"}};
    ASSERT_TRUE(writer.CreateQkFile(tables, folder.Base()));
    std::string before = qk_test::FileText(folder.Base() + ".qk");
    ASSERT_TRUE(writer.AppendStatementRecords(tables, folder.Base()));
    EXPECT_EQ(qk_test::FileText(folder.Base() + ".qk"), before + Rec("013", {1, 20, 0, 0, 0, 0, 0}) + " k");
}

TEST(QkStatements, ClassRecordsDependOnTheFileKind) {
    struct Case {
        int fileKind;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        {100, {"056"}},         // C: no class record even when a class table was handed over
        {102, {"056"}},         // header
        {101, {"055", "056"}},  // C++
    };
    for (const Case& c : cases) {
        qk_test::ScratchFolder folder;
        FileTables tables;
        CAuxFileWriter writer;
        tables.fileKind = c.fileKind;
        tables.classTable = {{1, Shape()}};
        // A namespace entry with default values is enough: record 056 is expected for all three
        // kinds, which shows that the writer went on after leaving out the class.
        tables.namespaceTable = {{1, NamespaceInfo{}}};
        ASSERT_TRUE(writer.AppendStatementRecords(tables, folder.Base()));
        EXPECT_EQ(qk_test::RecordCodes(qk_test::FileText(folder.Base() + ".qk")), c.codes) << c.fileKind;
    }
}

TEST(QkStatements, ExceptionRecordsDependOnTheFileKind) {
    struct Case {
        int fileKind;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        {100, {}},                    // C: a "__try" or "throw" the walk filed is not written
        {102, {}},                    // header
        {101, {"057", "058", "059"}},  // C++
        {103, {"057", "058", "059"}},  // Java
    };
    for (const Case& c : cases) {
        qk_test::ScratchFolder folder;
        FileTables tables;
        CAuxFileWriter writer;
        tables.fileKind = c.fileKind;
        tables.tryTable = {{3, TryData{}}};
        tables.throwTable = {{4, ThrowData{}}};
        tables.catchTable = {{6, CatchData{}}};
        ASSERT_TRUE(writer.AppendStatementRecords(tables, folder.Base()));
        // For kinds 100 and 102 the text holds no newline, so RecordCodes returns an empty list,
        // which matches the empty list of codes.
        EXPECT_EQ(qk_test::RecordCodes(qk_test::FileText(folder.Base() + ".qk")), c.codes) << c.fileKind;
    }
}

TEST(QkStatements, JavaClassRecordsKeepTheirOwnLayout) {
    qk_test::ScratchFolder folder;
    FileTables tables;
    CAuxFileWriter writer;
    tables.fileKind = 103;
    tables.classTable = {{1, Shape()}};
    ASSERT_TRUE(writer.AppendStatementRecords(tables, folder.Base()));
    EXPECT_EQ(qk_test::FileText(folder.Base() + ".qk"),
              Rec("055", {1, 90, 99, 0, 4, 99, 5, 6, 7}) + Right("Shape", 30) + " 3,7$Base_5,Other_7$m1,m2");
}

TEST(QkStatements, ClassListsAreBuiltAnewForEachClass) {
    qk_test::ScratchFolder folder;
    FileTables tables;
    CAuxFileWriter writer;
    tables.fileKind = 101;
    ClassInfo empty;
    empty.classId = 2;
    empty.className = "Plain";
    // The class with filled lists must come first: if the writer kept its list texts from one
    // class to the next, 3,7 and Base_5 would turn up again in the record of Plain.
    tables.classTable = {{1, Shape()}, {2, empty}};
    ASSERT_TRUE(writer.AppendStatementRecords(tables, folder.Base()));
    EXPECT_EQ(qk_test::FileText(folder.Base() + ".qk"),
              Rec("055", {1, 90, 99, 0, 90, 99, 1, 0}) + " Shape_Q_K_ 3,7_Q_K_ Base_5,Other_7" +
                  Rec("055", {2, 0, 0, 0, 0, 0, 0, 0}) + " Plain_Q_K_ _Q_K_ ");
}

TEST(QkStatements, TextsThatWouldBreakARecordAreEncoded) {
    qk_test::ScratchFolder folder;
    FileTables tables;
    CAuxFileWriter writer;
    tables.switchTable = {SwitchData{.ordinal = 1, .condText = "a\nb"}};
    tables.gotoTable = {GotoData{.gotoLine = 4, .targetLabel = std::string(31, 'L')}};
    ASSERT_TRUE(writer.AppendStatementRecords(tables, folder.Base()));
    // A newline becomes the byte 0x1F and an n. A label of 31 characters does not fit its 30
    // columns, so the column holds 28 blanks, 0x1F and x, and the full label follows at the end of
    // the record after a blank, 0x1F and X.
    EXPECT_EQ(qk_test::FileText(folder.Base() + ".qk"),
              Rec("022", {1, 0, 0, 0, 0, 0, 0}) + " a\x1Fnb" + Rec("040", {1, 4, 0, 0}) + Right("\x1Fx", 30) +
                  " \x1FX" + std::string(31, 'L'));
}

TEST(QkStatements, AFileThatCannotBeAppendedToWritesNothingAndIsReported) {
    qk_test::ScratchFolder folder;
    FileTables tables;
    CAuxFileWriter writer;
    FillStatementTables(tables);
    EXPECT_FALSE(writer.AppendStatementRecords(tables, folder.Root() + "/missing/unit"));
    EXPECT_FALSE(platform::IsRegularFile(folder.Root() + "/missing/unit.qk"));
    // No edge was kept either.
    ASSERT_TRUE(writer.AppendEdgeRecords(tables, folder.Base()));
    std::vector<std::string> codes = qk_test::RecordCodes(qk_test::FileText(folder.Base() + ".qk"));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "004"), 0);
}

TEST(QkStatements, WithoutTheForFileTheForRecordsAndEdgesAreLeftOut) {
    qk_test::ScratchFolder folder;
    ASSERT_TRUE(platform::CreateFolders(folder.Base() + ".for"));  // a folder stands in the way
    FileTables tables;
    CAuxFileWriter writer;
    FillStatementTables(tables);
    EXPECT_FALSE(writer.AppendStatementRecords(tables, folder.Base()));
    std::vector<std::string> codes = qk_test::RecordCodes(qk_test::FileText(folder.Base() + ".qk"));
    ASSERT_FALSE(codes.empty());
    // Record 009 would come first in this block, so a start with 013 shows that it was skipped,
    // and the 292 checked below shows that writing went on to the end.
    EXPECT_EQ(codes.front(), "013");
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "009"), 0);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "292"), 1);

    ASSERT_TRUE(writer.AppendEdgeRecords(tables, folder.Base()));
    std::string text = qk_test::FileText(folder.Base() + ".qk");
    EXPECT_EQ(text.find(qk_test::Cols({11, 0, 506})), std::string::npos);
    EXPECT_NE(text.find(qk_test::Cols({20, 0, 502})), std::string::npos);
}

}  // namespace

namespace {

// The four steps of the checker's run that write .qk, in their order.
TEST(QkFile, BlocksFollowOneAnotherInTheDesignedOrder) {
    qk_test::ScratchFolder folder;
    FileTables tables;
    CAuxFileWriter writer;
    tables.fileKind = 101;
    FillStatementTables(tables);
    tables.condOpTable = {{{7, 1}, CondOpData{.number = 1, .opLine = 7, .secondLine = 7}}};
    tables.unreachableRanges = {ConditionData{.startLine = 3, .endLine = 4, .kind = 400}};
    tables.localDeclTable = {{2, 30}};
    tables.countSummary = {5, 7, 3, 4, 7, 12, 17};
    tables.returnTable = {{17, "count"}};
    tables.lineFileMap = {{1, "a.c"}};
    tables.logicOpTable = {{5, LogicOpData{5, 6, false, 523}}};
    tables.includeNames = {"a.h"};
    ASSERT_TRUE(writer.CreateQkFile(tables, folder.Base()));
    ASSERT_TRUE(writer.AppendStatementRecords(tables, folder.Base()));
    ASSERT_TRUE(writer.AppendEdgeRecords(tables, folder.Base()));
    ASSERT_TRUE(writer.AppendIncludeRecords(tables, folder.Base()));

    // Tables left empty give no record, which is why 018, 031, 283 and 296 are absent from block
    // 1. The ten 004 edges come from the statements written in block 2, so leaving out or moving
    // that step would change block 3 as well.
    const std::vector<std::string> expected = {
        "000", "011", "008", "016", "039", "061", "205", "107", "295",                       // block 1
        "009", "013", "015", "017", "019", "020", "021", "022", "023", "024", "029", "030",  // block 2
        "037", "040", "041", "055", "056", "057", "058", "059", "292",                       //
        "004", "004", "004", "004", "004", "004", "004", "004", "004", "004", "005", "007",  // block 3
        "060"};                                                                              // block 4
    EXPECT_EQ(qk_test::RecordCodes(qk_test::FileText(folder.Base() + ".qk")), expected);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
