// The readers of the per-line side files (.ano, .bla, .con, .lge, .lin, .inc, .ins) and
// the lookups over their tables, on hand-made files in the writer's layout and on what
// the writer never produces. The round trip through the writer is in tests/parser/writer.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/auxformat/layouts/layouts.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/layout_reading.h"
#include "model/loader/source_locator.h"
#include "tests/model/loader/loader_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

using loader_testing::AuxFolder;
using model::loader::LoadProblem;
using model::loader::RecordLine;

// The table's entries keyed by formatted line, as the expectations are written.
std::map<int, FormattedLineInfo> AsMap(const model::loader::FormattedLineTable& table) {
    std::map<int, FormattedLineInfo> entries;
    for (const FormattedLineInfo& info : table) entries.emplace(info.formattedLine, info);
    EXPECT_EQ(entries.size(), table.size()) << "one entry per formatted line";
    return entries;
}

std::vector<LoadProblem> BadRecords(const CFlowDataLoader& loader) {
    std::vector<LoadProblem> bad;
    for (const LoadProblem& problem : loader.GetLoadResult().Problems()) {
        if (problem.kind == LoadProblem::Kind::BadRecord || problem.kind == LoadProblem::Kind::UnreadableFile) {
            bad.push_back(problem);
        }
    }
    return bad;
}

AnotateData Comment(int start, int end, int kind, int extra, int content) {
    AnotateData comment;
    comment.startLine = start;
    comment.endLine = end;
    comment.commentKind = kind;
    comment.extraCount = extra;
    comment.contentLines = content;
    return comment;
}

TEST(LineRecords, CommentAndBlankCountsFollowTheFiles) {
    AuxFolder folder;
    // A block comment over lines 10 to 12 and a line comment on line 20; line 7 listed twice.
    folder.Write(".ano", "     1    10    12   400     0     3\n     2    20    20   401     0     1");
    folder.Write(".bla", "     7\n     9\n     7");
    CFlowDataLoader loader;
    loader.LoadAnoFile(folder.Base());
    loader.LoadBlaFile(folder.Base());
    EXPECT_EQ(loader.GetFileBaseInfo().commentLineCount, 4);
    EXPECT_EQ(loader.GetBlankLineSet(), (std::set<int>{7, 9}));
    EXPECT_EQ(loader.GetFileBaseInfo().blankLineCount, 2);
    EXPECT_EQ(loader.GetAnotateList(), (std::vector<AnotateData>{Comment(10, 12, 400, 0, 3), Comment(20, 20, 401, 0, 1)}));

    // The emptying readers start from nothing, also when the file has gone.
    std::filesystem::remove(folder.Base() + ".ano");
    std::filesystem::remove(folder.Base() + ".bla");
    loader.LoadAnoFile(folder.Base());
    loader.LoadBlaFile(folder.Base());
    EXPECT_TRUE(loader.GetAnotateList().empty());
    EXPECT_TRUE(loader.GetBlankLineSet().empty());
    EXPECT_EQ(loader.GetFileBaseInfo().commentLineCount, 0);
    EXPECT_EQ(loader.GetFileBaseInfo().blankLineCount, 0);
}

// A line without a record code continues the text of the record before it, across the
// line break; as the file's first line it has nothing to continue.
TEST(LineRecords, ContinuationLinesJoinThePreviousText) {
    AuxFolder folder;
    std::string conRecord = "     1     4    -1     0     1        C1 a >";
    folder.Write(".con", "orphan text\n" + conRecord + "\n 0 &&\nb");
    std::string lgeRecord = "     1     4     6     2      -1      -1 " + std::string(220, ' ') + " x";
    folder.Write(".lge", "orphan\n" + lgeRecord + "\n\n|| y");
    CFlowDataLoader loader;
    loader.LoadConFile(folder.Base());
    loader.LoadLgeFile(folder.Base());
    std::vector<ConditionPartData> parts = loader.GetConList();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].partText, "a >\n 0 &&\nb");
    EXPECT_EQ(parts[0].opText, "C1");
    EXPECT_EQ(parts[0].intCol12, -1);
    std::vector<LogicExpData> expressions = loader.GetLgeList();
    ASSERT_EQ(expressions.size(), 1u);
    EXPECT_EQ(expressions[0].exprText, "");  // a blank 220-column field
    EXPECT_EQ(expressions[0].tailText, "x\n|| y");  // the empty line is skipped
    EXPECT_EQ(expressions[0].intCol18, 2);
    EXPECT_EQ(expressions[0].intCol24, -1);
    EXPECT_TRUE(BadRecords(loader).empty());
}

