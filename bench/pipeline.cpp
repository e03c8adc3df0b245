// The whole pipeline over real C code in one process, one source after another, as the
// loading worker runs it: files per second, source lines per second and the process's
// peak memory, through the library's entry point (BM_ReformSrcFile) and stage by stage
// (BM_PipelineStages: the processor seconds of the first stage, the reformatter, the rule
// checker and the writer, summed over the files). In the same run, the same files through
// `cppcheck --enable=style` and through `clang-tidy -checks=-*,readability-*,bugprone-*`,
// each as one process over all the files, with their time and their largest process's
// peak memory. bench/run.sh installs the two tools when they are missing; a tool that is
// not installed is reported as skipped. bench/compare_tools.sh makes the same comparison
// from the shell, with repeated rounds.
//
// The code base is binutils' libctf/ (bench/corpus_c.sh): its 19 C files, about 20,000
// lines with its headers. KELVO_BENCH_FILES=N takes N C files spread over all of binutils
// instead ("all" for every file; cppcheck takes about a minute a file, so run it with
// --benchmark_filter=ReformSrcFile or PipelineStages). Generated headers that the tarball
// lacks (config.h, bfd.h, ...) are stood in for by empty files, found once with
// `gcc -M -MG`. Every tool sees the same folders: the source's own, the stubs, binutils'
// include/ and bfd/. The pipeline gets them as a user lists them, in incl_path.txt of its
// program folder, and finds the system headers in the compiler's default folders, as it
// does when `include` is not set. The files the benchmark writes (stand-ins, data files)
// get a modification time an hour back, as the files of a code base that is not being
// edited: the pipeline keeps no header that changed moments before it was read.
//
// Beside the C code base, the pipeline's two benchmarks (the /cxx runs) take the C++
// sources of googletest (/usr/src/googletest, Debian's googletest package; its
// g*-all.cc files, which only include the others, left out) with its include folders in
// incl_path.txt, as bench/realcode_cxx.sh parses them.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "parser/pipeline/pipeline.h"
#include "parser/pipeline/reform_src_file.h"
#include "parser/writer/aux_file_writer.h"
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
    std::string root;                  // the project root the sources are parsed below
    long long lines = 0;
    std::vector<std::string> folders;  // include folders besides the source's own
    std::string program;               // a program folder with the data files
    std::string fileList;              // a file naming the sources, one a line
};

// N files spread over the sorted list.
std::vector<std::string> Sample(std::vector<std::string> all, const char* wanted) {
    if (std::string(wanted) == "all") return all;
    size_t n = std::strtoul(wanted, nullptr, 10);
    if (n == 0 || n >= all.size()) return all;
    std::vector<std::string> sample;
    for (size_t i = 0; i < n; ++i) sample.push_back(all[i * all.size() / n]);
    return sample;
}

// Sets the modification time of every file below the folder an hour back.
void AgeFiles(const fs::path& folder) {
    std::error_code error;
    const auto hourBack = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        fs::last_write_time(it->path(), hourBack, error);
    }
    fs::last_write_time(folder, hourBack, error);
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
        const char* wanted = std::getenv("KELVO_BENCH_FILES");
        std::string name = "libctf";
        if (wanted != nullptr) {
            c.files = Sample(all, wanted);
            c.root = root.string();
            name = "binutils";
        } else {
            const std::string codeBase = (root / "libctf").string() + "/";
            for (const std::string& file : all) {
                if (file.rfind(codeBase, 0) == 0 && file.find('/', codeBase.size()) == std::string::npos) {
                    c.files.push_back(file);
                }
            }
            c.root = (root / "libctf").string();
        }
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
        AgeFiles(work);
        c.label = name + ": " + std::to_string(c.files.size()) + " of " + std::to_string(all.size()) +
                  " C files, " + std::to_string(c.lines) + " lines";
        if (all.empty()) c.label = "no corpus: run bench/corpus_c.sh";
        return c;
    }();
    return corpus;
}

