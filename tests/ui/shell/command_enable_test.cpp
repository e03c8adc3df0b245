/*
 * Checks which menu and tool bar commands the shell enables and where it looks for the files
 * behind them. ProjectOnDisk builds a small project in a test folder together with its FrameState;
 * a test writes the files it wants, pairs the state with a hand-made TreeQueries and compares the
 * answers with expected values. Files have to be written while currentFilePath is still set,
 * because their paths are derived from it. The last test lets a real AnalysisRun write the files
 * instead, which ties the frame's paths to those of a run.
 */
#include "app/ui/shell/command_enable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/reports/analysis_run.h"
#include "app/reports/report_file.h"
#include "app/ui/shell/frame_commands.h"
#include "app/ui/shell/report_commands.h"
#include "metrics/parsed_sources.h"
#include "platform/files.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui::FrameState;
using ui::TreeQueries;
using ui_testing::TestFolder;

constexpr int kC = 100;
constexpr int kHeader = 102;

// A project on disk: the program folder, a source, and the files a run of it left.
struct ProjectOnDisk {
    TestFolder folder;
    FrameState state;

    // A folder project (root "src") or, with an empty root, a single file.
    ProjectOnDisk(const std::string& root, const std::string& source, int singleKind = kC) {
        state.programFolder = folder.Below("prog");
        platform::CreateFolders(state.programFolder);
        state.projectFolderPath = root.empty() ? "" : folder.Below(root);
        state.currentFilePath = folder.Write(source, "int f(void) { return 0; }\n");
        // Zero for a folder project, where WriteReport takes the kind from GetFileKind; a single
        // file carries its kind here, and that is how a header gets its own report names.
        state.singleFileKind = root.empty() ? singleKind : 0;
    }
    // A report as a run configured like the frame's runs writes it.
    void WriteReport(const char* suffix) const {
        // The program folder fills both remaining slots, just as the last test gives a run one
        // folder for output and program.
        const reports::RunFolders folders{state.projectFolderPath, state.programFolder, state.programFolder};
        const int kind = state.projectFolderPath.empty() ? state.singleFileKind
                                                         : reports::GetFileKind(state.currentFilePath);
        const std::string path = reports::ReportFilePath(folders, state.currentFilePath, kind, suffix);
        platform::CreateFolders(platform::ParentFolder(path));
        platform::WriteFile(path, "report\r\n");
    }
    void WriteFormattedSource() const {
        // The path comes from the code under test, so a file written here shows that the enable
        // rule looks for it, not that the place is right. The comparison with a real run covers
        // the place.
        const std::string path = ui::FormattedSourcePath(state);
        platform::CreateFolders(platform::ParentFolder(path));
        platform::WriteFile(path, "int f(void)\r\n");
    }
};

// The commands whose enable rules read the frame and the tree, in one row.
struct Enabled {
    bool ruleReport;
    bool evaluationReport;
    bool formatted;
    bool evaluate;
    bool exportRows;

    // Lets one EXPECT_EQ compare the whole row. The stream operator below prints a row as five
    // digits, so 00011 means that evaluate and export alone are enabled.
    bool operator==(const Enabled&) const = default;
};

Enabled EnabledOf(const FrameState& state, const TreeQueries& tree) {
    return {ui::IsCommandEnabled(ui::ID_REPORT_RULE_CHECK, state, tree),
            ui::IsCommandEnabled(ui::ID_TB_REPORT_EVALUATION, state, tree),
            ui::IsCommandEnabled(ui::ID_TB_FORMATTED_CODE, state, tree),
            ui::IsCommandEnabled(ui::ID_QUALITY_EVALUATE, state, tree),
            ui::IsCommandEnabled(ui::ID_TOOL_EXPORT_VIOLATIONS, state, tree)};
}

std::ostream& operator<<(std::ostream& out, const Enabled& e) {
    return out << e.ruleReport << e.evaluationReport << e.formatted << e.evaluate << e.exportRows;
}

