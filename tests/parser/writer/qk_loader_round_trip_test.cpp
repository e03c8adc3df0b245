// Hand-made tables through the writer into .qk and .for and back through the loader:
// every table the loader fills from these files reads back equal to what the writer was
// given (fields that the files do not carry are left at their initial values).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "model/loader/flow_data_loader.h"
#include "parser/writer/aux_file_writer.h"
#include "tests/model/loader/statement_tables.h"
#include "tests/parser/writer/qk_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

// Writes hand-made tables through the four writer steps, loads the files with a fresh
// CFlowDataLoader, and lets the tests compare what its getters return with what went in.
// CreateQkFile has to come first because it replaces the file, and one writer must serve the whole
// run because the edges it keeps while writing statements are what AppendEdgeRecords later writes.
// The file kind is stored in the caller's tables and also given to the loader. Fields without a
// column in the files must keep their initial values in the test data, or the comparisons fail.
CFlowDataLoader WriteAndLoad(FileTables& tables, const qk_test::ScratchFolder& folder, int fileKind) {
    CAuxFileWriter writer;
    tables.fileKind = fileKind;
    // These are EXPECT and not ASSERT because the function returns a value, and the ASSERT macros
    // work only in functions that return void.
    EXPECT_TRUE(writer.CreateQkFile(tables, folder.Base()));
    EXPECT_TRUE(writer.AppendStatementRecords(tables, folder.Base()));
    EXPECT_TRUE(writer.AppendEdgeRecords(tables, folder.Base()));
    EXPECT_TRUE(writer.AppendIncludeRecords(tables, folder.Base()));
    CFlowDataLoader loader;
    loader.SetFileKind(fileKind);
    loader.SetAuxBasePath(folder.Base());
    loader.LoadAll(folder.Base());
    for (const auto& problem : loader.GetLoadResult().Problems()) {
        using Kind = model::loader::LoadProblem::Kind;
        // Missing and empty files are tolerated. Another kind of problem is added as a failure
        // without leaving the function, so the caller's comparisons still run and show which table
        // is affected.
        if (problem.kind != Kind::MissingFile && problem.kind != Kind::EmptyFile) ADD_FAILURE() << Describe(problem);
    }
    return loader;
}

TEST(QkLoaderRoundTrip, ControlStatementRecords) {
    loader_testing::StatementTables t = loader_testing::MakeStatementTables();
    FileTables tables;
    CAuxFileWriter writer;
    tables.ifTable = t.ifs;
    tables.elseIfTable = t.elseIfs;
    tables.elseTable = t.elses;
    tables.whileTable = t.whiles;
    tables.doTable = t.dos;
    tables.forTable = t.fors;
    tables.switchTable = t.switches;
    tables.caseTable = t.cases;
    tables.breakTable = t.breaks;
    tables.continueTable = t.continues;
    tables.gotoTable = t.gotos;
    tables.labelTable = t.labels;
    qk_test::ScratchFolder folder;
    CFlowDataLoader loader = WriteAndLoad(tables, folder, 100);
    EXPECT_EQ(loader.GetIfList(), t.ifs);
    EXPECT_EQ(loader.GetElseIfList(), t.elseIfs);
    EXPECT_EQ(loader.GetElseList(), t.elses);
    EXPECT_EQ(loader.GetWhileList(), t.whiles);
    EXPECT_EQ(loader.GetDoList(), t.dos);
    EXPECT_EQ(loader.GetForMap(), t.fors);
    EXPECT_EQ(loader.GetSwitchList(), t.switches);
    EXPECT_EQ(loader.GetCaseList(), t.cases);
    EXPECT_EQ(loader.GetBreakList(), t.breaks);
    EXPECT_EQ(loader.GetContinueMap(), t.continues);
    EXPECT_EQ(loader.GetGotoList(), t.gotos);
    EXPECT_EQ(loader.GetLabelMap(), t.labels);
    // Each if gives the edge into its block (no block line is known: target 0).
    auto blocks = loader.GetBlockRecordMap();
    for (const IfData& branch : t.ifs) {
        // Several edges can start at one line, so the whole range of that key is searched for the
        // edge with target 0 and kind 500.
        auto [first, last] = blocks.equal_range(branch.beginLine);
        EXPECT_TRUE(std::any_of(first, last, [&](const auto& entry) {
            return entry.second == EdgeData{branch.beginLine, 0, 500};
        })) << branch.beginLine;
    }
}

