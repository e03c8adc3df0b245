/*
 * Runs a whole parse behind a C function and keeps what it passed over for later queries. Each run
 * replaces a per-thread record, which the two query functions read without parsing again. They
 * must therefore be called on the thread that ran the parse, and before its next run.
 */
#include "parser/pipeline/reform_src_file.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "parser/pipeline/pipeline.h"

namespace {

thread_local Pipeline::PassOvers lastPassOvers;

extern "C" __attribute__((visibility("default"))) int ReformSrcFile(const char* sourceFile, const char* rootFolder,
                                                                    const char* programDir, int mode, int policy,
                                                                    int ignored) {
    // Nothing may leave a C entry point by exception: a run that cannot go on has failed.
    try {
        // Cleared first, so a run that throws leaves an empty record instead of the previous
        // file's.
        lastPassOvers = Pipeline::PassOvers{};
        Pipeline pipeline;
        pipeline.SetMissingIncludePolicy(policy);
        const int result = pipeline.Run(sourceFile, rootFolder, programDir, mode, ignored);
        // Copied out because the pipeline is destroyed on return; a result of 0 or less still
        // fills the record.
        lastPassOvers = pipeline.GetPassOvers();
        return result;
    } catch (const std::exception&) {
        return 0;
    }
}

// Copies a place's file name, cut to the buffer, and its line to the caller's buffers.
void CopyPlace(const std::string& name, int line, char* file, int fileSize, int* sourceLine) {
    if (sourceLine != nullptr) *sourceLine = line;
    if (file != nullptr && fileSize > 0) {
        // One byte stays free for the NUL: a 10-byte name with fileSize 8 copies 7 bytes and ends
        // at file[7].
        const std::size_t length = std::min(name.size(), static_cast<std::size_t>(fileSize - 1));
        std::memcpy(file, name.data(), length);
        file[length] = '\0';
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ReformPassOvers(char* file, int fileSize, int* sourceLine) {
    CopyPlace(lastPassOvers.file, lastPassOvers.sourceLine, file, fileSize, sourceLine);
    return lastPassOvers.count;
}

extern "C" __attribute__((visibility("default"))) int ReformPassOverAt(int index, char* file, int fileSize,
                                                                       int* sourceLine) {
    // A rejected index leaves the caller's buffers untouched.
    if (index < 0 || static_cast<std::size_t>(index) >= lastPassOvers.places.size()) return 0;
    const auto& [name, line] = lastPassOvers.places[static_cast<std::size_t>(index)];
    CopyPlace(name, line, file, fileSize, sourceLine);
    return 1;
}
