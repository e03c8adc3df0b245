// The per-function metric file over real C code in one process, as the loading worker
// writes it after each parse: CAnlySta::GetAllFunMetric on every file of a binutils sample
// (bench/corpus_c.sh) that ReformSrcFile has parsed, one new object per file. Reports
// functions per second and the process's peak memory, beside ReformSrcFile's own time on
// the same files (BM_ParseSample).
//
// Two flow objects: the engine's own (BM_GetAllFunMetric), and one that gives each function
// the chain of its body lines as its graph and one stored path (BM_GetAllFunMetricChains),
// so that every body line costs one successor file written and read back, as a graph of
// that many nodes does. The difference of the two is the share of the scratch-file round
// trips. KELVO_BENCH_FILES=N: the sample's size (default 40, "all" for every file).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/corpus_tools.h"
#include "core/paths/aux_path.h"
#include "metrics/anly_sta.h"
#include "model/loader/flow_data_loader.h"
#include "parser/pipeline/reform_src_file.h"
#include "platform/paths.h"
#include "tests/metrics/table_flow.h"

// The benchmark hands an object another flow object through the class's test door.
struct AnlyStaInspector {
    static void UseFlow(CAnlySta& object, std::unique_ptr<FlowQueries> flow) { object.engine.SetFlow(std::move(flow)); }
};

namespace {

namespace fs = std::filesystem;

struct Sample {
    std::vector<std::string> files;  // the parsed ones
    std::string program;
    int functions = 0;
};

std::vector<std::string> SampleFiles() {
    const fs::path root = fs::path(KELVO_SOURCE_DIR) / "bench" / "corpus" / "binutils";
    std::vector<std::string> all;
    if (fs::exists(root)) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() == ".c") all.push_back(entry.path().string());
        }
    }
    std::sort(all.begin(), all.end());
    const char* wanted = std::getenv("KELVO_BENCH_FILES");
    const std::string count = wanted != nullptr ? wanted : "40";
    if (count == "all") return all;
    const std::size_t n = std::strtoul(count.c_str(), nullptr, 10);
    if (n == 0 || n >= all.size()) return all;
    std::vector<std::string> sample;
    const std::size_t step = all.size() / n;
    for (std::size_t i = 0; i < all.size() && sample.size() < n; i += step) sample.push_back(all[i]);
    return sample;
}

std::string AuxBase(const Sample& sample, const std::string& file) {
    return GetAuxFilePath("", file, sample.program);
}

std::map<int, FunctionInfo> Functions(const Sample& sample, const std::string& file) {
    CFlowDataLoader loader;
    loader.SetAppFolder(sample.program);
    loader.SetSourcePath(file);
    loader.LoadAll(AuxBase(sample, file));
    return loader.GetFunctionMap();
}

const Sample& GetSample() {
    static const Sample sample = [] {
        Sample s;
        s.program = (bench_corpus::WorkFolder("kelvo_bench_metrics") / "prog").string();
        bench_corpus::MakeProgramFolder(s.program, {"specinfo.txt", "met_val.xml", "sys_incl.txt"});
        for (const std::string& file : SampleFiles()) {
            if (ReformSrcFile(file.c_str(), "", s.program.c_str(), 1, 1, 0) > 0) s.files.push_back(file);
        }
        for (const std::string& file : s.files) {
            for (const auto& [id, function] : Functions(s, file)) s.functions += id < 70000 ? 1 : 0;
        }
        return s;
    }();
    return sample;
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Each function's graph: its body lines as a chain, and one path through them.
std::map<int, metrics_test::FakeGraph> BodyChains(const Sample& sample, const std::string& file) {
    std::map<int, metrics_test::FakeGraph> graphs;
    for (const auto& [id, function] : Functions(sample, file)) {
        const int lines = std::max(1, function.endLine - function.bodyStartLine);
        metrics_test::FakeGraph graph = metrics_test::ChainGraph(function.bodyStartLine, lines);
        graph.pathNodeCounts = {lines};
        graphs.emplace(id, std::move(graph));
    }
    return graphs;
}

void Report(benchmark::State& state, const Sample& sample, int failed) {
    state.counters["files"] = static_cast<double>(sample.files.size());
    state.counters["functions"] = sample.functions;
    state.counters["functions/s"] =
        benchmark::Counter(static_cast<double>(sample.functions), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = static_cast<double>(PeakKilobytes()) / 1024.0;
    state.counters["failed"] = failed;
}

void BM_ParseSample(benchmark::State& state) {
    const Sample& sample = GetSample();
    for (auto _ : state) {
        for (const std::string& file : sample.files) ReformSrcFile(file.c_str(), "", sample.program.c_str(), 1, 1, 0);
    }
    Report(state, sample, 0);
}

void BM_GetAllFunMetric(benchmark::State& state) {
    const Sample& sample = GetSample();
    int failed = 0;
    for (auto _ : state) {
        for (const std::string& file : sample.files) {
            CAnlySta metrics;
            if (metrics.GetAllFunMetric("", file.c_str(), sample.program.c_str()) != 1) ++failed;
        }
    }
    Report(state, sample, failed);
}

void BM_GetAllFunMetricChains(benchmark::State& state) {
    const Sample& sample = GetSample();
    std::map<std::string, std::map<int, metrics_test::FakeGraph>> graphs;
    for (const std::string& file : sample.files) graphs.emplace(file, BodyChains(sample, file));
    int failed = 0;
    for (auto _ : state) {
        for (const std::string& file : sample.files) {
            CAnlySta metrics;
            AnlyStaInspector::UseFlow(metrics, std::make_unique<metrics_test::TableFlow>(graphs.at(file)));
            if (metrics.GetAllFunMetric("", file.c_str(), sample.program.c_str()) != 1) ++failed;
        }
    }
    Report(state, sample, failed);
}

BENCHMARK(BM_ParseSample)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GetAllFunMetric)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_GetAllFunMetricChains)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