TEST(CommandEnable, FrameStatesAndTreeNodesGiveTheDesignedCommands) {
    struct Case {
        const char* name;
        bool hasTree;
        int nodeId;
        int activePage;
        bool ruleReport;  // files left on disk
        bool evaluationReport;
        bool formatted;
        Enabled expected;
    };
    // Ids 20001, 20005 and 30000 act as file nodes: reports and formatted source follow their
    // files on disk, and evaluate needs none of them. The other ids lose all four even with every
    // file present. Export ignores node and files but is expected on page 0 alone, hence its false
    // on pages 1 and 2.
    const Case cases[] = {
        {"no tree", false, 20001, 0, true, true, true, {false, false, false, false, false}},
        {"file node with every file", true, 20001, 0, true, true, true, {true, true, true, true, true}},
        {"file node without files", true, 20001, 0, false, false, false, {false, false, false, true, true}},
        {"last file id", true, 30000, 1, true, false, false, {true, false, false, true, false}},
        {"evaluation report alone", true, 20005, 2, false, true, false, {false, true, false, true, false}},
        {"namespace node", true, 5, 0, true, true, true, {false, false, false, false, true}},
        {"class node", true, 40001, 0, true, true, true, {false, false, false, false, true}},
        {"function node", true, 50001, 0, true, true, true, {false, false, false, false, true}},
        {"an id between the ranges", true, 10001, 0, true, true, true, {false, false, false, false, true}},
        {"root of a folder project", true, 40000, 0, true, true, true, {false, false, false, false, true}},
    };
    for (const Case& one : cases) {
        // Built anew for each case, so that files left by an earlier one cannot enable a command
        // in the next.
        ProjectOnDisk project("src", "src/lib/a.c");
        if (one.ruleReport) project.WriteReport(reports::kRuleReportSuffix);
        if (one.evaluationReport) project.WriteReport(reports::kEvaluationReportSuffix);
        if (one.formatted) project.WriteFormattedSource();
        const TreeQueries tree{one.hasTree, one.nodeId, one.activePage};
        EXPECT_EQ(EnabledOf(project.state, tree), one.expected) << one.name;
    }
}

TEST(CommandEnable, WithoutACurrentFileOnlyTheExportAndTheAlwaysCommandsMayBeEnabled) {
    ProjectOnDisk project("src", "src/a.c");
    project.WriteReport(reports::kRuleReportSuffix);
    project.WriteFormattedSource();
    // Cleared after the two writes, which derive their paths from it. The files do exist, so the
    // disabled commands below are due to the missing current file, not to a missing report.
    project.state.currentFilePath.clear();
    const TreeQueries tree{true, 20001, 0};
    EXPECT_EQ(EnabledOf(project.state, tree), (Enabled{false, false, false, false, true}));
    for (int id : {ui::ID_SET_BASIC, ui::ID_TB_SET_THRESHOLDS, ui::ID_SET_RULES_CPP, ui::ID_TB_EXIT, ui::ID_FILE_OPEN}) {
        EXPECT_TRUE(ui::IsCommandEnabled(id, project.state, tree)) << id;
    }
    // These stay disabled although a tree and a project folder are present.
    for (int id : {ui::ID_SET_RULES_JAVA, ui::ID_TB_SET_RULES_JAVA, ui::ID_TOOL_UNREACHABLE_CHECK}) {
        EXPECT_FALSE(ui::IsCommandEnabled(id, project.state, tree)) << id;
    }
}

TEST(CommandEnable, EveryReportCommandAndItsToolBarTwinFollowTheirOwnFile) {
    for (const ui::ReportCommand& report : ui::ReportCommands()) {
        ProjectOnDisk project("src", "src/a.c");
        project.WriteReport(report.suffix);
        const TreeQueries tree{true, 20001, 0};
        for (const ui::ReportCommand& other : ui::ReportCommands()) {
            // Compares addresses, so ReportCommands() has to hand out the same objects on both
            // calls. One report file exists per round, and every other command must stay disabled,
            // which catches two commands sharing a suffix.
            const bool expected = &other == &report;
            EXPECT_EQ(ui::IsCommandEnabled(other.menuId, project.state, tree), expected) << report.suffix;
            EXPECT_EQ(ui::IsCommandEnabled(other.toolBarId, project.state, tree), expected) << report.suffix;
        }
    }
}

TEST(CommandEnable, ParseFailuresNeedAProjectAndAFailedFile) {
    struct Case {
        const char* current;
        const char* folder;
        std::vector<std::string> failed;
        bool expected;
    };
    // A failed file alone is not enough, nor is an open file without failures; either a current
    // file or a project folder completes the condition. None of these paths is created on disk.
    const Case cases[] = {
        {"", "", {"/src/bad.c"}, false},
        {"/src/a.c", "", {}, false},
        {"/src/a.c", "", {"/src/bad.c"}, true},
        {"", "/src", {"/src/bad.c"}, true},
    };
    for (const Case& one : cases) {
        FrameState state;
        state.currentFilePath = one.current;
        state.projectFolderPath = one.folder;
        state.failedFiles.insert(one.failed.begin(), one.failed.end());
        for (int id : {ui::ID_VIEW_PARSE_FAILURES, ui::ID_TB_PARSE_FAILURES}) {
            // The tree query is left empty, as a parse failure list does not depend on the
            // selected node.
            EXPECT_EQ(ui::IsCommandEnabled(id, state, {}), one.expected) << one.current << "|" << one.folder;
        }
    }
}

