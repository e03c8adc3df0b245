// The per-line side files through the writer and back through the loader: comments,
// blank lines, condition parts, logical expressions, the line map and the include records
// read back equal to the tables the writer was given (fields the files do not carry at
// their initial values).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "parser/writer/aux_file_writer.h"
#include "support/record_samples.h"
#include "tests/model/loader/loader_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

using loader_testing::AuxFolder;
using model::loader::LoadProblem;

bool NoBadRecords(const CFlowDataLoader& loader) {
    for (const LoadProblem& problem : loader.GetLoadResult().Problems()) {
        if (problem.kind == LoadProblem::Kind::BadRecord || problem.kind == LoadProblem::Kind::UnreadableFile) {
            ADD_FAILURE() << Describe(problem);
            return false;
        }
    }
    return true;
}

LineRangeEntry Range(int first, int last) {
    LineRangeEntry range;
    range.start = first;
    range.end = last;
    return range;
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

// Tables whose texts exercise every text path of the files: longer than their column,
// holding the separator or a line break, starting with blanks, Chinese, empty.
struct LineSideTables {
    std::vector<AnotateData> comments;
    std::set<int> blankLines;
    std::vector<ConditionPartData> parts;
    std::vector<LogicExpData> expressions;
    CAuxFileWriter::LineMap lineMap;
    std::map<int, IncludeStateData> includes;
};

LineSideTables MakeLineSideTables() {
    using records_testing::MakeDistinct;
    LineSideTables t;
    t.comments = {Comment(3, 5, 400, 1, 2), Comment(9, 9, 401, 0, 1), Comment(12, 20, 400, 0, 0)};
    t.blankLines = {2, 7, 8, 30};

    const std::vector<std::string> partTexts = {"a > 0", " starts blank", "x_Q_K_y\nz", "", "中文条件 == 1"};
    const std::vector<std::string> labels = {"C1", "C12345678901", " C3", "", "条件"};
    int start = 100;
    for (std::size_t i = 0; i < partTexts.size(); ++i) {
        ConditionPartData part = MakeDistinct<ConditionPartData>(start += 10);
        part.partText = partTexts[i];
        part.opText = labels[i];
        part.spareInt1 = part.spareInt2 = 0;  // not in the file
        t.parts.push_back(part);
    }

    const std::vector<std::string> formulas = {"(C1&C2)", std::string(300, 'F') + "|C9", "  (C3)", "", "(甲|乙)"};
    const std::vector<std::string> texts = {"a && b", "x || y _Q_K_", "", "  lead", "p\nq && 中"};
    for (std::size_t i = 0; i < formulas.size(); ++i) {
        LogicExpData e = MakeDistinct<LogicExpData>(start += 20);
        e.ordinal = static_cast<int>(i) + 1;  // the writer numbers the records itself
        e.exprText = formulas[i];
        e.tailText = texts[i];
        e.nestCount = 0;  // the last four fields are not in the file
        e.spareText.clear();
        e.parts.clear();
        t.expressions.push_back(e);
    }

    t.lineMap[0] = {{1, Range(1, 1)}, {2, Range(2, 4)}, {5, Range(8, 8)}};
    t.lineMap[1] = {{1, Range(5, 5)}, {3, Range(6, 7)}};
    t.lineMap[2] = {{10, Range(9, 12)}};

    IncludeStateData main = MakeDistinct<IncludeStateData>(500);
    main.id = 0;
    main.kind = 1;
    main.path = "/src/main.c";
    main.relPath = "main.c";
    IncludeStateData header = MakeDistinct<IncludeStateData>(600);
    header.id = 1;
    header.kind = 4;
    header.path = "头文件/util.h";
    header.relPath = "/very/" + std::string(120, 'd') + "/util.h";  // longer than its column
    IncludeStateData bare = MakeDistinct<IncludeStateData>(700);
    bare.id = 7;  // no line map entry: its range is 0 0
    bare.kind = 4;
    bare.path = "";
    bare.relPath = " lead.h";
    t.includes = {{0, main}, {1, header}, {7, bare}};
    return t;
}

// What the loader holds for an include record: the fields of .inc, with the file's
// formatted-line range in the second state block.
IncludeData LoadedInclude(IncludeStateData written, int first, int last) {
    IncludeData loaded;
    loaded.id = written.id;
    loaded.kind = written.kind;
    loaded.path = written.path;
    loaded.relPath = written.relPath;
    loaded.includerLine = written.includerLine;
    loaded.line = written.line;
    loaded.blankLines = written.blankLines;
    loaded.spare = written.spare;
    loaded.spareSpan.start = first;
    loaded.spareSpan.end = last;
    return loaded;
}

TEST(LineFilesLoaderRoundTrip, TablesReadBackEqualThroughTheWriter) {
    LineSideTables t = MakeLineSideTables();
    FileTables tables;
    CAuxFileWriter writer;
    tables.commentTable = t.comments;
    tables.blankLines = t.blankLines;
    tables.conditionPartTable = t.parts;
    tables.logicExpTable = t.expressions;
    tables.lineMap = t.lineMap;
    tables.includeTable = t.includes;
    AuxFolder folder;
    ASSERT_TRUE(writer.WriteEntityFiles(tables, folder.Base()));
    ASSERT_TRUE(writer.WriteLinIncFiles(tables, folder.Base()));

    CFlowDataLoader loader;
    loader.SetAuxBasePath(folder.Base());
    loader.LoadAll(folder.Base());
    loader.LoadLinFile(folder.Base());
    loader.LoadIncFile(folder.Base());
    EXPECT_TRUE(NoBadRecords(loader));

    EXPECT_EQ(loader.GetAnotateList(), t.comments);
    EXPECT_EQ(loader.GetBlankLineSet(), t.blankLines);
    EXPECT_EQ(loader.GetConList(), t.parts);
    EXPECT_EQ(loader.GetLgeList(), t.expressions);
    EXPECT_EQ(loader.InspectLineTables().lineMapByFile, t.lineMap);
    std::map<int, IncludeData> includes = {{0, LoadedInclude(t.includes[0], 1, 8)},
                                           {1, LoadedInclude(t.includes[1], 5, 7)},
                                           {7, LoadedInclude(t.includes[7], 0, 0)}};
    EXPECT_EQ(loader.GetIncludeMap(), includes);
    FileBaseInfo info = loader.GetFileBaseInfo();
    EXPECT_EQ(info.commentLineCount, 3 + 1 + 9);
    EXPECT_EQ(info.blankLineCount, 4);
}

TEST(LineFilesLoaderRoundTrip, EmptyTablesGiveEmptyFilesAndEmptyTables) {
    FileTables tables;
    CAuxFileWriter writer;
    AuxFolder folder;
    ASSERT_TRUE(writer.WriteEntityFiles(tables, folder.Base()));
    ASSERT_TRUE(writer.WriteLinIncFiles(tables, folder.Base()));
    CFlowDataLoader loader;
    loader.LoadAll(folder.Base());
    loader.LoadLinFile(folder.Base());
    loader.LoadIncFile(folder.Base());
    EXPECT_TRUE(loader.GetLoadResult().Ok());
    const LineTables& t = loader.InspectLineTables();
    EXPECT_TRUE(t.anotateList.empty() && t.blankLineSet.empty() && t.conList.empty() && t.lgeList.empty());
    EXPECT_TRUE(t.lineMapByFile.empty() && t.formattedLineTable.empty() && t.includeMap.empty());
    EXPECT_EQ(loader.GetFileBaseInfo().commentLineCount, 0);
    EXPECT_EQ(loader.GetFileBaseInfo().blankLineCount, 0);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