TEST(LineRecords, DamagedLinesAreDroppedAndNamed) {
    AuxFolder folder;
    folder.Write(".ano", "     1    10    12   400     0\n     2    20    20   401     0     1");  // short first line
    folder.Write(".lin", "     0     1     1     1\n     0     2     x     2\n     0     3     3     3");
    CFlowDataLoader loader;
    loader.LoadAnoFile(folder.Base());
    loader.LoadLinFile(folder.Base());
    EXPECT_EQ(loader.GetAnotateList(), std::vector<AnotateData>{Comment(20, 20, 401, 0, 1)});
    EXPECT_EQ(loader.InspectLineTables().lineMapByFile.at(0).size(), 2u);
    std::vector<LoadProblem> bad = BadRecords(loader);
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad[0].file, folder.Base() + ".ano");
    EXPECT_EQ(bad[0].line, 1);
    EXPECT_EQ(bad[1].file, folder.Base() + ".lin");
    EXPECT_EQ(bad[1].line, 2);
}

// Each .lin line, in the writer's form or not, reads as the layout reader alone reads it:
// the same entry, or the same refusal named at its line.
TEST(LineRecords, EveryLinLineReadsAsTheLayoutReaderReadsIt) {
    const char* const texts[] = {
        "     0     1     1     1",     // the writer's form
        "    -1    -2    -3    -4",     // negative numbers
        "000007000012000100000200",     // no blanks, leading zeros
        "     0     1           5",     // a blank column
        "     0     1    -0     3",     // minus zero
        "     0     1     1     1\r",   // a Windows line end
        "     0     1     1     1 ",    // runs on
        "     0     1     1",           // ends early
        "    +1     1     1     1",     // a plus sign
        "     0     1     -     1",     // a lone minus
        "     0   1-2     1     1",     // a minus inside
        "     0     1  1 2      1",     // a blank inside
        "     0     1     1     1_Q_K_",  // a separator after the columns
        "     0     1     1     1 \x1FXtail",  // an overflow text after the columns
    };
    for (const char* text : texts) {
        RecordLine reference(text);
        bool stored = false;
        std::map<int, std::map<int, LineRangeEntry>> expected;
        model::loader::ReadInto(reference, model::auxformat::layouts::kLin, [&](const model::loader::FreeFields& free) {
            stored = true;
            LineRangeEntry range;
            range.start = free.Number("firstLine");
            range.end = free.Number("lastLine");
            expected[free.Number("fileNumber")].emplace(free.Number("sourceLine"), range);
        });

        AuxFolder folder;
        folder.Write(".lin", text);
        CFlowDataLoader loader;
        loader.LoadLinFile(folder.Base());
        EXPECT_EQ(loader.InspectLineTables().lineMapByFile, expected) << "\"" << text << "\"";
        const std::vector<LoadProblem> bad = BadRecords(loader);
        EXPECT_EQ(bad.size(), reference.Ok() ? 0u : 1u) << "\"" << text << "\"";
        if (!bad.empty()) {
            EXPECT_EQ(bad[0].line, 1);
        }
        EXPECT_EQ(stored, reference.Ok()) << "\"" << text << "\"";

        CFlowDataLoader wayBack;
        wayBack.LoadLinFormattedLines(folder.Base());
        EXPECT_EQ(wayBack.InspectLineTables().formattedLineTable, loader.InspectLineTables().formattedLineTable)
            << "\"" << text << "\"";
        EXPECT_EQ(BadRecords(wayBack).size(), bad.size()) << "\"" << text << "\"";
    }
}