TEST(ReportCommands, HeaderSingleFileReportsCarryTheHeaderMarkButNotItsFormattedSource) {
    ProjectOnDisk header("", "inc/a.h", kHeader);
    ProjectOnDisk source("", "inc/a.c", kC);
    const std::string headerReport = ui::FrameReportPath(header.state, reports::kRuleReportSuffix);
    const std::string sourceReport = ui::FrameReportPath(source.state, reports::kRuleReportSuffix);
    // The expected ending is 14 characters long. A shorter path would make the subtraction wrap
    // round and substr throw.
    EXPECT_EQ(headerReport.substr(headerReport.size() - 14), "_h_vrr_rep.txt");
    EXPECT_EQ(sourceReport.find("_h_"), std::string::npos);
    // Searches the whole path, so the test folder's own name must not contain "_h" either.
    EXPECT_EQ(ui::FormattedSourcePath(header.state).find("_h"), std::string::npos);
    // The header's formatted source is the one its parse wrote, as for any single file.
    EXPECT_EQ(platform::ParentFolder(ui::FormattedSourcePath(header.state)), platform::ParentFolder(headerReport));
}

TEST(ReportCommands, TitlesNameTheFileAsTheProjectShowsIt) {
    struct Case {
        const char* root;
        const char* current;
        const char* title;
    };
    // With a root, the title shows the path below it, so /src/lib/a.c becomes lib/a.c. Without a
    // root it shows the bare file name, whether or not the path has folders.
    const Case cases[] = {
        {"/src", "/src/lib/a.c", "《lib/a.c》规则检查分析报告"},
        // A file of an extra include folder lies outside the project: its full path.
        {"/src", "/opt/inc/b.c", "《/opt/inc/b.c》规则检查分析报告"},
        {"", "/home/u/one.cpp", "《one.cpp》规则检查分析报告"},
        {"", "plain.c", "《plain.c》规则检查分析报告"},
    };
    // Dereferenced without a check: the id must be in the report table, because an unknown id
    // gives null, as the last line of this test shows.
    const ui::ReportCommand& rule = *ui::FindReportCommand(ui::ID_TB_REPORT_RULE_CHECK);
    for (const Case& one : cases) {
        FrameState state;
        state.projectFolderPath = one.root;
        state.currentFilePath = one.current;
        EXPECT_EQ(ui::ReportViewTitle(state, rule), one.title);
    }
    FrameState state;
    state.currentFilePath = "/src/a.c";
    EXPECT_EQ(ui::ReportViewTitle(state, *ui::FindReportCommand(ui::ID_REPORT_EVALUATION)), "《a.c》综合质量分析报告");
    EXPECT_EQ(ui::FindReportCommand(ui::ID_SET_BASIC), nullptr);
}

TEST(ReportCommands, ExportMessageByRowsWritten) {
    EXPECT_STREQ(ui::ExportResultMessage(0), "没有选择任何数据输出");
    // A negative count is reported like zero rows; a positive one gives the completion message.
    EXPECT_STREQ(ui::ExportResultMessage(-1), "没有选择任何数据输出");
    EXPECT_STREQ(ui::ExportResultMessage(2), "输出完毕！");
}

// The frame finds the six reports where a file run of a single source wrote them, for a
// C file and for a header (whose reports carry "_h").
TEST(ReportCommands, TheFramesPathsAreWhereAFileRunWroteItsReports) {
    // The first pair spells out its type so that the second can be a plain braced list.
    for (const auto& [name, kind] : {std::pair<const char*, int>{"r.c", kC}, {"r.h", kHeader}}) {
        metrics_test::ParsedSources sources;
        const std::string source = sources.Parse(name, "int g(int a) { if (a) return 1; return 0; }\n");
        // Parse gives an empty path on failure; going on would test a run that has no source.
        ASSERT_FALSE(source.empty()) << name;
        reports::AnalysisRun run;
        run.SetSourceFile(source);
        run.SetOutputFolder(sources.Prog());
        run.SetProgramFolder(sources.Prog());
        run.SetFileKind(kind);
        run.SetMode(reports::AnalysisRun::kReportFileMode);
        run.SetStepSwitches({true, true, true, true});
        run.Start();
        // The reports are looked up on disk right after this, so the run must have finished.
        run.Wait();
        // No project folder is set, which makes this a single-file state; its kind must equal the
        // run's, or the header's reports would be sought under names without "_h".
        FrameState state;
        state.programFolder = sources.Prog();
        state.currentFilePath = source;
        state.singleFileKind = kind;
        for (const ui::ReportCommand& report : ui::ReportCommands()) {
            // Node id 0 is no file node of the table above, yet the reports are expected to be
            // enabled for this state.
            EXPECT_TRUE(ui::IsReportEnabled(state, {true, 0, 0}, report)) << name << report.suffix;
        }
        EXPECT_TRUE(ui::IsFormattedSourceEnabled(state, {true, 0, 0})) << name;
    }
}

}  // namespace KELVO_TEST_UNIT
