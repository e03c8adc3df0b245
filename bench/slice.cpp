// The cost of CControlFlow's load step and of cutting the per-function slices.
//
// Real code: the largest C file of the binutils corpus (bench/corpus_c.sh) that the pipeline
// parses (KELVO_BENCH_FILE names another source): its load time beside the time to slice
// every function of it, and beside the time the designed slicing takes, which hands every
// setter a copy of the whole file-wide table.
//
// Scaling: generated sources of N functions with the same statements each; slicing every
// function costs time in proportion to the records (N), where whole-table slicing grows
// with N * N.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/corpus_tools.h"
#include "core/paths/aux_path.h"
#include "flow/control_flow_access.h"
#include "flow/slice/base_data.h"
#include "parser/pipeline/pipeline.h"
#include "platform/files.h"
#include "tests/support/whole_table_slice.h"

namespace {

namespace fs = std::filesystem;
using Access = CControlFlowAccess;

// Parses the source into the program folder as the probe does (a missing include, such as a
// generated header the corpus lacks, does not stop the parse); the aux base, or empty when
// the parse failed.
std::string Parse(const std::string& source, const std::string& program) {
    Pipeline pipeline;
    pipeline.SetMissingIncludePolicy(1);
    if (pipeline.Run(source.c_str(), nullptr, program.c_str(), 1, 0) <= 0) return "";
    return GetAuxFilePath("", source, program);
}

std::string Program() {
    static const std::string program = [] {
        const fs::path folder = bench_corpus::WorkFolder("kelvo_bench_slice");
        bench_corpus::MakeProgramFolder((folder / "prog").string(), {"specinfo.txt", "met_val.xml", "sys_incl.txt"});
        return (folder / "prog").string();
    }();
    return program;
}

// The largest corpus file the pipeline parses, tried in descending size.
const std::string& RealCodeBase() {
    static const std::string base = [] {
        if (const char* named = std::getenv("KELVO_BENCH_FILE")) return Parse(named, Program());
        const fs::path corpus = fs::path(KELVO_SOURCE_DIR) / "bench/corpus/binutils";
        std::vector<std::pair<std::uintmax_t, std::string>> files;
        if (fs::exists(corpus)) {
            for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
                if (entry.is_regular_file() && entry.path().extension() == ".c") {
                    files.emplace_back(entry.file_size(), entry.path().string());
                }
            }
        }
        std::sort(files.rbegin(), files.rend());
        for (std::size_t i = 0; i < files.size() && i < 40; ++i) {
            std::string parsed = Parse(files[i].second, Program());
            if (!parsed.empty()) return parsed;
        }
        return std::string();
    }();
    return base;
}

// N functions, each with an if chain, a loop with a break and a continue, a switch and a goto.
std::string GeneratedSource(int functions) {
    std::string text;
    for (int i = 1; i <= functions; ++i) {
        const std::string n = std::to_string(i);
        text += "int f" + n + "(int x)\n{\n    int y = 0;\n";
        text += "    if (x > 3)\n    {\n        y = 1;\n    }\n    else if (x > 2)\n    {\n        y = 2;\n    }\n";
        text += "    else\n    {\n        y = 3;\n    }\n";
        text += "    while (y < x)\n    {\n        y++;\n        if (y == 5)\n        {\n            continue;\n        }\n";
        text += "        if (y == 9)\n        {\n            break;\n        }\n    }\n";
        text += "    switch (y)\n    {\n    case 1:\n        y = 4;\n        break;\n    default:\n        break;\n    }\n";
        text += "    if (y < 0)\n    {\n        goto out;\n    }\n    return y;\nout:\n    return 0;\n}\n";
    }
    return text;
}

const std::string& GeneratedBase(int functions) {
    static std::map<int, std::string> bases;
    auto found = bases.find(functions);
    if (found != bases.end()) return found->second;
    const fs::path source = fs::path(Program()).parent_path() / ("generated" + std::to_string(functions) + ".c");
    platform::WriteFile(source.string(), GeneratedSource(functions));
    return bases[functions] = Parse(source.string(), Program());
}

std::size_t RecordCount(const CControlFlow& flow) {
    const pathwork::FileTables& t = Access::Tables(flow);
    std::size_t returns = 0;
    for (const auto& [id, f] : t.Functions()) returns += f.returns.size();
    return t.ifList.size() + t.elseIfList.size() + t.elseList.size() + t.switchList.size() + t.caseList.size() +
           t.forMap.size() + t.whileList.size() + t.doList.size() + t.breakList.size() + returns +
           t.exitCallMap.size() + t.gotoList.size() + t.labelMap.size() + t.continueMap.size() + t.syncMap.size();
}

void Describe(benchmark::State& state, const CControlFlow& flow) {
    state.counters["functions"] = static_cast<double>(Access::Tables(flow).Functions().size());
    state.counters["records"] = static_cast<double>(RecordCount(flow));
}

void LoadEach(benchmark::State& state, const std::string& base) {
    if (base.empty()) return state.SkipWithError("no parsed source");
    for (auto _ : state) {
        CControlFlow flow;
        Access::LoadStatementTables(flow, base);
        benchmark::DoNotOptimize(Access::Tables(flow).ifList.data());
    }
    CControlFlow flow;
    Access::LoadStatementTables(flow, base);
    Describe(state, flow);
}

template <class Slicer>
void SliceEach(benchmark::State& state, const std::string& base, Slicer slicer) {
    if (base.empty()) return state.SkipWithError("no parsed source");
    CControlFlow flow;
    Access::LoadStatementTables(flow, base);
    std::vector<int> ids;
    for (const auto& [id, f] : Access::Tables(flow).Functions()) ids.push_back(id);
    for (auto _ : state) {
        for (int id : ids) benchmark::DoNotOptimize(slicer(flow, id).get());
    }
    Describe(state, flow);
}

auto kIndexed = [](CControlFlow& flow, int id) { return Access::AddOneDataObject(flow, id); };
auto kWholeTables = [](CControlFlow& flow, int id) { return flow_testing::SliceFromWholeTables(flow, id); };

void BM_RealCodeLoad(benchmark::State& state) { LoadEach(state, RealCodeBase()); }
void BM_RealCodeSliceEveryFunction(benchmark::State& state) { SliceEach(state, RealCodeBase(), kIndexed); }
void BM_RealCodeSliceFromWholeTables(benchmark::State& state) { SliceEach(state, RealCodeBase(), kWholeTables); }
void BM_GeneratedSliceEveryFunction(benchmark::State& state) {
    SliceEach(state, GeneratedBase(static_cast<int>(state.range(0))), kIndexed);
    state.SetComplexityN(state.range(0));
}
void BM_GeneratedSliceFromWholeTables(benchmark::State& state) {
    SliceEach(state, GeneratedBase(static_cast<int>(state.range(0))), kWholeTables);
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_RealCodeLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealCodeSliceEveryFunction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealCodeSliceFromWholeTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratedSliceEveryFunction)->RangeMultiplier(4)->Range(16, 1024)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_GeneratedSliceFromWholeTables)->RangeMultiplier(4)->Range(16, 1024)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
