/*
 * Turns an operand and its options into rule runs that are ready to start. The operand becomes a
 * list of sources, the catalogues for their file kinds can be checked, and a run is given its
 * folders, catalogue, thresholds and report steps. The shared options tie these calls together:
 * reading a project file may fill in an empty root, which the configuration, the parse check and
 * the relative names then use. A project operand therefore has to be resolved before those calls.
 */
#include "tools/probe/rule_run.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <set>

#include "app/reports/metric_step.h"
#include "app/reports/rule_check_step.h"
#include "app/reports/rule_run_setup.h"
#include "app/rules/catalogue_listing.h"
#include "app/rules/rule_catalogue.h"
#include "app/rules/thresholds.h"
#include "model/xml/xml_doc.h"
#include "platform/paths.h"
#include "tools/probe/probe.h"

namespace probe_rule_run {

namespace {

bool IsProjectFile(const std::string& path) { return platform::FileExtension(path) == "prj"; }

// stoi throws on text without a leading number and on a value out of range, and both give 0.
// "12abc" gives 12.
int IndexNumber(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (...) {
        return 0;
    }
}

// Every rule of the catalogue, selected or not, with its definition.
app::rules::RuleCatalogue WholeCatalogue(const std::string& program, int fileKind) {
    app::rules::RuleCatalogue catalogue;
    const auto listing =
        app::rules::ListCatalogue(platform::JoinPath(program, app::rules::CatalogueFileName(fileKind)));
    for (const auto& rule : listing.rules) {
        // When an id is listed twice, its first entry is kept.
        if (catalogue.definitions.contains(rule.id)) continue;
        app::rules::RuleDefInfo definition;
        definition.id = rule.id;
        definition.severity = IndexNumber(rule.severity);
        definition.header = rule.header;
        definition.source = rule.source;
        catalogue.definitions.emplace(rule.id, definition);
        catalogue.selected.emplace(rule.id, 0);
    }
    return catalogue;
}

}  // namespace

// A file that isn't a project is returned as the only entry, without a check that it exists. An
// unreadable project gives nullopt, which differs from the empty list of a project that names no
// files.
std::optional<std::vector<std::string>> OperandFiles(const std::string& operand, RuleRunOptions& options) {
    if (!IsProjectFile(operand)) return std::vector<std::string>{operand};
    CXmlDoc document;
    const bool loaded = document.LoadFromFile(operand);
    if (loaded) document.SetCursor(0, 0, 0);
    if (!loaded || !document.SeekElement()) {
        std::fprintf(stderr, "probe: cannot read the project file %s\n", operand.c_str());
        return std::nullopt;
    }
    // A root the caller has already set takes precedence over the project's SrcFolder.
    if (options.root.empty()) options.root = document.GetAttribute("SrcFolder");
    // The multimap sorts the files by Index and keeps equal numbers in document order. Paths a, b,
    // c with indices 2, 1, 1 come out as b, c, a. An index that isn't a number counts as 0.
    std::multimap<int, std::string> files;
    if (document.SeekChildElement("FileInfo")) {
        // FileInfo becomes the current element here, so the loop steps through its children.
        document.Descend();
        while (document.SeekChildElement()) {
            files.emplace(IndexNumber(document.GetChildAttribute("Index")), document.GetChildAttribute("WholePath"));
        }
    }
    std::vector<std::string> paths;
    for (const auto& [index, path] : files) paths.push_back(path);
    return paths;
}

// The rule step keeps a reference to outcome, so outcome must still exist when the run executes
// its steps.
void ConfigureRuleRun(reports::AnalysisRun& run, const RuleRunOptions& options, const std::string& source, int mode,
                      StepOutcome& outcome) {
    const int kind = reports::GetFileKind(source);
    run.SetSourceFile(source);
    run.SetProjectFolder(options.root);
    // Output and program data share one folder, the same one WasParsed uses to look for a source's
    // parse results.
    run.SetOutputFolder(options.program);
    run.SetProgramFolder(options.program);
    run.SetFileKind(kind);
    run.SetMode(mode);
    run.SetStepSwitches({});
    const app::rules::RuleCatalogue catalogue = options.allRules ? WholeCatalogue(options.program, kind)
                                                                 : app::rules::LoadRuleCatalogue(options.program, kind);
    reports::SetRuleInputs(run, catalogue, app::rules::LoadThresholds(options.program));
    reports::AnalysisRun::ReportSteps steps;
    // The metric step first, as in a file run: rules such as 1050 read the function metrics.
    steps.metric = reports::MakeMetricStep();
    // The step is created once and moved into the wrapper, which stores its result and duration
    // and passes the result on. The time covers the rule check alone, without the metric step.
    steps.ruleCheck = [&outcome, step = reports::MakeRuleCheckStep()](reports::AnalysisRun& r) {
        const auto start = std::chrono::steady_clock::now();
        outcome.result = step(r);
        outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return outcome.result;
    };
    run.SetReportSteps(std::move(steps));
}

bool CataloguesReadable(const char* command, const RuleRunOptions& options, const std::vector<std::string>& files) {
    // Sources of the same kind share a catalogue, and the set makes sure it is read and reported
    // only once.
    std::set<std::string> paths;
    for (const std::string& source : files) {
        paths.insert(platform::JoinPath(options.program, app::rules::CatalogueFileName(reports::GetFileKind(source))));
    }
    bool readable = true;
    for (const std::string& path : paths) {
        const app::rules::RuleCatalogue catalogue = app::rules::ReadRuleCatalogue(path);
        if (catalogue.Readable()) continue;
        std::fprintf(stderr, "probe %s: %s\n", command, catalogue.FailureText().c_str());
        // The loop goes on after a failure, so one call names every unreadable catalogue.
        readable = false;
    }
    return readable;
}

bool WasParsed(const char* command, const RuleRunOptions& options, const std::string& source) {
    return probe::SourceWasParsed(command, options.root, source, options.program);
}

std::string RelativeSource(const RuleRunOptions& options, const std::string& source) {
    if (options.root.empty()) return source;
    // When no relative form can be given, the source keeps the name it came with.
    return platform::RelativeToRoot(options.root, source).value_or(source);
}

}  // namespace probe_rule_run
