// The per-function metric file _fun.met and the single-function record: the file's bytes,
// which functions it holds, its progress messages, a file that cannot be written, the
// loader reading it back, and GetFunctionMet's out array.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "anly_sta_inspector.h"
#include "flow_test_folder.h"
#include "metric_tables_builder.h"
#include "model/loader/flow_data_loader.h"
#include "model/records/fun_met_record.h"
#include "parsed_sources.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

namespace KELVO_TEST_UNIT {
namespace {

using metrics_test::ChainGraph;
using metrics_test::FakeGraph;
using metrics_test::FlowTestFolder;
using metrics_test::Function;
using metrics_test::FunctionTable;
using metrics_test::MakeEngineOnFlow;
using metrics_test::TableFlow;
using Message = std::tuple<unsigned, std::uintptr_t, std::intptr_t>;

// Registers a window under platform::kAnlyInfoWindow for as long as the object lives and keeps
// what arrives there in order of arrival. A test limits the recording by scope: the engine's
// messages are collected until the object is destroyed, and a later run finds no window from it.
class ProgressWindow {
public:
    ProgressWindow()
        : window(platform::RegisterWindow(platform::kAnlyInfoWindow,
                                          [this](unsigned msg, std::uintptr_t w, std::intptr_t l) {
                                              // The callback writes through the captured this, so
                                              // the object has to stay at its address while the
                                              // window is registered.
                                              messages.emplace_back(msg, w, l);
                                              return 0L;
                                          })) {}
    ~ProgressWindow() { platform::UnregisterWindow(window); }
    // A copy would hold the same handle and unregister it a second time, while the callback would
    // still write into the first object.
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Declared before the handle on purpose: members are initialised in declaration order, so the
    // vector already exists when the constructor registers the callback that appends to it.
    std::vector<Message> messages;

private:
    platform::WindowHandle window;
};

// The expected messages differ only in the last parameter; the message number and the 8 are fixed
// here, so a change in either makes the compared tuples unequal.
Message Progress(std::intptr_t lParam) { return {platform::WM_ANLY_PROGRESS, 8, lParam}; }

// Function 7 on lines 3 to 12 with its body from 4, a for loop on 5 to 6, entry and exit
// counts 1 and the .fun columns 8 and 9 at 2 and 3; its graph is the chain 4, 5, 6 with
// one stored path of 3 nodes.
FunctionInfo Seven() {
    FunctionInfo function = Function(7, 3, 4, 12);
    function.entryCount = 1;
    function.exitCount = 1;
    // The two columns get different values so that an exchange of them shows: the loader test
    // expects them back as a deepest nesting of 2 and a variable count of 3.
    function.intCol42 = 2;
    function.intCol48 = 3;
    return function;
}

FakeGraph SevenGraph() {
    FakeGraph graph = ChainGraph(4, 3);
    // A single path of 3 nodes gives the mean span 3 / 1, which the file holds as 3.0 at code 22,
    // and the path count 1 at code 21.
    graph.pathNodeCounts = {3};
    graph.density = 1.0f;
    graph.densityCount = 1;
    return graph;
}

MetricTables SevenTables() {
    MetricTables tables;
    tables.functions = FunctionTable({Seven()});
    ForData loop;
    loop.beginLine = 5;
    loop.endLine = 6;
    // The table of for loops is keyed by the first line of the loop, so the key has to repeat
    // beginLine.
    tables.fors.emplace(5, loop);
    return tables;
}

// One line of the file, padded by hand: six columns each, a blank, the value text.
std::string MetLine(int id, int sequence, int code, const std::string& value) {
    // Built without the engine's own formatting, so an error there cannot cancel itself out in the
    // comparison. setw holds for the next output only and is therefore repeated before each
    // column; the blank keeps a value apart from its code.
    std::ostringstream line;
    line << std::setw(6) << "000" << std::setw(6) << id << std::setw(6) << sequence << std::setw(6) << code << ' '
         << value;
    return line.str();
}

// The sequence number counts the position in the list from 1 and is independent of the code: in
// kSevenLines code 13 stands after code 15 and so gets the number 16. Line breaks go between lines
// only, so the text ends with the last value.
std::string MetLines(int id, const std::vector<std::pair<int, std::string>>& codesAndValues) {
    std::string text;
    int sequence = 0;
    for (const auto& [code, value] : codesAndValues) {
        if (!text.empty()) text += "\n";
        text += MetLine(id, ++sequence, code, value);
    }
    return text;
}

// The order is part of the expectation, since the sequence numbers follow from it; sorting the
// list by code would break the comparison. It has 33 entries, the number of lines the file holds
// for one function. Averages are written with one decimal, the other values as plain integers.
const std::vector<std::pair<int, std::string>> kSevenLines = {
    {0, "10"}, {1, "10"},  {2, "0"},   {3, "1"},  {4, "1"},  {5, "0"},   {6, "0"},  {7, "0"},  {8, "0"},
    {9, "0"},  {10, "0"},  {11, "0"},  {12, "0"}, {14, "1"}, {15, "1"},  {13, "1"}, {18, "0"}, {19, "1"},
    {20, "0"}, {21, "1"},  {22, "3.0"}, {23, "1.0"}, {24, "3"}, {25, "2"}, {26, "2.0"}, {27, "0"}, {28, "0"},
    {29, "9"}, {30, "2"},  {35, "3"},  {32, "3"}, {33, "2"}, {34, "1"}};

// The substitute text keeps a file that does not exist apart from an empty one, which matters
// where a test expects exactly the empty string.
std::string ReadText(const std::string& path) { return platform::ReadFile(path).value_or("<missing>"); }

TEST(FunMetFile, TheLinesOfFunctionSevenByteForByte) {
    FlowTestFolder folder;
    auto run = MakeEngineOnFlow(folder, SevenTables(), {{7, SevenGraph()}});
    const FunMetFileResult result = run->engine.WriteFunMetFile();
    EXPECT_TRUE(result.fileWritten);
    EXPECT_EQ(result.functionsWritten, 1);
    const std::string text = ReadText(folder.AuxBase() + "_fun.met");
    // A literal check of the first line, so that MetLine is not the only witness of the layout:
    // four columns of six make 24 characters, then the blank, the two digits and the line break,
    // 28 together.
    EXPECT_EQ(text.substr(0, 28), "   000     7     1     0 10\n");
    EXPECT_EQ(text, MetLines(7, kSevenLines));
}

TEST(FunMetFile, HeaderFunctionsAreLeftOutAndTheFileEndsWithoutLineBreak) {
    FlowTestFolder folder;
    MetricTables tables = SevenTables();
    // The ids from 70000 up stand for functions of a header. They have no graph here, and only
    // function 7 may reach the file.
    tables.functions.emplace(70000, Function(70000, 20, 21, 30));
    tables.functions.emplace(70001, Function(70001, 31, 32, 40));
    auto run = MakeEngineOnFlow(folder, tables, {{7, SevenGraph()}});
    EXPECT_EQ(run->engine.WriteFunMetFile().functionsWritten, 1);
    EXPECT_EQ(ReadText(folder.AuxBase() + "_fun.met"), MetLines(7, kSevenLines));
    // One path query for three functions in the table: the functions left out of the file must not
    // cost a walk over their paths either.
    EXPECT_EQ(run->flow->CallCount("GetAllFunPath"), 1);
}

TEST(FunMetFile, OnlyHeaderFunctionsGiveAnEmptyFileAndNoMessage) {
    FlowTestFolder folder;
    MetricTables tables;
    tables.functions = FunctionTable({Function(70000, 1, 2, 5), Function(70002, 6, 7, 9)});
    auto run = MakeEngineOnFlow(folder, tables, {});
    ProgressWindow window;
    const FunMetFileResult result = run->engine.WriteFunMetFile();
    // Having nothing to write is not a failure: the file is still created, and only the function
    // count says that it is empty.
    EXPECT_TRUE(result.fileWritten);
    EXPECT_EQ(result.functionsWritten, 0);
    EXPECT_EQ(ReadText(folder.AuxBase() + "_fun.met"), "");
    EXPECT_TRUE(window.messages.empty());
}

TEST(FunMetFile, ProgressPerFunctionAndTheSameFileWithoutTheWindow) {
    FlowTestFolder folder;
    MetricTables tables;
    tables.functions = FunctionTable({Function(1, 1, 2, 5), Function(2, 6, 7, 9), Function(70001, 10, 11, 12)});
    auto run = MakeEngineOnFlow(folder, tables, {{1, ChainGraph(2, 3)}, {2, ChainGraph(7, 2)}});
    std::string withWindow;
    {
        ProgressWindow window;
        run->engine.WriteFunMetFile();
        // Functions 1 and 2 account for the sequence 1, -1, -2 twice, and a single 2 closes the
        // run. Function 70001 adds no message, as it is not written. The comparison covers order
        // and number as well as the values.
        const std::vector<Message> expected = {Progress(1), Progress(-1), Progress(-2), Progress(1),
                                               Progress(-1), Progress(-2), Progress(2)};
        EXPECT_EQ(window.messages, expected);
        withWindow = ReadText(folder.AuxBase() + "_fun.met");
    }
    // The window went out of scope with the block above, so this run has no receiver from this
    // test. It overwrites the same file, whose text must not depend on whether somebody listens.
    run->engine.WriteFunMetFile();
    EXPECT_EQ(ReadText(folder.AuxBase() + "_fun.met"), withWindow);
    // Two functions with 33 lines each make 66 lines, and the last one has no line break, which
    // leaves 65.
    EXPECT_EQ(std::count(withWindow.begin(), withWindow.end(), '\n'), 2 * 33 - 1);
}

// The folder of a folder project's intermediate files is missing (the path queries make
// only the output folder's auxfiles).
TEST(FunMetFile, AFileThatCannotBeWrittenIsNotLeft) {
    // The root name puts the aux base below the project folder instead of the output folder. That
    // matters because the engine's path queries would create the output folder's auxfiles again
    // and the write would then succeed.
    FlowTestFolder folder("project");
    // The constructor of FlowTestFolder created this folder, so it has to be removed again before
    // the engine runs.
    std::filesystem::remove_all(platform::ParentFolder(folder.AuxBase()));
    auto run = MakeEngineOnFlow(folder, SevenTables(), {{7, SevenGraph()}});
    EXPECT_FALSE(run->engine.WriteFunMetFile().fileWritten);
    EXPECT_FALSE(platform::IsRegularFile(folder.AuxBase() + "_fun.met"));
}

TEST(FunMetFile, ReadsBackThroughTheLoader) {
    FlowTestFolder folder;
    MetricTables tables = SevenTables();
    tables.functions.emplace(9, Function(9, 14, 15, 40));
    FakeGraph nine = ChainGraph(15, 20);
    // The mean span is (20 + 21 + 23) / 3 = 21.33, which comes back as 21.3, and the longest path
    // is 23. The density 2.26 is chosen so that rounding to one decimal gives 2.3 where cutting
    // off would give 2.2.
    nine.pathNodeCounts = {20, 21, 23};
    nine.density = 2.26f;
    auto run = MakeEngineOnFlow(folder, tables, {{7, SevenGraph()}, {9, nine}});
    run->engine.WriteFunMetFile();
    CFlowDataLoader loader;
    loader.LoadFunMetFile(folder.AuxBase());
    // Kept as a local map because the reference taken from it below has to stay valid to the end
    // of the test.
    const std::map<int, FunMetRecord> read = loader.GetFunMetMap();
    ASSERT_EQ(read.size(), 2u);
    const FunMetRecord& record = read.at(9);
    EXPECT_EQ(record.totalLines, 27);
    EXPECT_EQ(record.pathCount, 3);
    EXPECT_FLOAT_EQ(record.avgPathSpan, 21.3f);
    EXPECT_FLOAT_EQ(record.avgPathDensity, 2.3f) << "written with one decimal";
    EXPECT_EQ(record.nodeCount, 20);
    EXPECT_EQ(record.longestPath, 23);
    EXPECT_EQ(record.cyclomatic, 1);
    EXPECT_EQ(read.at(7).loopCount, 1);
    EXPECT_EQ(read.at(7).deepestNesting, 2);
    EXPECT_EQ(read.at(7).variableCount, 3);
}

// Every row of the metric table, written by the engine and read back by the loader: figures
// that differ from each other, one line a row in the table's order, each value back in the
// member the row names, at the slot the row gives; the single-function record holds the same
// value at that slot (but slot 2, where it keeps the graph's own cyclomatic number).
TEST(FunMetFile, EveryRowOfTheMetricTableRoundTrips) {
    FunMetFigures f;
    f.functionId = 5;
    // The 31 integers get 100 to 130, so a value found in the wrong place names the figure it came
    // from. cyclomatic becomes 124 and graphCyclomatic 125, which tells the two apart at slot 2.
    int next = 100;
    for (int* figure : {&f.lines.totalLines, &f.lines.executableLines, &f.lines.blankLines, &f.lines.commentLines,
                        &f.lines.headerCommentLines, &f.lines.innerCommentLines, &f.lines.effectiveCommentLines,
                        &f.lines.emptyCommentLines, &f.lines.headerTextLines, &f.lines.innerTextLines,
                        &f.lines.executableBodyLines, &f.entryCount, &f.exitCount, &f.globalVarUses, &f.fanIn,
                        &f.fanOut, &f.loopCount, &f.loopNesting, &f.paths.pathCount, &f.paths.nodeCount,
                        &f.paths.basicBlockCount, &f.paths.longestPath, &f.paths.longestBlock,
                        &f.paths.densityCount, &f.cyclomatic, &f.graphCyclomatic, &f.knots, &f.essential,
                        &f.essentialKnots, &f.deepestNesting, &f.variableCount}) {
        *figure = next++;
    }
    // Halves are exact both as float and with one decimal, so these survive the trip through text
    // and can be compared for equality.
    f.paths.averagePathSpan = 1.5f;
    f.paths.averagePathDensity = 2.5f;
    f.paths.averageBlockLength = 3.5f;

    const auto lines = FunMetLines(f);
    // Stops the test on a different length, because the loop below indexes the row table and the
    // lines with the same k.
    ASSERT_EQ(std::size(fun_met::kMetricRows), lines.size());
    std::vector<std::pair<int, std::string>> written;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const fun_met::MetricRow& row = fun_met::kMetricRows[k];
        EXPECT_EQ(lines[k].code, row.code) << row.name;
        EXPECT_EQ(lines[k].isAverage, row.isAverage) << row.name;
        std::ostringstream value;
        if (row.isAverage) {
            value << std::fixed << std::setprecision(1) << lines[k].floatValue;
        } else {
            value << lines[k].intValue;
        }
        written.emplace_back(row.code, value.str());
    }
    FlowTestFolder folder;
    ASSERT_TRUE(platform::WriteFile(folder.AuxBase() + "_fun.met", MetLines(5, written)));
    CFlowDataLoader loader;
    loader.LoadFunMetFile(folder.AuxBase());
    const std::map<int, FunMetRecord> readMap = loader.GetFunMetMap();
    ASSERT_EQ(readMap.size(), 1u);
    const FunMetRecord& read = readMap.at(5);