const Corpus& GetCxxCorpus() {
    static const Corpus corpus = [] {
        Corpus c;
        const fs::path root = "/usr/src/googletest";
        std::error_code error;
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            const bool includesOthers = name.size() > 7 && name[0] == 'g' && name.ends_with("-all.cc");
            if (it->is_regular_file() && it->path().extension() == ".cc" && !includesOthers) {
                c.files.push_back(it->path().string());
            }
        }
        std::sort(c.files.begin(), c.files.end());
        c.root = root.string();
        c.folders = {(root / "googletest/include").string(), (root / "googletest").string(),
                     (root / "googlemock/include").string(), (root / "googlemock").string()};
        const fs::path work = bench_corpus::WorkFolder("kelvo_bench_pipeline_cxx");
        c.program = (work / "prog").string();
        bench_corpus::MakeProgramFolder(c.program, {"specinfo.txt", "met_val.xml", "sys_incl.txt", "Cppclass.dat"});
        std::string folders;
        for (const std::string& f : c.folders) folders += f + "\n";
        platform::WriteFile(platform::JoinPath(c.program, "incl_path.txt"), folders);
        for (const std::string& file : c.files) c.lines += LineCount(platform::ReadFile(file).value_or(""));
        AgeFiles(work);
        c.label = "googletest: " + std::to_string(c.files.size()) + " C++ files, " + std::to_string(c.lines) + " lines";
        if (c.files.empty()) c.label = "no corpus: /usr/src/googletest (Debian package googletest) missing";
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

using CorpusGetter = const Corpus& (*)();

void BM_ReformSrcFile(benchmark::State& state, CorpusGetter getCorpus) {
    const Corpus& c = getCorpus();
    unsetenv("include");
    unsetenv("INCLUDE");
    int failed = 0;
    for (auto _ : state) {
        failed = 0;
        for (const std::string& file : c.files) {
            if (ReformSrcFile(file.c_str(), c.root.c_str(), c.program.c_str(), 1, 1, 0) <= 0) ++failed;
        }
    }
    state.counters["failed"] = failed;
    SetCounters(state, c, PeakKb(RUSAGE_SELF));
}

// The seconds of each stage, summed over the files. The pipeline reports the end of each
// stage; the writer reports the start of the checker's writing, which splits the checker's
// stage into its analysis and its writing. The .vio file that the driver creates counts
// as the writer's. The stages are timed by the processor time of the thread that runs
// them, which other work on a shared machine does not inflate as it does wall time.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
    }
};

struct StageSeconds {
    double firstStage = 0;
    double reformatter = 0;
    double checker = 0;
    double writer = 0;
};

Clock::time_point checkerWriteStart;

void NoteWriteStart(const FileTables& /*tables*/, std::string_view operation, const std::string& /*auxBase*/) {
    if (operation == "WriteAllAuxFiles") checkerWriteStart = Clock::now();
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Runs one file through a Pipeline and adds its stage times; false when the run failed.
bool RunTimed(const Corpus& c, const std::string& file, StageSeconds* total) {
    Clock::time_point start = Clock::now();
    Clock::time_point ends[4] = {start, start, start, start};
    bool reached[4] = {false, false, false, false};
    checkerWriteStart = Clock::time_point{};
    Pipeline pipeline;
    pipeline.SetMissingIncludePolicy(1);
    pipeline.SetStageObserver([&](Pipeline::Stage stage) {
        ends[static_cast<int>(stage)] = Clock::now();
        reached[static_cast<int>(stage)] = true;
    });
    const int result = pipeline.Run(file.c_str(), c.root.c_str(), c.program.c_str(), 1, 0);
    const auto [first, vio, reform, check] = ends;
    total->firstStage += Seconds(start, first);
    if (reached[1]) total->writer += Seconds(first, vio);
    if (reached[2]) total->reformatter += Seconds(vio, reform);
    if (reached[3]) {
        const bool wrote = checkerWriteStart != Clock::time_point{};
        const Clock::time_point analysed = wrote ? checkerWriteStart : check;
        total->checker += Seconds(reform, analysed);
        total->writer += Seconds(analysed, check);
    }
    return result > 0;
}

void BM_PipelineStages(benchmark::State& state, CorpusGetter getCorpus) {
    const Corpus& c = getCorpus();
    unsetenv("include");
    unsetenv("INCLUDE");
    CAuxFileWriter::SetWriteObserver(NoteWriteStart);
    int failed = 0;
    StageSeconds total;
    for (auto _ : state) {
        failed = 0;
        total = StageSeconds{};
        for (const std::string& file : c.files) {
            if (!RunTimed(c, file, &total)) ++failed;
        }
    }
    CAuxFileWriter::SetWriteObserver(nullptr);
    state.counters["failed"] = failed;
    state.counters["first_stage_s"] = total.firstStage;
    state.counters["reformatter_s"] = total.reformatter;
    state.counters["checker_s"] = total.checker;
    state.counters["writer_s"] = total.writer;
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
            "xargs -a " + Quote(c.fileList) +
                " -d '\\n' sh -c 'clang-tidy --quiet \"-checks=-*,readability-*,bugprone-*\" \"$@\" -- -w" +
                IncludeFlags(c) + "' _ > /dev/null 2>&1");
}

BENCHMARK_CAPTURE(BM_ReformSrcFile, c, GetCorpus)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReformSrcFile, cxx, GetCxxCorpus)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_PipelineStages, c, GetCorpus)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_PipelineStages, cxx, GetCxxCorpus)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Cppcheck)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ClangTidy)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
