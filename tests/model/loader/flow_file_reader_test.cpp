// The .qk and .for reader: the file frame, the statement records against hand-made tables
// in the writer's layout, damaged and missing files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "support/record_samples.h"
#include "tests/model/loader/loader_test_support.h"
#include "tests/model/loader/qk_reference_text.h"
#include "tests/model/loader/statement_tables.h"

namespace KELVO_TEST_UNIT {

namespace {

using loader_testing::AuxFolder;
using loader_testing::Caption;
using loader_testing::Header;
using loader_testing::JoinLines;
using model::loader::LoadProblem;
using loader_testing::MakeStatementTables;
using loader_testing::StatementTables;

// Runs the .qk and .for reader on small files written by hand and compares the tables and the load
// result with the records the lines were built from. A test writes its files into an AuxFolder,
// Load sets file kind and base path before LoadAll reads them, and the tests then look at the
// returned loader through its getters. The load result is the second half of most checks: an
// absent side file leaves Ok() true, while a damaged record or an unreadable file turns it false.
// BadRecords and ExpectNoFlowRecords hold the checks that several tests share.
CFlowDataLoader Load(const AuxFolder& folder, int fileKind = CFlowDataLoader::kFileKindC) {
    CFlowDataLoader loader;
    loader.SetFileKind(fileKind);
    loader.SetAuxBasePath(folder.Base());
    loader.LoadAll(folder.Base());
    return loader;
}

// Filters by kind because LoadAll also notes the side files a test did not write; counting every
// problem would mix those with the damaged lines. The order of the load result is kept, so bad[0]
// is the first bad record noted.
std::vector<LoadProblem> BadRecords(const CFlowDataLoader& loader) {
    std::vector<LoadProblem> bad;
    for (const LoadProblem& problem : loader.GetLoadResult().Problems()) {
        if (problem.kind == LoadProblem::Kind::BadRecord) bad.push_back(problem);
    }
    return bad;
}

// Uses EXPECT throughout, so one filled table does not hide the counts checked after it. A table
// added to FlowTables has to be added here by hand, or a stray record in it goes unnoticed.
void ExpectNoFlowRecords(const CFlowDataLoader& loader) {
    const FlowTables& t = loader.InspectTables();
    // The tables are joined into one condition, so a failure tells which group of tables was hit
    // but not which table.
    EXPECT_TRUE(t.ifList.empty() && t.elseIfList.empty() && t.elseList.empty() && t.whileList.empty() &&
                t.doList.empty() && t.forMap.empty() && t.switchList.empty() && t.caseList.empty() &&
                t.breakList.empty() && t.continueMap.empty() && t.gotoList.empty() && t.labelMap.empty());
    EXPECT_TRUE(t.condOpMap.empty() && t.classMap.empty() && t.structList.empty() && t.unionList.empty() &&
                t.filePathMap.empty() && t.localDeclMap.empty() && t.exitCallMap.empty() && t.forClauseMap.empty());
    EXPECT_EQ(loader.GetSrcLineCount(), 0);
    EXPECT_EQ(loader.GetSrcBlankLineCount(), 0);
    EXPECT_EQ(loader.GetFileBaseInfo().formattedLineCount, 0);
    EXPECT_FALSE(loader.GetKind11Flag());
}

TEST(FlowFileReader, CaptionOnlyFileGivesEmptyTablesAndZeroCounts) {
    AuxFolder folder;
    folder.Write(".qk", Caption());
    CFlowDataLoader loader = Load(folder);
    ExpectNoFlowRecords(loader);
    EXPECT_TRUE(loader.GetLoadResult().Ok());
    // A file with nothing but its caption counts as read, unlike the zero-length .qk further down,
    // which counts as skipped.
    EXPECT_FALSE(loader.GetLoadResult().Skipped(folder.Base() + ".qk"));
    // Filled with 9 so that a count the loader leaves untouched fails the check; zeros here would
    // pass even if nothing were written.
    int counts[7] = {9, 9, 9, 9, 9, 9, 9};
    loader.GetHalsteadCounts(counts);
    for (int count : counts) EXPECT_EQ(count, 0);
}

TEST(FlowFileReader, HeaderSetsTheCountsAndTheFileRecord) {
    AuxFolder folder;
    // Three different numbers, so that swapped columns show: 120 must come back as source lines,
    // 131 as formatted lines and 7 as blank lines.
    folder.Write(".qk", JoinLines({Caption(), Header(120, 131, 7)}));
    CFlowDataLoader loader = Load(folder);
    EXPECT_EQ(loader.GetSrcLineCount(), 120);
    EXPECT_EQ(loader.GetSrcBlankLineCount(), 7);
    FileBaseInfo info = loader.GetFileBaseInfo();
    EXPECT_EQ(info.auxBasePath, folder.Base());
    EXPECT_EQ(info.srcLineCount, 120);
    EXPECT_EQ(info.formattedLineCount, 131);
    EXPECT_EQ(info.spareRecordCount, 0);
    EXPECT_TRUE(loader.GetLoadResult().Ok());
}

// The .qk and .for of the tables, in the writer's order (009, 013, 015, then 017 to 029,
// 040, 292), each table in its order.
void WriteStatementFiles(const AuxFolder& folder, const StatementTables& t) {
    using namespace loader_testing;
    // The header only completes the frame; its counts 1, 2, 3 are not compared by the round trip
    // that uses these files.
    std::vector<std::string> qk = {Caption(), Header(1, 2, 3)};
    std::vector<std::string> forLines;
    // Running number for the line builders that take one. It starts again at 1 for each such
    // table, so each reset below must stay in front of its loop.
    int n = 0;
    // One for statement is spread over two files: its record goes to .qk and its clause texts to
    // .for. Both lines are made in the same pass, so the two files list the statements in the same
    // order.
    for (const auto& [key, record] : t.fors) {
        qk.push_back(ForLine009(record));
        forLines.push_back(ForClauseLine(++n, record));
    }
    for (const auto& r : t.whiles) qk.push_back(WhileLine(r));
    for (const auto& r : t.dos) qk.push_back(DoLine(r));
    n = 0;
    // The name is the table's key and is passed beside the record, since one name may stand for
    // several labels.
    for (const auto& [name, r] : t.labels) qk.push_back(LabelLine(++n, name, r));
    n = 0;
    for (const auto& [key, r] : t.continues) qk.push_back(ContinueLine(++n, key, r));
    n = 0;
    for (const auto& r : t.breaks) qk.push_back(BreakLine(++n, r));
    for (const auto& r : t.switches) qk.push_back(SwitchLine(r));
    for (const auto& r : t.cases) qk.push_back(CaseLine(r));
    for (const auto& r : t.elses) qk.push_back(ElseLine(r));
    n = 0;
    for (const auto& r : t.ifs) qk.push_back(IfLine(++n, r));
    n = 0;
    for (const auto& r : t.gotos) qk.push_back(GotoLine(++n, r));
    n = 0;
    for (const auto& r : t.elseIfs) qk.push_back(ElseIfLine(++n, r));
    folder.Write(".qk", JoinLines(qk));
    folder.Write(".for", JoinLines(forLines));
}

TEST(FlowFileReader, StatementRecordsReadBackAsWritten) {
    AuxFolder folder;
    // The same tables serve as input and as expected result, so a sample added to
    // MakeStatementTables is covered without touching the comparisons below.
    StatementTables t = MakeStatementTables();
    WriteStatementFiles(folder, t);
    CFlowDataLoader loader = Load(folder);
    for (const LoadProblem& problem : loader.GetLoadResult().Problems()) {
        // Only .qk and .for are written here; the other files of LoadAll are missing.
        bool written = problem.file == folder.Base() + ".qk" || problem.file == folder.Base() + ".for";
        // Ok() would not do here, because it stays true for a missing file. If .qk or .for itself
        // were missing, that must fail, and so must any other kind of problem in whatever file;
        // Describe puts the cause in the test output.
        if (written || problem.kind != LoadProblem::Kind::MissingFile) ADD_FAILURE() << model::loader::Describe(problem);
    }
    EXPECT_EQ(loader.GetIfList(), t.ifs);
    EXPECT_EQ(loader.GetElseIfList(), t.elseIfs);
    EXPECT_EQ(loader.GetElseList(), t.elses);
    EXPECT_EQ(loader.GetWhileList(), t.whiles);
    EXPECT_EQ(loader.GetDoList(), t.dos);
    // Holds only if the texts from .for were joined to the right .qk records, since the clause
    // texts are part of the compared ForData.
    EXPECT_EQ(loader.GetForMap(), t.fors);
    EXPECT_EQ(loader.GetSwitchList(), t.switches);
    EXPECT_EQ(loader.GetCaseList(), t.cases);
    EXPECT_EQ(loader.GetBreakList(), t.breaks);
    EXPECT_EQ(loader.GetContinueMap(), t.continues);
    EXPECT_EQ(loader.GetGotoList(), t.gotos);
    EXPECT_EQ(loader.GetLabelMap(), t.labels);
}

// Clause texts of every length class: the writer marks a clause of 50 or more characters
// with "_Q_K_" (after a long first clause both separators appear).
TEST(FlowFileReader, ForClauseTextsOfEveryLength) {
    struct Case {
        std::size_t initLength, incrLength, condLength;
    };
    // The lengths sit on both sides of the limit of 50: 49/49 stays below it in both leading
    // clauses, 50/49 passes it only in the first, 0/50 only in the second, and 51/80 in both.
    const Case cases[] = {{0, 0, 0},   {49, 49, 1},  {50, 0, 3},   {50, 49, 10}, {0, 50, 10},
                          {51, 80, 0}, {120, 3, 200}, {1, 50, 1},  {49, 51, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.initLength) + "/" + std::to_string(c.incrLength) + "/" +
                     std::to_string(c.condLength));
        // ForData takes its texts as init, cond, incr, while Case lists init, incr, cond. Each
        // clause has its own letter, so a text that lands in the wrong clause, or takes characters
        // from its neighbour, breaks the equality.
        ForData record{1, 10, 10, 11, 12, 13, 20, std::string(c.initLength, 'a'), std::string(c.condLength, 'b'),
                       std::string(c.incrLength, 'c'), 5, 0, 1};
        AuxFolder folder;
        folder.Write(".qk", JoinLines({Caption(), loader_testing::ForLine009(record)}));
        folder.Write(".for", loader_testing::ForClauseLine(1, record));
        CFlowDataLoader loader = Load(folder);
        EXPECT_TRUE(loader.GetLoadResult().Ok());
        // Stops the test before begin() of an empty map is dereferenced. It leaves the whole test,
        // so the cases after a failing one do not run.
        ASSERT_EQ(loader.GetForMap().size(), 1u);
        EXPECT_EQ(loader.GetForMap().begin()->second, record);
    }
}

TEST(FlowFileReader, ForRecordWithoutClauseLineKeepsEmptyTexts) {
    AuxFolder folder;
    ForData record{1, 10, 10, 11, 12, 13, 20, "", "", "", 5, 0, 1};
    folder.Write(".qk", JoinLines({Caption(), loader_testing::ForLine009(record)}));
    CFlowDataLoader loader = Load(folder);
    EXPECT_TRUE(loader.GetLoadResult().Ok());
    // The absent .for is noted as skipped, yet the load as a whole stays Ok and the statement is
    // kept.
    EXPECT_TRUE(loader.GetLoadResult().Skipped(folder.Base() + ".for"));
    ASSERT_EQ(loader.GetForMap().size(), 1u);
    EXPECT_EQ(loader.GetForMap().at(12), record);
}

TEST(FlowFileReader, MapsKeepTheFirstRecordOfAKeyAndTheLabelTableKeepsAll) {
    AuxFolder folder;
    using namespace loader_testing;
    // Both records carry 12 as their fifth value and so collide in the map. They differ in the
    // begin line, 10 against 30, which tells afterwards which of them was kept.
    ForData firstFor{1, 10, 10, 11, 12, 13, 20, "", "", "", 5, 0, 1};
    ForData secondFor{2, 30, 30, 31, 12, 33, 40, "", "", "", 5, 0, 1};
    folder.Write(".qk", JoinLines({Caption(), ForLine009(firstFor), ForLine009(secondFor),
                                   LabelLine(1, "again", {3, 1, "again"}), LabelLine(2, "again", {9, 1, "again"}),
                                   ContinueLine(1, 50, {1, 40, 50, 3}), ContinueLine(2, 50, {2, 41, 50, 4})}));
    CFlowDataLoader loader = Load(folder);
    EXPECT_EQ(loader.GetForMap().at(12).beginLine, 10);
    EXPECT_EQ(loader.GetContinueMap().at(50).exitLine, 40);
    // A local copy, so that the iterators taken below belong to one table that outlives each
    // statement.
    auto labels = loader.GetLabelMap();
    ASSERT_EQ(labels.count("again"), 2u);
    EXPECT_EQ(labels.lower_bound("again")->second.labelLine, 3);
    EXPECT_EQ(std::next(labels.lower_bound("again"))->second.labelLine, 9);
}

TEST(FlowFileReader, RecordCodesThatAreNotReadHere) {
    AuxFolder folder;
    IfData ifRecord{1, 10, 11, 12, 13, 5, 0, 1, false, "x"};
    std::string ifLine = loader_testing::IfLine(1, ifRecord);
    // Only the six characters of the code change; the rest stays a valid if record. If -029, 283
    // or 004 were taken for 029, the list would hold more than one entry.
    std::string minus = ifLine;
    minus.replace(0, 6, "  -029");
    std::string brace = ifLine;
    brace.replace(0, 6, "   283");
    std::string edge = ifLine;
    edge.replace(0, 6, "   004");
    folder.Write(".qk", JoinLines({Caption(), minus, brace, edge, ifLine}));
    CFlowDataLoader loader = Load(folder);
    // A readable code that is not handled is passed over without a problem. That differs from a
    // code that cannot be read, which the next test expects as a bad record.
    EXPECT_TRUE(loader.GetLoadResult().Ok());
    ASSERT_EQ(loader.GetIfList().size(), 1u);
    EXPECT_EQ(loader.GetIfList()[0], ifRecord);
}

// Damaged lines: each is one bad record, noted with its line and code, never read
// outside the line; the good records around it are still read.
TEST(FlowFileReader, DamagedLinesAreCleanFailuresOfTheirRecord) {
    IfData good{1, 10, 11, 12, 13, 5, 0, 1, false, "a < b"};
    std::string ifLine = loader_testing::IfLine(1, good);
    std::string breakLine = loader_testing::BreakLine(1, {1, 2, 3, 4, 5, 6});
    std::string gotoLine = loader_testing::GotoLine(1, {1, 2, 3, "lbl"});
    std::string caseLine = loader_testing::CaseLine({1, 2, 3, 4, 5, true, 7, 8, 0, false, "x", 12});
    // The code is the one the problem must report, and it is empty where the code column itself
    // cannot be read. The last field is a fragment of the message, not all of it.
    struct Case {
        const char* name;
        std::string line;
        const char* code;
        const char* what;
    };
    // Replacements are exactly six characters wide and start at a multiple of six, such as 12 to
    // 18, so the columns behind them keep their place and just one is damaged. In the literals
    // with \x1F the next character must not be a hex digit, or the escape would swallow it.
    const Case cases[] = {
        {"cut inside a number", ifLine.substr(0, 27), "029", "line ends"},
        {"cut before the text", ifLine.substr(0, 48), "029", "line ends"},
        {"no blank before the text", ifLine.substr(0, 48) + "x" + ifLine.substr(49), "029", "no blank"},
        {"code only", "   021", "021", "line ends"},
        {"letters in a number column", breakLine.substr(0, 12) + "  abc " + breakLine.substr(18), "021",
         "no number"},
        {"number and junk in a column", breakLine.substr(0, 12) + "  12x3" + breakLine.substr(18), "021",
         "no number"},
        {"plus sign", breakLine.substr(0, 12) + "    +3" + breakLine.substr(18), "021", "no number"},
        {"minus sign alone", breakLine.substr(0, 36) + "     -" + breakLine.substr(42), "021", "no number"},
        {"line runs on", breakLine + "     7", "021", "runs on"},
        {"label column cut", gotoLine.substr(0, 40), "040", "line ends"},
        {"overflow mark without tail", gotoLine.substr(0, 30) + std::string(28, ' ') + "\x1Fx", "040", "no tail"},
        {"left-over tail", gotoLine + " \x1FXextra", "040", "left over"},
        {"flag column damaged", caseLine.substr(0, 42) + "     ?" + caseLine.substr(48), "023", "no number"},
        {"letter after the code's digits", "   02x" + ifLine.substr(6), "", "no record code"},
        {"letter before the code's digits", "  x029" + ifLine.substr(6), "", "no record code"},
        {"blank line", "", "", "no record code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AuxFolder folder;
        folder.Write(".qk", JoinLines({Caption(), Header(4, 5, 6), c.line, ifLine}));
        CFlowDataLoader loader = Load(folder);
        EXPECT_FALSE(loader.GetLoadResult().Ok());
        std::vector<LoadProblem> bad = BadRecords(loader);
        ASSERT_EQ(bad.size(), 1u);
        EXPECT_EQ(bad[0].line, 3);
        EXPECT_EQ(bad[0].code, c.code);
        // Compares a fragment of the message text, so rewording the reader's messages means
        // changing the table above as well.
        EXPECT_NE(bad[0].what.find(c.what), std::string::npos) << bad[0].what;
        EXPECT_EQ(bad[0].file, folder.Base() + ".qk");
        ASSERT_EQ(loader.GetIfList().size(), 1u);  // the good record after it
        EXPECT_EQ(loader.GetIfList()[0], good);
        // A damaged record is dropped whole: the columns read before the fault must not leave a
        // half-filled entry in its table.
        EXPECT_TRUE(loader.GetBreakList().empty());
        EXPECT_TRUE(loader.GetGotoList().empty());
        EXPECT_TRUE(loader.GetCaseList().empty());
        EXPECT_EQ(loader.GetSrcLineCount(), 4);  // no damaged line reads as a header
    }
}

TEST(FlowFileReader, DamagedForLinesAreNotedAndLeaveEmptyTexts) {
    ForData record{1, 10, 10, 11, 12, 13, 20, "", "", "", 5, 0, 1};
    // Has real clause texts, while the expected record has empty ones. If part of a damaged line
    // were stored, the comparison at the end would fail.
    std::string good = loader_testing::ForClauseLine(1, {1, 10, 0, 0, 0, 0, 0, "i = 0", "i < n", "i++", 0, 0, 0});
    const std::string cases[] = {
        good.substr(0, 30),                                         // cut inside the first column
        good.substr(0, 112),                                        // no blank before the last text
        good.substr(0, 12) + std::string(60, 'i') + "  no separator",  // an overrun clause never ended
        "   abc    10",                                             // no number
    };
    for (const std::string& line : cases) {
        SCOPED_TRACE(line);
        AuxFolder folder;
        folder.Write(".qk", JoinLines({Caption(), loader_testing::ForLine009(record)}));
        // The damaged line is the whole file, hence the expected line number 1.
        folder.Write(".for", line);
        CFlowDataLoader loader = Load(folder);
        std::vector<LoadProblem> bad = BadRecords(loader);
        ASSERT_EQ(bad.size(), 1u);
        EXPECT_EQ(bad[0].file, folder.Base() + ".for");
        EXPECT_EQ(bad[0].line, 1);
        ASSERT_EQ(loader.GetForMap().size(), 1u);
        // Only the clause texts are lost; the statement itself comes from .qk and stays as it was
        // read there.
        EXPECT_EQ(loader.GetForMap().at(12), record);
    }
}

TEST(FlowFileReader, MissingEmptyAndUnreadableFiles) {
    {
        AuxFolder folder;  // nothing at all
        CFlowDataLoader loader = Load(folder);
        ExpectNoFlowRecords(loader);
        EXPECT_TRUE(loader.GetLoadResult().Ok());
        EXPECT_TRUE(loader.GetLoadResult().Skipped(folder.Base() + ".qk"));
        // Guards the index 0 used below, which would be invalid on an empty problem list.
        ASSERT_FALSE(loader.GetLoadResult().Problems().empty());
        EXPECT_EQ(loader.GetLoadResult().Problems()[0].kind, LoadProblem::Kind::MissingFile);
        EXPECT_NE(model::loader::Describe(loader.GetLoadResult().Problems()[0]).find("missing file"),
                  std::string::npos);
    }
    {
        AuxFolder folder;
        folder.Write(".qk", "");
        folder.Write(".for", "");
        CFlowDataLoader loader = Load(folder);
        ExpectNoFlowRecords(loader);
        EXPECT_TRUE(loader.GetLoadResult().Ok());
        EXPECT_TRUE(loader.GetLoadResult().Skipped(folder.Base() + ".qk"));
        // The other side files are missing in this folder too, so index 0 also expects an empty
        // file to be noted ahead of the missing ones.
        EXPECT_EQ(loader.GetLoadResult().Problems()[0].kind, LoadProblem::Kind::EmptyFile);
    }
    {
        AuxFolder folder;
        // A directory under the file's name exists but cannot be read as a file. Unlike a missing
        // or an empty file, this must turn Ok() false.
        std::filesystem::create_directory(folder.Base() + ".qk");
        CFlowDataLoader loader = Load(folder);
        ExpectNoFlowRecords(loader);
        EXPECT_FALSE(loader.GetLoadResult().Ok());
    }
}

TEST(FlowFileReader, CarriageReturnsAreStripped) {
    AuxFolder folder;
    IfData record{1, 10, 11, 12, 13, 5, 0, 1, false, "a < b"};
    std::string text = JoinLines({Caption(), Header(4, 5, 6), loader_testing::IfLine(1, record)});
    std::string crlf;
    // Turns each line end into "\r\n" and copies every other character unchanged.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    folder.Write(".qk", crlf);
    CFlowDataLoader loader = Load(folder);
    EXPECT_TRUE(loader.GetLoadResult().Ok());
    // Another line follows the header, so it did end in "\r\n"; its count of 6 must come back
    // without the extra character spoiling the record.
    EXPECT_EQ(loader.GetSrcBlankLineCount(), 6);
    ASSERT_EQ(loader.GetIfList().size(), 1u);
    EXPECT_EQ(loader.GetIfList()[0], record);
}

TEST(FlowFileReader, OnlyModeZeroReads) {
    AuxFolder folder;
    folder.Write(".qk", JoinLines({Caption(), Header(4, 5, 6)}));
    CFlowDataLoader loader;
    // Mode 1 has to come first: the count is still 0 at this point, so a read that should not
    // happen would show. After the mode 0 call it would already be 4 and prove nothing.
    loader.LoadFlowFile(folder.Base(), 1);
    EXPECT_EQ(loader.GetSrcLineCount(), 0);
    loader.LoadFlowFile(folder.Base(), 0);
    EXPECT_EQ(loader.GetSrcLineCount(), 4);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
