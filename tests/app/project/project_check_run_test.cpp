/*
 * Runs the project check over small hand-written abstract and project files and compares the
 * violations, the stored XML and the progress messages. A run goes from LoadProjectAbstract to
 * CheckProject, after which LastRun tells whether the files were checked, stored violations were
 * loaded instead, or nothing ran. WriteDataSet supplies the .qk and .lin files from which main
 * flag, scopes and source lines are taken. A ProgressLog has to exist before the run whose
 * messages it should record. Violations pass from one analyzer to the next through the .prj on
 * disk, which is why several tests make a second analyzer on the same project.
 */
#include <gtest/gtest.h>

#include <string>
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
using project_testing::AbsFile;
using project_testing::AnalyzerProject;
using project_testing::CallXml;
using project_testing::FunXml;
namespace layouts = model::auxformat::layouts;
using model::auxformat::FormatRecord;
using Strings = std::vector<std::string>;

// The receiver titled "ANLYINFOWINDOW", run on the poster's thread: each message with the
// file text that travelled with it.
class ProgressLog {
public:
    // The handler keeps this and a reference to the analyzer, so both must live until the window
    // is unregistered. The tests declare the log after the analyzer, which makes the log go first.
    explicit ProgressLog(ProjectAnalyzer& analyzer) {
        window = platform::RegisterWindow(platform::kAnlyInfoWindow,
                                          [this, &analyzer](unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
                                              std::string line = std::to_string(msg) + " " + std::to_string(wParam) +
                                                                 " " + std::to_string(lParam);
                                              // The text is taken at every message but enters the
                                              // line only for steps 2 and 7. Expected lines
                                              // therefore need a file for these two steps and none
                                              // for the others.
                                              const std::string file = analyzer.TakePostedFileText();
                                              if (lParam == 2 || lParam == 7) line += " " + file;
                                              lines.push_back(line);
                                              return 1L;
                                          });
    }
    ~ProgressLog() { platform::UnregisterWindow(window); }
    Strings lines;

private:
    platform::WindowHandle window = 0;
};

// Builds the line that ProgressLog records for a message: message number, 100 as wParam, the step
// and, if given, the file. An empty file adds no trailing space, which matches how the log writes
// the steps without a file.
std::string Progress(int step, const std::string& file = "") {
    std::string line = std::to_string(platform::WM_ANLY_PROGRESS) + " 100 " + std::to_string(step);
    return file.empty() ? line : line + " " + file;
}

// A source with the intermediate files the run reads of it: the main flag, named scopes
// (name, first, last) and the line map (source line -> first and last formatted line).
struct DataSet {
    bool definesMain = false;
    std::vector<std::tuple<std::string, int, int>> scopes;
    std::vector<std::tuple<int, int, int>> lines;
};

void WriteDataSet(const AnalyzerProject& project, const std::string& source, const DataSet& data) {
    AnalyzerProject::Write(source, "int x;\n");
    const std::string auxBase = GetAuxFilePath(project.root, source, project.output);
    std::string qk = FormatRecord(layouts::kQkHeader, {{"sourceLines", 50}, {"formattedLines", 60}, {"sourceBlankLines", 0}});
    qk += "\n" + FormatRecord(layouts::kMainFlag, {{"definesMain", data.definesMain ? 1 : 0}});
    int ordinal = 0;
    for (const auto& [name, first, last] : data.scopes) {
        // The scope's first formatted line goes into intCol12 and its last into intCol18; the
        // ordinal counts scopes from 1.
        Kind294Data scope;
        scope.intCol12 = first;
        scope.intCol18 = last;
        qk += "\n" + FormatRecord(layouts::kNamedScope, scope, {{"ordinal", ++ordinal}, {"name", name}});
    }
    // Enters the source under key 1, the fileNumber that each .lin record below refers to.
    qk += "\n" + FormatRecord(layouts::kLineFile, {{"ordinal", 1}, {"key", 1}, {"text", source}}) + "\n";
    AnalyzerProject::Write(auxBase + ".qk", qk);
    std::string lin;
    for (const auto& [sourceLine, first, last] : data.lines) {
        lin += FormatRecord(layouts::kLin, {{"fileNumber", 1}, {"sourceLine", sourceLine}, {"firstLine", first},
                                            {"lastLine", last}}) + "\n";
    }
    AnalyzerProject::Write(auxBase + ".lin", lin);
}