// For clauses of the lengths and forms the .for layout treats apart.
TEST(QkLoaderRoundTrip, ForClauseTexts) {
    // The first two texts of a .for line have columns 50 wide: 49 leaves one blank, 50 fills the
    // column and 120 exceeds it. "ends_Q_K" stops one underscore short of the separator _Q_K_, and
    // the last text holds a full separator and a newline.
    const std::string texts[] = {"",
                                 "i = 0",
                                 std::string(49, 'a'),
                                 std::string(50, 'b'),
                                 std::string(120, 'c'),
                                 " leading blank",
                                 "ends_Q_K",
                                 std::string(60, 'd') + "_Q_K",
                                 "a_Q_K_b\nc"};
    std::map<int, ForData> fors;
    int line = 0;
    for (const std::string& init : texts) {
        for (const std::string& incr : texts) {
            ForData loop{static_cast<int>(fors.size()) + 1, ++line, line, line, line, line, line, init,
                         texts[line % std::size(texts)], incr, 1, 0, 1};
            // The key must be new each time, since emplace silently drops a duplicate; line rises
            // from 1 to 81, so all 9 * 9 loops stay.
            fors.emplace(loop.incrLine, loop);
        }
    }
    FileTables tables;
    CAuxFileWriter writer;
    tables.forTable = fors;
    qk_test::ScratchFolder folder;
    CFlowDataLoader loader = WriteAndLoad(tables, folder, 100);
    EXPECT_EQ(loader.GetForMap(), fors);
}

TEST(QkLoaderRoundTrip, HeaderStatementAndMarkerRecords) {
    FileTables tables;
    tables.sourceLineCount = 120;
    tables.formattedLineCount = 131;
    tables.sourceBlankLineCount = 7;
    tables.definesMain = true;
    tables.declaresBool = true;
    tables.countSummary = {10, 20, 30, 40, 70, 30, 40};
    // The texts cover a separator inside a text, a leading blank and an empty text.
    CondOpData condOp{1, 12, 13, 14, 15, 16, 17, 18, 19, "c _Q_K_", " b", ""};
    tables.condOpTable = {{{15, 1}, condOp}};
    ConditionData range;
    range.startLine = 40;
    range.endLine = 44;
    range.kind = 400;
    tables.unreachableRanges = {range};
    tables.intPairList = {{5, 6}};
    tables.localDeclTable = {{3, 70}, {3, 71}};
    tables.returnTable = {{6, "count"}};
    tables.lineFileMap = {{1, "/src/a b/main.c"}};
    // The line is 0 because record 296 has no column for it; another value would not come back.
    StorageData storage{0, "point", true, 22};
    tables.storageTable = {{"point", storage}};
    // The second label has 40 characters, more than the 30 columns of a name, so it must take the
    // form for long names and still read back whole.
    tables.gotoLabelTable = {{"retry", 88}, {std::string(40, 'r'), 89}};
    std::multimap<int, ExitData> exits = {{2, {30, 1, 1, 25, "exit"}}, {2, {31, 2, 2, 26, "_exit"}}};
    tables.exitCallTable = exits;
    tables.tryTable = {{20, TryData{1, 20, 21, 25, 5, 0}}};
    ThrowData thrown{1, 0, 22, 0, 21, 20, "Error(1)"};
    tables.throwTable = {{22, thrown}};
    CatchData caught{1, 26, 27, 29, 20, 5, "const Error& e"};
    tables.catchTable = {{26, caught}};
    tables.includeNames = {"stdio.h", "my header.h"};

    qk_test::ScratchFolder folder;
    // Kind 101 is needed for the try, throw and catch tables: under 100 their records are not
    // written and the maps would come back empty.
    CFlowDataLoader loader = WriteAndLoad(tables, folder, 101);
    EXPECT_EQ(loader.GetSrcLineCount(), 120);
    EXPECT_EQ(loader.GetFileBaseInfo().formattedLineCount, 131);
    EXPECT_EQ(loader.GetSrcBlankLineCount(), 7);
    EXPECT_TRUE(loader.GetKind11Flag());
    const FlowTables& t = loader.InspectTables();
    EXPECT_FALSE(t.declaresBOOL);
    EXPECT_TRUE(t.declaresBool);
    EXPECT_EQ(t.halsteadCounts, (std::array<int, 7>{10, 20, 30, 40, 70, 30, 40}));
    EXPECT_EQ(loader.GetKind8Map(), (std::map<std::pair<int, int>, CondOpData>{{{15, condOp.number}, condOp}}));
    EXPECT_EQ(t.unreachableRanges, std::vector<ConditionData>{range});
    EXPECT_EQ(loader.GetKind31List(), (std::vector<std::pair<int, int>>{{5, 6}}));
    EXPECT_EQ(loader.GetKind39Map(), (std::multimap<int, int>{{3, 70}, {3, 71}}));
    EXPECT_EQ(loader.GetKind107Map(), (std::map<int, std::string>{{6, "count"}}));
    EXPECT_EQ(loader.GetFilePathMap(), (std::map<int, std::string>{{1, "/src/a b/main.c"}}));
    EXPECT_EQ(t.storageMap, (std::map<std::string, StorageData>{{"point", storage}}));
    EXPECT_EQ(loader.GetKind17Map(), (std::multimap<std::string, int>{{"retry", 88}, {std::string(40, 'r'), 89}}));
    EXPECT_EQ(loader.GetKind41Map(), exits);
    EXPECT_EQ(t.tryMap, (std::map<int, TryData>{{20, TryData{1, 20, 21, 25, 5, 0}}}));
    EXPECT_EQ(t.throwMap, (std::map<int, ThrowData>{{22, thrown}}));
    EXPECT_EQ(t.catchMap, (std::map<int, CatchData>{{26, caught}}));
    // The names come back in sorted order, "my header.h" before "stdio.h", and not in the order of
    // the list above.
    EXPECT_EQ(t.includeNames, (std::vector<std::string>{"my header.h", "stdio.h"}));
}

