// The cost of building control-flow graphs: every function of a real-code sample in one
// process, with the analysis builder (slice, tree, graph, as CControlFlow drives it) and
// with the exported builder in both modes, beside the cost of loading the files' tables.
//
// The sample: every n-th C file of the binutils corpus (bench/corpus_c.sh), KELVO_BENCH_SAMPLE
// files (default 40), parsed once before the timing; KELVO_BENCH_FILES names a file with
// one source per line instead. Counters: functions per second, the process's peak resident
// memory after the benchmark, and per file the graph time against the load time (the worst
// ratio and the files whose graphs cost more than their load).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/parsed_sample.h"
#include "flow/control_flow_access.h"
#include "flow/graph/fun_flow_graph.h"
#include "flow/slice/base_data.h"

namespace {

namespace fs = std::filesystem;
using Access = CControlFlowAccess;

std::vector<std::string> SampleSources() {
    std::vector<std::string> sources;
    if (const char* list = std::getenv("KELVO_BENCH_FILES")) {
        std::ifstream in(list);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) sources.push_back(line);
        }
        return sources;
    }
    return bench_corpus::BinutilsSample();
}

// The aux bases of the sample's files the pipeline parses.
const std::vector<std::string>& Bases() {
    static const std::vector<std::string> bases = bench_corpus::ParseSample("kelvo_bench_graphs", SampleSources());
    return bases;
}

std::vector<int> FunctionIds(const CControlFlow& flow) {
    std::vector<int> ids;
    for (const auto& [id, f] : Access::Tables(flow).Functions()) ids.push_back(id);
    return ids;
}

std::size_t AnalysisGraphs(CControlFlow& flow) {
    std::size_t nodes = 0;
    for (int id : FunctionIds(flow)) {
        const std::unique_ptr<CBaseData> slice = Access::AddOneDataObject(flow, id);
        CFunFlowGraph graph;
        graph.SetFunctionInfo(Access::GetFunInfoBySeq(flow, id));
        graph.SetNameMap(Access::Tables(flow).functions);
        graph.SetBaseData(slice.get());
        graph.BuildBlockTree(id);
        graph.GetFunPathGraph(id);
        nodes += graph.GetNodeMap().size();
    }
    return nodes;
}

std::size_t ExportGraphs(CControlFlow& flow, int mode) {
    std::size_t nodes = 0;
    pathwork::FlowState& state = Access::State(flow);
    for (int id : FunctionIds(flow)) {
        state.currentFunction = Access::GetFunInfoBySeq(flow, id);
        Access::BuildBlockTree(flow, id, mode);
        Access::GetFunPathGraph(flow, id, mode);
        nodes += (mode == 0 ? state.nodeMap : state.query.secondNodeMap).size();
    }
    return nodes;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::vector<std::unique_ptr<CControlFlow>> LoadedSample(std::size_t& functions) {
    std::vector<std::unique_ptr<CControlFlow>> flows;
    functions = 0;
    for (const std::string& base : Bases()) {
        auto flow = std::make_unique<CControlFlow>();
        Access::LoadStatementTables(*flow, base);
        functions += Access::Tables(*flow).Functions().size();
        flows.push_back(std::move(flow));
    }
    return flows;
}

template <class Build>
void GraphsOfSample(benchmark::State& state, Build build) {
    if (Bases().empty()) return state.SkipWithError("no parsed source (bench/corpus_c.sh)");
    std::size_t functions = 0;
    auto flows = LoadedSample(functions);
    std::size_t nodes = 0;
    for (auto _ : state) {
        for (auto& flow : flows) nodes += build(*flow);
    }
    benchmark::DoNotOptimize(nodes);
    state.counters["files"] = static_cast<double>(flows.size());
    state.counters["functions"] = static_cast<double>(functions);
    state.counters["functions_per_s"] =
        benchmark::Counter(static_cast<double>(functions), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MiB"] = PeakMegabytes();
}

void BM_LoadSample(benchmark::State& state) {
    if (Bases().empty()) return state.SkipWithError("no parsed source (bench/corpus_c.sh)");
    std::size_t functions = 0;
    for (auto _ : state) benchmark::DoNotOptimize(LoadedSample(functions).size());
    state.counters["files"] = static_cast<double>(Bases().size());
    state.counters["functions"] = static_cast<double>(functions);
    state.counters["peak_MiB"] = PeakMegabytes();
}

void BM_AnalysisGraphs(benchmark::State& state) { GraphsOfSample(state, AnalysisGraphs); }
void BM_ExportGraphsFull(benchmark::State& state) {
    GraphsOfSample(state, [](CControlFlow& flow) { return ExportGraphs(flow, 0); });
}
void BM_ExportGraphsEssential(benchmark::State& state) {
    GraphsOfSample(state, [](CControlFlow& flow) { return ExportGraphs(flow, 1); });
}

// The thread's CPU time in seconds (wall time would count the other processes of a busy
// machine).
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The least CPU time of a few runs of the step.
template <class Step>
double LeastCpuTime(Step step) {
    double least = 1e300;
    for (int run = 0; run < 5; ++run) {
        const double start = CpuSeconds();
        step();
        least = std::min(least, CpuSeconds() - start);
    }
    return least;
}

// Per file: the time to build every graph (each builder) against the time to load the file.
void BM_GraphTimeAgainstLoadTime(benchmark::State& state) {
    if (Bases().empty()) return state.SkipWithError("no parsed source (bench/corpus_c.sh)");
    double worst[3] = {0, 0, 0};
    int over[3] = {0, 0, 0};
    std::string worstFile;
    for (auto _ : state) {
        for (const std::string& base : Bases()) {
            const double load = LeastCpuTime([&] {
                CControlFlow flow;
                Access::LoadStatementTables(flow, base);
                benchmark::DoNotOptimize(Access::Tables(flow).ifList.data());
            });
            CControlFlow flow;
            Access::LoadStatementTables(flow, base);
            for (int builder = 0; builder < 3; ++builder) {
                const double graphs = LeastCpuTime([&] {
                    benchmark::DoNotOptimize(builder == 0 ? AnalysisGraphs(flow) : ExportGraphs(flow, builder - 1));
                });
                const double ratio = graphs / load;
                if (builder == 0 && ratio > worst[0]) worstFile = fs::path(base).filename().string();
                worst[builder] = std::max(worst[builder], ratio);
                if (ratio > 1) ++over[builder];
            }
        }
    }
    state.counters["worst_ratio_analysis"] = worst[0];
    state.counters["worst_ratio_full"] = worst[1];
    state.counters["worst_ratio_essential"] = worst[2];
    state.counters["over_analysis"] = over[0];
    state.counters["over_full"] = over[1];
    state.counters["over_essential"] = over[2];
    state.SetLabel("worst for the analysis builder: " + worstFile);
}

BENCHMARK(BM_LoadSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisGraphs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportGraphsFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportGraphsEssential)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphTimeAgainstLoadTime)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
