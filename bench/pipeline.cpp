// ReformSrcFile over real C code in one process, one source after another, as the loading
// worker runs it: files per second, source lines per second and the process's peak memory.
// In the same run, the same files through `cppcheck --enable=style` and through
// `clang-tidy` (its default checks), each as one process over all the files, with their
// time and their largest process's peak memory. bench/run.sh installs the two tools when
// they are missing; a tool that is not installed is reported as skipped.
//
// The corpus is the C sources of binutils (bench/corpus_c.sh), every n-th file of the sorted
// list so that the sample spreads over the tree; KELVO_BENCH_FILES sets the count (default
// 10, since cppcheck takes about a minute a file; "all" for every file; with
// --benchmark_filter=ReformSrcFile the pipeline alone runs over all of them in seconds). Generated headers that the tarball lacks (config.h, bfd.h, ...)
// are stood in for by empty files, found once with `gcc -M -MG`. Every tool sees the same
// folders: the source's own, the stubs, binutils' include/ and bfd/. The pipeline gets them
// as a user lists them, in incl_path.txt of its program folder, and finds the system headers
// in the compiler's default folders, as it does when `include` is not set.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "parser/pipeline/reform_src_file.h"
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


bool Installed(const std::string& tool) { return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0; }



struct Corpus {
    std::string label;
    std::vector<std::string> files;
    long long lines = 0;
    std::vector<std::string> folders;  // include folders besides the source's own
    std::string program;               // a program folder with the data files
    std::string fileList;              // a file naming the sources, one a line
};

std::vector<std::string> Sample(std::vector<std::string> all) {
    const char* wanted = std::getenv("KELVO_BENCH_FILES");
    if (wanted != nullptr && std::string(wanted) == "all") return all;
    size_t n = wanted != nullptr ? std::strtoul(wanted, nullptr, 10) : 10;
    if (n == 0 || n >= all.size()) return all;
    std::vector<std::string> sample;
    for (size_t i = 0; i < n; ++i) sample.push_back(all[i * all.size() / n]);
    return sample;
}

const Corpus& GetCorpus() {
    static const Corpus corpus = [] {
        Corpus c;
        const fs::path root = fs::path(KELVO_SOURCE_DIR) / "bench" / "corpus" / "binutils";
        std::vector<std::string> all;
        std::error_code error;
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
            if (it->is_regular_file() && it->path().extension() == ".c" && it->file_size() > 0) {
                all.push_back(it->path().string());
            }
        }
        std::sort(all.begin(), all.end());
        c.files = Sample(all);
        const fs::path work = bench_corpus::WorkFolder("kelvo_bench_pipeline");
        const fs::path stubs = work / "stubs";
        fs::create_directories(stubs);
        c.folders = {stubs.string(), (root / "include").string(), (root / "bfd").string()};
        std::string flags = "-w";
        for (const std::string& f : c.folders) flags += " -I" + Quote(f);
        MakeStubs(c.files, flags, stubs);

        c.program = (work / "prog").string();
        bench_corpus::MakeProgramFolder(c.program, {"specinfo.txt", "met_val.xml", "sys_incl.txt", "Cppclass.dat"});
        std::string folders;
        for (const std::string& f : c.folders) folders += f + "\n";
        platform::WriteFile(platform::JoinPath(c.program, "incl_path.txt"), folders);

        std::string list;
        for (const std::string& file : c.files) {
            c.lines += LineCount(platform::ReadFile(file).value_or(""));
            list += file + "\n";
        }
        c.fileList = (work / "files.txt").string();
        platform::WriteFile(c.fileList, list);
        c.label = "binutils: " + std::to_string(c.files.size()) + " of " + std::to_string(all.size()) + " C files, " +
                  std::to_string(c.lines) + " lines";
        if (all.empty()) c.label = "no corpus: run bench/corpus_c.sh";
        return c;
    }();
    return corpus;
}

void SetCounters(benchmark::State& state, const Corpus& c, long peakKb) {
    state.SetLabel(c.label);
    state.counters["files/s"] =
        benchmark::Counter(static_cast<double>(c.files.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(c.lines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}

long PeakKb(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

void BM_ReformSrcFile(benchmark::State& state) {
    const Corpus& c = GetCorpus();
    unsetenv("include");
    unsetenv("INCLUDE");
    int failed = 0;
    for (auto _ : state) {
        failed = 0;
        for (const std::string& file : c.files) {
            if (ReformSrcFile(file.c_str(), nullptr, c.program.c_str(), 1, 1, 0) <= 0) ++failed;
        }
    }
    state.counters["failed"] = failed;
    SetCounters(state, c, PeakKb(RUSAGE_SELF));
}

void RunTool(benchmark::State& state, const std::string& tool, const std::string& command) {
    const Corpus& c = GetCorpus();
    if (!Installed(tool)) {
        state.SkipWithError((tool + " is not installed (bench/run.sh installs it)").c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
    SetCounters(state, c, PeakKb(RUSAGE_CHILDREN));
}

std::string IncludeFlags(const Corpus& c) {
    std::string flags;
    for (const std::string& f : c.folders) flags += " -I" + Quote(f);
    return flags;
}

void BM_Cppcheck(benchmark::State& state) {
    const Corpus& c = GetCorpus();
    RunTool(state, "cppcheck",
            "cppcheck --enable=style --quiet" + IncludeFlags(c) + " --file-list=" + Quote(c.fileList) +
                " > /dev/null 2>&1");
}

void BM_ClangTidy(benchmark::State& state) {
    const Corpus& c = GetCorpus();
    RunTool(state, "clang-tidy",
            "xargs -a " + Quote(c.fileList) + " -d '\\n' sh -c 'clang-tidy --quiet \"$@\" -- -w" + IncludeFlags(c) +
                "' _ > /dev/null 2>&1");
}

BENCHMARK(BM_ReformSrcFile)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Cppcheck)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ClangTidy)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
