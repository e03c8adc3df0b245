// A whole loading run over a folder of real C code in one process, as the desktop's loading
// dialog runs it (parse, _fun.met, the project database, the file-use tree), against
// srcparse alone over the same files: files per second, the seconds of each step summed
// over the files, and the process's peak memory. The goal: the whole run takes at most
// twice the parse alone, and its peak stays below 1 GiB. Then the project check run (every
// check) and the project metric run over the project the load left, each of whose goal is
// to take less time than the load.
//
// The folder is binutils' libctf/ (bench/corpus_c.sh); KELVO_BENCH_FOLDER=NAME takes another
// folder of the corpus (libiberty, bfd, ...). Generated headers the tarball lacks stand in
// as empty files; include/ and bfd/ are listed in incl_path.txt, as in bench_pipeline.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/project/loading_receiver.h"
#include "app/project/loading_run.h"
#include "app/project/project_analyzer.h"
#include "app/project/project_paths.h"
#include "model/xml/xml_doc.h"
#include "app/project/source_files.h"
#include "bench/corpus_tools.h"
#include "parser/pipeline/reform_src_file.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    std::string label;
    std::string root;
    project::SourceFileSet files;
    std::string program;
};

const Folder& GetFolder() {
    static const Folder folder = [] {
        Folder f;
        const fs::path corpus = fs::path(KELVO_SOURCE_DIR) / "bench" / "corpus" / "binutils";
        const char* wanted = std::getenv("KELVO_BENCH_FOLDER");
        const std::string name = wanted != nullptr ? wanted : "libctf";
        f.root = (corpus / name).string();
        const fs::path work = bench_corpus::WorkFolder("kelvo_bench_project_load");
        f.program = (work / "prog").string();
        bench_corpus::MakeProgramFolder(f.program, {"specinfo.txt", "met_val.xml", "sys_incl.txt", "Cppclass.dat"});
        int sequence = 0;
        if (fs::is_directory(f.root)) project::CollectSourceFiles(f.root, {}, f.files, sequence);
        std::vector<std::string> paths;
        for (const auto& [path, number] : f.files) paths.push_back(path);
        const fs::path stubs = work / "stubs";
        fs::create_directories(stubs);
        const std::vector<std::string> folders = {stubs.string(), (corpus / "include").string(),
                                                  (corpus / "bfd").string()};
        std::string flags = "-w";
        std::string list;
        for (const std::string& one : folders) {
            flags += " -I" + bench_corpus::Quote(one);
            list += one + "\n";
        }
        bench_corpus::MakeStubs(paths, flags, stubs);
        platform::WriteFile(platform::JoinPath(f.program, "incl_path.txt"), list);
        f.label = name + ": " + std::to_string(f.files.size()) + " files";
        if (f.files.empty()) f.label = "no corpus: run bench/corpus_c.sh";
        return f;
    }();
    return folder;
}

double PeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ProjectLoad(benchmark::State& state) {
    const Folder& f = GetFolder();
    project::StepTimes times;
    int parsed = 0;
    for (auto _ : state) {
        project::LoadingRun run(f.program, ReformSrcFile, 1);
        run.SetOpenPath(f.root);
        run.SetSourceFiles(f.files);
        run.SetMaxFileCount(10000);
        run.SetReparse(1);
        project::LoadingReceiver receiver(run);
        if (!run.Start().empty()) {
            state.SkipWithError("the run did not start");
            return;
        }
        receiver.WaitForEnd();
        run.Finish();
        times = run.Times();
        parsed = run.FilesLoaded();
    }
    state.SetLabel(f.label + ", " + std::to_string(parsed) + " parsed");
    state.counters["files/s"] = benchmark::Counter(parsed, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["parse_s"] = times.parse;
    state.counters["metrics_s"] = times.metrics;
    state.counters["load_s"] = times.load;
    state.counters["tree_s"] = times.tree;
    state.counters["peak_MB"] = PeakMb();
}

void BM_ParseOnly(benchmark::State& state) {
    const Folder& f = GetFolder();
    int parsed = 0;
    for (auto _ : state) {
        parsed = 0;
        for (const auto& [path, number] : f.files) {
            parsed += ReformSrcFile(path.c_str(), f.root.c_str(), f.program.c_str(), 1, 1, 0) > 0 ? 1 : 0;
        }
    }
    state.SetLabel(f.label + ", " + std::to_string(parsed) + " parsed");
    state.counters["files/s"] = benchmark::Counter(parsed, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// The project check run over the project the load left: the abstract read, every file's
// data set loaded and checked, the violations stored in the .prj. Goal: shorter than the load.
// The file table of the .prj (node id -> path), with any stored violations removed so that
// the run checks.
std::map<int, std::string> PrepareProjectFile(const std::string& prjPath, const std::string& stored) {
    std::map<int, std::string> table;
    CXmlDoc prj;
    prj.LoadFromFile(prjPath);
    prj.SetCursor(0, 0, 0);
    if (!prj.SeekElement()) return table;
    while (prj.SeekChildElement()) {
        if (prj.GetChildName() == stored) {
            prj.RemoveChildElement();
            prj.SaveToFile(prjPath);
            break;
        }
    }
    prj.SetCursor(0, 0, 0);
    prj.SeekElement();
    if (!prj.SeekChildElement("FileInfo")) return table;
    prj.Descend();
    while (prj.SeekChildElement()) {
        table.emplace(std::atoi(prj.GetChildAttribute("Index").c_str()) + 20000, prj.GetChildAttribute("WholePath"));
    }
    return table;
}

void BM_ProjectCheck(benchmark::State& state) {
    const Folder& f = GetFolder();
    std::size_t violations = 0, files = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::map<int, std::string> table = PrepareProjectFile(project::GetPrjFilePath(f.root, f.program), "PrjVioInfo");
        files = table.size();
        state.ResumeTiming();
        project::ProjectAnalyzer analyzer(f.root, f.program, f.program, 100);
        analyzer.SetProjectFiles(table);
        analyzer.LoadProjectAbstract();
        analyzer.CheckProject();
        violations = analyzer.GetProjectViolations().size();
    }
    state.SetLabel(f.label + ", " + std::to_string(files) + " checked, " + std::to_string(violations) +
                   " project violations");
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(files), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ProjectMetrics(benchmark::State& state) {
    const Folder& f = GetFolder();
    std::size_t files = 0;
    project::ProjectMetricData counts;
    for (auto _ : state) {
        state.PauseTiming();
        const std::map<int, std::string> table = PrepareProjectFile(project::GetPrjFilePath(f.root, f.program), "PrjMetInfo");
        files = table.size();
        state.ResumeTiming();
        project::ProjectAnalyzer analyzer(f.root, f.program, f.program, 100);
        analyzer.SetProjectFiles(table);
        analyzer.ComputeProjectMetrics();
        counts = analyzer.GetProjectMetrics();
    }
    state.SetLabel(f.label + ", " + std::to_string(files) + " counted, " +
                   std::to_string(counts[project::ProjectMetric::SrcLineWholeCount]) + " lines, " +
                   std::to_string(counts[project::ProjectMetric::InclFileCount]) + " headers, " +
                   std::to_string(counts[project::ProjectMetric::FunDefWholeCount]) + " functions");
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(files), benchmark::Counter::kIsIterationInvariantRate);
}

// The load first: the peak memory is the process's and only grows.
BENCHMARK(BM_ProjectLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ProjectCheck)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ProjectMetrics)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
