// probe anly [--prog DIR] [--root DIR] [--mode N] [--switches LIST] [--node N] (SOURCE | -):
// one analysis run as the desktop program starts it, headless. An AnalysisLog is
// registered under "ANLYINFOWINDOW" with a dispatcher thread; the program folder DIR
// (default the probe's own) is also the output folder. SOURCE gives a file run (mode 1 by
// default), "-" the project run of the project whose source root is --root, and --mode 4
// the call-tree run of SOURCE for tree node --node (default 0). LIST is a comma list of
// readable, maintainable, testable, evaluation; without it kelvo.ini decides.
//
// probe calltree [--prog DIR] [--root DIR] [--verify] SOURCE [NODE]: a call-tree run (NODE default 0);
// prints the root list it added, NUMBER KIND ENTITY FUNCTION CLASS NAMESPACE a line. With
// --verify it then prints UNCOVERED<TAB>ID for each free function of the tree's scope with
// an id below 70000 that is neither a root nor reachable from one, unless it calls nothing
// and only functions outside the scope call it; exit status 1 when there is one.
//
// anly prints, tab-separated:
//   MSG MESSAGE WPARAM LPARAM ENTRY     one line per message handled, in order
//   END done WPARAM | END open          whether the run ended with its done message
//   RESULT NAME COUNT                   per result: the entries of the violation maps (all
//                                       lists), the records of the metric maps, the non-zero
//                                       words of the file metrics, the functions of the flow
//                                       map, the root lists of the caches, the project
//                                       violations
// Exit status 0 when the run ended with its done message, 1 when not, 2 on bad usage.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "app/reports/analysis_log.h"
#include "app/reports/analysis_run.h"
#include "app/ui/shell/headless_analysis_host.h"
#include "tools/probe/probe.h"

namespace {

struct AnlyOptions {
    std::string program = probe::ProbeFolder();
    std::string root;
    int mode = 1;
    int node = 0;
    bool switchesGiven = false;
    reports::StepSwitches switches;
    std::string source;
    bool sourceGiven = false;
    bool verify = false;
};

bool ReadSwitchList(const std::string& list, reports::StepSwitches& switches) {
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (name == "readable") switches.readable = true;
        else if (name == "maintainable") switches.maintainable = true;
        else if (name == "testable") switches.testable = true;
        else if (name == "evaluation") switches.evaluation = true;
        else if (!name.empty()) return false;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

bool ReadNumber(const std::string& text, int& value) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return false;
    value = static_cast<int>(number);
    return true;
}

bool ReadOption(const probe::Args& args, std::size_t& i, AnlyOptions& options) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) return false;
    const std::string& value = args[++i];
    if (a == "--prog") options.program = value;
    else if (a == "--root") options.root = value;
    else if (a == "--mode") return ReadNumber(value, options.mode);
    else if (a == "--node") return ReadNumber(value, options.node);
    else if (a == "--switches") return options.switchesGiven = true, ReadSwitchList(value, options.switches);
    else return false;
    return true;
}

// Options, then the source ("-" for the project run) and, for calltree, the node.
bool ReadAnlyOptions(const probe::Args& args, AnlyOptions& options, bool nodeOperand) {
    bool nodeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--verify") {
            options.verify = true;
        } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
            if (!ReadOption(args, i, options)) return false;
        } else if (!options.sourceGiven) {
            options.source = a == "-" ? "" : a;
            options.sourceGiven = true;
        } else if (nodeOperand && !nodeGiven) {
            if (!ReadNumber(a, options.node)) return false;
            nodeGiven = true;
        } else {
            return false;
        }
    }
    return options.sourceGiven;
}

void Configure(reports::AnalysisRun& run, const AnlyOptions& options) {
    run.SetSourceFile(options.source);
    run.SetProjectFolder(options.root);
    run.SetOutputFolder(options.program);
    run.SetProgramFolder(options.program);
    run.SetFileKind(reports::GetFileKind(options.source));
    run.SetMode(options.mode);
    run.SetTreeNode(options.node);
    if (options.switchesGiven) run.SetStepSwitches(options.switches);
}

template <typename ListMap>
std::size_t EntriesOfLists(const ListMap& lists) {
    std::size_t count = 0;
    for (const auto& entry : lists) count += entry.second.size();
    return count;
}

void PrintResults(const reports::AnalysisRun& run) {
    std::size_t fileWords = 0;
    for (int word : run.GetFileMetrics().words) fileWords += word != 0 ? 1 : 0;
    const std::pair<const char*, std::size_t> rows[] = {
        {"fileViolations", run.GetFileViolations().size()},
        {"functionViolations", EntriesOfLists(run.GetFunctionViolations())},
        {"classViolations", EntriesOfLists(run.GetClassViolations())},
        {"namespaceViolations", EntriesOfLists(run.GetNamespaceViolations())},
        {"functionMetrics", run.GetFunctionMetrics().size()},
        {"fileMetrics", fileWords},
        {"classMetrics", run.GetClassMetrics().size()},
        {"namespaceMetrics", run.GetNamespaceMetrics().size()},
        {"floMap", run.GetFloMap().size()},
        {"fileCallTrees", run.GetFileCallTrees().size()},
        {"namespaceCallTrees", EntriesOfLists(run.GetNamespaceCallTrees())},
        {"projectViolations", run.GetProjectViolations().size()},
    };
    for (const auto& [name, count] : rows) std::printf("RESULT\t%s\t%zu\n", name, count);
}

