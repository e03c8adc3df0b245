/*
 * Runs whole analyses on their worker thread and checks which messages reach the log, in what
 * order, and whether a run ends with a done message. Each test configures a run, starts it, waits
 * for it and flushes the log window before it compares anything. The report steps and project
 * operations are lambdas given to the run, so a test decides which of them succeed, fail or block.
 * A source file gives a file run, an empty one a project run, and the call tree mode a third kind
 * with its own done code.
 */
#include "app/reports/analysis_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/reports/log_window.h"
#include "platform/messages.h"
#include "app/rules/rules_test_folder.h"

namespace KELVO_TEST_UNIT {

using reports::AnalysisRun;
using reports_testing::LogWindow;

using Message = std::pair<std::uintptr_t, std::intptr_t>;

// The (wParam, lParam) of every progress message handled, with the done message as
// (1000 + wParam, 0) and an error as (2000 + wParam, lParam).
std::vector<Message> Protocol(const reports::AnalysisLog& log) {
    // The offsets keep the three message kinds apart in one list: done with code 5 becomes 1005
    // and error 2 becomes 2002, while the progress codes used here go no higher than 101.
    std::vector<Message> seen;
    for (const auto& m : log.GetHandledMessages()) {
        if (m.msg == platform::WM_ANLY_DONE) seen.emplace_back(1000 + m.wParam, 0);
        else if (m.msg == platform::WM_ANLY_ERROR) seen.emplace_back(2000 + m.wParam, m.lParam);
        else seen.emplace_back(m.wParam, m.lParam);
    }
    return seen;
}

// Report steps with only the metric step (and the readability step) filled.
AnalysisRun::ReportSteps MetricOnly(AnalysisRun::Step metric, AnalysisRun::Step readability = nullptr) {
    // Steps left empty are not failures: the run still sends the start and end messages of the
    // rule check when no step for it is given.
    AnalysisRun::ReportSteps steps;
    steps.metric = std::move(metric);
    steps.readability = std::move(readability);
    return steps;
}

// Stands in for the metric report step: sends what metrikon sends while it works on a
// file with one function.
int StandInMetricStep(AnalysisRun&) {
    // The value 7 marks the one message sent as code 7 with 0; the others go out as code 8 with
    // the value itself. The result 1 counts as success.
    for (std::intptr_t value : {7, 1, -1, -2, 1}) {
        const std::uintptr_t step = value == 7 ? 7 : 8;
        platform::SendToTitle(platform::kAnlyInfoWindow, platform::WM_ANLY_PROGRESS, step, value == 7 ? 0 : value);
    }
    return 1;
}

// Owns the folder and the log window that the runs use. A run is a local of the test body, so it
// is destroyed before these members and its log pointer stays valid for its whole life.
class AnalysisRunTest : public testing::Test {
protected:
    void Configure(AnalysisRun& run, const std::string& source) {
        run.SetSourceFile(source);
        run.SetOutputFolder(folder.Path());
        run.SetProgramFolder(folder.Path());
        run.SetLog(&window.log);
    }
    void Finish(AnalysisRun& run) {
        // Wait has to come before Flush: until the worker has ended it can still post messages,
        // and a flush made earlier could miss them.
        run.Wait();
        window.Flush();
    }
    rules_testing::TestFolder folder;
    LogWindow window;
};

TEST_F(AnalysisRunTest, FileRunWithAllSwitchesOff) {
    AnalysisRun run;
    const std::string source = folder.Path() + "/a.c";
    Configure(run, source);
    // With every switch off, the metric step 0 and the rule check 4 still run; only 1, 2, 3 and 5
    // are optional.
    run.SetStepSwitches({});
    run.SetReportSteps(MetricOnly(StandInMetricStep));
    run.Start();
    Finish(run);
    EXPECT_TRUE(run.PostedDone());
    EXPECT_EQ(Protocol(window.log), (std::vector<Message>{{0, 2}, {7, 0}, {8, 1}, {8, -1}, {8, -2}, {8, 1}, {0, 0},
                                                          {4, 2}, {4, 0}, {6, 0}, {1005, 0}}));
    const std::string log = window.log.GetFields().log;
    const std::string done = "[" + source + "]分析完成!!!";
    const std::string opening = "\r\n开始生成分析报告【" + source + "】......\r\n\r\n正在创建度量指标报告......\r\n";
    // A search with rfind from position 0 is a prefix test: the newest entry, the finished line,
    // must open the text.
    EXPECT_EQ(log.rfind("\r\n" + done + "\r\n", 0), 0u);
    const std::vector<std::string> order{done, "规则检查报告生成完毕,", "开始进行规则检查......", "度量指标报告生成完毕,",
                                         "总体指标统计完成", "开始计算基础数据......", opening};
    // The texts are listed from newest to oldest. Each search starts where the last match ended,
    // so a text in the wrong place is not found, and ending exactly at the log's size shows that
    // nothing follows the opening lines.
    std::size_t at = 0;
    for (const std::string& text : order) {
        const std::size_t found = log.find(text, at);
        ASSERT_NE(found, std::string::npos) << text;
        at = found + text.size();
    }
    EXPECT_EQ(at, log.size());
    EXPECT_EQ(window.log.GetFields().currentFile, source);
}

TEST_F(AnalysisRunTest, OptionalStepsRunInOrderAndAFailedStepIsReported) {
    AnalysisRun run;
    Configure(run, folder.Path() + "/a.c");
    // No switches are set in code here, so the choice comes from this file in the program folder;
    // the 0 for testable leaves step 3 out.
    folder.Write("kelvo.ini", "_check_readable=1\n_check_maintainable=1\n_check_testable=0\n_check_syn_eva=1\n");
    std::vector<int> ran;
    auto step = [&ran](int code, int result) {
        // The code and result are captured by value because they are parameters that end when the
        // outer lambda returns. The list is captured by reference and filled on the worker thread,
        // so it may be read only after Finish.
        return [&ran, code, result](AnalysisRun&) {
            ran.push_back(code);
            return result;
        };
    };
    run.SetReportSteps({step(0, 1), step(1, 1), step(2, 0), step(3, 1), step(4, 1), step(5, 1)});
    run.Start();
    Finish(run);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 4, 5}));
    // Step 2 returns 0, so error 2 takes the place of its end message, and the run carries on to
    // steps 4 and 5 and still finishes with {6, 0} and done.
    EXPECT_EQ(Protocol(window.log), (std::vector<Message>{{0, 2}, {0, 0}, {1, 2}, {1, 0}, {2, 2}, {2002, 1}, {4, 2},
                                                          {4, 0}, {5, 2}, {5, 0}, {6, 0}, {1005, 0}}));
}

