// Block 3 of .qk: the edge records 004 to 007 and the edges they come from; block 4: 060.
#include <gtest/gtest.h>

#include <climits>

#include "parser/writer/aux_file_writer.h"
#include "qk_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using qk_test::Rec;

// The edge records that a writer with these tables appends, as one text.
std::string EdgeText(const FileTables& tables) {
    // The statement records are appended first, so whatever they put in .qk can be measured and
    // cut off. This relies on the edge append leaving the earlier bytes as they are. The checks
    // are EXPECT because gtest's ASSERT macros need a function that returns void.
    CAuxFileWriter writer;
    qk_test::ScratchFolder folder;
    EXPECT_TRUE(writer.AppendStatementRecords(tables, folder.Base()));
    std::string before = qk_test::FileText(folder.Base() + ".qk");
    EXPECT_TRUE(writer.AppendEdgeRecords(tables, folder.Base()));
    std::string after = qk_test::FileText(folder.Base() + ".qk");
    return after.substr(before.size());
}

// The block's lines derive from the first one: If(10, ...) starts its block at 11, ends at 13 and
// has its condition on 10.
IfData If(int beginLine, bool hasElse) {
    return IfData{.beginLine = beginLine, .startLine = beginLine + 1, .endLine = beginLine + 3,
                  .condLine = beginLine, .hasElse = hasElse, .condText = "c"};
}

// ifLine is the first line of the if that opens the chain, prevLine that of the branch just
// before. For the third branch of a chain they differ: ElseIf(18, 10, 14, false).
ElseIfData ElseIf(int beginLine, int ifLine, int prevLine, bool hasElse) {
    return ElseIfData{.beginLine = beginLine, .startLine = beginLine + 1, .endLine = beginLine + 3,
                      .condLine = beginLine, .hasElse = hasElse, .condText = "d", .ifBeginLine = ifLine,
                      .prevBeginLine = prevLine};
}

TEST(QkEdges, BranchStatementsWithAnEmptyBlockLineSet) {
    struct Case {
        const char* what;
        std::vector<IfData> ifs;
        std::vector<ElseIfData> elseIfs;
        std::vector<ElseData> elses;
        std::string expected;
    };
    // A 004 record holds its number, the line the edge leaves, the line it reaches and the edge
    // kind. Without block lines no 500 edge finds a target, hence the 0. An else if still gives
    // the if a 501 edge, since its own first line is the target, while a plain else gives none
    // here.
    const Case cases[] = {
        {"if without else", {If(10, false)}, {}, {}, Rec("004", {1, 10, 0, 500})},
        {"if with else", {If(10, true)}, {}, {ElseData{.beginLine = 14, .startLine = 15, .endLine = 17,
                                                       .ifBeginLine = 10, .prevBeginLine = 10}},
         Rec("004", {1, 10, 0, 500})},
        {"if, else if",
         {If(10, true)},
         {ElseIf(14, 10, 10, false)},
         {},
         Rec("004", {1, 10, 0, 500}) + Rec("004", {2, 10, 14, 501}) + Rec("004", {3, 14, 0, 500})},
        // Every else if names the chain's if, so only the if gets a 501 edge.
        {"if, else if, else if",
         {If(10, true)},
         {ElseIf(14, 10, 10, true), ElseIf(18, 10, 14, false)},
         {},
         Rec("004", {1, 10, 0, 500}) + Rec("004", {2, 10, 14, 501}) + Rec("004", {3, 14, 0, 500}) +
             Rec("004", {4, 18, 0, 500})},
    };
    // Each case fills fresh tables and gets a new writer and folder from EdgeText, so its
    // numbering starts at 1 again.
    for (const Case& c : cases) {
        FileTables tables;
        CAuxFileWriter writer;
        tables.ifTable = c.ifs;
        tables.elseIfTable = c.elseIfs;
        tables.elseTable = c.elses;
        EXPECT_EQ(EdgeText(tables), c.expected) << c.what;
    }
}

