// probe report KIND [--prog DIR] [--root DIR] [--items] [--time] [--summary] [--progress]
// (SOURCE | PRJFILE) OUTDIR:
// KIND is vrr, met, clarity, maint, testa, eva or all. For SOURCE, or every file of the
// project PRJFILE, a file run in mode 1 with the optional steps KIND needs (eva: all three
// threshold reports and the evaluation); each report of KIND the run wrote at its designed
// path is copied to OUTDIR, named by the source's path relative to the root (its file name
// without a root), "_h" for a header, then the report's suffix. A source that was never
// parsed (no results at its aux base) is named on standard error and not run. Prints
// KIND SOURCE COPY BYTES a report; with --items every threshold row the run kept and the size
// of the file's and each function's violation list; with --time the run's seconds, each
// step's, then "cpu" and the run's processor seconds; with --summary a line
//   FILE SOURCE (done|failed) "severity 1-5:" N1..N5 "scores:" RULE CLARITY MAINT TESTA TOTAL
//        "most:" the most each score can be "in headers 1-5:" H1..H5
// (a rule without a definition counts as severity 1; H the findings among N that lie in
// another file than SOURCE, a header it includes), or FILE SOURCE "never parsed"; and for
// each place of a header, the first time a run counts more findings there than an earlier
// run of this process did, a line
//   HEADER PATH LINE RULE SEVERITY COUNT
// (PATH the header's full path), so that a header's findings can be counted once however
// many files include it; with
// --progress, on standard error, "[N/TOTAL] FILE" as each file begins and, every few
// seconds, the file whose run takes long.
// A rule catalogue that a file's run needs and that cannot be read (missing, cut short) is
// named with its reason on standard error and no file runs.
// Exit status 0 when every run posted its done message and every step returned 1 and every
// copy was made, 1 otherwise, 2 on bad usage.
#include <chrono>
#include <map>
#include <tuple>
#include <ctime>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/reports/analysis_run.h"
#include "app/reports/evaluation_report.h"
#include "app/reports/maintainability_report.h"
#include "app/reports/metric_step.h"
#include "app/reports/record_location.h"
#include "app/reports/readability_report.h"
#include "app/reports/report_file.h"
#include "app/reports/rule_check_step.h"
#include "app/reports/testability_report.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tools/probe/probe.h"
#include "tools/probe/progress_lines.h"
#include "tools/probe/rule_run.h"