// Main file 0 and two headers; header 1 and the main file both claim formatted line 5.
constexpr const char* kLinText =
    "     0     1     1     1\n"
    "     0     2     2     4\n"
    "     0     3     5     5\n"
    "     1     1     5     6\n"
    "     2     7    40    43";

TEST(LineRecords, FormattedLinesMapBackToTheirSource) {
    AuxFolder folder;
    folder.Write(".lin", kLinText);
    CFlowDataLoader loader;
    loader.LoadLinFile(folder.Base());
    const std::map<int, FormattedLineInfo> table = AsMap(loader.InspectLineTables().formattedLineTable);
    std::map<int, FormattedLineInfo> expected = {
        {1, {1, 1, 0}},  {2, {2, 2, 0}},  {3, {2, 3, 0}},  {4, {2, 4, 0}},
        {5, {1, 5, 1}},  // the included file claims the line first
        {6, {1, 6, 1}},  {40, {7, 40, 2}}, {41, {7, 41, 2}}, {42, {7, 42, 2}}, {43, {7, 43, 2}},
    };
    EXPECT_EQ(table, expected);

    // A second read adds nothing: the first entry of each source line stays.
    folder.Write(".lin", "     0     1    90    90");
    loader.LoadLinFile(folder.Base());
    EXPECT_EQ(AsMap(loader.InspectLineTables().formattedLineTable), expected);

    // The read for the way back alone fills the same table and keeps no per-file table.
    folder.Write(".lin", kLinText);
    CFlowDataLoader wayBack;
    wayBack.LoadLinFormattedLines(folder.Base());
    EXPECT_EQ(AsMap(wayBack.InspectLineTables().formattedLineTable), expected);
    EXPECT_TRUE(wayBack.InspectLineTables().lineMapByFile.empty());
    // After a whole read it only adds, as LoadLinFile does.
    folder.Write(".lin", "     0     1    90    90");
    loader.LoadLinFormattedLines(folder.Base());
    EXPECT_EQ(AsMap(loader.InspectLineTables().formattedLineTable), expected);
}

TEST(LineRecords, FormattedLineLookups) {
    AuxFolder folder;
    folder.Write(".lin", kLinText);
    CFlowDataLoader loader;
    loader.LoadLinFile(folder.Base());
    struct Case {
        int sourceLine;
        int fileNumber;
        int formattedLine;
    };
    const Case cases[] = {
        {2, 0, 2},    // first of 2-4
        {7, 2, 40},   // first of 40-43
        {1, 1, 5},
        {9, 0, 9},    // a source line the file's table lacks
        {3, 5, 3},    // a file the table lacks
        {-4, 0, -4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loader.GetFormattedLine(c.sourceLine, c.fileNumber), c.formattedLine)
            << "source line " << c.sourceLine << " of file " << c.fileNumber;
    }
}

TEST(LineRecords, SourceLocationNamesTheFileWhenItsPathIsKnown) {
    AuxFolder folder;
    // The file-path table of .qk knows files 0 and 2, not 1.
    folder.Write(".qk", std::string(79, ' ') + "格式化辅助信息\n   295     1     0 /src/main.c\n   295     2     2 /inc/b.h");
    folder.Write(".lin", kLinText);
    auto loader = std::make_unique<CFlowDataLoader>();
    loader->LoadAll(folder.Base());
    loader->LoadLinFile(folder.Base());
    ASSERT_EQ(loader->GetFilePathMap().size(), 2u);
    // The locator keeps its own tables: it answers as the loader did after the loader is gone.
    const model::loader::SourceLocator locator = loader->GetSourceLocator();
    struct Case {
        int formattedLine;
        int sourceLine;
        const char* path;
    };
    const Case cases[] = {
        {99, 99, "before"},  // no entry: argument back, path untouched
        {6, 1, "before"},    // file 1 has no path
        {42, 7, "/inc/b.h"},
        {3, 2, "/src/main.c"},
    };
    const auto check = [&cases](const auto& answerer, const char* who) {
        for (const Case& c : cases) {
            std::string path = "before";
            EXPECT_EQ(answerer.GetSourceLocation(c.formattedLine, path), c.sourceLine) << who << " " << c.formattedLine;
            EXPECT_EQ(path, c.path) << who << " " << c.formattedLine;
        }
    };
    check(*loader, "loader");
    loader.reset();
    check(locator, "locator");
    std::string path = "before";
    EXPECT_EQ(model::loader::SourceLocator().GetSourceLocation(42, path), 42);  // an empty locator: the line back
    EXPECT_EQ(path, "before");
}

