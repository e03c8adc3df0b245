// The first stage (CFirstStageParser::PreprocessMainFile) over real C code, and the same
// files through `gcc -E` in the same run: files per second and source lines per second.
//
// The corpus is the C sources of binutils (bench/corpus_c.sh). Generated headers that the
// tarball lacks (config.h, bfd.h, ...) are stood in for by empty files, found once with
// `gcc -M -MG`, so that gcc reads every file to its end; only the files that `gcc -E` then
// preprocesses without error are measured, by both. Both see the same folders: the source's
// own, the stubs, binutils' include/ and bfd/, and the system's include folders (gcc's own
// search list; for the first stage through the `include` environment value, so that system
// headers it does not build in are read and scanned as the pipeline does).
//
// The first stage runs in this process, one source after another, as the program runs it;
// gcc runs as one process per file, as a build runs it. KELVO_BENCH_FILES limits the
// number of files (spread over the tree).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "parser/preprocess/first_stage_parser.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "bench/corpus_tools.h"

namespace {

namespace fs = std::filesystem;
using bench_corpus::LineCount;
using bench_corpus::MakeStubs;
using bench_corpus::Quote;
using bench_corpus::Run;



struct Corpus {
    std::string label;
    std::vector<std::string> files;
    long long lines = 0;
    std::string gccFlags;       // -I folders and options for gcc
    std::string includeFolders; // the same folders for the first stage
    std::string program;        // a program folder with the data files
};

// The system's include folders as gcc searches them.
std::vector<std::string> SystemIncludeFolders() {
    std::vector<std::string> folders;
    std::istringstream lines(Run("echo | gcc -E -Wp,-v - 2>&1 >/dev/null"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() > 1 && line[0] == ' ' && line[1] == '/') folders.push_back(line.substr(1));
    }
    return folders;
}


const Corpus& GetCorpus() {
    static const Corpus corpus = [] {
        Corpus c;
        const fs::path root = fs::path(KELVO_SOURCE_DIR) / "bench" / "corpus" / "binutils";
        std::vector<std::string> all;
        std::error_code error;
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
            if (it->is_regular_file() && it->path().extension() == ".c") all.push_back(it->path().string());
        }
        std::sort(all.begin(), all.end());
        if (const char* limit = std::getenv("KELVO_BENCH_FILES")) {
            size_t n = std::strtoul(limit, nullptr, 10);
            if (n > 0 && n < all.size()) {
                std::vector<std::string> sample;
                for (size_t i = 0; i < n; ++i) sample.push_back(all[i * all.size() / n]);
                all = sample;
            }
        }
        const fs::path work = bench_corpus::WorkFolder("kelvo_bench_first_stage");
        const fs::path stubs = work / "stubs";
        fs::create_directories(stubs);
        c.program = (work / "prog").string();
        bench_corpus::MakeProgramFolder(c.program, {"specinfo.txt", "met_val.xml", "sys_incl.txt"});

        std::vector<std::string> folders = {stubs.string(), (root / "include").string(), (root / "bfd").string()};
        c.gccFlags = "-w";
        for (const std::string& f : folders) c.gccFlags += " -I" + Quote(f);
        MakeStubs(all, c.gccFlags, stubs);
        for (const std::string& f : SystemIncludeFolders()) folders.push_back(f);
        for (const std::string& f : folders) c.includeFolders += (c.includeFolders.empty() ? "" : ":") + f;

        for (const std::string& file : all) {
            std::string cmd = "gcc -E " + c.gccFlags + " " + Quote(file) + " > /dev/null 2>&1";
            if (std::system(cmd.c_str()) != 0) continue;
            c.files.push_back(file);
            c.lines += LineCount(platform::ReadFile(file).value_or(""));
        }
        c.label = "binutils: " + std::to_string(c.files.size()) + " of " + std::to_string(all.size()) +
                  " C files that gcc -E preprocesses, " + std::to_string(c.lines) + " lines";
        if (all.empty()) c.label = "no corpus: run bench/corpus_c.sh";
        return c;
    }();
    return corpus;
}

void SetCounters(benchmark::State& state, const Corpus& c) {
    state.SetLabel(c.label);
    state.counters["files/s"] =
        benchmark::Counter(static_cast<double>(c.files.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(c.lines), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FirstStage(benchmark::State& state) {
    const Corpus& c = GetCorpus();
    setenv("include", c.includeFolders.c_str(), 1);
    int failed = 0;
    for (auto _ : state) {
        failed = 0;
        for (const std::string& file : c.files) {
            CFirstStageParser parser;
            parser.SetSourcePath(file);
            parser.SetProgramFolder(c.program);
            parser.SetModeFlag(1);
            parser.SetMissingIncludePolicy(1);
            parser.SetMaxFileLength(100000);
            parser.ReadSpecInfo(platform::JoinPath(c.program, "specinfo.txt"));
            parser.ReadMetricThresholds(platform::JoinPath(c.program, "met_val.xml"));
            parser.PrepareIncludeResolver();
            if (parser.PreprocessMainFile(file.c_str(), c.program.c_str(), 0) == 0) ++failed;
        }
    }
    state.counters["failed"] = failed;
    SetCounters(state, c);
}

void BM_GccPreprocess(benchmark::State& state) {
    const Corpus& c = GetCorpus();
    for (auto _ : state) {
        for (const std::string& file : c.files) {
            std::string cmd = "gcc -E " + c.gccFlags + " " + Quote(file) + " > /dev/null 2>&1";
            benchmark::DoNotOptimize(std::system(cmd.c_str()));
        }
    }
    SetCounters(state, c);
}

// A table written as one call of a variadic macro over state.range(0) lines, then (with
// state.range(1) set) the same rows after a call that is never closed, as in code being
// edited: each line is read once, so the time grows with the number of lines.
void BM_MacroCallOverLines(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const bool unclosed = state.range(1) != 0;
    std::string text = "#define TABLE(name, ...) int name[][2] = { __VA_ARGS__ };\n";
    text += unclosed ? "int open = TABLE(rows,\n" : "TABLE(rows,\n";
    for (int i = 0; i < rows; ++i) text += "  { " + std::to_string(i) + ", " + std::to_string(i * 7) + " },\n";
    text += unclosed ? "int after;\n" : "  { -1, 0 })\nint after;\n";
    const fs::path work = fs::temp_directory_path() / ("kelvo_bench_call_" + std::to_string(getpid()));
    fs::create_directories(work / "prog");
    const std::string source = (work / "table.c").string();
    platform::WriteFile(source, text);
    const std::string program = (work / "prog").string();
    for (auto _ : state) {
        CFirstStageParser parser;
        parser.SetSourcePath(source);
        parser.SetProgramFolder(program);
        parser.SetModeFlag(1);
        parser.SetMaxFileLength(100000);
        parser.PrepareIncludeResolver();
        benchmark::DoNotOptimize(parser.PreprocessMainFile(source.c_str(), program.c_str(), 0));
    }
    fs::remove_all(work);
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(rows + 3), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_FirstStage)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GccPreprocess)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_MacroCallOverLines)
    ->Args({4000, 0})
    ->Args({6000, 0})
    ->Args({6000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