// The counts of a whole preprocessed file outgrow six digits (opcodes/arc-opc.c: 1,629,088
// operators from operand-index macros that expand to chains of "+1"); each reads back
// whole, and the counts after it stay in their columns. A wide count used to push the line
// out of its columns, so that loading the file failed.
TEST(QkLoaderRoundTrip, CountSummaryWiderThanSixDigits) {
    // Record 205 gives each count eleven columns, so even INT_MAX with its ten digits keeps a
    // blank in front. The second case puts 999999 next to 1000000, on both sides of the six-digit
    // limit.
    const std::array<int, 7> cases[] = {
        {1629088, 2025, 48, 958, 1006, 1631113, 3260201},
        {999999, 1000000, 0, 123456, 123456, 1999999, 2999998},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const std::array<int, 7>& counts : cases) {
        FileTables tables;
        tables.countSummary = counts;
        qk_test::ScratchFolder folder;
        CFlowDataLoader loader = WriteAndLoad(tables, folder, 101);
        EXPECT_EQ(loader.InspectTables().halsteadCounts, counts) << counts[0];
    }
}

TEST(QkLoaderRoundTrip, TypeClassAndNamespaceRecords) {
    FileTables tables;
    UnionData u;
    u.typeNumber = 4;
    u.beginLine = 12;
    u.startLine = 13;
    u.endLine = 14;
    u.namespaceId = 15;
    u.typeName = "union U";
    tables.unionTable = {u};
    StructData s;
    s.typeNumber = 5;
    s.namespaceId = -1;
    s.beginLine = 22;
    s.startLine = 23;
    s.endLine = 24;
    s.typeName = "struct S";
    tables.structTable = {s};
    ClassInfo shape;
    shape.classId = 1;
    shape.namespaceId = -1;
    shape.className = "Shape";
    shape.startLine = shape.startLine2 = 10;
    shape.endLine = shape.endLine2 = 20;
    shape.isAbstract = 1;
    // A base class is written as its name, an underscore and its number. "my_base" becomes
    // my_base_6, which reads back correctly only if the number is split off at the last
    // underscore.
    shape.baseClasses = {{"Base", 5}, {"my_base", 6}};
    shape.relatedIds = {{3, 3}, {7, 7}};
    ClassInfo empty;
    empty.classId = 2;
    empty.className = "Empty";
    tables.classTable = {{1, shape}, {2, empty}};
    // One list is filled and the other is empty, so a mix-up of the two would show.
    NamespaceInfo ns{3, 2, 0, 10, 11, 90, "ns", "outer::ns", {{4, 4}, {9, 9}}, {}};
    tables.namespaceTable = {{3, ns}};

    qk_test::ScratchFolder folder;
    CFlowDataLoader loader = WriteAndLoad(tables, folder, 101);
    EXPECT_EQ(loader.GetUnionList(), std::vector<UnionData>{u});
    EXPECT_EQ(loader.GetStructList(), std::vector<StructData>{s});
    EXPECT_EQ(loader.GetClassMap(), (std::map<int, ClassInfo>{{1, shape}, {2, empty}}));
    EXPECT_EQ(loader.GetNamespaceMap(), (std::map<int, NamespaceInfo>{{3, ns}}));
}

TEST(QkLoaderRoundTrip, EmptyWriterGivesEmptyTables) {
    FileTables tables;
    CAuxFileWriter writer;
    qk_test::ScratchFolder folder;
    CFlowDataLoader loader = WriteAndLoad(tables, folder, 100);
    EXPECT_EQ(loader.GetSrcLineCount(), 0);
    EXPECT_TRUE(loader.GetIfList().empty());
    EXPECT_TRUE(loader.GetForMap().empty());
    EXPECT_TRUE(loader.GetBlockRecordMap().empty());
    // WriteAndLoad lets missing and empty files pass, so .qk is asked for by name here: even empty
    // tables give it a caption and three records.
    EXPECT_FALSE(loader.GetLoadResult().Skipped(folder.Base() + ".qk"));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
