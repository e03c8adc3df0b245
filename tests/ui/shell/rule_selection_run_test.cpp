// A rule deselected in the rule-selection dialog is gone from the next build's runs: the
// rule report no longer lists it and the evaluation no longer counts it.
#include <gtest/gtest.h>

#include <string>

#include "app/reports/analysis_run.h"
#include "app/reports/report_file.h"
#include "app/rules/rule_catalogue.h"
#include "app/rules/thresholds.h"
#include "app/ui/shell/evaluation_run.h"
#include "app/ui/shell/rule_selection.h"
#include "metrics/parsed_sources.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace KELVO_TEST_UNIT {

constexpr int kPragmaRule = 1045;

struct EvaluatedReports {
    std::string rules;
    std::string evaluation;
};

// A run of the file as the tree would hand it after a build that read the catalogue anew.
EvaluatedReports Evaluate(const metrics_test::ParsedSources& sources, const std::string& source) {
    ui::FrameState state;
    state.programFolder = sources.Prog();
    state.currentFilePath = source;
    state.singleFileKind = 100;
    ui::ProjectTree tree;
    tree.cppCatalogue = app::rules::LoadRuleCatalogue(sources.Prog(), 100);
    tree.thresholds = app::rules::LoadThresholds(sources.Prog());
    reports::AnalysisRun run;
    ui::ConfigureEvaluationRun(run, state, tree);
    run.Start();
    run.Wait();
    return {platform::ReadFile(reports::ReportFilePath(run, reports::kRuleReportSuffix)).value_or(""),
            platform::ReadFile(reports::ReportFilePath(run, reports::kEvaluationReportSuffix)).value_or("")};
}

TEST(RuleSelectionRun, ADeselectedRuleLeavesTheRuleReportAndTheEvaluation) {
    metrics_test::ParsedSources sources;
    platform::WriteFile(platform::JoinPath(sources.Prog(), "c_cpp_rules.xml"),
                        platform::ReadFile(std::string(KELVO_PROGRAM_DIR) + "/c_cpp_rules.xml").value_or(""));
    const std::string header = app::rules::LoadRuleCatalogue(sources.Prog(), 100).definitions.at(kPragmaRule).header;
    const std::string source = sources.Parse("p.c", "#pragma pack(1)\nint p(int a)\n{\n    return a;\n}\n");
    ASSERT_FALSE(source.empty());

    const EvaluatedReports before = Evaluate(sources, source);
    ASSERT_NE(before.rules.find(header), std::string::npos) << before.rules;

    ui::RuleSelection selection;
    selection.Load(sources.Prog(), 100);
    selection.ClickCheckBox(static_cast<std::size_t>(selection.FindItem(kPragmaRule)));
    ASSERT_TRUE(selection.Save().catalogueSaved);

    const EvaluatedReports after = Evaluate(sources, source);
    EXPECT_EQ(after.rules.find(header), std::string::npos) << after.rules;
    EXPECT_NE(after.evaluation, before.evaluation);
}

}  // namespace KELVO_TEST_UNIT
