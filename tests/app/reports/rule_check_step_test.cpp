/*
 * Checks the text helpers that reports are built with and the rule-check step that turns a parsed
 * source's findings into violation lists and a report. The helper and table tests call the code
 * directly and compare whole strings. The others parse a small source, configure an AnalysisRun on
 * it, and let the run call the step between Start and Wait. Results then come back in two places,
 * the violation lists kept by the run and the report file under the source's aux base. The run
 * must be configured before it starts and waited for before either is read.
 */
#include "app/reports/rule_check_step.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/reports/analysis_run.h"
#include "app/reports/log_window.h"
#include "app/reports/metric_step.h"
#include "app/reports/report_text.h"
#include "metrics/parsed_sources.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "support/rule_report_reader.h"

namespace KELVO_TEST_UNIT {

using reports::AnalysisRun;
using reports::RuleCheckStep;
using reports::ViolationList;

const std::string kFixtures = std::string(KELVO_FIXTURES_DIR) + "/rule_report";

// A fixture that cannot be read gives empty text instead of a failure here, so it shows up only in
// the caller's later checks.
std::string Fixture(const std::string& name) { return platform::ReadFile(kFixtures + "/" + name).value_or(""); }

// The rules the fixture tests select: 1306 has no definition, 1165 a severity outside 1 to 5.
std::map<int, int> FixtureSelection() { return {{1100, 0}, {1240, 0}, {1008, 0}, {1306, 0}, {1165, 0}, {1208, 0}}; }

// The third value is the severity. The selection and these definitions differ on purpose: a
// selected rule that is missing here still takes a number in its list but gets no row.
std::map<int, reports::RuleDefInfo> FixtureDefinitions() {
    return {{1100, {"函数直接或间接地调用了自身", "kelvo 2.1", 2}},
            {1240, {"函数过长", "kelvo 2.2", 3}},
            {1008, {"使用了goto语句", "MISRA 14.4", 1}},
            {1165, {"函数缺少注释", "kelvo 2.3", 9}},
            {1208, {"struct用作类", "kelvo 声明检查", 4}}};
}

// `line` is the key under which the entry is listed, while `file` and `sourceLine` are the place
// that is printed. Callers that build a ViolationList pass the key a second time to emplace, and
// the two should agree.
ViolationEntry Entry(int line, int ruleId, std::string message, std::string file = "", int sourceLine = 0) {
    ViolationEntry entry;
    entry.line = line;
    entry.ruleId = ruleId;
    entry.message = std::move(message);
    entry.fileName = std::move(file);
    entry.sourceLine = sourceLine;
    return entry;
}

// Padding counts display columns, not bytes or characters, and invalid bytes become visible \xNN
// text.
TEST(ReportText, DisplayWidthPaddingAndValidUtf8) {
    struct Case {
        std::string text;
        std::size_t width;
        std::string padded;
    };
    // "最严重" is nine bytes but six columns, so a width of 10 adds four blanks. A text already wider
    // than the width is returned whole, never cut.
    const std::vector<Case> cases{
        {"abc", 6, "abc   "},
        {"最严重", 10, "最严重    "},
        {"低", 10, "低        "},
        {"", 3, "   "},
        {"ｶﾅ", 4, "ｶﾅ  "},          // half-width katakana: one column each
        {"（全角）", 8, "（全角）"},  // full-width brackets: two each
        {"toolongtext", 4, "toolongtext"},
        {"e\xCC\x81", 3, "e\xCC\x81  "},  // a combining accent takes no column
    };
    for (const Case& c : cases) EXPECT_EQ(reports::PadToDisplayWidth(c.text, c.width), c.padded) << c.text;
    // Each byte of a rejected sequence is escaped by itself, whether the sequence is cut short,
    // overlong, a surrogate or a stray byte. The literals are split after \xFF and \xFE because a
    // hex escape would otherwise swallow the following "b" or "c" as another digit.
    const std::vector<std::pair<std::string, std::string>> escapes{
        {"plain 中文", "plain 中文"},
        {"gbk \xD6\xD0", "gbk \\xD6\\xD0"},
        {"cut \xE4\xB8", "cut \\xE4\\xB8"},
        {"overlong \xC0\xAF", "overlong \\xC0\\xAF"},
        {"surrogate \xED\xA0\x80", "surrogate \\xED\\xA0\\x80"},
        {"\xFF", "\\xFF"},
        {"a\xFF" "b中\xFE" "c", "a\\xFFb中\\xFEc"},  // valid runs between escapes are kept whole
        {"\x80\x80", "\\x80\\x80"},
        {"é\xC3", "é\\xC3"},
    };
    for (const auto& [text, valid] : escapes) EXPECT_EQ(reports::ValidUtf8Text(text), valid);
}

// The appending forms add to what the text already holds and measure only what they add:
// a report is built in one string, so a wide prefix must not shorten the next cell's padding.
TEST(ReportText, AppendingKeepsThePrefixAndPadsOnlyTheNewPart) {
    // The returning forms serve as the reference: the appended result must equal the prefix plus
    // what they give for the same input. The text is reset to the prefix before each call because
    // the appending forms change it in place.
    for (const std::string prefix : {"", "abc", "前缀中文\r\n"}) {
        std::string text = prefix;
        reports::AppendValidUtf8Text(text, "x\xD6\xD0y");
        EXPECT_EQ(text, prefix + reports::ValidUtf8Text("x\xD6\xD0y")) << prefix;
        text = prefix;
        reports::AppendPaddedToDisplayWidth(text, "级别", 10);
        EXPECT_EQ(text, prefix + reports::PadToDisplayWidth("级别", 10)) << prefix;
        for (const bool lineEnd : {false, true}) {
            text = prefix;
            reports::AppendMetricCell(text, "圈复杂度:", "11", lineEnd);
            EXPECT_EQ(text, prefix + reports::MetricCell("圈复杂度:", "11", lineEnd)) << prefix;
        }
    }
}

// Each row gives the formatted line (the list's key) and the source place its entry carries:
// a header's line or the source's own, below the project root relative to it, a file outside
// it whole, a name the first stage gives relative to the root, and the source itself for an
// entry about the whole file. A formatted line of six digits keeps a blank before the word.
TEST(RuleReportTable, RowsNumberingGapsSeverityWordsAndSourcePlaces) {
    // The run is never started; it only supplies the definitions, the project folder and the
    // source path that the formatting needs.
    AnalysisRun run;
    run.SetRuleDefs({{1, {"规则一", "出处A", 1}}, {2, {"rule two", "src", 5}}, {3, {"规则三", "出处C", 7}}});
    run.SetProjectFolder("/p");
    run.SetSourceFile("/p/src/a.c");
    const RuleCheckStep step(run);
    const std::string head =
        "\r\n   序号\t 行号\t\t级别    规则内容\t\t\t\t\t 规则出处\t\t       位置\t\t\t 提示\r\n" + std::string(137, '-');
    // An empty list still gives the heading and its dashed line, but no dotted separator.
    EXPECT_EQ(step.FormatViolationTable({}), head);
    // Entries are added out of order and three share key 12. Sorted by key they are numbered 1 to
    // 7, with equal keys in the order they were added. Number 4 is the entry of rule 9, which has
    // no definition, so its row is missing and the table goes from 3 to 5.
    ViolationList list;
    list.emplace(12, Entry(12, 2, "second", "/p/src/a.h", 3));
    list.emplace(4, Entry(4, 1, "第一", "/p/src/a.c", 2));
    list.emplace(12, Entry(12, 9, "no definition", "/p/src/a.c", 9));
    list.emplace(12, Entry(12, 1, "again", "/usr/include/stdio.h", 300));
    list.emplace(30, Entry(30, 3, "word", "src/b.h", 1));
    list.emplace(0, Entry(0, 2, "whole file", "", 1));
    list.emplace(100785, Entry(100785, 3, "far", "/p/src/a.c", 88));
    // The separator closes a row with a bare "\n", while the next row opens with "\r\n". A byte
    // comparison depends on both.
    const std::string dots = "\r\n" + std::string(138, '.') + "\n";
    // The rule text fills 50 columns and the origin 30. "规则一" takes 6 columns, so 44 blanks
    // follow, and "出处A" takes 5, so 25 follow; in the same way "rule two" gets 42 and "src" 27.
    const std::string one = "规则一" + std::string(44, ' ') + "出处A" + std::string(25, ' ');
    const std::string three = "规则三" + std::string(44, ' ') + "出处C" + std::string(25, ' ');
    // The row number is padded to 6 columns, the line to 8 and the severity word to 10. Rule 3 has
    // severity 7, which has no word, so its ten columns stay blank: after "30" come 6 + 10 = 16
    // blanks.
    const std::string expected =
        head + "\r\n   1     0       低        rule two" + std::string(42, ' ') + "src" + std::string(27, ' ') +
        " src/a.c:1 whole file" + dots + "\r\n   2     4       最严重    " + one + " src/a.c:2 第一" + dots +
        "\r\n   3     12      低        rule two" + std::string(42, ' ') + "src" + std::string(27, ' ') +
        " src/a.h:3 second" + dots + "\r\n   5     12      最严重    " + one + " /usr/include/stdio.h:300 again" + dots +
        "\r\n   6     30                " + three + " src/b.h:1 word" + dots + "\r\n   7     100785            " + three +
        " src/a.c:88 far" + dots;
    EXPECT_EQ(step.FormatViolationTable(list), expected);
}

// Runs a file run with the rule-check step only and the fixture selection.
class RuleCheckRunTest : public testing::Test {
protected:
    // Call this before the run starts. A test that needs other rules sets them again afterwards,
    // which replaces the fixture selection and definitions.
    void Configure(AnalysisRun& run, const std::string& source, int mode) {
        run.SetSourceFile(source);
        run.SetOutputFolder(sources.Prog());
        run.SetProgramFolder(sources.Prog());
        run.SetFileKind(reports::GetFileKind(source));
        run.SetMode(mode);
        run.SetStepSwitches({});
        run.SetSelectedRules(FixtureSelection());
        run.SetRuleDefs(FixtureDefinitions());
        run.SetThresholds({{21, 5}});
    }
    // The step's results: the value of each call of `body` on the run's step.
    std::vector<int> RunStep(AnalysisRun& run, std::function<int(RuleCheckStep&)> body) {
        // One value is kept per call, so comparing with {1} also proves that the run called the
        // step exactly once. The step's lambda refers to this vector and to `body`, so Wait must
        // return before this function does.
        std::vector<int> results;
        AnalysisRun::ReportSteps steps;
        steps.ruleCheck = [&](AnalysisRun& r) {
            RuleCheckStep step(r);
            results.push_back(body(step));
            return results.back();
        };
        run.SetReportSteps(std::move(steps));
        run.Start();
        run.Wait();
        return results;
    }
    // Uses EXPECT because gtest's fatal assertions cannot be used in a function that returns a
    // value. After a failed parse the test goes on with an empty path.
    std::string Parsed(const std::string& name) {
        const std::string source = sources.Parse(name, Fixture(name));
        EXPECT_FALSE(source.empty()) << name;
        return source;
    }
    metrics_test::ParsedSources sources;
};

// The report of each fixture, byte for byte; @SOURCE@ stands for the source's path.
TEST_F(RuleCheckRunTest, FixtureReportsByteForByte) {
    // Registers the step from MakeRuleCheckStep instead of going through RunStep, so the
    // ready-made step is covered as well.
    for (const std::string name : {"report.c", "report.cpp"}) {
        const std::string source = Parsed(name);
        AnalysisRun run;
        Configure(run, source, AnalysisRun::kReportFileMode);
        AnalysisRun::ReportSteps steps;
        steps.ruleCheck = reports::MakeRuleCheckStep();
        run.SetReportSteps(std::move(steps));
        run.Start();
        run.Wait();
        ASSERT_TRUE(run.PostedDone()) << name;
        // The 8 is the length of "@SOURCE@". The search resumes at the start of the inserted path,
        // so the path must not contain the marker itself.
        std::string expected = Fixture(name + "_vrr_rep.txt");
        for (std::size_t at = expected.find("@SOURCE@"); at != std::string::npos; at = expected.find("@SOURCE@", at)) {
            expected.replace(at, 8, source);
        }
        const auto written = platform::ReadFile(sources.AuxBase(source) + "_vrr_rep.txt");
        ASSERT_TRUE(written) << name;
        EXPECT_EQ(*written, expected) << name;
    }
}

TEST_F(RuleCheckRunTest, PartsByFileKindAndTheHeaderReportName) {
    struct Case {
        std::string name;
        std::string reportSuffix;
        std::vector<std::string> titles;
    };
    // A C++ source gets a namespace part and a class part between the file and function parts.
    // Both carry the title number 第二部分, and the function part moves to 第三部分.
    const std::vector<Case> cases{
        {"report.c", "_vrr_rep.txt", {"第一部分：文件总体规则检查", "第二部分：逐函数规则检查汇总"}},
        {"report.h", "_h_vrr_rep.txt", {"第一部分：文件总体规则检查", "第二部分：逐函数规则检查汇总"}},
        {"report.cpp",
         "_vrr_rep.txt",
         {"第一部分：文件总体规则检查", "第二部分：命名空间总体违反质量规则报告", "第二部分：类总体违反质量规则报告",
          "第三部分：逐函数规则检查汇总"}},
    };
    for (const Case& c : cases) {
        // The header is given the text of report.c, so the file name alone accounts for its
        // different report suffix.
        const std::string source = sources.Parse(c.name, Fixture(c.name == "report.h" ? "report.c" : c.name));
        ASSERT_FALSE(source.empty()) << c.name;
        AnalysisRun run;
        Configure(run, source, AnalysisRun::kReportFileMode);
        std::string path;
        // The path is taken inside the call because the step object exists only while the run
        // executes it.
        EXPECT_EQ(RunStep(run,
                          [&path](RuleCheckStep& step) {
                              path = step.ReportPath();
                              return step.WriteRuleCheckReport(true);
                          }),
                  std::vector<int>{1});
        EXPECT_EQ(path, sources.AuxBase(source) + c.reportSuffix) << c.name;
        const auto text = platform::ReadFile(path);
        ASSERT_TRUE(text) << c.name;
        const auto reading = test_support::ReadRuleReport(*text);
        ASSERT_TRUE(reading.report) << reading.error;
        std::vector<std::string> titles;
        for (const auto& part : reading.report->parts) titles.push_back(part.title);
        EXPECT_EQ(titles, c.titles) << c.name;
        EXPECT_EQ(reading.report->sourcePath, source);
        // Each function's rows are the entries of its list that have a definition.
        const auto& functionPart = reading.report->parts.back();
        // Sections and lists are paired by position, both in ascending function order. The size
        // check has to be fatal, since `list` would otherwise run past the end of the map.
        const auto lists = run.GetFunctionViolations();
        ASSERT_EQ(functionPart.sections.size(), lists.size()) << c.name;
        auto list = lists.begin();
        for (const auto& section : functionPart.sections) {
            std::vector<std::pair<int, int>> rows, entries;
            for (const auto& row : section.table.rows) rows.emplace_back(row.number, row.line);
            // The number advances for entries without a definition too. With definitions for the
            // first and third of three entries, the expected rows are 1 and 3.
            int number = 0;
            for (const auto& [line, entry] : list->second) {
                ++number;
                if (FixtureDefinitions().contains(entry.ruleId)) entries.emplace_back(number, line);
            }
            EXPECT_EQ(rows, entries) << c.name << " " << section.name;
            ++list;
        }
    }
}

// A row names the file and line its record carries: a header's own line for a finding in
// the header, the source's line for one in the source.
TEST_F(RuleCheckRunTest, RowsPointAtTheHeaderAndTheSourceThatWriteThem) {
    // The header has to exist before the source that includes it is parsed.
    sources.Write("places.h", "int half(int v);\n");
    const std::string source = sources.Parse("places.c", "#include \"places.h\"\nint twice(int v)\n{\n    return v + v;\n}\n");
    ASSERT_FALSE(source.empty());
    AnalysisRun run;
    Configure(run, source, AnalysisRun::kReportFileMode);
    // One rule reports in the header and the other in the source, so each place can come from one
    // finding only.
    run.SetSelectedRules({{1165, 0}, {1268, 0}});
    run.SetRuleDefs({{1165, {"函数缺少注释", "kelvo 2.3", 3}}, {1268, {"头文件没有包含保护", "kelvo 预处理检查", 4}}});
    EXPECT_EQ(RunStep(run, [](RuleCheckStep& step) { return step.WriteRuleCheckReport(true); }), std::vector<int>{1});
    const auto text = platform::ReadFile(sources.AuxBase(source) + "_vrr_rep.txt");
    ASSERT_TRUE(text);
    const auto reading = test_support::ReadRuleReport(*text);
    ASSERT_TRUE(reading.report) << reading.error;
    std::vector<std::string> places;
    for (const auto& part : reading.report->parts) {
        for (const auto& section : part.sections) {
            for (const auto& row : section.table.rows) {
                // Keeps the last two words of the row, the place and the message: the first rfind
                // finds the blank before the message, the second the blank before the place. This
                // works because both messages are single words, and it needs a path without
                // blanks.
                const std::size_t end = row.rest.rfind(' ');
                places.push_back(row.rest.substr(row.rest.rfind(' ', end - 1) + 1));
            }
        }
    }
    // The run has no project folder set, so the places show full paths. The header comes first
    // because the file part precedes the function part.
    const std::string folder = platform::ParentFolder(source);
    EXPECT_EQ(places, (std::vector<std::string>{folder + "/places.h:1 #ifdef", folder + "/places.c:2 twice"}));
}

// Mode 3 must leave the report path as it was, whether a report exists there or not, and still
// fill the lists.
TEST_F(RuleCheckRunTest, ModeThreeFillsTheMapsAndWritesNothing) {
    const std::string source = Parsed("report.c");
    const std::string report = sources.AuxBase(source) + "_vrr_rep.txt";
    for (bool existing : {false, true}) {
        // Each pass sets up the report's state itself, because the unforced mode 1 run at the end
        // of the first pass writes a report.
        if (existing) platform::WriteFile(report, "old report");
        else platform::RemoveFile(report);
        AnalysisRun run;
        Configure(run, source, 3);
        EXPECT_EQ(RunStep(run, [](RuleCheckStep& step) { return step.WriteRuleCheckReport(true); }), std::vector<int>{1});
        EXPECT_EQ(platform::ReadFile(report), existing ? std::optional<std::string>("old report") : std::nullopt);
        EXPECT_EQ(run.GetFunctionViolations().size(), 3u);
        EXPECT_FALSE(run.GetFunctionViolations().at(1).empty());
        EXPECT_FALSE(run.GetFileViolations().empty());
        // Not forced, an existing report stops the step before anything is done.
        AnalysisRun unforced;
        Configure(unforced, source, 1);
        EXPECT_EQ(RunStep(unforced, [](RuleCheckStep& step) { return step.WriteRuleCheckReport(false); }),
                  std::vector<int>{existing ? 0 : 1});
        // The lists show that the stop came early: they are empty exactly when an old report was
        // there.
        EXPECT_EQ(unforced.GetFunctionViolations().empty(), existing);
    }
}

TEST_F(RuleCheckRunTest, SecondCallDoesNotHandTheDataOverAgain) {
    const std::string source = Parsed("report.c");
    AnalysisRun run;
    Configure(run, source, 3);
    std::map<int, ViolationList> first;
    // Both calls go to the same step object, since what the first call did is remembered there.
    // The lists are copied after the first call to compare them with those left by the second.
    const auto results = RunStep(run, [&](RuleCheckStep& step) {
        const int a = step.WriteRuleCheckReport(true);
        first = run.GetFunctionViolations();
        // With these data files gone, the second call can succeed only by relying on what the
        // first one already loaded.
        std::filesystem::remove(sources.AuxBase(source) + ".vio");
        std::filesystem::remove(sources.AuxBase(source) + ".fun");
        const int b = step.WriteRuleCheckReport(true);
        return a == 1 && b == 1 && step.RuleCheckDone() ? 1 : 0;
    });
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run.GetFunctionViolations(), first);
}

