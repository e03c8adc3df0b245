#pragma once
// The real-code sample of the graph and path benchmarks: every n-th C file of the binutils
// corpus (bench/corpus_c.sh), KELVO_BENCH_SAMPLE files (default 40), and the aux bases of
// the files of a sample that the pipeline parses.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/corpus_tools.h"
#include "core/paths/aux_path.h"
#include "parser/pipeline/pipeline.h"

namespace bench_corpus {

inline std::vector<std::string> BinutilsSample() {
    const fs::path corpus = fs::path(KELVO_SOURCE_DIR) / "bench/corpus/binutils";
    std::vector<std::string> all;
    if (fs::exists(corpus)) {
        for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
            if (entry.is_regular_file() && entry.path().extension() == ".c") all.push_back(entry.path().string());
        }
    }
    std::sort(all.begin(), all.end());
    const char* wanted = std::getenv("KELVO_BENCH_SAMPLE");
    const std::size_t count = std::min<std::size_t>(all.size(), wanted ? std::strtoul(wanted, nullptr, 10) : 40);
    const std::size_t step = count ? all.size() / count : 1;
    std::vector<std::string> sources;
    for (std::size_t i = 0; i < all.size() && sources.size() < count; i += std::max<std::size_t>(step, 1)) {
        sources.push_back(all[i]);
    }
    return sources;
}

// Parses each source into a program folder below the work folder `workName`; the aux bases
// of those that pass.
inline std::vector<std::string> ParseSample(const char* workName, const std::vector<std::string>& sources) {
    const fs::path folder = WorkFolder(workName);
    const std::string program = (folder / "prog").string();
    MakeProgramFolder(program, {"specinfo.txt", "met_val.xml", "sys_incl.txt"});
    std::vector<std::string> parsed;
    for (const std::string& source : sources) {
        Pipeline pipeline;
        pipeline.SetMissingIncludePolicy(1);
        if (pipeline.Run(source.c_str(), nullptr, program.c_str(), 1, 0) > 0) {
            parsed.push_back(GetAuxFilePath("", source, program));
        }
    }
    return parsed;
}

}  // namespace bench_corpus
