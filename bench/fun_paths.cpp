// The cost of function paths: GetAllFunPath's work after the load (graph, .flo, paths at
// limit 3000) for every function of a real-code sample in one process; the counting
// enumeration at limit 1,000,000 on the sample's function with the most paths; and two
// hand-made graphs, a chain of 1,000,000 nodes and a ladder of 30 ifs (2^30 paths), walked
// on a thread with a 256 KiB stack.
//
// The sample: every n-th C file of the binutils corpus (bench/corpus_c.sh), KELVO_BENCH_SAMPLE
// files (default 40), parsed once before the timing. Counters: functions per second, the
// process's peak resident memory, the bytes the stores held per stored path node, and the
// functions whose counting run disagreed with the storing run (expected 0).
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/parsed_sample.h"
#include "flow/control_flow_access.h"
#include "flow/paths/path_enumerator.h"
#include "model/loader/flow_data_loader.h"

namespace {

namespace fs = std::filesystem;
using Access = CControlFlowAccess;

const pathwork::PathProgress kNoProgress = [](int) {};

const std::vector<std::string>& Bases() {
    static const std::vector<std::string> bases =
        bench_corpus::ParseSample("kelvo_bench_fun_paths", bench_corpus::BinutilsSample());
    return bases;
}

std::vector<int> FunctionIds(const CControlFlow& flow) {
    std::vector<int> ids;
    for (const auto& [id, f] : Access::Tables(flow).Functions()) ids.push_back(id);
    return ids;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct SampleFigures {
    double functions = 0;
    double atLimit = 0;
    double longestPath = 0;
    double storedNodes = 0;
    double worstBytesPerNode = 0;
    double mismatches = 0;
};

bool SameDensity(const pathwork::DensityResult& a, const pathwork::DensityResult& b) {
    return a.maximum == b.maximum && ((std::isnan(a.average) && std::isnan(b.average)) || a.average == b.average);
}

// Every function of the sample at limit 3000, one object per file as the metric run holds.
void PathsOfSample(SampleFigures& figures, bool compare) {
    for (const std::string& base : Bases()) {
        CFlowDataLoader().ClearFloFile(base);
        CControlFlow flow;
        Access::LoadStatementTables(flow, base);
        for (int id : FunctionIds(flow)) {
            const int count = Access::FindFunPaths(flow, base, id, 0);
            const pathwork::PathStore& store = Access::State(flow).paths;
            figures.functions += 1;
            figures.atLimit += count == 3001;
            double nodes = 0;
            for (int n : store.NodeCounts()) {
                nodes += n;
                figures.longestPath = std::max(figures.longestPath, static_cast<double>(n));
            }
            figures.storedNodes += nodes;
            if (nodes > 1000) {
                figures.worstBytesPerNode = std::max(figures.worstBytesPerNode, store.StoredBytes() / nodes);
            }
            if (compare) {
                const pathwork::PathGraph graph(Access::State(flow).nodeMap, Access::State(flow).currentFunction.bodyStartLine);
                const pathwork::PathCounts counts = pathwork::EnumerateAndCount(graph, 3000, kNoProgress);
                figures.mismatches += counts.pathCount != count || counts.nodeCounts != store.NodeCounts() ||
                                      !SameDensity(counts.density, store.Density());
            }
        }
    }
}

void BM_PathsOfSample(benchmark::State& state) {
    if (Bases().empty()) return state.SkipWithError("no parsed source (bench/corpus_c.sh)");
    SampleFigures figures;
    for (auto _ : state) {
        figures = SampleFigures{};
        PathsOfSample(figures, false);
    }
    state.counters["files"] = static_cast<double>(Bases().size());
    state.counters["functions"] = figures.functions;
    state.counters["functions_per_s"] = benchmark::Counter(figures.functions, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["at_limit"] = figures.atLimit;
    state.counters["longest_path"] = figures.longestPath;
    state.counters["stored_nodes"] = figures.storedNodes;
    state.counters["bytes_per_node_worst"] = figures.worstBytesPerNode;
    state.counters["peak_MiB"] = PeakMegabytes();
}

void BM_CountingAgreesOnSample(benchmark::State& state) {
    if (Bases().empty()) return state.SkipWithError("no parsed source (bench/corpus_c.sh)");
    SampleFigures figures;
    for (auto _ : state) {
        figures = SampleFigures{};
        PathsOfSample(figures, true);
    }
    state.counters["functions"] = figures.functions;
    state.counters["mismatches"] = figures.mismatches;
}

// The counting enumeration at limit 1,000,000 on the sample function with the most paths
// (among those that reach the limit 3000).
void BM_CountMostPaths(benchmark::State& state) {
    if (Bases().empty()) return state.SkipWithError("no parsed source (bench/corpus_c.sh)");
    std::shared_ptr<const pathwork::PathGraph> most;
    int mostPaths = -1;
    for (const std::string& base : Bases()) {
        CControlFlow flow;
        Access::LoadStatementTables(flow, base);
        for (int id : FunctionIds(flow)) {
            const auto graph = Access::PrepareFunPaths(flow, base, id, 0);
            if (pathwork::EnumerateAndCount(*graph, 3000, kNoProgress).pathCount < 3001) continue;
            const int paths = pathwork::EnumerateAndCount(*graph, 1000000, kNoProgress).pathCount;
            if (paths > mostPaths) {
                mostPaths = paths;
                most = graph;
            }
        }
    }
    if (!most) return state.SkipWithError("no function reaches the limit");
    int paths = 0;
    for (auto _ : state) paths = pathwork::EnumerateAndCount(*most, 1000000, kNoProgress).pathCount;
    state.counters["paths"] = paths;
    state.counters["graph_nodes"] = static_cast<double>(most->NodeCount());
    state.counters["peak_MiB"] = PeakMegabytes();
}

// Runs the job on a thread whose stack is 256 KiB.
void OnSmallStack(const std::function<void()>& job) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&job));
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

std::vector<pathwork::LineEdge> ChainEdges(int count) {
    std::vector<pathwork::LineEdge> edges;
    for (int line = 1; line < count; ++line) edges.push_back({line, line + 1, 2, -1});
    return edges;
}

std::vector<pathwork::LineEdge> LadderEdges(int ifs) {
    std::vector<pathwork::LineEdge> edges;
    for (int i = 0; i < ifs; ++i) {
        const int condition = 10 * i + 1;
        edges.push_back({condition, condition + 1, 2, -1});
        edges.push_back({condition, condition + 10, 3, -1});
        edges.push_back({condition + 1, condition + 10, 2, -1});
    }
    return edges;
}

// arg 0: 0 chain, 1 ladder; arg 1: 0 storing at 3000, 1 counting at 1,000,000.
void BM_HandMadeOnSmallStack(benchmark::State& state) {
    const bool ladder = state.range(0) == 1;
    const bool counting = state.range(1) == 1;
    const auto graph = std::make_shared<const pathwork::PathGraph>(
        ladder ? LadderEdges(30) : ChainEdges(1000000), 1);
    int paths = 0;
    double storedBytes = 0;
    for (auto _ : state) {
        OnSmallStack([&] {
            if (counting) {
                paths = pathwork::EnumerateAndCount(*graph, 1000000, kNoProgress).pathCount;
            } else {
                const pathwork::PathStore store = pathwork::EnumerateAndStore(graph, 3000, kNoProgress);
                paths = store.PathCount();
                storedBytes = static_cast<double>(store.StoredBytes());
            }
        });
    }
    state.counters["paths"] = paths;
    state.counters["stored_MiB"] = storedBytes / (1024.0 * 1024.0);
    state.counters["peak_MiB"] = PeakMegabytes();
}

}  // namespace

BENCHMARK(BM_PathsOfSample)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CountingAgreesOnSample)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CountMostPaths)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HandMadeOnSmallStack)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