TEST_F(RuleCheckRunTest, JavaNamespacesGetEmptyTables) {
    const std::string cppSource = Parsed("report.cpp");
    // The Java source is only written, not parsed. It borrows the C++ file's data, so the two runs
    // differ in file kind and not in findings.
    const std::string javaSource = sources.Write("Report.java", Fixture("report.cpp"));
    // The C++ file's data under the Java file's aux base.
    const std::string from = sources.AuxBase(cppSource);
    const std::string to = sources.AuxBase(javaSource);
    for (const auto& file : std::filesystem::directory_iterator(platform::ParentFolder(from))) {
        const std::string path = file.path().string();
        // Requiring "." or "_" after the base keeps out files of another source whose name merely
        // begins the same way. The rest of the name is carried over, so from + ".fun" becomes to +
        // ".fun".
        if (path.rfind(from + ".", 0) == 0 || path.rfind(from + "_", 0) == 0) {
            std::filesystem::copy_file(path, to + path.substr(from.size()),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    for (const std::string& source : {cppSource, javaSource}) {
        AnalysisRun run;
        Configure(run, source, 3);
        EXPECT_EQ(RunStep(run, [](RuleCheckStep& step) { return step.WriteRuleCheckReport(true); }), std::vector<int>{1});
        const auto spaces = run.GetNamespaceViolations();
        // Must be fatal, because the next check dereferences begin().
        ASSERT_EQ(spaces.size(), 1u) << source;  // one section for the reopened namespace
        EXPECT_EQ(spaces.begin()->second.empty(), source == javaSource) << source;
        if (source == cppSource) {
            EXPECT_EQ(run.GetClassViolations().size(), 1u);
        }
    }
}

// Functions numbered from 70000 are the inline functions of headers: the report leaves them out.
TEST_F(RuleCheckRunTest, HeaderFunctionIdsAreLeftOut) {
    const std::string source = Parsed("report.c");
    const std::string functions = sources.AuxBase(source) + ".fun";
    std::string text = platform::ReadFile(functions).value_or("");
    // The id is right-aligned in six characters, five blanks and "3". Replacing exactly those six,
    // after the newline, with " 70003" leaves the later columns where they were.
    const std::size_t ping = text.find("\n     3 ");
    ASSERT_NE(ping, std::string::npos);
    text.replace(ping + 1, 6, " 70003");
    platform::WriteFile(functions, text);
    reports_testing::LogWindow window;
    AnalysisRun run;
    Configure(run, source, 1);
    run.SetLog(&window.log);
    EXPECT_EQ(RunStep(run, [](RuleCheckStep& step) { return step.WriteRuleCheckReport(true); }), std::vector<int>{1});
    // The log's messages have to be flushed before the handled ones can be read.
    window.Flush();
    std::vector<std::intptr_t> progress;
    for (const auto& m : window.log.GetHandledMessages()) {
        if (m.msg == platform::WM_ANLY_PROGRESS && m.wParam == 11) progress.push_back(m.lParam);
    }
    // The left-out function takes no progress step either: the count runs 1, 2 for the two
    // functions that remain of three.
    EXPECT_EQ(progress, (std::vector<std::intptr_t>{1, 2}));
    const auto lists = run.GetFunctionViolations();
    EXPECT_EQ(lists.size(), 2u);
    EXPECT_FALSE(lists.contains(70003));
    const auto report = platform::ReadFile(sources.AuxBase(source) + "_vrr_rep.txt").value_or("");
    EXPECT_EQ(report.find("ping"), std::string::npos);
    EXPECT_EQ(report.find("70003"), std::string::npos);
    EXPECT_NE(report.find("函数名称：pong"), std::string::npos);
}

TEST_F(RuleCheckRunTest, AReportThatCannotBeWrittenFailsTheStep) {
    const std::string source = Parsed("report.c");
    // A folder at the report's own path makes the write fail without depending on file
    // permissions.
    platform::CreateFolders(sources.AuxBase(source) + "_vrr_rep.txt");  // a folder in the way
    reports_testing::LogWindow window;
    AnalysisRun run;
    Configure(run, source, 1);
    run.SetLog(&window.log);
    AnalysisRun::ReportSteps steps;
    steps.ruleCheck = reports::MakeRuleCheckStep();
    run.SetReportSteps(std::move(steps));
    run.Start();
    run.Wait();
    window.Flush();
    bool failed = false;
    for (const auto& m : window.log.GetHandledMessages()) {
        // Other messages may arrive as well; one matching error among them is enough.
        failed |= m.msg == platform::WM_ANLY_ERROR && m.wParam == 4 && m.lParam == 1;
    }
    EXPECT_TRUE(failed);
    // The lists are filled before the report is written, so they survive the failed write.
    EXPECT_FALSE(run.GetFunctionViolations().empty());
}

}  // namespace KELVO_TEST_UNIT
