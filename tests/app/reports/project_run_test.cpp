// The analysis run's project run over a project that srcparse parsed and a loading run
// stored: the run's include files reach the checks, its log names the file each entry is
// about, and its entries are the ones the .prj keeps and the run's own entry point makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/project/parsed_project.h"
#include "app/reports/analysis_run.h"
#include "app/reports/data_sets.h"
#include "app/reports/log_window.h"
#include "platform/messages.h"

namespace KELVO_TEST_UNIT {

using project_testing::ParsedProject;
using reports::AnalysisRun;
using reports_testing::LogWindow;

// used.h is included by a.c; nothing includes unused.h.
void WriteProject(const ParsedProject& project) {
    project.Write("used.h", "int used_value(void);\n");
    project.Write("unused.h", "int unused_value(void);\n");
    project.Write("a.c", "#include \"used.h\"\nint used_value(void) { return 1; }\n");
    project.Write("b.c", "int b_func(void) { return 2; }\n");
    project.Write("c.c", "int main(void) { return 0; }\n");
}

struct ProjectRun {
    reports::ProjectViolations violations;
    std::vector<reports::AnalysisLog::HandledMessage> messages;
};

ProjectRun RunProject(const ParsedProject& project, std::map<std::string, int> includeFiles) {
    LogWindow window;
    AnalysisRun run;
    run.SetProjectFolder(project.Root());
    run.SetOutputFolder(project.Program());
    run.SetProgramFolder(project.Program());
    run.SetIncludeFiles(std::move(includeFiles));
    run.SetLog(&window.log);
    run.Start();
    run.Wait();
    window.Flush();
    EXPECT_TRUE(run.PostedDone());
    return {run.GetProjectViolations(), window.log.GetHandledMessages()};
}

bool Reports(const reports::ProjectViolations& violations, int rule, const std::string& path) {
    const auto [from, to] = violations.equal_range(path);
    for (auto it = from; it != to; ++it) {
        if (it->second.ruleId == rule) return true;
    }
    return false;
}

TEST(WrittenProjectRun, IncludeFilesOfTheRunReachTheUnusedIncludeCheck) {
    ParsedProject project;
    WriteProject(project);
    project.Load();
    const ProjectRun run =
        RunProject(project, {{project.Source("used.h"), 0}, {project.Source("unused.h"), 0}});
    EXPECT_TRUE(Reports(run.violations, 1386, project.Source("unused.h")));
    EXPECT_FALSE(Reports(run.violations, 1386, project.Source("used.h")));
    const auto unused = run.violations.find(project.Source("unused.h"));
    ASSERT_NE(unused, run.violations.end());
    EXPECT_EQ(unused->second.message, "文件路径:" + project.Source("unused.h"));
}

// Each file's entries (start of its checks, end of its file-use check, start of its counts)
// name that file, in the order the files are checked; c.c defines main and has no file-use
// check.
TEST(WrittenProjectRun, LogNamesTheFileOfEachEntry) {
    ParsedProject project;
    WriteProject(project);
    project.Load();
    const ProjectRun run = RunProject(project, {});
    std::vector<std::string> started, used, counted;
    for (const auto& m : run.messages) {
        if (m.msg != platform::WM_ANLY_PROGRESS) continue;
        if (m.wParam == 100 && m.lParam == 2) started.push_back(m.entry);
        if (m.wParam == 100 && m.lParam == 7) used.push_back(m.entry);
        if (m.wParam == 101 && m.lParam == 2) counted.push_back(m.entry);
    }
    const std::string a = project.Source("a.c"), b = project.Source("b.c"), c = project.Source("c.c");
    EXPECT_EQ(started, (std::vector<std::string>{"开始检查文件《" + a + "》中的外部全局变量......",
                                                 "开始检查文件《" + b + "》中的外部全局变量......",
                                                 "开始检查文件《" + c + "》中的外部全局变量......"}));
    EXPECT_EQ(used, (std::vector<std::string>{"文件《" + a + "》中的全局对象检查完成！",
                                              "文件《" + b + "》中的全局对象检查完成！"}));
    EXPECT_EQ(counted, (std::vector<std::string>{"开始提取文件《" + a + "》中的相关信息......",
                                                 "开始提取文件《" + b + "》中的相关信息......",
                                                 "开始提取文件《" + c + "》中的相关信息......"}));
}

// The checks keep the formatted line they report; the entries read back from the .prj and
// those the run's entry point makes from the same values are the same entries.
TEST(WrittenProjectRun, EveryPathRecordsAViolationAlike) {
    ParsedProject project;
    WriteProject(project);
    project.Load();
    const ProjectRun checked = RunProject(project, {});
    const ProjectRun loaded = RunProject(project, {});
    EXPECT_EQ(loaded.violations, checked.violations);
    bool withLine = false;
    const reports::RunFolders folders{project.Root(), project.Program(), project.Program()};
    for (const auto& [path, entry] : checked.violations) {
        withLine = withLine || entry.line > 0;
        reports::ProjectViolations again;
        // A check with a line hands that line alone, and its source line is looked up.
        const int sourceLine = entry.line > 0 ? 0 : entry.sourceLine;
        reports::AddProjectViolation(again, folders, path, sourceLine, entry.line, entry.ruleId, entry.message);
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again.begin()->second, entry) << entry.ruleId << " " << path;
    }
    EXPECT_TRUE(withLine) << "an unused function is reported at its line";
}

}  // namespace KELVO_TEST_UNIT
