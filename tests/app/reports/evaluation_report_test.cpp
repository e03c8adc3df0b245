/*
 * Checks how the evaluation report turns violations and threshold items into points. One test
 * calls the rule score directly at file and function level; the other fills an AnalysisRun's
 * results by hand, builds the file section as text and reads the scores back from it. No run is
 * started, so the figures depend only on what each test puts in.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/reports/analysis_run.h"
#include "app/reports/evaluation_report.h"
#include "app/reports/threshold_table.h"

namespace KELVO_TEST_UNIT {

using reports::AnalysisRun;
using reports::ViolationList;

ViolationList Violations(int count, int ruleId) {
    ViolationList list;
    for (int i = 0; i < count; ++i) {
        ViolationEntry entry;
        entry.line = i + 1;
        entry.ruleId = ruleId;
        list.emplace(entry.line, entry);
    }
    return list;
}

// Rule 1 to 5 have their number as severity; rule 9 has 7; rule 99 has no definition.
std::map<int, reports::RuleDefInfo> Definitions() {
    std::map<int, reports::RuleDefInfo> definitions;
    for (int severity : {1, 2, 3, 4, 5}) definitions[severity] = {"rule", "source", severity};
    definitions[9] = {"rule", "source", 7};
    return definitions;
}

TEST(EvaluationScores, RuleCheckPenaltiesAtBothLevels) {
    struct Case {
        int count;
        int ruleId;
        float fileScore;
        float functionScore;
    };
    // Scores start at 25 and stop at 0: three violations of the undefined rule 99 leave 22, and 26
    // of them would fall below zero.
    const std::vector<Case> cases{
        {0, 1, 25.0f, 25.0f},   {30, 1, 0.0f, 0.0f},    {20, 3, 24.0f, 25.0f}, {20, 5, 24.0f, 25.0f},
        {20, 9, 24.0f, 25.0f},  {5, 2, 24.0f, 24.5f},   {3, 99, 22.0f, 22.0f}, {26, 99, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const ViolationList list = Violations(c.count, c.ruleId);
        EXPECT_NEAR(reports::RuleCheckScore(list, Definitions(), true), c.fileScore, 1e-4) << c.count << " x " << c.ruleId;
        EXPECT_NEAR(reports::RuleCheckScore(list, Definitions(), false), c.functionScore, 1e-4)
            << c.count << " x " << c.ruleId;
    }
}

std::string ScoreLine(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    // An unknown label yields an empty string, which matches no expected score.
    if (at == std::string::npos) return "";
    const std::size_t end = text.find("\r\n", at);
    return text.substr(at + label.size(), end - at - label.size());
}

TEST(EvaluationScores, FilePartFromViolationsAndThresholdLists) {
    AnalysisRun run;
    run.SetSourceFile("/src/a.c");
    run.SetRuleDefs(Definitions());
    // Captures the run by reference and builds the text anew on each call, so the second call sees
    // the results changed in between.
    const auto scores = [&] {
        const std::string text = reports::BuildFileEvaluationSection(run);
        return std::vector<std::string>{ScoreLine(text, "规则检查部分得分："), ScoreLine(text, "易读性检查得分  ："),
                                        ScoreLine(text, "可维护性得分    ："), ScoreLine(text, "可测试性得分    ："),
                                        ScoreLine(text, "总得分          ：")};
    };
    // A file without violations keeps the full 25 for rules, whereas an empty threshold list earns
    // 0.
    EXPECT_EQ(scores(), (std::vector<std::string>{"25.0", "0.0", "0.0", "0.0", "25.0"}));

    auto& results = run.MutableResults();
    results.fileViolations = Violations(20, 3);
    // A negative value passes; weights beyond 1 take a score past 25.
    results.readabilityItems.fileItems = {{"a", 0, 1, -5, false, 0.5f}, {"b", 0, 1, 3, false, 0.5f}};
    results.maintainabilityItems.fileItems = {{"a", 0, 1, 1, false, 0.5f}, {"b", 0, 1, 0, false, 0.5f}};
    results.testabilityItems.fileItems = {{"a", 0, 1, 1, true, 0.6f}, {"b", 0, 1, 1, true, 0.5f}};
    // Each list scores 25 times the weights of its passing items: 0.5 gives 12.5, since the value
    // 3 fails, 0.5 + 0.5 gives 25, and 0.6 + 0.5 gives 27.5. With 24 for the rules the total is
    // 89.
    EXPECT_EQ(scores(), (std::vector<std::string>{"24.0", "12.5", "25.0", "27.5", "89.0"}));
}

}  // namespace KELVO_TEST_UNIT
