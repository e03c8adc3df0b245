/*
 * Checks how ProjectAnalyzer gathers definitions and header files from the intermediate data of
 * each source, adds them up into project-wide counts and keeps those counts in the project file.
 * WriteSourceData lays down the .qk and .inc files that stand in for an analysis, and
 * ComputeProjectMetrics then counts from them while ProgressLog records the messages it posts. The
 * result is stored in the PrjMetInfo element, and a later run that finds this element loads it and
 * counts nothing. Some tests call the collectors directly with records built by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "analyzer_fixture.h"
#include "app/project/project_analyzer.h"
#include "core/paths/aux_path.h"
#include "model/auxformat/layouts/layouts.h"
#include "model/auxformat/record_layout.h"
#include "model/xml/xml_doc.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

namespace KELVO_TEST_UNIT {

using project::ProjectAnalyzer;
using project::ProjectMetric;
using project::ProjectMetricData;
using project::ScopedDefTable;
using project_testing::AnalyzerProject;
namespace layouts = model::auxformat::layouts;
using model::auxformat::FormatRecord;
using Strings = std::vector<std::string>;

// Each tuple is a scope name with its first and last line. A name given twice keeps its first
// span, because emplace does not overwrite. Note that intCol18 holds the last line of a scope here
// but the line of the variable in Global.
std::map<std::string, Kind294Data> Scopes(const std::vector<std::tuple<std::string, int, int>>& spans) {
    std::map<std::string, Kind294Data> scopes;
    for (const auto& [name, first, last] : spans) {
        Kind294Data scope;
        scope.intCol12 = first;
        scope.intCol18 = last;
        scopes.emplace(name, scope);
    }
    return scopes;
}

VariantData Global(const std::string& name, int line, bool isStatic = false, bool isExtern = false) {
    VariantData variable;
    variable.name = name;
    variable.intCol18 = line;
    variable.isStatic = isStatic;
    variable.isExtern = isExtern;
    return variable;
}

// Scope -> names, to compare tables without their records.
template <typename Record>
std::map<std::string, Strings> Names(const ScopedDefTable<Record>& table) {
    // A scope without records gets no entry at all, since the entry is made only when a name is
    // added.
    std::map<std::string, Strings> names;
    for (const auto& [scope, records] : table) {
        for (const auto& [name, record] : records) names[scope].push_back(name);
    }
    return names;
}

TEST(ProjectMetricCollectors, MergeDefinitionsByScopeAndLeaveExternsOut) {
    ProjectAnalyzer analyzer("/p", "/out", "/out", 100);
    // The scope tables are set before collecting, so the collectors need not read them from disk;
    // the count of zero reads at the end of the test proves it.
    analyzer.SetScopeTable("/p/a.c", Scopes({{"S", 10, 20}}));
    analyzer.SetScopeTable("/p/b.c", Scopes({{"S", 10, 20}}));
    ScopedDefTable<VariantData> globals;
    globals = analyzer.CollectProjectGlobals(
        "/p/a.c", std::move(globals),
        {Global("x", 3), Global("x", 4), Global("in", 12), Global("in", 15, true), Global("e", 5, false, true)});
    globals = analyzer.CollectProjectGlobals("/p/b.c", std::move(globals), {Global("x", 3), Global("in", 11)});
    const std::map<std::string, Strings> expected{{"/p/a.c", {"x"}}, {"/p/b.c", {"x"}}, {"S", {"in"}}};
    EXPECT_EQ(Names(globals), expected);
    EXPECT_FALSE(globals["S"]["in"].isStatic);  // the first record of a name stays
    // Structs and unions keep tables of their own: one name in both counts in each.
    StructData point;
    point.typeName = "point";
    point.startLine = 12;
    UnionData alsoPoint;
    alsoPoint.typeName = "point";
    alsoPoint.startLine = 12;
    const auto structs = analyzer.CollectProjectStructs("/p/a.c", {}, {point, point});
    const auto unions = analyzer.CollectProjectUnions("/p/a.c", {}, {alsoPoint});
    EXPECT_EQ(Names(structs), (std::map<std::string, Strings>{{"S", {"point"}}}));
    EXPECT_EQ(Names(unions), (std::map<std::string, Strings>{{"S", {"point"}}}));
    EXPECT_EQ(analyzer.DataCache().Reads(), 0);
}

// One source's intermediate data: the .qk header counts, named scopes, structs and unions,
// and the .inc records (kind, include name, lines, blank lines).
struct SourceData {
    // Written as both the source and the formatted line count.
    int lines = 0;
    int blankLines = 0;
    // Scope name, first line, last line.
    std::vector<std::tuple<std::string, int, int>> scopes;
    std::vector<std::pair<std::string, int>> structs;  // name, line of the brace
    std::vector<std::pair<std::string, int>> unions;
    std::vector<std::tuple<int, std::string, int, int>> includes;
};

// The counts come from the data alone: the source gets one line of text whatever data.lines says.
// Records are written in the order given, which matters to tests where the first of two records
// with one name wins.
void WriteSourceData(const AnalyzerProject& project, const std::string& source, const SourceData& data) {
    AnalyzerProject::Write(source, "int x;\n");
    const std::string auxBase = GetAuxFilePath(project.root, source, project.output);
    std::string qk = FormatRecord(layouts::kQkHeader,
                                  {{"sourceLines", data.lines}, {"formattedLines", data.lines}, {"sourceBlankLines", data.blankLines}});
    // Structs and unions share one run of numbers, so the first union follows the last struct.
    int number = 0;
    for (const auto& [name, line] : data.structs) {
        StructData record;
        record.typeNumber = ++number;
        record.typeName = name;
        // All three lines are set alike, so this one number decides whether the type lies inside a
        // named scope.
        record.beginLine = record.startLine = record.endLine = line;
        qk += "\n" + FormatRecord(layouts::kStruct, record);
    }
    for (const auto& [name, line] : data.unions) {
        UnionData record;
        record.typeNumber = ++number;
        record.typeName = name;
        record.beginLine = record.startLine = record.endLine = line;
        qk += "\n" + FormatRecord(layouts::kUnion, record);
    }
    int ordinal = 0;
    for (const auto& [name, first, last] : data.scopes) {
        Kind294Data scope;
        scope.intCol12 = first;
        scope.intCol18 = last;
        qk += "\n" + FormatRecord(layouts::kNamedScope, scope, {{"ordinal", ++ordinal}, {"name", name}});
    }
    AnalyzerProject::Write(auxBase + ".qk", qk + "\n");
    std::string inc;
    int fileNumber = 0;
    for (const auto& [kind, name, lines, blanks] : data.includes) {
        IncludeData record;
        record.kind = kind;
        record.relPath = name;
        record.path = project.root + "/" + name;
        record.line = lines;
        record.blankLines = blanks;
        inc += FormatRecord(layouts::kInc, record, {{"fileNumber", ++fileNumber}, {"firstLine", 1}, {"lastLine", 2}}) +
               "\n";
    }
    AnalyzerProject::Write(auxBase + ".inc", inc);
}

TEST(ProjectMetricCollectors, IncludeFilesAreTheProjectHeadersOfKindFourFirstRecordKept) {
    AnalyzerProject project;
    const std::string a = project.Source("a.c");
    // Only the three records of kind 4 qualify. The second x.h, with 99 lines, loses to the first
    // with 7, and the result comes in name order, so sub/y.h stands before x.h.
    WriteSourceData(project, a, {10, 1, {}, {}, {}, {{1, "a.c", 10, 1}, {4, "x.h", 7, 2}, {2, "aux.h", 0, 0},
                                                     {3, "faux.h", 0, 0}, {4, "x.h", 99, 9}, {4, "sub/y.h", 5, 0}}});
    const auto headers = project.Analyzer({})->CollectIncludeFiles(a);
    Strings names;
    for (const auto& [name, record] : headers) names.push_back(name + ":" + std::to_string(record.line) + ":" +
                                                               std::to_string(record.blankLines));
    EXPECT_EQ(names, (Strings{"sub/y.h:5:0", "x.h:7:2"}));
    // The test writes no intermediate data for none.c, and the result is an empty table.
    EXPECT_TRUE(project.Analyzer({})->CollectIncludeFiles(project.Source("none.c")).empty());
}

// The receiver titled "ANLYINFOWINDOW", on the poster's thread.
class ProgressLog {
public:
    // The handler keeps this object and the analyzer by reference, so the analyzer must outlive
    // the log. The log must not be copied either: the handler would still write to the first
    // object, and both destructors would unregister the same window.
    explicit ProgressLog(ProjectAnalyzer& analyzer) {
        window = platform::RegisterWindow(platform::kAnlyInfoWindow,
                                          [this, &analyzer](unsigned, std::uintptr_t wParam, std::intptr_t lParam) {
                                              std::string line = std::to_string(wParam) + " " + std::to_string(lParam);
                                              // The text is taken at every message but added only
                                              // when lParam is 2, so a run yields lines such as
                                              // "101 2" with a path and then a bare "101 3".
                                              const std::string file = analyzer.TakePostedFileText();
                                              if (lParam == 2) line += " " + file;
                                              lines.push_back(line);
                                              return 1L;
                                          });
    }
    ~ProgressLog() { platform::UnregisterWindow(window); }
    Strings lines;

private:
    platform::WindowHandle window = 0;
};

// Three sources sharing x.h, one scope holding a struct in two of them.
class MetricRunOverThreeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The keys have the form of file node ids, 20000 plus the index of the file.
        files = {{20001, project.Source("a.c")}, {20002, project.Source("b.c")}, {20003, project.Source("c.c")}};
        // There is no PrjMetInfo yet, so the first run has to count. PrjVioInfo is there to show
        // where the new element is placed.
        project.WriteProjectFile("<FileInfo/><PrjVioInfo/>");
        WriteSourceData(project, files[20001], {10, 2, {{"x.h", 100, 120}}, {{"point", 105}, {"own", 5}},
                                                {{"point", 106}}, {{4, "x.h", 30, 4}, {4, "a.h", 8, 1}}});
        // x.h stands at other lines here, but the scope has the same name, so its "point" is the
        // one already counted.
        WriteSourceData(project, files[20002], {20, 3, {{"x.h", 200, 220}}, {{"point", 205}, {"own", 5}}, {},
                                                {{4, "x.h", 30, 4}}});
        // x.h comes with different counts, 31 and 5, which must not replace those from a.c. The
        // record of kind 1 is the source itself and not a header.
        WriteSourceData(project, files[20003], {5, 0, {}, {}, {}, {{4, "x.h", 31, 5}, {1, "c.c", 5, 0}}});
    }
    // Each run gets a new analyzer, so nothing in memory passes from one run to the next. The log
    // is registered before the counting starts and, being declared after the analyzer, is
    // destroyed before it. The caller receives a copy of its lines.
    std::unique_ptr<ProjectAnalyzer> Run(Strings* messages) {
        auto analyzer = std::make_unique<ProjectAnalyzer>(project.root, project.output, project.output, 100);
        analyzer->SetProjectFiles(files);
        ProgressLog log(*analyzer);
        analyzer->ComputeProjectMetrics();
        if (messages != nullptr) *messages = log.lines;
        return analyzer;
    }

    AnalyzerProject project;
    std::map<int, std::string> files;
};

TEST_F(MetricRunOverThreeFiles, CountsOnceAndASecondRunLoadsTheStoredCounts) {
    Strings messages;
    const auto first = Run(&messages);
    EXPECT_EQ(first->LastMetricRun(), ProjectAnalyzer::RunOutcome::Checked);
    EXPECT_EQ(messages, (Strings{"101 2 " + files[20001], "101 2 " + files[20002], "101 2 " + files[20003], "101 3"}));
    ProjectMetricData expected;
    expected[ProjectMetric::SrcFileCount] = 3;
    expected[ProjectMetric::SrcLineWholeCount] = 35;
    expected[ProjectMetric::SrcBlankLineWholeCount] = 5;
    expected[ProjectMetric::InclFileCount] = 2;
    expected[ProjectMetric::WholeLineCountInInclFile] = 38;  // x.h as the first file gives it
    expected[ProjectMetric::BlankLineInInclFile] = 5;
    expected[ProjectMetric::WholeStructDefCount] = 3;  // point in x.h; own in a.c and in b.c
    expected[ProjectMetric::WholeUnionDefCount] = 1;
    EXPECT_EQ(first->GetProjectMetrics(), expected);
    // The scope of every definition came from the data set the run had loaded.
    EXPECT_EQ(first->DataCache().Reads(), 0);

    // The intermediate files are still in place, so the outcome Loaded and the empty message list
    // are what show that nothing was counted again.
    const auto second = Run(&messages);
    EXPECT_EQ(second->LastMetricRun(), ProjectAnalyzer::RunOutcome::Loaded);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(second->GetProjectMetrics(), expected);
}

TEST_F(MetricRunOverThreeFiles, StoresSixteenNamedItemsAfterTheViolations) {
    Run(nullptr);
    CXmlDoc prj;
    // Read afresh from disk, so the checks see what the run really wrote.
    prj.LoadFromFile(project.PrjPath());
    prj.SetCursor(0, 0, 0);
    ASSERT_TRUE(prj.SeekElement());
    Strings children;
    while (prj.SeekChildElement()) children.push_back(prj.GetChildName());
    EXPECT_EQ(children, (Strings{"FileInfo", "PrjVioInfo", "PrjMetInfo"}));
    prj.SetCursor(0, 0, 0);
    prj.SeekElement();
    ASSERT_TRUE(prj.SeekChildElement("PrjMetInfo"));
    // Makes the children of PrjMetInfo the ones that the next loop walks.
    prj.Descend();
    Strings items;
    while (prj.SeekChildElement()) items.push_back(prj.GetChildName() + "=" + prj.GetChildText());
    // Counts of zero are written too, so the element lists every item in a fixed order.
    EXPECT_EQ(items, (Strings{"SrcFileCount=3", "SrcLineWholeCount=35", "SrcBlankLineWholeCount=5", "InclFileCount=2",
                              "WholeLineCountInInclFile=38", "BlankLineInInclFile=5", "FunDefWholeCount=0",
                              "StaticFunDefCount=0", "ExternFunDefCount=0", "GVarWholeCount=0",
                              "ExternGVarWholeCount=0", "StaticGVarWholeCount=0", "WholeStructDefCount=3",
                              "WholeUnionDefCount=1", "WholeEnumDefCount=0", "WholeTypedefDefCount=0"}));
}

TEST(ProjectMetricStore, LoadsItemsByNameInAnyOrder) {
    AnalyzerProject project;
    // "Other" and "Unsaved1" are unknown names, "x" is not a number, and "srcLineWholeCount"
    // differs in the case of its first letter, so none of them sets a value. An incomplete element
    // still counts as stored: the missing items are not computed.
    project.WriteProjectFile("<PrjMetInfo><WholeTypedefDefCount>7</WholeTypedefDefCount><Other>9</Other>"
                             "<SrcFileCount>4</SrcFileCount><Unsaved1>5</Unsaved1><GVarWholeCount>x</GVarWholeCount>"
                             "<srcLineWholeCount>3</srcLineWholeCount></PrjMetInfo>");
    auto analyzer = project.Analyzer({1});
    ProgressLog log(*analyzer);
    analyzer->ComputeProjectMetrics();
    EXPECT_EQ(analyzer->LastMetricRun(), ProjectAnalyzer::RunOutcome::Loaded);
    EXPECT_TRUE(log.lines.empty());
    ProjectMetricData expected;
    expected[ProjectMetric::WholeTypedefDefCount] = 7;
    expected[ProjectMetric::SrcFileCount] = 4;
    EXPECT_EQ(analyzer->GetProjectMetrics(), expected);
}

TEST(ProjectMetricStore, NothingIsCountedWithoutAProjectFileRoot) {
    // The first case has no project file, the second has one with a declaration but no root
    // element. The cast gives both list entries the type const char*, without which the list type
    // could not be deduced.
    for (const char* prj : {static_cast<const char*>(nullptr), "<?xml version=\"1.0\"?>\r\n"}) {
        AnalyzerProject project;
        if (prj != nullptr) AnalyzerProject::Write(project.PrjPath(), prj);
        // Data worth counting is there, so the empty metrics below come from the missing root and
        // not from a lack of input.
        WriteSourceData(project, project.Source("f1.c"), {10, 1, {}, {}, {}, {}});
        auto analyzer = project.Analyzer({1});
        analyzer->ComputeProjectMetrics();
        EXPECT_EQ(analyzer->LastMetricRun(), ProjectAnalyzer::RunOutcome::NotRun);
        EXPECT_EQ(analyzer->GetProjectMetrics(), ProjectMetricData{});
    }
}

}  // namespace KELVO_TEST_UNIT