// An entry as the .prj stores it: the rule id a number (0 for a stored entry without one).
ViolationEntry StoredEntry(const std::string& path, int line, int ruleNumber, int sourceLine, const std::string& text) {
    ViolationEntry entry;
    entry.line = line;
    entry.ruleId = ruleNumber;
    entry.kind = 101;
    entry.sourceLine = sourceLine;
    entry.message = text;
    entry.fileName = path;
    return entry;
}

// Entries hold the rule as a plain number, so one expected list serves both for violations just
// added and for those read back from the .prj.
ViolationEntry Entry(const std::string& path, int line, rules::RuleId rule, int sourceLine, const std::string& text) {
    return StoredEntry(path, line, rule.Number(), sourceLine, text);
}

// Keeps the order in which the store is iterated, so comparing the result with a list checks the
// report order along with the content.
std::vector<ViolationEntry> Entries(const ProjectAnalyzer::ViolationStore& store) {
    std::vector<ViolationEntry> entries;
    for (const auto& [path, entry] : store) entries.push_back(entry);
    return entries;
}

// The root's children by name.
Strings RootChildren(const std::string& path) {
    // The result of loading is not looked at: with a missing file, or one without a root element,
    // SeekElement finds nothing and the list stays empty. Otherwise it moves to the root, and each
    // SeekChildElement goes on by one child.
    CXmlDoc prj;
    prj.LoadFromFile(path);
    prj.SetCursor(0, 0, 0);
    Strings names;
    if (!prj.SeekElement()) return names;
    while (prj.SeekChildElement()) names.push_back(prj.GetChildName());
    return names;
}

TEST(ProjectViolationStore, SavedViolationsLoadBackGroupedByPathInReportOrder) {
    AnalyzerProject project;
    project.WriteProjectFile("<FileInfo/>");
    auto first = project.Analyzer({});
    const std::string a = project.Source("a.c"), b = project.Source("b.c");
    // The second argument is the source line and the third the formatted line. With 0 as the
    // formatted line, the given source line is stored as it is.
    first->AddProjectViolation(b, 7, 0, rules::kFunctionCalledNowhere, "函数名称:f;\r\n所在文件:b.c");
    first->AddProjectViolation(a, 0, 0, rules::kFileUsedByNoOtherFile, "文件路径:" + a);
    first->AddProjectViolation(b, 3, 0, rules::kGlobalUsedNowhere, "");
    // Tab, markup characters and quotes must survive the way through XML, as must the line break,
    // the Chinese text and the empty message of the other entries.
    first->AddProjectViolation(a, 2, 0, rules::kExternVariableWithoutDefinition, "tab\there & <x> \"q\"");
    const std::vector<ViolationEntry> expected{Entry(a, 0, rules::kFileUsedByNoOtherFile, 0, "文件路径:" + a),
                                               Entry(a, 0, rules::kExternVariableWithoutDefinition, 2, "tab\there & <x> \"q\""),
                                               Entry(b, 0, rules::kFunctionCalledNowhere, 7, "函数名称:f;\r\n所在文件:b.c"),
                                               Entry(b, 0, rules::kGlobalUsedNowhere, 3, "")};
    EXPECT_EQ(Entries(first->GetProjectViolations()), expected);
    first->SaveProjectViolations();
    // A new analyzer that runs no check, so what it holds after loading can only come from the
    // .prj.
    auto second = project.Analyzer({});
    second->LoadProjectViolations();
    EXPECT_EQ(Entries(second->GetProjectViolations()), expected);
}

