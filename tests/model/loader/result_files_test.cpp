// The result files: the placement of the violations of .vio, function metrics (_fun.met)
// and flow-graph edges (.flo) in the layouts of their writers. The .vio round trip through
// the writer is in tests/parser/writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "model/loader/violation_filing.h"
#include "tests/model/loader/loader_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

using loader_testing::AuxFolder;
using model::loader::LoadProblem;

// The three numbers after the line are rule, kind and scope, in that order; a swap would still
// compile, as all are plain ints.
ViolationEntry Violation(int line, int rule, int kind, int scope, int sourceLine, std::string message,
                         std::string fileName) {
    ViolationEntry v;
    v.line = line;
    v.ruleId = rule;
    v.kind = kind;
    v.scopeId = scope;
    v.sourceLine = sourceLine;
    v.message = std::move(message);
    v.fileName = std::move(fileName);
    return v;
}

// The key is taken from the entry's own line, so the two cannot disagree. Entries that share a
// line keep the order of the list, and comparing two multimaps depends on that order.
std::multimap<int, ViolationEntry> MapOf(std::initializer_list<ViolationEntry> entries) {
    std::multimap<int, ViolationEntry> map;
    for (const ViolationEntry& entry : entries) map.emplace(entry.line, entry);
    return map;
}

LineRangeEntry Range(int first, int last) {
    LineRangeEntry range;
    range.start = first;
    range.end = last;
    return range;
}

// Integers right-aligned in six columns each.
std::string Columns(std::initializer_list<int> values) {
    std::string line;
    for (int value : values) {
        std::string text = std::to_string(value);
        // The size test guards an unsigned subtraction: for a seven-character text, 6 - 7 would
        // wrap to a huge count. Such a text is written whole and pushes the columns after it to
        // the right; 12 becomes four blanks and "12".
        line += std::string(text.size() < 6 ? 6 - text.size() : 0, ' ') + text;
    }
    return line;
}

std::string JoinLines(const std::vector<std::string>& lines, bool breakFirst = false) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0 || breakFirst) text += "\n";
        text += lines[i];
    }
    return text;
}

bool NoBadRecords(const CFlowDataLoader& loader) { return loader.GetLoadResult().Ok(); }

// ---- .vio --------------------------------------------------------------------------

