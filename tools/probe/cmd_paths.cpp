// probe paths AUXBASE FUNSEQ [--limit N] [--count] [--window]: loads AUXBASE and runs what
// GetAllFunPath runs after the aux base path (graph, .flo append with flag 0, assignments,
// parameters, enumeration) for function FUNSEQ (0: every function in ascending id) with
// path limit N (default 3000), then the queries:
//   fun<TAB>FUNSEQ<TAB>NODECOUNT<TAB>ORIGINLINE<TAB>PATHCOUNT
//   cut<TAB>FUNSEQ          (only when a bound of the walk's own cut it short: the stored
//                           paths' cap or the step budget; PATHCOUNT is then no full count)
//   path<TAB>KEY<TAB>NODECOUNT<TAB>LINE/LINKCODE/NODETYPE,...   (not with --count)
//   lack<TAB>KEY<TAB>COUNT                                       (not with --count)
//   density<TAB>AVERAGE<TAB>MAX                                 (0 without a path, as in _fun.met)
//   msg<TAB>WPARAM<TAB>LPARAM                                    (with --window)
// --count runs the counting enumeration: the same fun and density lines, no paths stored.
// --window registers a receiver titled "ANLYINFOWINDOW" and lists what it got, in order.
// With --to the command runs the path-to-line queries instead (cmd_paths_line.cpp).
// Exit 0 when the load succeeded, 1 when AUXBASE has no intermediate files, 2 on bad usage.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "flow/control_flow_access.h"
#include "flow/paths/path_enumerator.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/window_registry.h"
#include "tools/probe/cmd_paths_line.h"
#include "tools/probe/probe.h"

namespace paths_command {
namespace {

using Access = CControlFlowAccess;

struct Options {
    std::string auxBase;
    int id = 0;
    int limit = 3000;
    bool count = false;
    bool window = false;
};

bool ParseOptions(const probe::Args& args, Options& options) {
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--count") {
            options.count = true;
        } else if (args[i] == "--window") {
            options.window = true;
        } else if (args[i] == "--limit" && i + 1 < args.size()) {
            options.limit = std::atoi(args[++i].c_str());
        } else if (args[i].rfind("--", 0) == 0) {
            return false;
        } else {
            plain.push_back(args[i]);
        }
    }
    if (plain.size() != 2) return false;
    options.auxBase = plain[0];
    options.id = std::atoi(plain[1].c_str());
    return true;
}

// A function without a path of two nodes has no density (0 / 0); the metric file holds 0 for
// it, and so does this line.
std::string DensityText(float average) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", std::isfinite(average) ? average : 0.0f);
    return text;
}

// Output goes out in pieces: the paths of one function can be more than memory holds as text.
void FlushWhenLarge(std::string& out) {
    if (out.size() > (1 << 16)) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    }
}

void PrintStoredPaths(CControlFlow& flow, std::string& out) {
    const pathwork::PathStore& paths = Access::State(flow).paths;
    for (int key = 0; key < paths.PathCount(); ++key) {
        FlushWhenLarge(out);
        const std::vector<std::uint32_t> edges = paths.PathEdges(key);
        out += "path\t" + std::to_string(key) + "\t" + std::to_string(edges.size()) + "\t";
        for (std::size_t i = 0; i < edges.size(); ++i) {
            const pathwork::PathEdge& edge = paths.Graph().Edge(edges[i]);
            if (i > 0) out += ',';
            out += std::to_string(edge.line) + "/" + std::to_string(edge.linkCode) + "/" + std::to_string(edge.nodeType);
        }
        out += '\n';
    }
    for (int key = 0; key < paths.PathCount(); ++key) {
        std::vector<int> lines(static_cast<std::size_t>(paths.NodeCounts()[static_cast<std::size_t>(key)]));
        int count = static_cast<int>(lines.size());
        if (flow.GetLackReturnPath(key, count, lines.data())) {
            out += "lack\t" + std::to_string(key) + "\t" + std::to_string(count) + "\n";
        }
        FlushWhenLarge(out);
    }
}

void PrintFunction(CControlFlow& flow, const Options& options, int id, std::string& out) {
    int pathCount = 0;
    bool cut = false;
    pathwork::DensityResult density;
    if (options.count) {
        const auto graph = Access::PrepareFunPaths(flow, options.auxBase, id, 0);
        const pathwork::PathCounts counts = pathwork::EnumerateAndCount(*graph, options.limit);
        pathCount = counts.pathCount;
        density = counts.density;
        cut = counts.cut;
    } else {
        pathCount = Access::FindFunPaths(flow, options.auxBase, id, 0);
        density.average = flow.GetFunLinePathAverageDensity(&density.maximum);
        cut = flow.GetIfPathWalkCut();
    }
    out += "fun\t" + std::to_string(id) + "\t" + std::to_string(flow.GetFunNodeCount()) + "\t" +
           std::to_string(flow.GetFunFlowOriginLine(0)) + "\t" + std::to_string(pathCount) + "\n";
    if (cut) out += "cut\t" + std::to_string(id) + "\n";
    if (!options.count) PrintStoredPaths(flow, out);
    out += "density\t" + DensityText(density.average) + "\t" + std::to_string(density.maximum) + "\n";
}

int RunPaths(const probe::Args& args) {
    if (paths_line_command::WantsPathsToLine(args)) return paths_line_command::RunPathsToLine(args);
    Options options;
    if (!ParseOptions(args, options)) {
        std::fprintf(stderr, "usage: probe paths AUXBASE FUNSEQ [--limit N] [--count] [--window]\n");
        return 2;
    }
    if (!platform::IsRegularFile(options.auxBase + ".qk")) {
        std::fprintf(stderr, "paths: no intermediate files at %s\n", options.auxBase.c_str());
        return 1;
    }
    std::vector<std::pair<long, long>> messages;
    platform::WindowHandle window = 0;
    if (options.window) {
        window = platform::RegisterWindow(platform::kAnlyInfoWindow,
                                          [&messages](unsigned, std::uintptr_t wParam, std::intptr_t lParam) {
                                              messages.emplace_back(static_cast<long>(wParam), static_cast<long>(lParam));
                                              return 0L;
                                          });
    }
    CControlFlow flow;
    flow.SetMaxPathCount(options.limit);
    Access::LoadStatementTables(flow, options.auxBase);
    std::vector<int> ids;
    if (options.id != 0) {
        ids.push_back(options.id);
    } else {
        for (const auto& [id, function] : Access::Tables(flow).Functions()) ids.push_back(id);
    }
    std::string out;
    for (int id : ids) {
        PrintFunction(flow, options, id, out);
        FlushWhenLarge(out);
    }
    if (window != 0) platform::UnregisterWindow(window);
    for (const auto& [wParam, lParam] : messages) {
        out += "msg\t" + std::to_string(wParam) + "\t" + std::to_string(lParam) + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace
}  // namespace paths_command

KELVO_PROBE_COMMAND("paths", "AUXBASE FUNSEQ [--limit N] [--count] [--window] | AUXBASE --to LINE [--ulti] [--limit N]", paths_command::RunPaths);