TEST(ProjectViolationStore, SaveReplacesInPlaceExceptAFirstChildWhichMovesLast) {
    // An element between others is replaced where it stands. One that is the first child ends up
    // last, the same place as where none existed before.
    const struct {
        std::string children;
        Strings after;
    } cases[] = {
        {"<A/><PrjVioInfo><VioLineInfo/></PrjVioInfo><B/>", {"A", "PrjVioInfo", "B"}},
        {"<PrjVioInfo/><A/><B/>", {"A", "B", "PrjVioInfo"}},
        {"<A/><B/>", {"A", "B", "PrjVioInfo"}},
        {"", {"PrjVioInfo"}},
    };
    for (const auto& one : cases) {
        AnalyzerProject project;
        project.WriteProjectFile(one.children);
        auto analyzer = project.Analyzer({});
        analyzer->AddProjectViolation(project.Source("a.c"), 1, 0, rules::kFileUsedByNoOtherFile, "x");
        analyzer->SaveProjectViolations();
        EXPECT_EQ(RootChildren(project.PrjPath()), one.after) << one.children;
        auto reader = project.Analyzer({});
        reader->LoadProjectViolations();
        // One entry means that the old content is gone: the first case already had a VioLineInfo,
        // and adding to it would give two.
        EXPECT_EQ(reader->GetProjectViolations().size(), 1u) << one.children;
    }
}

TEST(ProjectViolationStore, StoredViolationsAreLoadedInsteadOfChecking) {
    AnalyzerProject project;
    const std::string a = project.Source("a.c");
    // With an abstract in place a check would be possible, so the outcome Loaded and the empty log
    // show that the stored violations took its place.
    project.WriteAbstract({{1, {FunXml(1, "f")}, {}, {}, {}, {}, {}}});
    project.WriteProjectFile("<FileInfo/><PrjVioInfo>"
                             "<VioLineInfo RefLine=\"0\" SrcLine=\"4\" VioAttr=\"3\" RuleSeq=\"1375\" VioFilePath=\"" +
                             a + "\"><Info>text</Info></VioLineInfo>"
                                 "<VioLineInfo RefLine=\"0\" SrcLine=\"0\" VioAttr=\"0\" RuleSeq=\"1374\" VioFilePath=\"" +
                             a + "\"><Info/></VioLineInfo>"
                                 "<Other RuleSeq=\"1381\" VioFilePath=\"" + a + "\"/>"
                                 "<VioLineInfo/></PrjVioInfo>");
    auto analyzer = project.Analyzer({1});
    ProgressLog log(*analyzer);
    analyzer->LoadProjectAbstract();
    analyzer->CheckProject();
    EXPECT_EQ(analyzer->LastRun(), ProjectAnalyzer::RunOutcome::Loaded);
    EXPECT_TRUE(log.lines.empty());
    // The entry without a path was stored last among the VioLineInfo elements but comes first,
    // since an empty path sorts before that of a.c. The three of a.c keep their stored order:
    // 1375, 1374, 1381.
    const std::vector<ViolationEntry> expected{StoredEntry("", 0, 0, 0, ""), Entry(a, 0, rules::kGlobalUsedOnlyInOwnFile, 4, "text"),
                                               Entry(a, 0, rules::kGlobalUsedNowhere, 0, ""), Entry(a, 0, rules::kFileUsedByNoOtherFile, 0, "")};
    EXPECT_EQ(Entries(analyzer->GetProjectViolations()), expected);
}

// Node 20000 is taken as index 20000, node 20005 as index 5; f5.c defines main.
class CheckRunOverThreeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        files = {{20000, project.Source("zero.c")}, {20005, project.Source("f5.c")}, {20006, project.Source("f6.c")}};
        // f5.c calls g, which zero.c defines, so zero.c is used by another file. Nothing calls h
        // of f6.c, and f6.c has no main, which leaves it as the one unused file to report.
        project.WriteAbstract({{5, {FunXml(1, "f")}, {CallXml(1, -1, "g")}, {}, {}, {}, {}},
                               {20000, {FunXml(1, "g")}, {}, {}, {}, {}, {}},
                               {6, {FunXml(1, "h")}, {}, {}, {}, {}, {}}});
        project.WriteProjectFile("<FileInfo/>");
        WriteDataSet(project, files[20000], {});
        WriteDataSet(project, files[20005], {true, {}, {}});
        WriteDataSet(project, files[20006], {});
    }
    // Makes a new analyzer each time, so only the files on disk carry over: the first Run checks
    // and leaves its violations in the .prj, and the next one finds them there. messages may be
    // null if the caller does not need them.
    std::unique_ptr<ProjectAnalyzer> Run(Strings* messages) {
        auto analyzer = std::make_unique<ProjectAnalyzer>(project.root, project.output, project.output, 100);
        analyzer->SetProjectFiles(files);
        ProgressLog log(*analyzer);
        analyzer->LoadProjectAbstract();
        analyzer->CheckProject();
        if (messages != nullptr) *messages = log.lines;
        return analyzer;
    }

    AnalyzerProject project;
    std::map<int, std::string> files;
};