TEST(ResultFiles, ViolationPlacement) {
    std::map<int, std::string> paths = {{0, "/src/a.c"}, {1, "/inc/h.h"}, {2, "/inc/h.h"}};
    std::map<int, std::map<int, LineRangeEntry>> lines = {{0, {{5, Range(15, 16)}, {9, Range(20, 20)}}},
                                                          {2, {{1, Range(30, 31)}}}};
    std::map<int, FunctionInfo> functions;
    functions[1].declStartLine = 10;
    functions[1].endLine = 20;
    functions[2].declStartLine = 28;
    functions[2].endLine = 40;
    functions[3].declStartLine = 30;  // inside function 2
    functions[3].endLine = 35;
    functions[4].declStartLine = 38;  // reaches past function 2
    functions[4].endLine = 45;
    functions[5].declStartLine = 45;  // touches function 4
    functions[5].endLine = 47;
    functions[6].declStartLine = 50;  // holds no line
    functions[6].endLine = 50;
    model::loader::ViolationContext context{paths, lines, functions};
    using Table = model::loader::ViolationTable;
    struct Case {
        const char* what;
        int code;
        int line;
        int sourceLine;
        const char* file;
        Table table;
        int newLine;
        int newKind;
    };
    const Case cases[] = {
        {"001 as written", 1, 0, 5, "/src/a.c", Table::Scoped, 0, 12},
        {"002 with a line", 2, 4, 5, "/src/a.c", Table::File, 4, 12},
        {"003 with a line", 3, 4, 5, "/src/a.c", Table::File, 4, 12},
        {"mapped into a function", 3, 0, 5, "/src/a.c", Table::Scoped, 15, 39},
        {"mapped onto a function's end line", 3, 0, 9, "/src/a.c", Table::File, 20, 12},
        {"unmapped line inside a function", 2, 0, 10, "/src/a.c", Table::Scoped, 10, 39},
        {"unmapped line outside", 3, 0, 3, "/src/a.c", Table::File, 3, 12},
        {"a path twice: the last number counts", 3, 0, 1, "/inc/h.h", Table::Scoped, 30, 39},
        {"unknown file kept at line 0", 3, 0, 15, "/other.c", Table::File, 0, 12},
        {"before every function", 3, 0, 9, "/inc/h.h", Table::File, 9, 12},
        {"inside the outer function after the inner one ends", 3, 0, 36, "/inc/h.h", Table::Scoped, 36, 39},
        {"past the outer function, inside the overlapping one", 3, 0, 44, "/inc/h.h", Table::Scoped, 44, 39},
        {"inside a function that touches another", 3, 0, 46, "/inc/h.h", Table::Scoped, 46, 39},
        {"end line of the last of the touching functions", 3, 0, 47, "/inc/h.h", Table::File, 47, 12},
        {"a function whose end is its start", 3, 0, 50, "/inc/h.h", Table::File, 50, 12},
        {"between two functions", 3, 0, 25, "/inc/h.h", Table::File, 25, 12},
    };
    for (const Case& c : cases) {
        // The entry starts with kind 12, so a 39 afterwards can come from the placement alone.
        ViolationEntry entry = Violation(c.line, 1000, 12, 0, c.sourceLine, "m", c.file);
        // PlaceViolation returns the table and rewrites the entry in place, so the checks on its
        // fields have to come after this call.
        EXPECT_EQ(model::loader::PlaceViolation(c.code, entry, context), c.table) << c.what;
        EXPECT_EQ(entry.line, c.newLine) << c.what;
        EXPECT_EQ(entry.kind, c.newKind) << c.what;
        // The source line must survive the placement, also where the line was derived from it.
        EXPECT_EQ(entry.sourceLine, c.sourceLine) << c.what;
    }
    // The free function and the context must agree: the highest number wins for a repeated path,
    // the comparison is case sensitive, and -1 means no such file.
    EXPECT_EQ(model::loader::FindFileNumber(paths, "/inc/h.h"), 2);
    EXPECT_EQ(model::loader::FindFileNumber(paths, "/inc/H.h"), -1);
    EXPECT_EQ(context.FileNumberOf("/inc/h.h"), 2);
    EXPECT_EQ(context.FileNumberOf("/inc/H.h"), -1);
}

// The placement's index of function lines answers as a scan of every function would, for
// spans that nest, overlap, touch, repeat, hold nothing or run backwards.
TEST(ResultFiles, FunctionLineIndexAnswersAsTheScan) {
    // Ids follow the order of this list, not the order of lines: the span from -5 to 2 gets id 9
    // although it starts first. An index that took id order for line order would fail here.
    const std::vector<std::pair<int, int>> spans = {{10, 20}, {12, 15}, {18, 25}, {25, 26}, {30, 30},
                                                    {40, 35}, {50, 60}, {50, 60}, {-5, 2},  {59, 70}};
    std::map<int, FunctionInfo> functions;
    int id = 0;
    for (const auto& [start, end] : spans) {
        // The id is advanced here and used again for the end line, so both lines fill the same
        // function; ids start at 1.
        functions[++id].declStartLine = start;
        functions[id].endLine = end;
    }
    const std::map<int, std::string> paths;
    const std::map<int, std::map<int, LineRangeEntry>> lines;
    const model::loader::ViolationContext context{paths, lines, functions};
    // The range runs from five lines before the lowest start, -5, to ten past the highest end, 70,
    // so the lines on both sides of each boundary are asked.
    for (int line = -10; line <= 80; ++line) {
        EXPECT_EQ(context.IsLineInAnyFunction(line), model::loader::IsLineInAnyFunction(functions, line)) << line;
    }
    // With no functions there is no span to search, and the answer must still be false.
    const std::map<int, FunctionInfo> none;
    const model::loader::ViolationContext empty{paths, lines, none};
    EXPECT_FALSE(empty.IsLineInAnyFunction(0));
}