    // The loader's fields in slot order, by name and value.
    std::vector<std::pair<std::string, float>> fields;
    // Visits the loader's members in order and turns them into float, so that integers and
    // averages can be compared alike; the integers used here are small enough to be exact.
    model::ForEachField(read, [&fields](std::string_view name, auto value) {
        fields.emplace_back(std::string(name), static_cast<float>(value));
    });
    // The lookup below takes a field by its position, slot - 1, so the number of fields must equal
    // the slot count before it is used.
    ASSERT_EQ(fields.size(), static_cast<std::size_t>(fun_met::kSlotCount));
    EXPECT_EQ(fields[fun_met::kIdSlot - 1], (std::pair<std::string, float>{"id", 5.0f}));
    const FunMetEngineRecord record = MakeFunMetRecord(f);
    std::set<float> seen;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const fun_met::MetricRow& row = fun_met::kMetricRows[k];
        const float value = row.isAverage ? lines[k].floatValue : static_cast<float>(lines[k].intValue);
        // Two rows with the same figure could be exchanged without any later check noticing, so a
        // repeated value fails here.
        EXPECT_TRUE(seen.insert(value).second) << row.name << ": two rows write the same figure";
        const auto& [name, readValue] = fields[static_cast<std::size_t>(row.slot - 1)];
        EXPECT_EQ(name, row.name) << "slot " << row.slot;
        EXPECT_EQ(readValue, value) << row.name;
        if (row.slot != 2) {
            EXPECT_EQ(record.SlotValue(row.slot), value) << row.name;
        }
    }
    EXPECT_EQ(record.SlotValue(2), static_cast<float>(f.graphCyclomatic));
}