TEST_F(AnalysisRunTest, FailuresThatEndAFileRunWithoutDone) {
    {
        AnalysisRun run;
        Configure(run, folder.Path() + "/a.c");
        run.SetDataSetLoader([](const reports::RunFolders&, const std::string&) { return nullptr; });
        run.Start();
        Finish(run);
        EXPECT_FALSE(run.PostedDone());
    }
    {
        AnalysisRun run;
        Configure(run, folder.Path() + "/a.c");
        run.SetStepSwitches({true, true, true, true});
        run.SetReportSteps(MetricOnly([](AnalysisRun&) { return 0; }));
        run.Start();
        Finish(run);
        EXPECT_FALSE(run.PostedDone());
    }
    // Both runs write to the same log. The null data set gives error 0 before any progress; the
    // failed metric step gives {0, 2} and then {6, 1}, with no error message. Unlike a failure in
    // step 2, it ends the run, so none of the switched-on steps starts.
    EXPECT_EQ(Protocol(window.log), (std::vector<Message>{{2000, 1}, {0, 2}, {6, 1}}));
    EXPECT_FALSE(window.log.GetDoneCode());
    EXPECT_NE(window.log.GetFields().log.find("生成度量指标汇总报告过程中出现错误！"), std::string::npos);
}

TEST_F(AnalysisRunTest, ProjectRunIgnoresTheSwitches) {
    AnalysisRun run;
    Configure(run, "");
    run.SetProjectFolder("/work/src/");
    run.SetStepSwitches({true, true, true, true});
    std::vector<std::string> calls;
    run.SetProjectOperations({
        [&calls](AnalysisRun& r) { calls.push_back("abstract " + r.ProjectFilePath()); },
        [&calls](AnalysisRun& r) {
            // The file must be shown before the post, since the text of progress 100 with 2 takes
            // the file name from the log.
            r.ShowCurrentFile("/work/src/x.c");
            r.Post(platform::WM_ANLY_PROGRESS, 100, 2);
            r.AddProjectViolation("/work/src/x.c", 4, 0, rules::kVariableNameTooLong, "unused");
            calls.push_back("check");
        },
        [&calls](AnalysisRun&) { calls.push_back("metrics"); },
    });
    run.Start();
    Finish(run);
    // The last part of the project folder names both the subfolder and the file: /work/src/ gives
    // src/src.prj under the output folder.
    EXPECT_EQ(calls, (std::vector<std::string>{"abstract " + folder.Path() + "/src/src.prj", "check", "metrics"}));
    EXPECT_EQ(run.AbstractFilePath(), folder.Path() + "/src/src.abs");
    // The first operation has no messages around it; the check is framed by code 100 and the
    // metrics by 101. No code from 0 to 5 appears, although all the switches are on.
    EXPECT_EQ(Protocol(window.log),
              (std::vector<Message>{{100, 0}, {100, 2}, {100, 1}, {101, 0}, {101, 1}, {1102, 0}}));
    EXPECT_NE(window.log.GetFields().log.find("开始检查文件《/work/src/x.c》中的外部全局变量......"), std::string::npos);
    EXPECT_EQ(run.GetProjectViolations().size(), 1u);
}