TEST_F(CheckRunOverThreeFiles, PostsEachFilesStepsAndSkipsTheFileUseStepOfMain) {
    Strings messages;
    const auto analyzer = Run(&messages);
    EXPECT_EQ(analyzer->LastRun(), ProjectAnalyzer::RunOutcome::Checked);
    // Steps 2 to 7 come once for each file in node order, then 8 to 13 once for the project. f5.c
    // defines main and lacks step 7, so there are 6 + 5 + 6 + 6 = 23 lines.
    const Strings expected{Progress(2, files[20000]), Progress(3), Progress(4), Progress(5), Progress(6),
                           Progress(7, files[20000]), Progress(2, files[20005]), Progress(3), Progress(4),
                           Progress(5), Progress(6), Progress(2, files[20006]), Progress(3), Progress(4),
                           Progress(5), Progress(6), Progress(7, files[20006]), Progress(8), Progress(9),
                           Progress(10), Progress(11), Progress(12), Progress(13)};
    EXPECT_EQ(messages, expected);
}

TEST_F(CheckRunOverThreeFiles, OnlyTheUnusedFileWithoutMainIsReportedAndASecondRunLoadsTheSame) {
    const auto first = Run(nullptr);
    // No other file uses f5.c either, but its main keeps it out of the report.
    const std::vector<ViolationEntry> expected{Entry(files[20006], 0, rules::kFileUsedByNoOtherFile, 0, "文件路径:" + files[20006])};
    EXPECT_EQ(Entries(first->GetProjectViolations()), expected);
    Strings messages;
    const auto second = Run(&messages);
    EXPECT_EQ(second->LastRun(), ProjectAnalyzer::RunOutcome::Loaded);
    EXPECT_EQ(Entries(second->GetProjectViolations()), expected);
    EXPECT_TRUE(messages.empty());
}

TEST(ProjectCheckRun, NothingRunsWithoutAReadableProjectFileOrAbstract) {
    // Each case takes away one thing a run needs. The fields of "no abstract" and "damaged
    // abstract" are alike; the name alone tells them apart further down.
    const struct {
        const char* name;
        const char* prj;   // nullptr: none
        bool abstract;
        bool singleFile;
    } cases[] = {
        {"no project file", nullptr, true, false},
        {"project file without root", "<?xml version=\"1.0\"?>\r\n", true, false},
        {"no abstract", "<Project><FileInfo/></Project>", false, false},
        {"damaged abstract", "<Project><FileInfo/></Project>", false, false},
        {"single-file project", "<Project><FileInfo/></Project>", true, true},
    };
    for (const auto& one : cases) {
        AnalyzerProject project;
        if (one.prj != nullptr) AnalyzerProject::Write(project.PrjPath(), one.prj);
        if (one.abstract) project.WriteAbstract({{1, {FunXml(1, "f")}, {}, {}, {}, {}, {}}});
        // The case is picked by its name. Renamed in the table only, it would become a second "no
        // abstract" case and still pass, without testing a file that breaks off.
        if (std::string(one.name) == "damaged abstract") AnalyzerProject::Write(project.AbsPath(), "<Project><File");
        const std::string source = project.Source("f1.c");
        WriteDataSet(project, source, {});
        // An empty root path is what makes this a single-file project.
        ProjectAnalyzer analyzer(one.singleFile ? "" : project.root, project.output, project.output, 100);
        // Node 20001 stands for index 1, the one used in the abstract above, so file and abstract
        // match and only the case's own lack can stop the run.
        analyzer.SetProjectFiles({{20001, source}});
        ProgressLog log(analyzer);
        analyzer.LoadProjectAbstract();
        analyzer.CheckProject();
        EXPECT_EQ(analyzer.LastRun(), ProjectAnalyzer::RunOutcome::NotRun) << one.name;
        EXPECT_TRUE(analyzer.GetProjectViolations().empty()) << one.name;
        EXPECT_TRUE(log.lines.empty()) << one.name;
        // The second character is 'P' for texts that begin with "<Project>" and '?' for the one
        // that holds just the XML declaration. The former must still have FileInfo as their single
        // child, which shows that no violations were written.
        EXPECT_EQ(RootChildren(project.PrjPath()).size(), one.prj != nullptr && one.prj[1] == 'P' ? 1u : 0u)
            << one.name;
    }
}

