// ScanToken and GetToken throughput over real C text: the C sources and headers that
// bench/corpus_c.sh unpacks into bench/corpus/ (binutils), concatenated up to 64 MB.
// Without that corpus the project's own sources stand in; the label says which.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/scanner/token_scanner.h"
#include "core/stream/bren_stream.h"
#include "core/stream/scan_token.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxCorpus = 64u << 20;

// The texts of the files below folder with one of the extensions, in path order.
std::string Concatenate(const fs::path& folder, const std::vector<std::string>& extensions, size_t limit) {
    std::vector<fs::path> paths;
    // With an error_code, opening or advancing the iterator does not throw: a missing folder ends
    // the loop before it starts, and the empty text makes GetCorpus fall back.
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string relative = it->path().lexically_relative(folder).string();
        // The prefixes are tested on the path relative to folder, so a top-level build.cpp is
        // skipped like build/. The walk still enters such folders, but each entry inside fails the
        // same test.
        if (relative.rfind("build", 0) == 0 || relative.rfind("bench/corpus", 0) == 0) continue;
        std::string ext = it->path().extension().string();
        if (it->is_regular_file() && std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) {
            paths.push_back(it->path());
        }
    }
    // Directory order is unspecified; sorting gives the same text, cut at the same file, for the
    // same set of files.
    std::sort(paths.begin(), paths.end());
    std::string text;
    for (const fs::path& path : paths) {
        // Checked before a file is added, so files go in whole and the last may pass the limit: at
        // 63 MB, a 3 MB file still gives 66 MB.
        if (text.size() >= limit) break;
        if (auto bytes = platform::ReadFile(path.string())) text += *bytes;
    }
    return text;
}

struct Corpus {
    std::string label;
    std::string text;
};

const Corpus& GetCorpus() {
    // Built on the first call and shared by both benchmarks, which fetch it before their timed
    // loops, so disk reading is not measured.
    static const Corpus corpus = [] {
        const fs::path source = KELVO_SOURCE_DIR;
        Corpus c{"binutils C sources", Concatenate(source / "bench" / "corpus", {".c", ".h"}, kMaxCorpus)};
        if (c.text.empty()) {
            c.label = "project sources (run bench/corpus_c.sh for the C corpus)";
            // Repeated until the text reaches 8 MB: 3 MB of sources goes in three times and gives
            // 9 MB. Without the test for empty text the loop would never end.
            std::string own = Concatenate(source, {".cpp", ".h"}, kMaxCorpus);
            while (!own.empty() && c.text.size() < (8u << 20)) c.text += own;
        }
        return c;
    }();
    return corpus;
}

void BM_ScanToken(benchmark::State& state) {
    const Corpus& corpus = GetCorpus();
    BrenStream stream(corpus.text);
    long tokens = 0;
    for (auto _ : state) {
        tokens = 0;
        // Each scan starts where the previous token ended; a token that begins at the end of the
        // stream stops the pass.
        for (TokenRange t = ScanToken(stream.begin(), stream.end()); !(t.first == stream.end());
             t = ScanToken(t.second, stream.end())) {
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * stream.GetLength());
    state.counters["tokens"] = static_cast<double>(tokens);
    state.SetLabel(corpus.label + ", " + std::to_string(stream.GetLength() >> 20) + " MB");
}
BENCHMARK(BM_ScanToken)->Unit(benchmark::kMillisecond);

// The parsers' reading loop: real tokens in mode 37, comments and directives passed over.
void BM_GetToken(benchmark::State& state) {
    const Corpus& corpus = GetCorpus();
    BrenStream stream(corpus.text);
    for (auto _ : state) {
        // A fresh scanner for each pass keeps state at the end of one pass out of the next; its
        // set-up is timed too.
        CTokenScanner scanner;
        scanner.SetMode(37);
        long tokens = 0;
        for (TokenRange t = scanner.GetToken(stream.begin(), stream.end(), true); !(t.first == stream.end());
             t = scanner.GetToken(t.second, stream.end(), true)) {
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * stream.GetLength());
}
BENCHMARK(BM_GetToken)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