// ---- The single-function record -------------------------------------------------------------

TEST(FunMetRecord, SlotsHoldTheFiguresOfTheFile) {
    FlowTestFolder folder;
    auto run = MakeEngineOnFlow(folder, SevenTables(), {{7, SevenGraph()}});
    ASSERT_TRUE(run->engine.BuildFunMetRecord(7));
    ASSERT_EQ(run->engine.Records().size(), 1u);
    const FunMetEngineRecord& record = run->engine.Records().at(7);
    // slot -> value: id, cyclomatic, nesting, loops, lines 10/10/9, path count, span,
    // density, nodes, blocks, block length, essential, the .fun columns, longest block
    // and path, density count; slots 1 and 22 hold nothing.
    const std::vector<std::pair<int, float>> expected = {
        {0, 7.0f},  {1, 0.0f},  {2, 1.0f},  {3, 1.0f},  {4, 1.0f},  {5, 10.0f}, {6, 10.0f}, {7, 9.0f},
        {9, 1.0f},  {10, 1.0f}, {21, 2.0f}, {22, 0.0f}, {23, 1.0f}, {24, 3.0f}, {25, 1.0f}, {26, 3.0f},
        {27, 2.0f}, {28, 2.0f}, {29, 1.0f}, {30, 0.0f}, {32, 3.0f}, {33, 2.0f}, {34, 3.0f}, {35, 1.0f}};
    for (const auto& [slot, value] : expected) EXPECT_EQ(record.SlotValue(slot), value) << "slot " << slot;
    // All the path figures of the record come from a single path query.
    EXPECT_EQ(run->flow->CallCount("GetAllFunPath"), 1);
}