TEST(QkEdges, LoopsAndCasesAreKeyedByTheirOwnLines) {
    FileTables tables;
    CAuxFileWriter writer;
    // beginLine and condLine differ on purpose: both while edges must leave from 20, not 21.
    tables.whileTable = {WhileData{.beginLine = 20, .condLine = 21, .startLine = 22, .endLine = 25}};
    // A do loop by its condition line, a for loop by its second clause's line, a case by its switch.
    tables.doTable = {DoData{.beginLine = 30, .condLine = 36, .startLine = 31, .whileLine = 35}};
    // The map key is 42, the line of the third clause, yet the expected edges leave from 41; the
    // key must not leak into the record.
    tables.forTable = {{42, ForData{.beginLine = 40, .condLine = 41, .incrLine = 42, .startLine = 43, .endLine = 47}}};
    tables.caseTable = {CaseData{.beginLine = 52, .startLine = 53, .endLine = 55, .switchBeginLine = 50}};
    // Numbers run on across statement kinds, with two edges per loop and one per case. All targets
    // are 0 because there are no block lines.
    EXPECT_EQ(EdgeText(tables), Rec("004", {1, 20, 0, 502}) + Rec("004", {2, 20, 0, 503}) +
                                    Rec("004", {3, 36, 0, 504}) + Rec("004", {4, 36, 0, 505}) +
                                    Rec("004", {5, 41, 0, 506}) + Rec("004", {6, 41, 0, 507}) +
                                    Rec("004", {7, 50, 0, 513}));
}

TEST(QkEdges, BlockLinesAreFoundInTheirRange) {
    FileTables tables;
    CAuxFileWriter writer;
    tables.blockLines = {10, 12, 20, 30};
    struct Case {
        int line, low, high, expected;
    };
    // All rows follow one rule: take the first block line greater than low and return it if it is
    // at most high, otherwise 0. For {10, 12, 14} the next line after 12 is 20, which is beyond
    // 14. With low at INT_MAX no line can be greater, so a search that computed low + 1 would
    // overflow.
    const Case inRange[] = {
        {10, 11, 14, 12},            // line in the set: the first block line after low
        {10, 12, 14, 0},             // nothing after low within high
        {10, 5, 14, 10},             // the line itself when it lies after low
        {11, 11, 25, 12},            // line not in the set: the first block line in (low, high]
        {11, 12, 19, 0},
        {11, INT_MIN, INT_MAX, 10},  // any width costs one lookup
        {11, INT_MAX, INT_MAX, 0},
        {30, 31, 40, 0},
        {30, 25, 20, 0},             // an inverted range finds nothing
    };
    for (const Case& c : inRange) {
        EXPECT_EQ(CAuxFileWriter::FindLineInRange(tables.blockLines, c.line, c.low, c.high), c.expected) << c.line << " " << c.low << " " << c.high;
    }
    // The line must itself be in the set: 12 leads to 20, 30 is the last one and gives 0, and 13
    // gives 0 although 20 follows it.
    EXPECT_EQ(CAuxFileWriter::FindLineAfter(tables.blockLines, 12), 20);
    EXPECT_EQ(CAuxFileWriter::FindLineAfter(tables.blockLines, 30), 0);
    EXPECT_EQ(CAuxFileWriter::FindLineAfter(tables.blockLines, 13), 0);
}

TEST(QkEdges, BlockLinesGiveTheBranchTargets) {
    FileTables tables;
    CAuxFileWriter writer;
    // The if's block runs from 11 to 13, so its target is 12. The else starts at 14, itself a
    // block line, but the lower bound is exclusive and the target becomes 15. The while ends at
    // 19, which is its 502 target, and leaves to 25, the next block line.
    tables.blockLines = {12, 14, 15, 19, 25};
    // With an else, the if's next branch is the first block line of the else.
    tables.ifTable = {If(10, true)};
    tables.elseTable = {ElseData{.beginLine = 14, .startLine = 14, .endLine = 17, .prevBeginLine = 10}};
    tables.whileTable = {WhileData{.beginLine = 18, .startLine = 18, .endLine = 19}};
    EXPECT_EQ(EdgeText(tables), Rec("004", {1, 10, 12, 500}) + Rec("004", {2, 10, 15, 501}) +
                                    Rec("004", {3, 18, 19, 502}) + Rec("004", {4, 18, 25, 503}));
}

// An empty returnLines stands for a function without return statements, whose way back starts at
// its end line.
FunctionInfo Function(int id, int bodyStart, int end, std::vector<int> returnLines) {
    FunctionInfo info;
    info.id = id;
    info.bodyStartLine = bodyStart;
    info.endLine = end;
    for (int line : returnLines) info.returns.push_back(RetData{.line = line});
    return info;
}

// endLine goes into intCol24, the line that the return edges of the call lead to.
FunUseData Call(int callee, int firstLine, int endLine) {
    return FunUseData{.callLine = firstLine, .intCol24 = endLine, .serverFunSeq = callee};
}