// A range that no file of the allowed size can give is not walked; the others still map.
TEST(LineRecords, AnOversizedRangeIsNotWalked) {
    AuxFolder folder;
    folder.Write(".lin", "     0     1     1999999\n     0     2     2     2\n     0     3     9     4");
    CFlowDataLoader loader;
    loader.LoadLinFile(folder.Base());
    EXPECT_EQ(AsMap(loader.InspectLineTables().formattedLineTable), (std::map<int, FormattedLineInfo>{{2, {2, 2, 0}}}));
    EXPECT_EQ(loader.GetFormattedLine(1, 0), 1);  // the lookup itself still answers
}

TEST(LineRecords, IncludeNameMapTakesKindFourOnly) {
    AuxFolder folder;
    auto record = [](int number, int kind, const std::string& fullPath, const std::string& name) {
        std::string line;
        for (int value : {number, kind, 0, 0, 0, 0, 0, 0}) {
            std::string text = std::to_string(value);
            line += std::string(6 - text.size(), ' ') + text;
        }
        return line + std::string(100 - fullPath.size(), ' ') + fullPath + " " + name;
    };
    folder.Write(".inc", record(1, 1, "/src/main.c", "main.c") + "\n" + record(2, 4, "/inc/a.h", "a.h") + "\n" +
                             record(3, 3, "/src/aux.h", "aux.h") + "\n" + record(4, 4, "/inc/a.h", "../inc/a.h") +
                             "\n" + record(5, 4, "/inc/b.h", "b.h"));
    CFlowDataLoader loader;
    loader.LoadIncFile(folder.Base());
    EXPECT_EQ(loader.GetIncludeMap().size(), 5u);
    std::map<std::string, std::string> expected = {{"/inc/a.h", "a.h"}, {"/inc/b.h", "b.h"}};
    EXPECT_EQ(loader.GetIncludeNameMap(), expected);
    EXPECT_EQ(loader.GetIncludeNameMap(), expected);  // built anew, the include map unchanged
    EXPECT_EQ(loader.GetIncludeMap().size(), 5u);
}

TEST(LineRecords, InsListAddsItsIntegers) {
    AuxFolder folder;
    folder.Write(".ins", "3\n    17\n3\n-2");
    CFlowDataLoader loader;
    loader.LoadAll(folder.Base());
    EXPECT_EQ(loader.InspectLineTables().insSet, (std::set<int>{-2, 3, 17}));
    folder.Write(".ins", "5");
    loader.LoadInsFile(folder.Base());
    EXPECT_EQ(loader.InspectLineTables().insSet, (std::set<int>{-2, 3, 5, 17}));
}

TEST(LineRecords, GettersHandOutIndependentCopies) {
    AuxFolder folder;
    folder.Write(".bla", "     4\n     5");
    CFlowDataLoader loader;
    loader.LoadBlaFile(folder.Base());
    std::set<int> first = loader.GetBlankLineSet();
    std::set<int> second = loader.GetBlankLineSet();
    first.clear();
    EXPECT_EQ(second, (std::set<int>{4, 5}));
    EXPECT_EQ(loader.GetBlankLineSet(), (std::set<int>{4, 5}));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