TEST(ProjectCheckRun, SourceLinesAndScopesComeFromOneReadOfEachFile) {
    AnalyzerProject project;
    const std::string a = project.Source("a.c");
    WriteDataSet(project, a, {false, {{"space::S", 10, 20}, {"later", 30, 40}}, {{5, 12, 13}, {9, 20, 20}}});
    auto analyzer = project.Analyzer({});
    const struct {
        int formattedLine;
        int sourceLine;  // given
        int expected;
    } lines[] = {{12, 0, 5}, {13, 0, 5}, {20, 0, 9}, {14, 0, 14}, {12, 3, 3}, {0, 0, 0}, {-2, 0, 0}};
    for (const auto& one : lines) {
        analyzer->AddProjectViolation(a, one.sourceLine, one.formattedLine, rules::kGlobalUsedOnlyInOwnFile, "");
    }
    std::vector<int> sourceLines;
    // All entries have the same path, so they come back in the order of adding and line up with
    // the cases.
    for (const auto& [path, entry] : analyzer->GetProjectViolations()) sourceLines.push_back(entry.sourceLine);
    EXPECT_EQ(sourceLines, (std::vector<int>{5, 5, 9, 14, 3, 0, 0}));
    const struct {
        int line;
        std::string scope;
    } scopes[] = {{9, a}, {10, "space::S"}, {20, "space::S"}, {25, a}, {30, "later"}, {41, a}};
    for (const auto& one : scopes) EXPECT_EQ(analyzer->GetScopeNameAtLine(a, one.line), one.scope) << one.line;
    // Seven violations and six scope lookups on the same file share one read.
    EXPECT_EQ(analyzer->DataCache().Reads(), 1);
}

TEST(ProjectCheckRun, ChecksOfManyRecordsReadAFilesLineDataOnce) {
    AnalyzerProject project;
    const std::string a = project.Source("f1.c");
    WriteDataSet(project, a, {false, {}, {{3, 5, 5}, {4, 6, 6}, {7, 9, 9}}});
    std::vector<std::string> unusedVariables, unusedFunctions;
    std::vector<VariantData> variables;
    std::map<int, FunctionInfo> functions;
    for (int id = 1; id <= 3; ++id) {
        const std::string name = "v" + std::to_string(id);
        // The abstract gets an entry with the same id and name as each variable and function built
        // here, and no call or use of any of them.
        unusedVariables.push_back(project_testing::VarXml(id, name, false, false, "int"));
        VariantData variable;
        variable.id = id;
        variable.name = name;
        variable.typeText = "int";
        variable.intCol18 = id;
        variables.push_back(variable);
        FunctionInfo function;
        function.id = id;
        function.name = "f" + std::to_string(id);
        function.declStartLine = 4 + id;
        functions.emplace(id, function);
        unusedFunctions.push_back(FunXml(id, function.name));
    }
    project.WriteAbstract({{1, unusedFunctions, {}, unusedVariables, {}, {}, {}}});
    auto analyzer = project.Analyzer({1});
    analyzer->LoadProjectAbstract();
    analyzer->CheckExternGlobals(1, a, variables);
    analyzer->CheckExternFunctions(1, a, functions);
    std::vector<std::string> found;
    for (const auto& [path, entry] : analyzer->GetProjectViolations()) {
        found.push_back(std::to_string(entry.ruleId) + ":" + std::to_string(entry.sourceLine));
    }
    EXPECT_EQ(found, (Strings{"1374:0", "1374:0", "1374:0", "1378:3", "1378:4", "1378:7"}));
    // The second check uses what the first one read, so the line data outlasts a single check.
    EXPECT_EQ(analyzer->DataCache().Reads(), 1);
}

}  // namespace KELVO_TEST_UNIT