namespace probe_report_command {

using probe_rule_run::RuleRunOptions;

struct ReportKind {
    const char* name;
    const char* suffix;
};

const std::vector<ReportKind> kKinds{
    {"met", reports::kMetricReportSuffix},       {"vrr", reports::kRuleReportSuffix},
    {"clarity", reports::kReadabilityReportSuffix}, {"maint", reports::kMaintainabilityReportSuffix},
    {"testa", reports::kTestabilityReportSuffix},   {"eva", reports::kEvaluationReportSuffix},
};

struct ReportOptions {
    RuleRunOptions run;
    std::string kind;
    bool items = false;
    bool time = false;
    bool summary = false;
    bool progress = false;
};

bool Wants(const std::string& kind, const std::string& report) { return kind == "all" || kind == report; }

reports::StepSwitches SwitchesFor(const std::string& kind) {
    const bool eva = Wants(kind, "eva");
    return {Wants(kind, "clarity") || eva, Wants(kind, "maint") || eva, Wants(kind, "testa") || eva, eva};
}

// Every slot of the run, each keeping whether it returned 1 and the seconds it took.
struct StepRecord {
    bool allSucceeded = true;
    std::vector<std::pair<std::string, double>> seconds;
};

reports::AnalysisRun::ReportSteps CountedSteps(StepRecord& record) {
    const auto counted = [&record](const char* name, reports::AnalysisRun::Step step) {
        return [&record, name, step](reports::AnalysisRun& run) {
            const auto start = std::chrono::steady_clock::now();
            const int result = step(run);
            record.seconds.emplace_back(name, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (result != 1) record.allSucceeded = false;
            return result;
        };
    };
    return {counted("met", reports::MakeMetricStep()),
            counted("clarity", reports::MakeThresholdStep(reports::kReadabilityReport)),
            counted("maint", reports::MakeThresholdStep(reports::kMaintainabilityReport)),
            counted("testa", reports::MakeThresholdStep(reports::kTestabilityReport)),
            counted("vrr", reports::MakeRuleCheckStep()),
            counted("eva", reports::MakeEvaluationStep())};
}

void PrintItems(const char* report, int function, const reports::ThresholdItems& items) {
    int row = 0;
    for (const reports::ThresholdItem& item : items) {
        std::printf("ITEM\t%s\t%d\t%d\t%s\t%.9g\t%.9g\t%.9g\t%.9g\t%d\n", report, function, ++row, item.name.c_str(),
                    static_cast<double>(item.lower), static_cast<double>(item.upper),
                    static_cast<double>(item.actual), static_cast<double>(item.weight),
                    reports::ItemPasses(item) ? 1 : 0);
    }
}

void PrintAllItems(const reports::RunResults& results) {
    const std::pair<const char*, const reports::ThresholdLists*> lists[] = {
        {"clarity", &results.readabilityItems},
        {"maint", &results.maintainabilityItems},
        {"testa", &results.testabilityItems},
    };
    for (const auto& [report, kept] : lists) {
        PrintItems(report, 0, kept->fileItems);
        for (const auto& [id, items] : kept->functionItems) PrintItems(report, id, items);
    }
}

// The number of entries in the file's violation list and in each function's: the rule report
// prints only those with a rule definition, so the rest can be told only from these counts.
void PrintViolationCounts(const reports::RunResults& results) {
    std::printf("VIOLATIONS\tfile\t0\t%zu\n", results.fileViolations.size());
    for (const auto& [id, list] : results.functionViolations) std::printf("VIOLATIONS\tfunction\t%d\t%zu\n", id, list.size());
}

// The most an area can score: 25 for each whole weight of its file rows (the testability
// rows weigh 1.15 together).
float MostScore(const reports::ThresholdItems& items) {
    float weights = 0;
    for (const reports::ThresholdItem& item : items) weights += item.weight;
    return weights * 25.0f;
}

// A place of a header: its full path, the line and the rule; the largest number of findings
// one file's run counted there, and their severity.
using HeaderPlace = std::tuple<std::string, int, int>;
struct HeaderCount {
    int count = 0;
    int severity = 0;
};
using HeaderCounts = std::map<HeaderPlace, HeaderCount>;

// The header places of this run whose count exceeds what earlier runs printed.
void PrintHeaderPlaces(const HeaderCounts& counts, HeaderCounts& printed) {
    for (const auto& [place, count] : counts) {
        HeaderCount& before = printed[place];
        if (count.count <= before.count) continue;
        before = count;
        std::printf("HEADER\t%s\t%d\t%d\t%d\t%d\n", std::get<0>(place).c_str(), std::get<1>(place), std::get<2>(place),
                    count.severity, count.count);
    }
}

void PrintSummary(const reports::AnalysisRun& run, const std::string& source, bool done, HeaderCounts& printed) {
    int bySeverity[6] = {};
    int inHeaders[6] = {};
    HeaderCounts places;
    const std::string sourcePath = platform::NormalizePath(source);
    const auto count = [&](const reports::ViolationList& list) {
        for (const auto& [line, entry] : list) {
            const auto definition = run.RuleDefs().find(entry.ruleId);
            const int severity = definition == run.RuleDefs().end() ? 1 : definition->second.severity;
            const int slot = severity >= 1 && severity <= 5 ? severity : 5;
            ++bySeverity[slot];
            const std::string file = reports::RecordFullPath(entry, source, run.Folders().projectFolder);
            if (file == sourcePath) continue;
            ++inHeaders[slot];
            HeaderCount& place = places[{file, entry.sourceLine, entry.ruleId}];
            ++place.count;
            place.severity = slot;
        }
    };
    const reports::RunResults& results = run.Results();
    count(results.fileViolations);
    for (const auto* lists : {&results.functionViolations, &results.classViolations, &results.namespaceViolations}) {
        for (const auto& [id, list] : *lists) count(list);
    }
    const reports::EvaluationScores scores = reports::FileEvaluationScores(run);
    const float most[] = {25.0f, MostScore(results.readabilityItems.fileItems),
                          MostScore(results.maintainabilityItems.fileItems),
                          MostScore(results.testabilityItems.fileItems)};
    PrintHeaderPlaces(places, printed);
    std::printf("FILE\t%s\t%s\tseverity 1-5: %d %d %d %d %d\tscores: %.1f %.1f %.1f %.1f %.1f\t"
                "most: %.2f %.2f %.2f %.2f %.2f\tin headers 1-5: %d %d %d %d %d\n",
                source.c_str(), done ? "done" : "failed", bySeverity[1], bySeverity[2], bySeverity[3], bySeverity[4],
                bySeverity[5], static_cast<double>(scores.ruleCheck), static_cast<double>(scores.readability),
                static_cast<double>(scores.maintainability), static_cast<double>(scores.testability), scores.total,
                static_cast<double>(most[0]), static_cast<double>(most[1]), static_cast<double>(most[2]),
                static_cast<double>(most[3]), static_cast<double>(most[0] + most[1] + most[2] + most[3]), inHeaders[1],
                inHeaders[2], inHeaders[3], inHeaders[4], inHeaders[5]);
}

bool CopyReport(const ReportOptions& options, const reports::AnalysisRun& run, const std::string& source,
                const ReportKind& kind, const std::string& outFolder) {
    const std::string report = reports::ReportFilePath(run, kind.suffix);
    const auto bytes = platform::ReadFile(report);
    if (!bytes) {
        std::fprintf(stderr, "probe report: the run wrote no %s report %s%s%s\n", kind.name, report.c_str(),
                     platform::WriteRefusal(report).empty() ? "" : ": ", platform::WriteRefusal(report).c_str());
        return false;
    }
    const std::string name =
        options.run.root.empty() ? platform::FileName(source) : probe_rule_run::RelativeSource(options.run, source);
    std::string copy = platform::JoinPath(outFolder, name);
    if (run.FileKind() == CFlowDataLoader::kFileKindHeader) copy += "_h";
    copy += kind.suffix;
    if (!platform::CreateFolders(platform::ParentFolder(copy)) || !platform::WriteFile(copy, *bytes)) {
        probe::SayCannotWrite("report", copy);
        return false;
    }
    std::printf("%s\t%s\t%s\t%zu\n", kind.name, source.c_str(), copy.c_str(), bytes->size());
    return true;
}

int ReportFile(const ReportOptions& options, const std::string& source, const std::string& outFolder,
               HeaderCounts& printed) {
    reports::AnalysisRun run;
    probe_rule_run::StepOutcome unused;
    probe_rule_run::ConfigureRuleRun(run, options.run, source, reports::AnalysisRun::kReportFileMode, unused);
    StepRecord record;
    run.SetReportSteps(CountedSteps(record));
    run.SetStepSwitches(SwitchesFor(options.kind));
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t processorStart = std::clock();
    run.Start();
    run.Wait();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double processorSeconds = static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
    if (options.time) {
        std::printf("TIME\t%s\t%.6f", source.c_str(), seconds);
        for (const auto& [step, stepSeconds] : record.seconds) std::printf("\t%s %.6f", step.c_str(), stepSeconds);
        std::printf("\tcpu %.6f\n", processorSeconds);
    }
    int status = run.PostedDone() && record.allSucceeded ? 0 : 1;
    for (const ReportKind& kind : kKinds) {
        if (Wants(options.kind, kind.name) && !CopyReport(options, run, source, kind, outFolder)) status = 1;
    }
    if (options.items) {
        PrintAllItems(run.Results());
        PrintViolationCounts(run.Results());
    }
    if (options.summary) PrintSummary(run, source, status == 0, printed);
    return status;
}

int ReportUsage() {
    std::fprintf(stderr,
                 "usage: probe report (vrr|met|clarity|maint|testa|eva|all) [--prog DIR] [--root DIR] [--items] "
                 "[--time] [--summary] [--progress] (SOURCE | PRJFILE) OUTDIR\n");
    return 2;
}

bool KnownKind(const std::string& kind) {
    if (kind == "all") return true;
    for (const ReportKind& known : kKinds) {
        if (kind == known.name) return true;
    }
    return false;
}

int RunReport(const probe::Args& args) {
    if (args.empty() || !KnownKind(args[0])) return ReportUsage();
    ReportOptions options;
    options.kind = args[0];
    options.run.program = probe::ProbeFolder();
    std::vector<std::string> operands;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if ((args[i] == "--prog" || args[i] == "--root") && i + 1 < args.size()) {
            (args[i] == "--prog" ? options.run.program : options.run.root) = args[i + 1];
            ++i;
        } else if (args[i] == "--items") {
            options.items = true;
        } else if (args[i] == "--time") {
            options.time = true;
        } else if (args[i] == "--summary") {
            options.summary = true;
        } else if (args[i] == "--progress") {
            options.progress = true;
        } else {
            operands.push_back(args[i]);
        }
    }
    if (operands.size() != 2) return ReportUsage();
    const auto files = probe_rule_run::OperandFiles(operands[0], options.run);
    if (!files || !probe_rule_run::CataloguesReadable("report", options.run, *files)) return 1;
    std::optional<probe::ProgressLines> progress;
    if (options.progress) progress.emplace();
    int status = 0;
    int place = 0;
    HeaderCounts printed;
    for (const std::string& source : *files) {
        const std::string shown =
            options.run.root.empty() ? platform::FileName(source) : probe_rule_run::RelativeSource(options.run, source);
        if (progress) {
            progress->Begin("[" + std::to_string(++place) + "/" + std::to_string(files->size()) + "] " + shown, shown);
        }
        if (!probe_rule_run::WasParsed("report", options.run, source)) {
            if (options.summary) std::printf("FILE\t%s\tnever parsed\n", source.c_str());
            status = 1;
            continue;
        }
        if (ReportFile(options, source, operands[1], printed) != 0) status = 1;
        std::fflush(stdout);
    }
    return status;
}

}  // namespace probe_report_command

KELVO_PROBE_COMMAND("report",
                    "(vrr|met|clarity|maint|testa|eva|all) [--prog DIR] [--root DIR] [--items] [--time] [--summary] "
                    "[--progress] (SOURCE | PRJFILE) OUTDIR",
                    probe_report_command::RunReport);