int AnlyUsage() {
    std::fprintf(stderr,
                 "usage: probe anly [--prog DIR] [--root DIR] [--mode N] [--switches LIST] [--node N] (SOURCE | -)\n");
    return 2;
}

int RunAnly(const probe::Args& args) {
    AnlyOptions options;
    if (!ReadAnlyOptions(args, options, false)) return AnlyUsage();
    if (!options.source.empty() && !probe::IsReadableFile("anly", options.source)) return 1;
    reports::AnalysisRun run;
    Configure(run, options);
    ui::HeadlessAnalysisHost host;
    host.SetRunEnded([](const ui::AnalysisRequest&, bool, const reports::AnalysisLog& log) {
        for (const auto& m : log.GetHandledMessages()) {
            std::printf("MSG\t%u\t%ju\t%jd\t%s\n", m.msg, static_cast<std::uintmax_t>(m.wParam),
                        static_cast<std::intmax_t>(m.lParam), probe::ShownText(m.entry).c_str());
        }
        const auto done = log.GetDoneCode();
        if (done) std::printf("END\tdone\t%ju\n", static_cast<std::uintmax_t>(*done));
        else std::printf("END\topen\n");
    });
    // The request only names the run for the callback, which does not read it.
    const bool done = host.RunAnalysis(run, {ui::AnalysisKind::RuleCheck, options.source, options.node, options.mode});
    PrintResults(run);
    return done ? 0 : 1;
}

bool InTreeScope(const FunctionInfo& function, int namespaceId) {
    return function.namespaceId == namespaceId && function.classId <= 0;
}

// The scope's free functions that the root list leaves uncovered, as the tree promises none.
int PrintUncovered(const AnlyOptions& options, const reports::CallTreeRootList& list, int namespaceId) {
    const reports::RunFolders folders{options.root, options.program, options.program};
    const auto loader = reports::LoadFileDataSet(folders, options.source);
    if (!loader) return 1;
    const reports::FunctionTable functions = loader->GetFunctionMap();
    std::set<int> covered;
    for (const auto& [number, node] : list) {
        if (node.kind != reports::kCallTreeFunction) continue;
        covered.insert(node.functionId);
        covered = reports::GetReachableFunctions(node.functionId, functions, covered);
    }
    std::set<int> calledInScope;
    for (const FunUseData& call : loader->GetFuiList()) {
        const auto caller = functions.find(call.clientFunSeq);
        if (caller != functions.end() && InTreeScope(caller->second, namespaceId) &&
            call.clientFunSeq != call.serverFunSeq) {
            calledInScope.insert(call.serverFunSeq);
        }
    }
    int uncovered = 0;
    for (const auto& [id, function] : functions) {
        if (id >= kFirstHeaderFunctionId || !InTreeScope(function, namespaceId) || covered.contains(id)) continue;
        if (function.calleeIds.empty() && !calledInScope.contains(id)) continue;
        std::printf("UNCOVERED\t%d\n", id);
        ++uncovered;
    }
    return uncovered == 0 ? 0 : 1;
}

int CallTreeUsage() {
    std::fprintf(stderr, "usage: probe calltree [--prog DIR] [--root DIR] [--verify] SOURCE [NODE]\n");
    return 2;
}

int RunCallTree(const probe::Args& args) {
    AnlyOptions options;
    if (!ReadAnlyOptions(args, options, true) || options.source.empty()) return CallTreeUsage();
    if (!probe::SourceWasParsed("calltree", options.root, options.source, options.program)) return 1;
    options.mode = reports::AnalysisRun::kCallTreeMode;
    reports::AnalysisRun run;
    Configure(run, options);
    run.Start();
    run.Wait();
    const reports::CallTreeRootList* list = nullptr;
    const auto files = run.GetFileCallTrees();
    const auto spaces = run.GetNamespaceCallTrees();
    if (const auto file = files.find(options.source); file != files.end()) list = &file->second;
    if (const auto file = spaces.find(options.source); file != spaces.end()) {
        if (const auto space = file->second.find(options.node - 40000); space != file->second.end()) list = &space->second;
    }
    if (!list) return 0;
    for (const auto& [number, node] : *list) {
        std::printf("%d\t%d\t%d\t%d\t%d\t%d\n", number, node.kind, node.entityId, node.functionId, node.classId,
                    node.namespaceId);
    }
    const int namespaceId = options.node > 40000 ? options.node - 40000 : 0;
    return options.verify ? PrintUncovered(options, *list, namespaceId) : 0;
}

}  // namespace

KELVO_PROBE_COMMAND("anly", "[--prog DIR] [--root DIR] [--mode N] [--switches LIST] [--node N] (SOURCE | -)",
                    RunAnly);
KELVO_PROBE_COMMAND("calltree", "[--prog DIR] [--root DIR] [--verify] SOURCE [NODE]", RunCallTree);
