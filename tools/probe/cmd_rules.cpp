// probe rules [--prog DIR] [--root DIR] [--all-rules] [--time] (SOURCE | PRJFILE): the rule-check
// step of a file run (mode 3: no report written; the metric step runs first, as in a file
// run, and computes `_fun.met` when it is missing) for SOURCE, or for every file of the project
// PRJFILE in file-index order, with the catalogue and thresholds of the program folder DIR
// (default the probe's own); --all-rules selects every rule of the catalogue. Per file:
//   FILE SECTION OWNER LINE SRCFILE SRCLINE RULE SEVERITY FROM TEXT   each entry in report
//       order: file, namespaces by id, classes by id, functions by id; SRCFILE and SRCLINE the
//       source place the entry carries, as the rule report shows it; SEVERITY the
//       definition's or "-"; FROM parser or engine
//   UNPLACED FILE LINE RULE KIND SCOPE    each parser violation of a selected rule that
//       reached no section
//   CLASS FILE ID NAME ORIGIN             each class: ORIGIN the file of its first line ("-"
//       for none), telling the file's own classes from those of the headers it includes
//   TOTAL FILE ENTRIES ROWS               ROWS: the entries that have a definition
// With --time, standard error gets TIME FILE SECONDS per file: the step's own time (the
// handover's data-set load included).
// A source that was never parsed is named on standard error and not run; a rule catalogue a
// file needs that cannot be read is named with its reason and no file runs. Exit status 0
// when every file was parsed and its step returned 1, 1 otherwise, 2 on bad usage.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "app/reports/analysis_run.h"
#include "app/reports/record_location.h"
#include "tools/probe/probe.h"
#include "tools/probe/rule_run.h"

namespace probe_rules_command {

using probe_rule_run::RuleRunOptions;

// What identifies a parser violation among the entries, its source line aside (the engine
// fills an unknown one).
using ParserKey = std::tuple<int, int, int, int, std::string>;

ParserKey KeyOf(const ViolationEntry& entry) {
    return {entry.line, entry.ruleId, entry.kind, entry.scopeId, entry.message};
}

struct FilePrinter {
    const reports::AnalysisRun& run;
    std::string file;
    std::set<ParserKey> recorded;  // the violations of the file's .vio
    std::map<ParserKey, int> placed;
    int entries = 0;
    int rows = 0;

    // An entry is the parser's when .vio records it: the engine's own findings mostly leave
    // the kind 0, but not all (a Java constructor's call outside the file carries 39).
    bool FromParser(const ViolationEntry& entry) const { return recorded.contains(KeyOf(entry)); }
    void Record(const std::multimap<int, ViolationEntry>& violations) {
        for (const auto& [line, entry] : violations) recorded.insert(KeyOf(entry));
    }

    void PrintList(const char* section, int owner, const reports::ViolationList& list) {
        for (const auto& [line, entry] : list) {
            const auto definition = run.RuleDefs().find(entry.ruleId);
            const std::string severity =
                definition == run.RuleDefs().end() ? "-" : std::to_string(definition->second.severity);
            const std::string place = reports::RecordFile(entry, run.SourceFile(), run.Folders().projectFolder);
            std::printf("%s\t%s\t%d\t%d\t%s\t%d\t%d\t%s\t%s\t%s\n", file.c_str(), section, owner, line, place.c_str(),
                        entry.sourceLine, entry.ruleId, severity.c_str(), FromParser(entry) ? "parser" : "engine",
                        probe::ShownText(entry.message).c_str());
            ++entries;
            if (definition != run.RuleDefs().end()) ++rows;
            if (FromParser(entry)) ++placed[KeyOf(entry)];
        }
    }

    void PrintUnplaced(const std::multimap<int, ViolationEntry>& violations) {
        for (const auto& [line, entry] : violations) {
            if (!run.SelectedRules().contains(entry.ruleId)) continue;
            const auto found = placed.find(KeyOf(entry));
            if (found != placed.end() && found->second > 0) {
                --found->second;
                continue;
            }
            std::printf("UNPLACED\t%s\t%d\t%d\t%d\t%d\n", file.c_str(), line, entry.ruleId, entry.kind, entry.scopeId);
        }
    }
};

int PrintFile(const RuleRunOptions& options, const std::string& source, bool timed) {
    reports::AnalysisRun run;
    probe_rule_run::StepOutcome outcome;
    probe_rule_run::ConfigureRuleRun(run, options, source, 3, outcome);
    run.Start();
    run.Wait();
    FilePrinter printer{run, probe_rule_run::RelativeSource(options, source), {}, {}};
    const reports::RunFolders& folders = run.Folders();
    const auto loader = reports::LoadFileDataSet(folders, source);
    if (loader) {
        loader->LoadVioFile(reports::GetAuxBasePath(folders, source));
        printer.Record(loader->GetVioMap());
        printer.Record(loader->GetVioMap2());
    }
    printer.PrintList("file", 0, run.GetFileViolations());
    for (const auto& [id, list] : run.GetNamespaceViolations()) printer.PrintList("namespace", id, list);
    for (const auto& [id, list] : run.GetClassViolations()) printer.PrintList("class", id, list);
    for (const auto& [id, list] : run.GetFunctionViolations()) printer.PrintList("function", id, list);
    if (loader) {
        printer.PrintUnplaced(loader->GetVioMap());
        printer.PrintUnplaced(loader->GetVioMap2());
        for (const auto& [key, info] : loader->GetClassMap()) {
            std::string origin;
            loader->GetSourceLocation(info.startLine, origin);
            std::printf("CLASS\t%s\t%d\t%s\t%s\n", printer.file.c_str(), info.classId, info.className.c_str(),
                        origin.empty() ? "-" : origin.c_str());
        }
    }
    std::printf("TOTAL\t%s\t%d\t%d\n", printer.file.c_str(), printer.entries, printer.rows);
    if (timed) std::fprintf(stderr, "TIME\t%s\t%.6f\n", printer.file.c_str(), outcome.seconds);
    return outcome.result == 1 ? 0 : 1;
}

int RulesUsage() {
    std::fprintf(stderr, "usage: probe rules [--prog DIR] [--root DIR] [--all-rules] [--time] (SOURCE | PRJFILE)\n");
    return 2;
}

int RunRules(const probe::Args& args) {
    RuleRunOptions options;
    options.program = probe::ProbeFolder();
    std::string operand;
    bool timed = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--all-rules") {
            options.allRules = true;
        } else if (args[i] == "--time") {
            timed = true;
        } else if ((args[i] == "--prog" || args[i] == "--root") && i + 1 < args.size()) {
            (args[i] == "--prog" ? options.program : options.root) = args[i + 1];
            ++i;
        } else if (operand.empty() && args[i].rfind("--", 0) != 0) {
            operand = args[i];
        } else {
            return RulesUsage();
        }
    }
    if (operand.empty()) return RulesUsage();
    const auto files = probe_rule_run::OperandFiles(operand, options);
    if (!files || !probe_rule_run::CataloguesReadable("rules", options, *files)) return 1;
    int status = 0;
    for (const std::string& source : *files) {
        if (!probe_rule_run::WasParsed("rules", options, source) || PrintFile(options, source, timed) != 0) status = 1;
    }
    return status;
}

}  // namespace probe_rules_command

KELVO_PROBE_COMMAND("rules", "[--prog DIR] [--root DIR] [--all-rules] [--time] (SOURCE | PRJFILE)",
                    probe_rules_command::RunRules);