TEST_F(AnalysisRunTest, ProjectRunWithoutOperationsStillEnds) {
    AnalysisRun run;
    Configure(run, "");
    run.Start();
    Finish(run);
    EXPECT_TRUE(run.ProjectFilePath().empty());
    EXPECT_EQ(window.log.GetDoneCode(), 102u);
}

TEST_F(AnalysisRunTest, CallTreeRunByNode) {
    struct Case {
        int node;
        bool builds;
    };
    // The nodes sit on both sides of the limits: 30000 builds a tree and 30001 does not, 40000
    // does not and 40007 does, 49999 does and 50000 does not.
    const std::vector<Case> cases{{0, true},     {1, false},     {9999, false},  {20001, true},
                                  {29999, true}, {30000, true},  {30001, false}, {40000, false},
                                  {40007, true}, {49999, true},  {50000, false}};
    const std::string source = folder.Path() + "/a.c";
    for (const Case& c : cases) {
        LogWindow own;
        AnalysisRun run;
        Configure(run, source);
        // Replaces the log set by Configure, so that each case compares only its own messages.
        run.SetLog(&own.log);
        run.SetMode(AnalysisRun::kCallTreeMode);
        run.SetTreeNode(c.node);
        run.SetCallTreeOption(3);
        run.Start();
        run.Wait();
        own.Flush();
        // A node that builds nothing still ends with done code 50; just the two code 60 messages
        // are missing.
        const std::vector<Message> expected =
            c.builds ? std::vector<Message>{{60, 0}, {60, 1}, {1050, 0}} : std::vector<Message>{{1050, 0}};
        EXPECT_EQ(Protocol(own.log), expected) << c.node;
        // A tree may be stored in the file map or the namespace map, depending on the node, so
        // either one counts as built.
        const bool built = run.GetFileCallTrees().contains(source) || run.GetNamespaceCallTrees().contains(source);
        EXPECT_EQ(built, c.builds) << c.node;
    }
}

TEST_F(AnalysisRunTest, CachedCallTreeIsNotReplaced) {
    AnalysisRun run;
    const std::string source = folder.Path() + "/a.c";
    Configure(run, source);
    run.SetMode(AnalysisRun::kCallTreeMode);
    reports::CallTreeNode node;
    node.entityId = 5;
    node.functionId = 5;
    node.kind = reports::kCallTreeFunction;
    const reports::CallTreeRootList cached{{1, node}};
    run.SetFileCallTrees({{source, cached}});
    // The source is put in both maps, so the run finds a list for it already. The invented
    // function 5 would be lost if the list were built again.
    run.SetNamespaceCallTrees({{source, {{3, cached}}}});
    run.Start();
    Finish(run);
    EXPECT_EQ(run.GetFileCallTrees().at(source), cached);
}

TEST_F(AnalysisRunTest, StopEndsTheRunWithoutDone) {
    AnalysisRun run;
    Configure(run, folder.Path() + "/a.c");
    run.SetStepSwitches({true, true, true, true});
    std::atomic<bool> inStep{false};
    std::atomic<int> stepsRun{0};
    run.SetReportSteps(MetricOnly(
        [&](AnalysisRun& r) {
            inStep = true;
            ++stepsRun;
            while (!r.StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return 1;
        },
        [&](AnalysisRun&) {
            ++stepsRun;
            return 1;
        }));
    run.Start();
    while (!inStep) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Stopping only once the step is running makes the count certain; an earlier request could end
    // the run before any step. The step then returns 1, so it is the stop, not a failure, that
    // keeps the readability step from running.
    run.RequestStop();
    Finish(run);
    EXPECT_EQ(stepsRun, 1);
    EXPECT_FALSE(run.PostedDone());
    EXPECT_FALSE(window.log.GetDoneCode());
}

TEST_F(AnalysisRunTest, DestroyingARunningRunStopsAndJoins) {
    // Declared outside the block because the worker may use it until the run's destructor has
    // joined the thread.
    std::atomic<bool> inStep{false};
    {
        AnalysisRun run;
        Configure(run, folder.Path() + "/a.c");
        run.SetReportSteps(MetricOnly([&](AnalysisRun& r) {
            inStep = true;
            while (!r.StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return 1;
        }));
        run.Start();
        while (!inStep) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The block has no Wait or RequestStop: the step loops until a stop is requested, so getting
    // here shows that the destructor asked for one. The flush then brings in any done message that
    // had been posted.
    window.Flush();
    EXPECT_FALSE(window.log.GetDoneCode());
}

}  // namespace KELVO_TEST_UNIT
