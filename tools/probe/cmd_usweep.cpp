// probe usweep AUXBASE [--limit N]: for the start line of every if statement of the file, in
// table order, runs GetAllUltiPathToSpecLine under path limit N (default 3000) and then
// GetSpecPathUltimateConStr for every stored path; one line per if and a total:
//   usweep<TAB>LINE<TAB>PATHS<TAB>RECORDS<TAB>FOLDED<TAB>REPLAYS<TAB>BOUNDS<TAB>MILLISECONDS
//   total<TAB>IFS<TAB>PATHS<TAB>RECORDS<TAB>FOLDED<TAB>REPLAYS<TAB>BOUNDS<TAB>MILLISECONDS
// FOLDED counts the records whose text is a constant ("(1.000000)", "!(0.000000)", "3.000000"),
// REPLAYS the loop replays, BOUNDS the walks that met the replay bound. A check of real code
// for crashes, hangs and sanitizer reports. Exit 0, 1 when AUXBASE has no intermediate files,
// 2 on bad usage.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>

#include "flow/control_flow_access.h"
#include "platform/files.h"
#include "tools/probe/probe.h"

namespace usweep_command {
namespace {

using Access = CControlFlowAccess;

struct Totals {
    long long paths = 0, records = 0, folded = 0, replays = 0, bounds = 0;

    void Add(const Totals& other) {
        paths += other.paths;
        records += other.records;
        folded += other.folded;
        replays += other.replays;
        bounds += other.bounds;
    }
    std::string Text() const {
        return std::to_string(paths) + "\t" + std::to_string(records) + "\t" + std::to_string(folded) + "\t" +
               std::to_string(replays) + "\t" + std::to_string(bounds);
    }
};

bool IsFolded(const char* text) {
    static const std::regex constant(R"(!?\(?-?[0-9]+\.[0-9]{6}\)?)");
    return std::regex_match(text, constant);
}

Totals SweepLine(CControlFlow& flow, const std::string& auxBase, int line) {
    Totals totals;
    Access::FindPathsToLine(flow, auxBase, line, true);
    const pathwork::FlowState& state = Access::State(flow);
    for (int key = 0; key < state.paths.PathCount(); ++key) {
        int count = 0;
        char** texts = flow.GetSpecPathUltimateConStr(line, key, count, nullptr, nullptr, nullptr);
        for (int i = 0; i < count; ++i) totals.folded += IsFolded(texts[i]) ? 1 : 0;
        CControlFlow::FreeConStrArray(texts, count);
        ++totals.paths;
        totals.records += count;
        totals.replays += state.query.loopReplays;
        totals.bounds += state.query.replayBoundMet ? 1 : 0;
    }
    return totals;
}

long long MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

int RunUsweep(const probe::Args& args) {
    std::string auxBase;
    int limit = 3000;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--limit" && i + 1 < args.size()) {
            limit = std::atoi(args[++i].c_str());
        } else if (args[i].rfind("--", 0) == 0 || !auxBase.empty()) {
            auxBase.clear();
            break;
        } else {
            auxBase = args[i];
        }
    }
    if (auxBase.empty()) {
        std::fprintf(stderr, "usage: probe usweep AUXBASE [--limit N]\n");
        return 2;
    }
    if (!platform::IsRegularFile(auxBase + ".qk")) {
        std::fprintf(stderr, "usweep: no intermediate files at %s\n", auxBase.c_str());
        return 1;
    }
    CControlFlow flow;
    flow.SetMaxPathCount(limit);
    Access::State(flow).outputFolder = probe::ProbeFolder();
    Access::LoadLineQueryTables(flow, auxBase);
    std::set<int> done;
    Totals all;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<IfData> ifs = Access::Tables(flow).ifList;
    for (const IfData& record : ifs) {
        if (!done.insert(record.startLine).second) continue;
        const auto lineStart = std::chrono::steady_clock::now();
        const Totals line = SweepLine(flow, auxBase, record.startLine);
        all.Add(line);
        std::printf("usweep\t%d\t%s\t%lld\n", record.startLine, line.Text().c_str(), MillisecondsSince(lineStart));
        std::fflush(stdout);
    }
    std::printf("total\t%zu\t%s\t%lld\n", done.size(), all.Text().c_str(), MillisecondsSince(start));
    return 0;
}

}  // namespace
}  // namespace usweep_command

KELVO_PROBE_COMMAND("usweep", "AUXBASE [--limit N]", usweep_command::RunUsweep);
