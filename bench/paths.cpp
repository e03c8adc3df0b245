// Path helpers run for every include and every intermediate file name.
#include <benchmark/benchmark.h>

#include "platform/paths.h"

static void BM_NormalizePath(benchmark::State& state) {
    // The input holds a "/./", a "/../" and a double slash, so one call meets all three forms.
    const std::string path = "/home/user/project/./src/../src/module//parser/file_name.cpp";
    for (auto _ : state) benchmark::DoNotOptimize(platform::NormalizePath(path));
}
BENCHMARK(BM_NormalizePath);

static void BM_RelativeToRoot(benchmark::State& state) {
    const std::string root = "/home/user/project";
    // The path lies below the root, so the case timed is a file inside the project.
    const std::string path = "/home/user/project/src/module/parser/file_name.cpp";
    for (auto _ : state) benchmark::DoNotOptimize(platform::RelativeToRoot(root, path));
}
BENCHMARK(BM_RelativeToRoot);

BENCHMARK_MAIN();
