// The code page on a whole file: the numbered text built from the file and set in the text
// box with its number strip and separators, the lines it opens on highlighted; and the same
// with the page on screen, up to its first picture; and a jump from its top to its end. Pass
// the files with KELVO_CODE_PAGE_FILES (paths separated by ':'), the largest first; by default
// the largest C file of bench/corpus/binutils and googletest's gtest.cc. Runs on Qt's
// offscreen platform.
//   KELVO_CODE_PAGE_FILES=a.c:b.cc bench_code_page
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ui/qt/code_page.h"
#include "core/paths/file_kind.h"

namespace {

struct QuietFrame : ui::FrameMessages {
    long SendWmTreeSelect(std::uintptr_t, std::intptr_t) override { return 1; }
    long SendWmPageActive(std::uintptr_t) override { return 1; }
};

std::string LargestCorpusFile() {
    const std::filesystem::path corpus = std::filesystem::path(KELVO_SOURCE_DIR) / "bench/corpus/binutils";
    std::string largest;
    std::uintmax_t size = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus, error)) {
        if (entry.path().extension() != ".c" || !entry.is_regular_file()) continue;
        if (entry.file_size() > size) {
            size = entry.file_size();
            largest = entry.path().string();
        }
    }
    return largest;
}

std::vector<std::string> Files() {
    std::vector<std::string> files;
    if (const char* given = std::getenv("KELVO_CODE_PAGE_FILES")) {
        std::string list = given;
        for (std::size_t start = 0; start <= list.size();) {
            const std::size_t stop = std::min(list.find(':', start), list.size());
            if (stop > start) files.push_back(list.substr(start, stop - start));
            start = stop + 1;
        }
        return files;
    }
    files.push_back(LargestCorpusFile());
    files.push_back("/usr/src/googletest/googletest/src/gtest.cc");
    return files;
}

// A code page of the benches' size on screen, its first events handled.
struct ShownPage {
    QuietFrame frame;
    ui::CCodePage page{frame};

    ShownPage() {
        page.resize(1000, 700);
        page.show();
        QApplication::processEvents();
    }
};

void BM_CodePageWholeFile(benchmark::State& state, std::string path) {
    QuietFrame frame;
    ui::CCodePage page(frame);
    page.resize(1000, 700);
    for (auto _ : state) {
        page.SelectCode({0, FILE_KIND_C, path, 0, nullptr});
        page.Refresh();
        benchmark::DoNotOptimize(page.Editor().document()->size());
    }
    state.counters["lines"] = static_cast<double>(page.Text().Shown().lines.size());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

// What the user waits for: the page on screen rebuilt and its first picture painted.
void BM_CodePageShownWholeFile(benchmark::State& state, std::string path) {
    ShownPage shown;
    ui::CCodePage& page = shown.page;
    for (auto _ : state) {
        page.SelectCode({0, FILE_KIND_C, path, 0, nullptr});
        page.Refresh();
        benchmark::DoNotOptimize(page.grab().size());
    }
}

// The jump from the page's first lines to its last ones: the lines above read once for
// their comment state, the lines shown coloured and painted.
void BM_CodePageJumpToEnd(benchmark::State& state, std::string path) {
    ShownPage shown;
    ui::CCodePage& page = shown.page;
    for (auto _ : state) {
        state.PauseTiming();
        page.SelectCode({0, FILE_KIND_C, path, 0, nullptr});
        page.Refresh();
        page.grab();
        state.ResumeTiming();
        page.Editor().moveCursor(QTextCursor::End);
        benchmark::DoNotOptimize(page.grab().size());
    }
}

// The text alone, without the window: reading, splitting and numbering the file.
void BM_CodePageTextWholeFile(benchmark::State& state, std::string path) {
    ui::CodePageText text;
    for (auto _ : state) {
        text.Select({0, FILE_KIND_C, path, 0, nullptr});
        text.BuildNumberedText();
        benchmark::DoNotOptimize(text.Shown().lines.size());
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    for (const std::string& path : Files()) {
        if (path.empty() || !std::filesystem::is_regular_file(path)) continue;
        benchmark::RegisterBenchmark(("CodePageWholeFile/" + std::filesystem::path(path).filename().string()).c_str(),
                                     BM_CodePageWholeFile, path)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("CodePageShownWholeFile/" + std::filesystem::path(path).filename().string()).c_str(),
                                     BM_CodePageShownWholeFile, path)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("CodePageJumpToEnd/" + std::filesystem::path(path).filename().string()).c_str(),
                                     BM_CodePageJumpToEnd, path)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("CodePageTextWholeFile/" + std::filesystem::path(path).filename().string()).c_str(),
                                     BM_CodePageTextWholeFile, path)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