TEST(ResultFiles, DamagedViolationLinesAreNamed) {
    AuxFolder folder;
    // Seven numbers follow the code, then a blank, the path, the separator _Q_K_ and the message.
    // 1001 and 39 come back as rule and kind, and the closing -1 as the scope.
    std::string good = "   001" + Columns({1, 4, 1001, 39, 0, 4, -1}) + " /a.c_Q_K_ok";
    // The damage differs from line to line: three numbers instead of seven, all seven but no
    // separator between path and message, and text that is no record at all.
    folder.Write(".vio", JoinLines({good, "   001" + Columns({2, 5, 1002}), "   001" + Columns({3, 6, 1003, 39, 0, 6, -1}) + " /a.c no separator",
                                    "garbage line"},
                                   true));
    CFlowDataLoader loader;
    loader.LoadVioFile(folder.Base());
    // Bad lines leave nothing in the map and do not cost the good line its entry.
    EXPECT_EQ(loader.GetVioMap(), MapOf({Violation(4, 1001, 39, -1, 4, "ok", "/a.c")}));
    std::vector<int> badLines;
    for (const LoadProblem& problem : loader.GetLoadResult().Problems()) badLines.push_back(problem.line);
    EXPECT_EQ(badLines, (std::vector<int>{3, 4, 5}));  // line 1 is the file's empty first line
}

// ---- _fun.met ----------------------------------------------------------------------

std::string MetLine(int id, int sequence, int code, const std::string& value) {
    // The value is free text after one blank, not a six-column field: MetLine(4, 1, 21, "12") ends
    // in "    21 12".
    return "   000" + Columns({id, sequence, code}) + " " + value;
}

// The 33 lines of one function, each value the code plus `offset` ("%.1f" for the floats).
std::vector<std::string> FunctionLines(int id, int offset) {
    std::vector<std::string> lines;
    int sequence = 0;
    for (int code = 0; code <= 35; ++code) {
        // These three codes have no slot in the record, which leaves 33 of the 36 codes.
        if (code == 16 || code == 17 || code == 31) continue;
        bool isFloat = code == 22 || code == 23 || code == 26;
        std::string value = std::to_string(code + offset) + (isFloat ? ".5" : "");
        lines.push_back(MetLine(id, ++sequence, code, value));
    }
    return lines;
}

// What FunctionLines gives, field by field.
FunMetRecord ExpectedMetrics(int id, int o) {
    FunMetRecord r;
    r.id = id;
    // The number next to o is the code whose line fills the field: with offset 100, the code 13
    // line carries 113. As the codes all differ, two swapped slots show up as a mismatch.
    r.cyclomatic = 13 + o;
    r.maxLoopNesting = 15 + o;
    r.loopCount = 14 + o;
    r.totalLines = 0 + o;
    r.execLines = 1 + o;
    r.executableBodyLines = 29 + o;
    r.blankLines = 2 + o;
    r.entryCount = 3 + o;
    r.exitCount = 4 + o;
    r.commentLines = 5 + o;
    r.headerCommentLines = 6 + o;
    r.headerTextLines = 27 + o;
    r.effectiveCommentLines = 8 + o;
    r.emptyCommentLines = 9 + o;
    r.innerCommentLines = 7 + o;
    r.innerTextLines = 28 + o;
    r.globalVarUses = 10 + o;
    r.fanIn = 11 + o;
    r.fanOut = 12 + o;
    r.deepestNesting = 30 + o;
    r.pathCount = 21 + o;
    // A half is exact in binary, so these float fields can be compared with plain equality after
    // the trip through text.
    r.avgPathSpan = static_cast<float>(22 + o) + 0.5f;
    r.avgPathDensity = static_cast<float>(23 + o) + 0.5f;
    r.nodeCount = 24 + o;
    r.basicBlockCount = 25 + o;
    r.avgBlockLength = static_cast<float>(26 + o) + 0.5f;
    r.essentialComplexity = 19 + o;
    r.knotCount = 18 + o;
    r.essentialKnotCount = 20 + o;
    r.variableCount = 35 + o;
    r.longestBlock = 33 + o;
    r.longestPath = 32 + o;
    r.densityCount = 34 + o;
    return r;
}

