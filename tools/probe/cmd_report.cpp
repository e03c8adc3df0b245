// probe report vrr [--prog DIR] [--root DIR] (SOURCE | PRJFILE) OUTDIR: the file run (mode
// 1, optional steps off, the rule-check step only) for SOURCE or for every file of the
// project PRJFILE; each report the run writes at its designed path is copied to OUTDIR,
// named by the source's path relative to the root, "_h" for a header, then the suffix.
// Prints vrr SOURCE COPY BYTES a report. Exit status 0 when every step returned 1 and
// every copy was made, 1 otherwise, 2 on bad usage.
#include <cstdio>
#include <string>

#include "app/reports/analysis_run.h"
#include "app/reports/rule_check_step.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tools/probe/probe.h"
#include "tools/probe/rule_run.h"

namespace probe_report_command {

using probe_rule_run::RuleRunOptions;

int ReportFile(const RuleRunOptions& options, const std::string& source, const std::string& outFolder) {
    reports::AnalysisRun run;
    probe_rule_run::StepOutcome outcome;
    probe_rule_run::ConfigureRuleRun(run, options, source, reports::AnalysisRun::kReportFileMode, outcome);
    run.Start();
    run.Wait();
    if (outcome.result != 1) return 1;
    reports::RuleCheckStep pathOnly(run);
    const auto bytes = platform::ReadFile(pathOnly.ReportPath());
    if (!bytes) return 1;
    std::string copy = platform::JoinPath(outFolder, probe_rule_run::RelativeSource(options, source));
    if (run.FileKind() == CFlowDataLoader::kFileKindHeader) copy += "_h";
    copy += "_vrr_rep.txt";
    if (!platform::CreateFolders(platform::ParentFolder(copy)) || !platform::WriteFile(copy, *bytes)) return 1;
    std::printf("vrr\t%s\t%s\t%zu\n", source.c_str(), copy.c_str(), bytes->size());
    return 0;
}

int ReportUsage() {
    std::fprintf(stderr, "usage: probe report vrr [--prog DIR] [--root DIR] (SOURCE | PRJFILE) OUTDIR\n");
    return 2;
}

int RunReport(const probe::Args& args) {
    if (args.empty() || args[0] != "vrr") return ReportUsage();
    RuleRunOptions options;
    options.program = probe::ProbeFolder();
    std::vector<std::string> operands;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if ((args[i] == "--prog" || args[i] == "--root") && i + 1 < args.size()) {
            (args[i] == "--prog" ? options.program : options.root) = args[i + 1];
            ++i;
        } else {
            operands.push_back(args[i]);
        }
    }
    if (operands.size() != 2) return ReportUsage();
    const auto files = probe_rule_run::OperandFiles(operands[0], options);
    if (!files) return 1;
    int status = 0;
    for (const std::string& source : *files) {
        if (ReportFile(options, source, operands[1]) != 0) status = 1;
    }
    return status;
}

}  // namespace probe_report_command

KELVO_PROBE_COMMAND("report", "report vrr [--prog DIR] [--root DIR] (SOURCE | PRJFILE) OUTDIR",
                    probe_report_command::RunReport);
