/*
 * Runs the report steps over small parsed sources and checks what they leave behind: the text of
 * the reports, which of them are written, when an existing one is kept, and what a failed write or
 * an outdated metrics file does to the run. A test parses a source, configures an AnalysisRun,
 * calls Start and then Wait, and only then reads results from the run or reports from the source's
 * auxiliary base path. Some tests put their own functions into the step slots to capture return
 * values; these must be set before Start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/reports/analysis_run.h"
#include "app/reports/evaluation_report.h"
#include "app/reports/maintainability_report.h"
#include "app/reports/metric_step.h"
#include "app/reports/readability_report.h"
#include "app/reports/report_file.h"
#include "app/reports/report_text.h"
#include "app/reports/testability_report.h"
#include "metrics/parsed_sources.h"
#include "platform/files.h"
#include "threshold_report_reader.h"

namespace KELVO_TEST_UNIT {

using reports::AnalysisRun;

const std::string kFixtures = std::string(KELVO_FIXTURES_DIR) + "/reports";

// A fixture that cannot be read comes back empty instead of failing, so callers have to check for
// that themselves.
std::string Fixture(const std::string& name) { return platform::ReadFile(kFixtures + "/" + name).value_or(""); }

// The order carries no meaning: the tests walk the whole list, make a set of it or sort it before
// comparing.
const std::vector<std::string> kSuffixes{"_met_rep.txt",   "_vrr_rep.txt",   "_clarity_rep.txt",
                                         "_maint_rep.txt", "_testa_rep.txt", "_eva_rep.txt"};

// The ids are the two rules that Configure selects; keep both lists in step.
std::map<int, reports::RuleDefInfo> Definitions() {
    return {{1100, {"函数直接或间接地调用了自身", "kelvo 2.1", 2}}, {1008, {"使用了goto语句", "MISRA 14.4", 1}}};
}

// gtest makes a new fixture object, and with it a new ParsedSources, for each test. Runs within
// one test share the files, so a later run sees the reports and metrics an earlier one left; tests
// that care remove or replace them first.
class ReportStepsTest : public testing::Test {
protected:
    // The optional fixture name lets one text be parsed under another file name, as small.h is
    // from small.c. A failed parse is recorded but does not stop the test, which goes on with an
    // empty path.
    std::string Parsed(const std::string& name, const std::string& fixture = "") {
        const std::string source = sources.Parse(name, Fixture(fixture.empty() ? name : fixture));
        EXPECT_FALSE(source.empty()) << name;
        return source;
    }
    void Configure(AnalysisRun& run, const std::string& source, int mode, reports::StepSwitches switches) {
        run.SetSourceFile(source);
        run.SetOutputFolder(sources.Prog());
        run.SetProgramFolder(sources.Prog());
        // The kind follows from the name the source was parsed under, not from its content, so the
        // text of small.c is handled as a header when it is called small.h.
        run.SetFileKind(reports::GetFileKind(source));
        run.SetMode(mode);
        run.SetStepSwitches(switches);
        run.SetSelectedRules({{1100, 0}, {1008, 0}});
        run.SetRuleDefs(Definitions());
    }
    // A whole run with the default steps.
    void RunAll(AnalysisRun& run, const std::string& source, int mode = AnalysisRun::kReportFileMode) {
        Configure(run, source, mode, {true, true, true, true});
        run.Start();
        run.Wait();
    }
    // A run whose metric slot is the real step followed by `then`, which gets the run.
    void RunMetricThen(AnalysisRun& run, const std::string& source, std::function<int(AnalysisRun&)> then) {
        Configure(run, source, AnalysisRun::kReportFileMode, {});
        AnalysisRun::ReportSteps steps;
        steps.metric = [then, metric = reports::MakeMetricStep()](AnalysisRun& r) { return metric(r) == 1 ? then(r) : 0; };
        run.SetReportSteps(std::move(steps));
        run.Start();
        run.Wait();
    }
    // A missing report reads as an empty string. A check that some text is absent would then pass
    // too, so pair it with one that the report exists or has content.
    std::string Report(const std::string& source, const std::string& suffix) {
        return platform::ReadFile(sources.AuxBase(source) + suffix).value_or("");
    }
    metrics_test::ParsedSources sources;
};

// The six reports of a small C file, byte for byte; @SOURCE@ stands for the source's path.
TEST_F(ReportStepsTest, SmallFileReportsByteForByte) {
    const std::string source = Parsed("small.c");
    AnalysisRun run;
    RunAll(run, source);
    ASSERT_TRUE(run.PostedDone());
    for (const std::string& suffix : kSuffixes) {
        std::string expected = Fixture("small.c" + suffix);
        EXPECT_FALSE(expected.empty()) << suffix;
        // Each pass replaces the first placeholder left, eight characters long. The loop ends
        // because the path put in does not contain the placeholder itself.
        for (std::size_t at; (at = expected.find("@SOURCE@")) != std::string::npos;) expected.replace(at, 8, source);
        EXPECT_EQ(Report(source, suffix), expected) << suffix;
    }
}

// The step table: a row per report, its progress code its place in the run's order.
TEST(ReportStepTable, OneRowPerReportInProgressOrder) {
    std::vector<std::string> suffixes;
    for (std::size_t at = 0; at < std::size(reports::kReportStepTable); ++at) {
        const reports::ReportStepRow& row = reports::kReportStepTable[at];
        // The progress code must equal the row's index, so a row inserted in the middle means
        // renumbering those after it.
        EXPECT_EQ(row.progress, static_cast<int>(at));
        suffixes.emplace_back(row.reportSuffix);
    }
    std::vector<std::string> expected = kSuffixes;
    // Both sides are sorted because only the set of suffixes has to agree; the order of the rows
    // is covered by the progress codes above.
    std::sort(expected.begin(), expected.end());
    std::sort(suffixes.begin(), suffixes.end());
    EXPECT_EQ(suffixes, expected);
}

// A run writes the metric and rule reports always, each other report when its switch is on.
TEST_F(ReportStepsTest, SwitchesChooseTheReportsWritten) {
    const std::string source = Parsed("small.c");
    struct Case {
        reports::StepSwitches switches;  // readable, maintainable, testable, evaluation
        std::set<std::string> written;
    };
    const std::set<std::string> always{"_met_rep.txt", "_vrr_rep.txt"};
    // Copies the two fixed reports and adds one, leaving the shared set unchanged for the next
    // case.
    auto with = [&](const char* suffix) {
        std::set<std::string> written = always;
        written.insert(suffix);
        return written;
    };
    const std::vector<Case> cases{
        {{false, false, false, false}, always},
        {{true, false, false, false}, with("_clarity_rep.txt")},
        {{false, true, false, false}, with("_maint_rep.txt")},
        {{false, false, true, false}, with("_testa_rep.txt")},
        {{false, false, false, true}, with("_eva_rep.txt")},
        {{true, true, true, true}, {kSuffixes.begin(), kSuffixes.end()}},
    };
    for (const Case& c : cases) {
        // The cases share one source, so a report left by the previous case would count as written
        // by this one.
        for (const std::string& suffix : kSuffixes) std::filesystem::remove(sources.AuxBase(source) + suffix);
        AnalysisRun run;
        Configure(run, source, AnalysisRun::kReportFileMode, c.switches);
        run.Start();
        run.Wait();
        EXPECT_TRUE(run.PostedDone());
        for (const std::string& suffix : kSuffixes) {
            EXPECT_EQ(std::filesystem::exists(sources.AuxBase(source) + suffix), c.written.contains(suffix))
                << suffix << " switches " << c.switches.readable << c.switches.maintainable << c.switches.testable
                << c.switches.evaluation;
        }
    }
}

TEST_F(ReportStepsTest, MetricPartsByFileKind) {
    struct Case {
        const char* name;
        const char* fixture;
        std::string suffix;
        std::vector<std::string> inOrder;  // texts the report holds, in this order
        std::size_t namespaces;
        std::size_t classes;
    };
    const std::string hyphens(108, '-');
    // A C++ source gets a namespace part and a class part under the same heading, which is why
    // plain.cpp, having neither, shows it twice with no entries. With classes present the function
    // summary becomes the third part (第三部分); otherwise it stays the second.
    const std::vector<Case> cases{
        {"small.c", "small.c", "_met_rep.txt",
         {"第一部分：文件总体度量指标", hyphens + "\n\r\n\r\n\r\n第二部分：逐个函数指标汇总\r\n" + std::string(123, '-')}, 0,
         0},
        {"plain.cpp", "plain.cpp", "_met_rep.txt",
         {"\r\n\r\n第二部分：类总体度量指标\r\n" + hyphens + "第二部分：类总体度量指标\r\n" + hyphens +
          "\r\n第二部分：逐个函数指标汇总"},
         0, 0},
        {"small.cpp", "small.cpp", "_met_rep.txt",
         {"第二部分：类总体度量指标\r\n" + hyphens + "\r\n序  号：1\r\n名  称：shapes\r\n",
          "\r\n\r\n第二部分：类总体度量指标\r\n" + hyphens + "\r\n类序号：1\r\n", "类序号：2\r\n",
          "\r\n第三部分：逐个函数指标汇总"},
         1, 2},
        {"small.h", "small.c", "_h_met_rep.txt", {"第一部分", "\r\n第二部分：逐个函数指标汇总"}, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string source = Parsed(c.name, c.fixture);
        AnalysisRun run;
        RunAll(run, source);
        const std::string text = Report(source, c.suffix);
        ASSERT_FALSE(text.empty()) << c.name;
        std::size_t at = 0;
        for (const std::string& expected : c.inOrder) {
            // Searching on from the previous hit is what enforces the order. After a miss the
            // position is npos, from which nothing more could be found, hence the break.
            at = text.find(expected, at);
            EXPECT_NE(at, std::string::npos) << c.name << ": " << expected;
            if (at == std::string::npos) break;
        }
        // Only namespace entries write this label with spaces inside; class entries use 类序号, so
        // the second class of small.cpp does not match.
        EXPECT_EQ(text.find("序  号：2"), std::string::npos) << c.name;  // one section per namespace id
        EXPECT_EQ(run.GetNamespaceMetrics().size(), c.namespaces) << c.name;
        EXPECT_EQ(run.GetClassMetrics().size(), c.classes) << c.name;
        EXPECT_FALSE(run.GetFunctionMetrics().empty()) << c.name;
        for (const std::string& suffix : kSuffixes) {
            // The path is asked from the run because a header's reports carry _h in their names,
            // as in _h_met_rep.txt, which the base path plus suffix would miss.
            EXPECT_TRUE(platform::IsRegularFile(reports::ReportFilePath(run, suffix))) << c.name << suffix;
        }
    }
}

// The metric report's figures are the run's results; the cells that end a line carry their
// padding after the line break, and a long cell pushes the next one.
TEST_F(ReportStepsTest, MetricFiguresCellsAndModeThree) {
    const std::string source = Parsed("small.c");
    AnalysisRun run;
    RunAll(run, source);
    const reports::FileMetricData file = run.GetFileMetrics();
    const std::string text = Report(source, "_met_rep.txt");
    const auto cell = [](const std::string& label, int value) { return label + std::to_string(value); };
    EXPECT_NE(text.find("\t" + reports::MetricCell("源文件代码总行数:", std::to_string(file.words[0]))), std::string::npos);
    EXPECT_NE(text.find(cell("格式化后代码行数:", file.words[1])), std::string::npos);
    EXPECT_NE(text.find(cell("可执行代码行数:", file.words[3])), std::string::npos);
    // The 28 blanks assume a function count of one digit: the label takes 9 columns, the digit 1
    // and the line break 2, which leaves 28 of 40. A tenth function in small.c would break this
    // line.
    EXPECT_NE(text.find(cell("函数个数:", file.words[7]) + "\r\n" + std::string(28, ' ') + "\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("膨胀因子:" + reports::FormatOneDecimal(file.ExpansionFactor()) + "\r\n   "), std::string::npos);
    EXPECT_GT(file.words[7], 0);
    EXPECT_EQ(run.GetFunctionMetrics().size(), static_cast<std::size_t>(file.words[7]));
    for (const auto& [id, m] : run.GetFunctionMetrics()) {
        EXPECT_NE(text.find("函数编号：" + std::to_string(id) + "\r\n"), std::string::npos) << id;
        // Records are filed under their own id, so key and field must agree.
        EXPECT_EQ(m.id, id);
    }
    for (int word = 15; word <= 21; ++word) EXPECT_EQ(file.words[word], 0) << word;
    EXPECT_EQ(reports::MetricCell("a:", "1"), "a:1" + std::string(37, ' '));
    // Cells are 40 columns wide, a Chinese character counting as two and the line break as two
    // more: 5 for the label, 1 for the digit and 2 for the break leave 32 blanks.
    EXPECT_EQ(reports::MetricCell("标签:", "2", true), "标签:2\r\n" + std::string(32, ' '));
    const std::string wide(45, 'x');
    // At 45 columns the label is already past the cell's width, so nothing is cut and no blank is
    // added.
    EXPECT_EQ(reports::MetricCell(wide, "7"), wide + "7");

    // Mode 3 writes no report but fills every result.
    for (const std::string& suffix : kSuffixes) platform::RemoveFile(sources.AuxBase(source) + suffix);
    // The first run's reports were removed just above, so a metric report found after this run
    // could only be its own.
    AnalysisRun quiet;
    RunAll(quiet, source, 3);
    EXPECT_FALSE(platform::IsRegularFile(sources.AuxBase(source) + "_met_rep.txt"));
    EXPECT_EQ(quiet.GetFileMetrics().words, file.words);
    EXPECT_EQ(quiet.GetFunctionMetrics(), run.GetFunctionMetrics());
    EXPECT_EQ(quiet.GetFloMap(), run.GetFloMap());
}

TEST(ExpansionFactor, QuotientAndNoLines) {
    struct Case {
        int source, formatted;
        float factor;
    };
    // The factor is formatted lines over source lines, 61 / 45 being about 1.36. A source count of
    // 0 gives 0 instead of a division, whatever the other count is. Exact comparison works because
    // the expected value comes from the same float division.
    for (const Case& c : {Case{45, 61, 61.0f / 45.0f}, Case{10, 10, 1.0f}, Case{0, 0, 0.0f}, Case{0, 7, 0.0f}}) {
        EXPECT_EQ(reports::ExpansionFactor(c.source, c.formatted), c.factor) << c.source << "/" << c.formatted;
    }
    EXPECT_EQ(reports::FormatOneDecimal(reports::ExpansionFactor(0, 7)), "0.0");
}

// Not forced, an existing report is kept and nothing is built; readability says so with 0.
TEST_F(ReportStepsTest, UnforcedStepsKeepAnExistingReport) {
    const std::string source = Parsed("small.c");
    struct Case {
        std::string suffix;
        std::function<int(AnalysisRun&)> step;
        int result;
        // Tells whether the step returned before it built anything, judged by the result it would
        // have filled. The evaluation case has no such result to look at and accepts any run.
        std::function<bool(const AnalysisRun&)> untouched;
    };
    const std::vector<Case> cases{
        {"_met_rep.txt", [](AnalysisRun& r) { return reports::MetricReportStep(r).WriteMetricReport(false); }, 1,
         [](const AnalysisRun& r) { return r.GetFunctionMetrics().empty(); }},
        {"_clarity_rep.txt", [](AnalysisRun& r) { return reports::WriteThresholdReport(r, reports::kReadabilityReport, false); },
         0, [](const AnalysisRun& r) { return r.Results().readabilityItems.fileItems.empty(); }},
        {"_maint_rep.txt",
         [](AnalysisRun& r) { return reports::WriteThresholdReport(r, reports::kMaintainabilityReport, false); }, 1,
         [](const AnalysisRun& r) { return r.Results().maintainabilityItems.fileItems.empty(); }},
        {"_testa_rep.txt",
         [](AnalysisRun& r) { return reports::WriteThresholdReport(r, reports::kTestabilityReport, false); }, 1,
         [](const AnalysisRun& r) { return r.Results().testabilityItems.fileItems.empty(); }},
        {"_eva_rep.txt", [](AnalysisRun& r) { return reports::WriteEvaluationReport(r, false); }, 1,
         [](const AnalysisRun&) { return true; }},
    };
    {
        AnalysisRun first;  // computes _fun.met and .flo
        // Mode 3 leaves the metrics files the steps read but no reports, so the report each case
        // finds is the one planted for it.
        RunAll(first, source, 3);
    }
    for (const Case& c : cases) {
        const std::string path = sources.AuxBase(source) + c.suffix;
        platform::WriteFile(path, "old report");
        AnalysisRun run;
        // Stays -1 if the step is never called, which no case expects.
        int result = -1;
        Configure(run, source, AnalysisRun::kReportFileMode, {});
        AnalysisRun::ReportSteps steps;
        // The step under test runs in the metric slot, where it has a fully configured run. Its
        // result is kept aside and 1 returned, because a 0 from this slot would end the run.
        // Capturing locals by reference works since Wait comes before they go out of scope.
        steps.metric = [&](AnalysisRun& r) {
            result = c.step(r);
            return 1;
        };
        run.SetReportSteps(std::move(steps));
        run.Start();
        run.Wait();
        EXPECT_EQ(result, c.result) << c.suffix;
        EXPECT_EQ(platform::ReadFile(path), std::optional<std::string>("old report")) << c.suffix;
        EXPECT_TRUE(c.untouched(run)) << c.suffix;
    }
}

// A report that cannot be written fails its step: the metric step ends the run, an
// optional step posts its error and the run goes on.
TEST_F(ReportStepsTest, UnwritableReportsFailTheirSteps) {
    const std::string source = Parsed("small.c");
    for (const std::string suffix : {"_met_rep.txt", "_clarity_rep.txt", "_eva_rep.txt"}) {
        const std::string path = sources.AuxBase(source) + suffix;
        std::filesystem::remove_all(path);
        // A folder at the report's path makes the write fail, because a file cannot be opened for
        // writing over a directory.
        std::filesystem::create_directories(path);
        AnalysisRun run;
        bool others = true;
        Configure(run, source, AnalysisRun::kReportFileMode, {true, true, true, true});
        AnalysisRun::ReportSteps steps;
        // A value still at -1 afterwards means that the step was not reached.
        int metric = -1, readability = -1, evaluation = -1;
        steps.metric = [&, step = reports::MakeMetricStep()](AnalysisRun& r) { return metric = step(r); };
        steps.readability = [&](AnalysisRun& r) { return readability = reports::WriteThresholdReport(r, reports::kReadabilityReport, true); };
        // The return value is fixed at 1 so that this step cannot affect the run; its real outcome
        // goes into others. That flag starts as true and stays so when the metric step fails and
        // this one is not reached.
        steps.maintainability = [&](AnalysisRun& r) {
            others = others && reports::WriteThresholdReport(r, reports::kMaintainabilityReport, true) == 1;
            return 1;
        };
        steps.evaluation = [&](AnalysisRun& r) { return evaluation = reports::WriteEvaluationReport(r, true); };
        run.SetReportSteps(std::move(steps));
        run.Start();
        run.Wait();
        const bool metricFails = suffix == "_met_rep.txt";
        EXPECT_EQ(metric, metricFails ? 0 : 1) << suffix;
        EXPECT_EQ(run.PostedDone(), !metricFails) << suffix;
        // With _met_rep.txt blocked, the later steps keep their -1. With _clarity_rep.txt blocked,
        // readability gives 0 and evaluation still gives 1, which shows that the run went on past
        // the failure.
        EXPECT_EQ(readability, metricFails ? -1 : suffix == "_clarity_rep.txt" ? 0 : 1) << suffix;
        EXPECT_EQ(evaluation, metricFails ? -1 : suffix == "_eva_rep.txt" ? 0 : 1) << suffix;
        EXPECT_TRUE(others) << suffix;
        // The folder has to go before the next suffix, whose run must be able to write this report
        // again.
        std::filesystem::remove_all(path);
    }
}

// A _fun.met line with its function id (the second column, six wide) replaced.
std::string WithFunctionId(const std::string& line, int id) {
    // Needs a line of at least 12 characters and an id of at most six digits: substr throws on a
    // shorter line, and a longer id would make the unsigned padding count wrap around. Id 101
    // becomes three blanks and 101, so the columns after it stay in place.
    std::string number = std::to_string(id);
    return line.substr(0, 6) + std::string(6 - number.size(), ' ') + number + line.substr(12);
}
// stoi skips the blanks that right-align the id, and throws if the field holds no number.
int FunctionIdOf(const std::string& line) { return std::stoi(line.substr(6, 6)); }

// A _fun.met older than the parse is computed again; a newer one is read as it stands, and
// its records of header functions (ids from 70000) are left out.
TEST_F(ReportStepsTest, StaleFunctionMetricsAreComputedAgain) {
    const std::string source = Parsed("small.c");
    const std::string funMet = sources.AuxBase(source) + "_fun.met";
    std::map<int, FunMetRecord> computed;
    {
        AnalysisRun run;
        RunAll(run, source, 3);
        // Kept as the reference: the figures a run computes when nothing has been tampered with.
        computed = run.GetFunctionMetrics();
    }
    ASSERT_FALSE(computed.empty());
    const std::string original = platform::ReadFile(funMet).value_or("");
    ASSERT_FALSE(original.empty());
    // Another parse's figures: every function id moved on by 100.
    std::string foreign;
    // The shifted ids tell the two outcomes apart: if the file is read as it stands, no id belongs
    // to this parse and the metrics come out empty; if it is computed again, they equal the
    // reference.
    for (const std::string& line : platform::SplitLines(original)) {
        if (line.size() > 12) foreign += WithFunctionId(line, FunctionIdOf(line) + 100) + "\n";
    }
    // The .qk file's write time stands for the time of the parse.
    const auto qkTime = std::filesystem::last_write_time(sources.AuxBase(source) + ".qk");
    struct Case {
        std::filesystem::file_time_type time;
        bool recomputed;
    };
    // Five seconds either way keeps the comparison clear of coarse file system timestamps.
    for (const Case& c : {Case{qkTime - std::chrono::seconds(5), true}, Case{qkTime + std::chrono::seconds(5), false}}) {
        platform::WriteFile(funMet, foreign);
        // Has to follow the write, which sets the file's time to now. The content is written again
        // for each case because a run may replace it.
        std::filesystem::last_write_time(funMet, c.time);
        // Asked before the run, since a recomputed file would change the answer.
        EXPECT_EQ(reports::FunctionMetricsAreStale(sources.AuxBase(source)), c.recomputed);
        AnalysisRun run;
        RunAll(run, source, 3);
        EXPECT_EQ(run.GetFunctionMetrics() == computed, c.recomputed);
        if (!c.recomputed) {
            EXPECT_TRUE(run.GetFunctionMetrics().empty());  // no id of the file matches
        }
    }
    // A missing file counts as stale too.
    platform::RemoveFile(funMet);
    EXPECT_TRUE(reports::FunctionMetricsAreStale(sources.AuxBase(source)));
    // A header function (id from 70000) is never printed nor kept, even with a record.
    const int last = computed.rbegin()->first;
    const std::string functions = sources.AuxBase(source) + ".fun";
    std::string table = platform::ReadFile(functions).value_or("");
    // Matches the start of a row in the .fun table: a line break, the id right-aligned in six
    // columns and a blank, so id 3 is looked for as five blanks and 3. The leading line break
    // keeps it from matching a number further along a row.
    const std::string key = "\n" + std::string(6 - std::to_string(last).size(), ' ') + std::to_string(last) + " ";
    const std::size_t at = table.find(key);
    ASSERT_NE(at, std::string::npos);
    // Skips the line break and overwrites exactly six characters, so the row keeps its columns
    // while its function turns into a header function.
    table.replace(at + 1, 6, " 70000");
    platform::WriteFile(functions, table);
    std::string withHeader = original;
    // Appends a copy of the last function's record under 70000, so that the header function does
    // have a record and is left out because of its id, not for want of figures.
    for (const std::string& line : platform::SplitLines(original)) {
        if (line.size() > 12 && FunctionIdOf(line) == last) withHeader += WithFunctionId(line, 70000) + "\n";
    }
    platform::WriteFile(funMet, withHeader);
    // Newer than the parse, so the prepared file is read instead of being computed again.
    std::filesystem::last_write_time(funMet, qkTime + std::chrono::seconds(5));
    AnalysisRun run;
    RunAll(run, source);
    // The last id is no longer in the function table and 70000 is a header id, so neither may
    // appear in the results.
    computed.erase(last);
    EXPECT_EQ(run.GetFunctionMetrics(), computed);
    EXPECT_EQ(Report(source, "_met_rep.txt").find("70000"), std::string::npos);
    // The highest id was chosen, so no other function's longer number can begin with its digits
    // and match by accident.
    EXPECT_EQ(Report(source, "_met_rep.txt").find("函数编号：" + std::to_string(last)), std::string::npos);
}

}  // namespace KELVO_TEST_UNIT