TEST(ResultFiles, FunctionMetricsFillTheirSlots) {
    AuxFolder folder;
    // The offsets keep the values of the two functions apart, 100 to 135 and 200 to 235, so a
    // value that ends up in the other function's record is noticed. The functions follow each
    // other in one file, and the change of id alone separates them.
    std::vector<std::string> lines = FunctionLines(3, 100);
    std::vector<std::string> second = FunctionLines(8, 200);
    lines.insert(lines.end(), second.begin(), second.end());
    folder.Write("_fun.met", JoinLines(lines));
    CFlowDataLoader loader;
    loader.LoadFunMetFile(folder.Base());
    EXPECT_TRUE(NoBadRecords(loader));
    std::map<int, FunMetRecord> expected = {{3, ExpectedMetrics(3, 100)}, {8, ExpectedMetrics(8, 200)}};
    EXPECT_EQ(loader.GetFunMetMap(), expected);
}

TEST(ResultFiles, FunctionMetricsOddLines) {
    AuxFolder folder;
    std::vector<std::string> lines = FunctionLines(1, 0);
    // Codes without a slot change nothing.
    for (int code : {16, 17, 31, 36, 99}) lines.push_back(MetLine(1, 40, code, "777"));
    // Function 2 gives only its cyclomatic complexity: every other slot stays 0, none is
    // taken over from function 1.
    lines.push_back(MetLine(2, 1, 13, "4"));
    // Function 1 again: its first record stays.
    lines.push_back(MetLine(1, 1, 13, "55"));
    // A float slot keeps the one decimal written; an int slot truncates.
    lines.push_back(MetLine(5, 1, 22, "0.1"));
    lines.push_back(MetLine(5, 2, 0, "7.9"));
    folder.Write("_fun.met", JoinLines(lines));
    CFlowDataLoader loader;
    loader.LoadFunMetFile(folder.Base());
    std::map<int, FunMetRecord> table = loader.GetFunMetMap();
    // Functions 1, 2 and 5; the second appearance of function 1 opens no further record.
    ASSERT_EQ(table.size(), 3u);
    // Equality of the whole record proves that neither the codes without a slot nor the late 55
    // reached function 1.
    EXPECT_EQ(table.at(1), ExpectedMetrics(1, 0));
    FunMetRecord onlyCyclomatic;
    onlyCyclomatic.id = 2;
    onlyCyclomatic.cyclomatic = 4;
    EXPECT_EQ(table.at(2), onlyCyclomatic);
    // The f suffix matters: the float nearest to 0.1 differs from the double 0.1, so a comparison
    // with the double would fail.
    EXPECT_EQ(table.at(5).avgPathSpan, 0.1f);
    EXPECT_EQ(table.at(5).totalLines, 7);

    // The table is not emptied: a second file adds its new functions only.
    folder.Write("_fun.met", JoinLines({MetLine(1, 1, 13, "99"), MetLine(9, 1, 13, "9")}));
    // The same loader reads again, after Write has replaced the file's text. Function 1 keeps the
    // 13 from the first file instead of taking 99, so the rule that the first record stays holds
    // across loads too.
    loader.LoadFunMetFile(folder.Base());
    EXPECT_EQ(loader.GetFunMetMap().at(1).cyclomatic, 13);
    EXPECT_EQ(loader.GetFunMetMap().at(9).cyclomatic, 9);
}

TEST(ResultFiles, OneFunctionIsInsertedAtTheEnd) {
    AuxFolder folder;
    // A single line, with no later function id to mark the end of the record, so the loader must
    // still store what it has gathered when the file runs out.
    folder.Write("_fun.met", MetLine(4, 1, 21, "12"));
    CFlowDataLoader loader;
    loader.LoadFunMetFile(folder.Base());
    FunMetRecord expected;
    expected.id = 4;
    expected.pathCount = 12;
    EXPECT_EQ(loader.GetFunMetMap(), (std::map<int, FunMetRecord>{{4, expected}}));
}