TEST(FunMetRecord, AnUnknownIdLeavesTheTableEmptyAndASecondCallKeepsOnlyItsRecord) {
    FlowTestFolder folder;
    MetricTables tables = SevenTables();
    tables.functions.emplace(9, Function(9, 14, 15, 40));
    auto run = MakeEngineOnFlow(folder, tables, {{7, SevenGraph()}});
    ASSERT_TRUE(run->engine.BuildFunMetRecord(7));
    // A failed call also drops the record of the call before it, so a caller cannot read function
    // 7's figures as those of function 8.
    EXPECT_FALSE(run->engine.BuildFunMetRecord(8));
    EXPECT_TRUE(run->engine.Records().empty());
    // Function 7 is built again so that the call for 9 has a record to replace. Function 9 has no
    // graph of its own in the map and still gets a record.
    ASSERT_TRUE(run->engine.BuildFunMetRecord(7));
    ASSERT_TRUE(run->engine.BuildFunMetRecord(9));
    ASSERT_EQ(run->engine.Records().size(), 1u);
    EXPECT_EQ(run->engine.Records().begin()->first, 9);
}

// ---- Through CAnlySta, on a parsed source -------------------------------------------------

constexpr const char* kTwoFunctions =
    "int add(int a, int b)\n"
    "{\n"
    "    return a + b;\n"
    "}\n"
    "\n"
    "int twice(int a)\n"
    "{\n"
    "    return add(a, a);\n"
    "}\n";

