// The cost and soundness of the path-to-line queries on real code: for every if
// statement's start line of a sample, GetAllUltiPathToSpecLine at limit 3000 and the
// condition records of every stored path, one object per file. Counters: lines queried,
// stored paths, records, and the condition records (codes 4 to 8) whose text is neither a
// condition of a statement record of the function nor its !(...) form (expected 0).
// Also the 40-if ladder under both queries' walk, on a thread with a 256 KiB stack.
//
// The sample: every n-th C file of the binutils corpus (bench/corpus_c.sh) and every n-th
// C++ source of googletest (/usr/src/googletest), KELVO_BENCH_SAMPLE files of each
// (default 40), parsed once before the timing.
#include <benchmark/benchmark.h>
#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "bench/corpus_tools.h"
#include "core/paths/aux_path.h"
#include "flow/control_flow_access.h"
#include "flow/paths/line_path_enumerator.h"
#include "parser/pipeline/pipeline.h"

namespace {

namespace fs = std::filesystem;
using Access = CControlFlowAccess;

// A missing folder gives an empty list, so the benchmark still runs without that corpus. The
// extension must match with its dot, as in ".cc".
std::vector<std::string> EveryNth(const fs::path& folder, const std::set<std::string>& extensions) {
    std::vector<std::string> all;
    if (fs::exists(folder)) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && extensions.count(entry.path().extension().string())) {
                all.push_back(entry.path().string());
            }
        }
    }
    // Directory iteration has no fixed order, so the sort is what makes each run pick the same
    // files.
    std::sort(all.begin(), all.end());
    const char* wanted = std::getenv("KELVO_BENCH_SAMPLE");
    // The count never exceeds the number of files found. Text that is not a number makes strtoul
    // return 0, and then nothing is picked.
    const std::size_t count = std::min<std::size_t>(all.size(), wanted ? std::strtoul(wanted, nullptr, 10) : 40);
    // Integer division rounds the step down: 100 files with a count of 40 give step 2, so the loop
    // takes indices 0, 2, ... 78 and stops at 40 files before reaching the end of the list.
    const std::size_t step = std::max<std::size_t>(count ? all.size() / count : 1, 1);
    std::vector<std::string> picked;
    for (std::size_t i = 0; i < all.size() && picked.size() < count; i += step) picked.push_back(all[i]);
    return picked;
}

// A source path with the program folder it was parsed into; the queries need both to load the
// tables again.
struct ParsedSource {
    std::string source;
    std::string program;
};

// Parsing happens once, on the first call, and later calls return the same list. The benchmark
// calls this ahead of its timing loop to keep the parse out of the measured time.
const std::vector<ParsedSource>& Sample() {
    static const std::vector<ParsedSource> parsed = [] {
        const fs::path folder = bench_corpus::WorkFolder("kelvo_bench_line_paths");
        const std::string program = (folder / "prog").string();
        bench_corpus::MakeProgramFolder(program, {"specinfo.txt", "met_val.xml", "sys_incl.txt"});
        std::vector<std::string> sources = EveryNth(fs::path(KELVO_SOURCE_DIR) / "bench/corpus/binutils", {".c"});
        for (const std::string& source : EveryNth("/usr/src/googletest", {".cc"})) sources.push_back(source);
        std::vector<ParsedSource> done;
        for (const std::string& source : sources) {
            Pipeline pipeline;
            pipeline.SetMissingIncludePolicy(1);
            // Sources whose run returns 0 or less are dropped, so the "files" counter can be lower
            // than the number of sources picked.
            if (pipeline.Run(source.c_str(), nullptr, program.c_str(), 1, 0) > 0) done.push_back({source, program});
        }
        return done;
    }();
    return parsed;
}

struct Figures {
    double lines = 0;
    double paths = 0;
    double records = 0;
    double strangeConditions = 0;
};

// The condition texts of the statement records of one function, as written.
std::set<std::string> ConditionTexts(const pathwork::FileTables& t, int id) {
    std::set<std::string> texts;
    for (const IfData& r : t.ifList) if (r.funSeq == id) texts.insert(r.condText);
    for (const ElseIfData& r : t.elseIfList) if (r.funSeq == id) texts.insert(r.condText);
    for (const WhileData& r : t.whileList) if (r.funSeq == id) texts.insert(r.condText);
    for (const DoData& r : t.doList) if (r.funSeq == id) texts.insert(r.condText);
    for (const auto& [key, r] : t.forMap) if (r.funSeq == id) texts.insert(r.condText);
    // A case record holds only its own text, so the condition is put together from the switch that
    // begins on the line the case refers to: condition x with case text 3 gives "x==3".
    for (const CaseData& r : t.caseList) {
        if (r.funSeq != id) continue;
        for (const SwitchData& s : t.switchList) {
            if (s.beginLine == r.switchBeginLine) texts.insert(s.condText + "==" + r.caseText);
        }
    }
    return texts;
}