// ---- .flo --------------------------------------------------------------------------

std::string Edge(int function, int flag, int from, int to, int code) { return Columns({function, flag, from, to, code}); }

using FlowMap = std::map<int, std::map<int, FlowNodeEdges>>;

// Folder and loader are new for each call, so no edges carry over. The map is returned by value
// because the loader is gone when the function returns.
FlowMap LoadFlo(const std::string& text) {
    AuxFolder folder;
    folder.Write(".flo", text);
    CFlowDataLoader loader;
    loader.LoadFloFile(folder.Base());
    EXPECT_TRUE(NoBadRecords(loader));
    return loader.GetFloMap();
}

TEST(ResultFiles, FlowEdgesGroupByFunctionAndNode) {
    std::vector<std::string> edges = {Edge(1, 0, 10, 11, 2), Edge(1, 0, 10, 20, 3), Edge(1, 0, 11, -1, 2),
                                      Edge(2, 0, 30, 31, 2), Edge(2, 0, 31, -100, 2)};
    // A node holds its from line, its targets and their codes, the last two as parallel lists:
    // node 10 leads to 11 with code 2 and to 20 with code 3. The negative targets -1 and -100 are
    // stored like any other.
    FlowMap expected = {
        {1, {{10, {10, {11, 20}, {2, 3}}}, {11, {11, {-1}, {2}}}}},
        {2, {{30, {30, {31}, {2}}}, {31, {31, {-100}, {2}}}}},
    };
    EXPECT_EQ(LoadFlo(JoinLines(edges)), expected);
    EXPECT_EQ(LoadFlo(JoinLines(edges, true)), expected);  // a leading empty line changes nothing
}

TEST(ResultFiles, FlowEdgesThatComeBackKeepTheFirstGroup) {
    std::vector<std::string> edges = {Edge(1, 0, 10, 11, 2), Edge(1, 0, 11, 12, 2), Edge(1, 0, 10, 99, 3),
                                      Edge(2, 0, 30, 31, 2), Edge(1, 0, 10, 77, 2), Edge(1, 0, 50, 51, 2)};
    // Node 10 already has a group when its edge to 99 arrives, so that edge is dropped. Once
    // function 2 has begun, function 1 takes nothing more: the edge to 77 is lost, and so is 50 to
    // 51, although node 50 is new. Edges therefore have to arrive grouped by function and node.
    FlowMap expected = {
        {1, {{10, {10, {11}, {2}}}, {11, {11, {12}, {2}}}}},
        {2, {{30, {30, {31}, {2}}}}},
    };
    EXPECT_EQ(LoadFlo(JoinLines(edges)), expected);
}

TEST(ResultFiles, FlaggedFlowEdgesAddNothing) {
    // Function 2's edges all carry a flag: it still gets one empty group, under the last
    // from line read before it.
    std::vector<std::string> edges = {Edge(1, 0, 10, 11, 2), Edge(1, 1, 11, 12, 2), Edge(2, 1, 30, 31, 2),
                                      Edge(2, 1, 31, 32, 2), Edge(3, 0, 40, 41, 3)};
    // The flagged edge from 11 does not count as a from line, so the empty group of function 2
    // sits under 10 and not 11. Function 3 starts with an ordinary edge and inherits nothing.
    FlowMap expected = {
        {1, {{10, {10, {11}, {2}}}}},
        {2, {{10, {10, {}, {}}}}},
        {3, {{40, {40, {41}, {3}}}}},
    };
    EXPECT_EQ(LoadFlo(JoinLines(edges)), expected);
}