// The body lines of the parsed function: a chain from the body's first line to its end.
FakeGraph BodyChain(const FunctionInfo& function) {
    // The count is the difference of the lines, so the end line is not a node: a body from 7 to 9
    // gives the nodes 7 and 8. The one stored path runs through all of them.
    FakeGraph graph = ChainGraph(function.bodyStartLine, function.endLine - function.bodyStartLine);
    graph.pathNodeCounts = {function.endLine - function.bodyStartLine};
    return graph;
}

std::map<int, FakeGraph> BodyChains(const std::string& auxBase, const std::string& prog,
                                    const std::string& source) {
    // Reads the function table the parser left at auxBase, so the source must have been parsed
    // first. The graphs get the ids found there, which are the ids the engine asks for.
    CFlowDataLoader loader;
    loader.SetAppFolder(prog);
    loader.SetSourcePath(source);
    loader.LoadAll(auxBase);
    std::map<int, FakeGraph> graphs;
    for (const auto& [id, function] : loader.GetFunctionMap()) graphs.emplace(id, BodyChain(function));
    return graphs;
}

TEST(GetFunctionMet, WritesAtMostNValues) {
    metrics_test::ParsedSources run;
    const std::string source = run.Parse("two.c", kTwoFunctions);
    ASSERT_FALSE(source.empty());
    CAnlySta object;
    AnlyStaInspector::UseFlow(object, std::make_unique<TableFlow>(BodyChains(run.AuxBase(source), run.Prog(), source)));
    std::array<float, 60> out;
    // The fill value marks entries the call did not touch. It is set again before each further
    // call, so that values left from an earlier one cannot satisfy a check.
    out.fill(-5.0f);
    EXPECT_EQ(object.GetFunctionMet("", source.c_str(), run.Prog().c_str(), 2, 10, out.data()), 1);
    EXPECT_EQ(out[0], 2.0f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[5], 4.0f) << "lines 6 to 9";
    EXPECT_EQ(out[10], -5.0f) << "past n";
    out.fill(-5.0f);
    EXPECT_EQ(object.GetFunctionMet("", source.c_str(), run.Prog().c_str(), 2, 60, out.data()), 1);
    EXPECT_EQ(out[2], 1.0f);
    EXPECT_EQ(out[26], 2.0f) << "nodes 7 and 8";
    EXPECT_EQ(out[24], 2.0f) << "the path's two nodes";
    for (int k = 36; k < 50; ++k) EXPECT_EQ(out[k], 0.0f) << k;
    // With n = 60 the call still stops after 50 values: the entries 36 to 49 are set to zero and
    // entry 50 keeps the fill value.
    EXPECT_EQ(out[50], -5.0f);
    out.fill(-5.0f);
    EXPECT_EQ(object.GetFunctionMet("", source.c_str(), run.Prog().c_str(), 3, 50, out.data()), 0);
    // For an unknown id the array is not left as it was; its first entry is zero although the call
    // returns 0.
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_TRUE(AnlyStaInspector::Engine(object).Records().empty());
}

