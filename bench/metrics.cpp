// The per-function metric file over real C code in one process, as the loading worker
// writes it after each parse: CAnlySta::GetAllFunMetric on every file of a binutils sample
// (bench/corpus_c.sh) that ReformSrcFile has parsed, one new object per file. Reports
// functions per second and the process's peak memory, beside ReformSrcFile's own time on
// the same files (BM_ParseSample).
//
// The engine's own flow object, pathwork's, which hands the successors of a node over in
// memory (BM_GetAllFunMetric); and the same object made to hand them over through the
// successor file and timed at its scratch files (BM_ScratchFileRoundTrips): there every
// node of the walks costs one temp_data.txt written by pathwork and read back by the
// engine, and every function one fun_node.dat.
// KELVO_BENCH_FILES=N: the sample's size (default 40, "all" for every file).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/corpus_tools.h"
#include "core/paths/aux_path.h"
#include "metrics/anly_sta.h"
#include "metrics/anly_sta_impl.h"
#include "metrics/engine/scratch_files.h"
#include "metrics/flow_seam/flow_queries.h"
#include "model/loader/flow_data_loader.h"
#include "parser/pipeline/reform_src_file.h"
#include "platform/paths.h"

// The benchmark hands an object another flow object through the class's test door.
struct AnlyStaInspector {
    static void UseFlow(CAnlySta& object, std::unique_ptr<FlowQueries> flow) { object.impl->engine.SetFlow(std::move(flow)); }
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

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Where the scratch-file time goes: pathwork's writes and the engine's reads.
struct ScratchTimes {
    long long successorFiles = 0;
    double writeSeconds = 0;
    double readSeconds = 0;
};

// The default flow object with the successors handed over through the successor file,
// timed at the operations that write or read a scratch file.
class TimedFlow : public FlowQueries {
public:
    explicit TimedFlow(ScratchTimes& times) : inner(MakeDefaultFlow()), times(times) {}

    std::unique_ptr<FlowQueries> Clone() const override { return std::make_unique<TimedFlow>(times); }
    void Init() override { inner->Init(); }
    void SetMaxPathCount(int limit) override { inner->SetMaxPathCount(limit); }
    int GetAllFunPath(const char* root, const char* source, const char* folder, int id, int flag) override {
        return inner->GetAllFunPath(root, source, folder, id, flag);
    }
    bool GetIfPathWalkCut() override { return inner->GetIfPathWalkCut(); }
    int GetFunNodeCount() override { return inner->GetFunNodeCount(); }
    int GetPathNodeCount(int id) override {
        const Clock::time_point start = Clock::now();
        const int count = inner->GetPathNodeCount(id);
        times.writeSeconds += SecondsSince(start);
        return count;
    }
    int GetFunFlowOriginLine(int which) override { return inner->GetFunFlowOriginLine(which); }
    int GetDstNodes(int node, int which) override { return inner->GetDstNodes(node, which); }
    // The successors through the file hand-over: pathwork writes temp_data.txt, the engine
    // reads it back.
    std::map<int, int> GetSuccessorMap(int node, int which, const std::string& file) override {
        Clock::time_point start = Clock::now();
        const int count = inner->GetDstNodes(node, which);
        times.writeSeconds += SecondsSince(start);
        ++times.successorFiles;
        if (count <= 0) return {};
        start = Clock::now();
        std::map<int, int> successors = ReadSuccessorFile(file);
        times.readSeconds += SecondsSince(start);
        return successors;
    }
    float GetFunLinePathAverageDensity(int* out) override { return inner->GetFunLinePathAverageDensity(out); }
    void BuildBlockTree(int id, int mode) override { inner->BuildBlockTree(id, mode); }
    void GetFunPathGraph(int id, int mode) override { inner->GetFunPathGraph(id, mode); }

private:
    std::unique_ptr<FlowQueries> inner;
    ScratchTimes& times;
};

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

void BM_ScratchFileRoundTrips(benchmark::State& state) {
    const Sample& sample = GetSample();
    ScratchTimes times;
    double wallSeconds = 0;
    int failed = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (const std::string& file : sample.files) {
            CAnlySta metrics;
            AnlyStaInspector::UseFlow(metrics, std::make_unique<TimedFlow>(times));
            if (metrics.GetAllFunMetric("", file.c_str(), sample.program.c_str()) != 1) ++failed;
        }
        wallSeconds += SecondsSince(start);
    }
    Report(state, sample, failed);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["successor_files"] = static_cast<double>(times.successorFiles) / iterations;
    state.counters["round_trip_share_%"] =
        wallSeconds > 0 ? 100.0 * (times.writeSeconds + times.readSeconds) / wallSeconds : 0;
}

BENCHMARK(BM_ParseSample)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GetAllFunMetric)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ScratchFileRoundTrips)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
