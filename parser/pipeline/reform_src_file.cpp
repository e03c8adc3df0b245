#include "parser/pipeline/reform_src_file.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "parser/pipeline/pipeline.h"

namespace {

thread_local Pipeline::PassOvers lastPassOvers;

}  // namespace

extern "C" __attribute__((visibility("default"))) int ReformSrcFile(const char* sourceFile, const char* rootFolder,
                                                                    const char* programDir, int mode, int policy,
                                                                    int ignored) {
    // Nothing may leave a C entry point by exception: a run that cannot go on has failed.
    try {
        lastPassOvers = Pipeline::PassOvers{};
        Pipeline pipeline;
        pipeline.SetMissingIncludePolicy(policy);
        const int result = pipeline.Run(sourceFile, rootFolder, programDir, mode, ignored);
        lastPassOvers = pipeline.GetPassOvers();
        return result;
    } catch (const std::exception&) {
        return 0;
    }
}

extern "C" __attribute__((visibility("default"))) int ReformPassOvers(char* file, int fileSize, int* sourceLine) {
    if (sourceLine != nullptr) *sourceLine = lastPassOvers.sourceLine;
    if (file != nullptr && fileSize > 0) {
        const std::size_t length = std::min(lastPassOvers.file.size(), static_cast<std::size_t>(fileSize - 1));
        std::memcpy(file, lastPassOvers.file.data(), length);
        file[length] = '\0';
    }
    return lastPassOvers.count;
}