TEST(ResultFiles, ClearedFlowFileLeavesTheMapAsItWas) {
    AuxFolder folder;
    folder.Write(".flo", Edge(1, 0, 10, 11, 2));
    CFlowDataLoader loader;
    loader.LoadFloFile(folder.Base());
    // A copy, so that it can be compared with the loader's map after the second load.
    FlowMap before = loader.GetFloMap();
    ASSERT_EQ(before.size(), 1u);
    // Clearing cuts the file to zero bytes and does not delete it. Reading the empty file then
    // neither adds to the map nor resets it.
    loader.ClearFloFile(folder.Base());
    EXPECT_TRUE(std::filesystem::exists(folder.Base() + ".flo"));
    EXPECT_EQ(std::filesystem::file_size(folder.Base() + ".flo"), 0u);
    loader.LoadFloFile(folder.Base());
    EXPECT_EQ(loader.GetFloMap(), before);

    // A base whose folder is gone: nothing is created and nothing fails.
    loader.ClearFloFile(folder.Base("missing/sub"));
    EXPECT_FALSE(std::filesystem::exists(folder.Base("missing")));
}

}  // namespace

namespace {

using loader_testing::AuxFolder;

TEST(ResultFiles, PathNodeCounts) {
    AuxFolder folder;
    // "000", function, path number, node count; a path number read twice keeps its
    // first count; a damaged line adds nothing.
    folder.Write(".dat",
                 "   000     4     1    12\n   000     4     2     7\n   000     4     1    99\n   000     4   x3     5\n"
                 "   000     4     3     5",
                 "fun_node");
    CFlowDataLoader loader;
    loader.LoadFunNodeFile(folder.Base("fun_node"));
    // The table is keyed by path number alone; the function number 4 does not appear in it. Path 3
    // stands after the damaged line and has no line end behind it, yet it is read.
    EXPECT_EQ(loader.GetFunNodeMap(), (std::map<int, int>{{1, 12}, {2, 7}, {3, 5}}));
    EXPECT_FALSE(loader.GetLoadResult().Ok());

    // A second read starts from an empty table; a missing file leaves it empty.
    folder.Write(".dat", "   000     9     8     2", "fun_node");
    // Unlike the metrics table, which grows from load to load, this one is replaced: paths 1 to 3
    // are gone afterwards.
    loader.LoadFunNodeFile(folder.Base("fun_node"));
    EXPECT_EQ(loader.GetFunNodeMap(), (std::map<int, int>{{8, 2}}));
    loader.LoadFunNodeFile(folder.Base("absent"));
    EXPECT_TRUE(loader.GetFunNodeMap().empty());
}

// A path number or node count of seven digits or more does not fit its six columns: the
// writer then puts each field after one blank, and such a line reads back whole beside
// lines that keep the columns. A line that is neither form adds nothing.
TEST(ResultFiles, PathNodeCountsTooWideForTheirColumns) {
    struct Case {
        const char* name;
        const char* text;
        std::map<int, int> expected;
        bool clean;
    };
    // The form is settled line by line, not once per file: the first two rows mix both forms, in
    // either order. Nor does the spaced form need a wide value, as " 000 4 1 -1" shows. It needs
    // exactly four fields, though: three or five are reported as a problem.
    const Case cases[] = {
        {"wide path number", "   000     4     1    12\n 000 4 1000000 7", {{1, 12}, {1000000, 7}}, true},
        {"wide node count", " 000 4 2 2000000\n   000     4     3     5", {{2, 2000000}, {3, 5}}, true},
        {"wide function id", " 000 1234567 1 3", {{1, 3}}, true},
        {"negative wide count", " 000 4 1 -1", {{1, -1}}, true},
        {"a field missing", " 000 4 1000000", {}, false},
        {"a field too many", " 000 4 1000000 7 8", {}, false},
        {"not a number", " 000 4 1000000 x7", {}, false},
        // Twenty-four columns are read by columns only, even where blanks would split them.
        {"left-aligned code in the columns' width", "000        4     1     5", {}, false},
    };
    for (const Case& c : cases) {
        // Names the row in failure messages, since the checks below print no case of their own.
        SCOPED_TRACE(c.name);
        // A new folder and loader per row keep the problems of one row out of the result of the
        // next.
        AuxFolder folder;
        folder.Write(".dat", c.text, "fun_node");
        CFlowDataLoader loader;
        loader.LoadFunNodeFile(folder.Base("fun_node"));
        EXPECT_EQ(loader.GetFunNodeMap(), c.expected);
        EXPECT_EQ(loader.GetLoadResult().Ok(), c.clean);
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