// Fetches the records of one stored path twice: the first call only learns the count, the second
// also fills the codes. The buffer has the size from the first call, so both calls must report the
// same count. Each returned array is released with the count of its own call.
void CheckPathRecords(CControlFlow& flow, int line, int key, const std::set<std::string>& conditions, Figures& f) {
    int count = 0;
    char** texts = flow.GetSpecPathConStrAndAssignStr(line, key, count, nullptr, nullptr);
    std::vector<int> codes(static_cast<std::size_t>(count));
    CControlFlow::FreeConStrArray(texts, count);
    texts = flow.GetSpecPathConStrAndAssignStr(line, key, count, codes.data(), nullptr);
    f.records += count;
    for (int i = 0; i < count; ++i) {
        const int code = codes[static_cast<std::size_t>(i)];
        if (code < 4 || code > 8) continue;
        const std::string text = texts[i];
        // The text inside the negation is cut out by dropping "!(" and ")": "!(a<b)" has 6
        // characters, so substr(2, 3) yields "a<b". The length test leaves out an empty "!()".
        const bool negated = text.size() > 3 && text.rfind("!(", 0) == 0 && text.back() == ')' &&
                             conditions.count(text.substr(2, text.size() - 3));
        if (!conditions.count(text) && !negated) f.strangeConditions += 1;
    }
    CControlFlow::FreeConStrArray(texts, count);
}

void QueryFile(const ParsedSource& parsed, Figures& f) {
    CControlFlow flow;
    flow.SetMaxPathCount(3000);
    const char* source = parsed.source.c_str();
    const char* program = parsed.program.c_str();
    Access::LoadSourceTables(flow, source, nullptr, program);
    // The list is copied because the queries in the loop run on the same flow object that owns the
    // tables.
    const std::vector<IfData> ifs = Access::Tables(flow).ifList;
    for (const IfData& branch : ifs) {
        const int paths = flow.GetAllUltiPathToSpecLine(nullptr, source, program, branch.startLine);
        f.lines += 1;
        f.paths += paths;
        const std::set<std::string> conditions = ConditionTexts(Access::Tables(flow), branch.funSeq);
        // Keys number the paths stored by the query just made for this line, so the records must
        // be read before the next line is queried.
        for (int key = 0; key < paths; ++key) CheckPathRecords(flow, branch.startLine, key, conditions, f);
    }
}

void BM_UltiPathsAtEveryIf(benchmark::State& state) {
    const std::vector<ParsedSource>& sample = Sample();
    Figures figures;
    for (auto _ : state) {
        // Starting from zero in each iteration keeps the counters at the totals of one pass.
        figures = Figures{};
        for (const ParsedSource& parsed : sample) QueryFile(parsed, figures);
    }
    state.counters["files"] = static_cast<double>(sample.size());
    state.counters["lines"] = figures.lines;
    state.counters["paths"] = figures.paths;
    state.counters["records"] = figures.records;
    state.counters["strange"] = figures.strangeConditions;
}
BENCHMARK(BM_UltiPathsAtEveryIf)->Unit(benchmark::kMillisecond)->Iterations(1);

// Runs `work` on a thread with a small stack, as a caller's worker thread might have.
void OnSmallStack(const std::function<void()>& work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // The size has to be in the attributes before pthread_create reads them.
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    auto body = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    pthread_create(&thread, &attributes, body, const_cast<std::function<void()>*>(&work));
    // The thread works through a pointer to the caller's function object, so the join must come
    // before this function returns.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// Each rung offers two ways to the next, through the body or straight past it, so 40 rungs give
// 2^40 paths and the path limit has to end the walk.
void BM_LadderOf40Ifs(benchmark::State& state) {
    std::vector<pathwork::LineEdge> edges;
    for (int i = 0; i < 40; ++i) {
        const int condition = 10 * i + 1;
        edges.push_back({condition, condition + 1, 2, -1});
        edges.push_back({condition, condition + 10, 3, -1});
        edges.push_back({condition + 1, condition + 10, 2, -1});
    }
    const auto graph = std::make_shared<const pathwork::PathGraph>(edges, 1);
    pathwork::LinePathRequest request;
    request.targetLine = 401;
    request.loopAware = state.range(0) != 0;
    request.pathLimit = static_cast<int>(state.range(1));
    int stored = 0;
    for (auto _ : state) {
        OnSmallStack([&] { stored = pathwork::EnumeratePathsToLine(graph, 1, request).paths.PathCount(); });
    }
    state.counters["paths"] = stored;
}
// The first argument switches loop awareness, the second is the path limit; the last pair raises
// the limit to a million for the walk without loop awareness.
BENCHMARK(BM_LadderOf40Ifs)->Args({0, 3000})->Args({1, 3000})->Args({0, 1000000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