TEST(QkEdges, CallsEnterTheCalleeAndComeBackFromEachReturn) {
    FileTables tables;
    CAuxFileWriter writer;
    tables.functionTable = {{1, Function(1, 3, 9, {})}, {2, Function(2, 20, 30, {22, 25, 29})}};
    tables.funUseTable = {{1, Call(-4, 40, 41)},  // a declared function only
                           {2, Call(1, 42, 43)},
                           {3, Call(2, 50, 52)},
                           {4, Call(7, 60, 61)}};  // no such function
    EXPECT_EQ(EdgeText(tables), Rec("006", {1, 42, 3, 514}) + Rec("006", {2, 9, 43, 515}) +
                                    Rec("006", {3, 50, 20, 514}) + Rec("006", {4, 22, 52, 515}) +
                                    Rec("006", {5, 25, 52, 515}) + Rec("006", {6, 29, 52, 515}));
}

TEST(QkEdges, LogicalAndConditionalOperators) {
    FileTables tables;
    CAuxFileWriter writer;
    // Two || whose left operands start on one line: four records in the order added.
    tables.logicOpTable = {{5, LogicOpData{5, 6, false, 523}},
                            {5, LogicOpData{5, 7, true, 524}},
                            {5, LogicOpData{5, 8, false, 523}},
                            {5, LogicOpData{5, 9, true, 524}}};
    // Two conditional expressions on one line keep one record each.
    tables.condOpTable = {{{7, 1}, CondOpData{.number = 1, .opLine = 7, .secondLine = 7}},
                           {{7, 2}, CondOpData{.number = 2, .opLine = 7, .secondLine = 8}},
                           {{3, 3}, CondOpData{.number = 3, .opLine = 3, .secondLine = 4}}};
    EXPECT_EQ(EdgeText(tables), Rec("005", {1, 5, 6, 523}) + Rec("005", {2, 5, 7, 524}) +
                                    Rec("005", {3, 5, 8, 523}) + Rec("005", {4, 5, 9, 524}) +
                                    Rec("007", {1, 3, 4, 516}) + Rec("007", {2, 7, 7, 516}) +
                                    Rec("007", {3, 7, 8, 516}));
}

TEST(QkEdges, EdgeRecordsStandInCodeOrder) {
    FileTables tables;
    CAuxFileWriter writer;
    tables.ifTable = {If(10, false)};
    tables.logicOpTable = {{5, LogicOpData{5, 6, false, 523}}};
    tables.functionTable = {{1, Function(1, 3, 9, {})}};
    tables.funUseTable = {{1, Call(1, 42, 43)}};
    tables.condOpTable = {{{7, 1}, CondOpData{.number = 1, .opLine = 7, .secondLine = 7}}};
    std::vector<std::string> codes = qk_test::RecordCodes(EdgeText(tables));
    // The single call accounts for both 006 records, one for entering the function and one for
    // coming back from its end.
    EXPECT_EQ(codes, (std::vector<std::string>{"004", "005", "006", "006", "007"}));
}

TEST(QkEdges, AFailedAppendIsReported) {
    qk_test::ScratchFolder folder;
    FileTables tables;
    CAuxFileWriter writer;
    // The folder missing does not exist under the root. The tables are empty, so failure must be
    // reported even when there is no record to write.
    EXPECT_FALSE(writer.AppendEdgeRecords(tables, folder.Root() + "/missing/unit"));
    EXPECT_FALSE(writer.AppendIncludeRecords(tables, folder.Root() + "/missing/unit"));
}

TEST(QkIncludes, OneRecordPerNameInByteOrder) {
    qk_test::ScratchFolder folder;
    FileTables tables;
    CAuxFileWriter writer;
    // Byte order puts upper case first: Z is 0x5A and a is 0x61, so Zeta.h comes before a b.h. A
    // name follows its number after one space and keeps its own spaces.
    tables.includeNames = {"vector", "Zeta.h", "a b.h"};
    // No other write comes before this one, so the append has to create .qk itself.
    ASSERT_TRUE(writer.AppendIncludeRecords(tables, folder.Base()));
    EXPECT_EQ(qk_test::FileText(folder.Base() + ".qk"),
              Rec("060", {1}) + " Zeta.h" + Rec("060", {2}) + " a b.h" + Rec("060", {3}) + " vector");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