TEST(GetAllFunMetric, WritesTheFileAndReportsAFileThatCannotBeWritten) {
    metrics_test::ParsedSources run;
    const std::string source = run.Parse("two.c", kTwoFunctions);
    ASSERT_FALSE(source.empty());
    const std::string metFile = run.AuxBase(source) + "_fun.met";
    CAnlySta object;
    AnlyStaInspector::UseFlow(object, std::make_unique<TableFlow>(BodyChains(run.AuxBase(source), run.Prog(), source)));
    EXPECT_EQ(object.GetAllFunMetric("", source.c_str(), run.Prog().c_str()), 1);
    CFlowDataLoader loader;
    loader.LoadFunMetFile(run.AuxBase(source));
    ASSERT_EQ(loader.GetFunMetMap().size(), 2u);
    EXPECT_EQ(loader.GetFunMetMap().at(1).nodeCount, 2);

    // The metric file's name taken by a folder: nothing can be written there.
    platform::RemoveFile(metFile);
    // A folder of the same name makes opening the file for writing fail. The old metric file has
    // to be removed first, or the folder could not be created.
    std::filesystem::create_directory(metFile);
    EXPECT_EQ(object.GetAllFunMetric("", source.c_str(), run.Prog().c_str()), 0);
    // The failed call must not clear away what it could not write to.
    EXPECT_TRUE(platform::IsDirectory(metFile));
}

// A folder project: the flow object gets the root folder, and the successor file lies
// beside the root's intermediate files, which is where the walk reads it.
TEST(GetFunctionMet, AFolderProjectComputesOnTheRootsAuxBase) {
    FlowTestFolder folder("project");
    auto run = MakeEngineOnFlow(folder, SevenTables(), {{7, SevenGraph()}});
    ASSERT_TRUE(run->engine.BuildFunMetRecord(7));
    EXPECT_EQ(run->engine.Records().at(7).SlotValue(26), 3.0f);
    // The folder was made by FlowTestFolder, but the file in it appears only through
    // BuildFunMetRecord.
    EXPECT_TRUE(platform::IsRegularFile(folder.SuccessorFile()));
    EXPECT_NE(folder.SuccessorFile().find("/project/auxfiles/"), std::string::npos);
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
