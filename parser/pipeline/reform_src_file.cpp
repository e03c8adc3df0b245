#include "parser/pipeline/reform_src_file.h"

#include <exception>

#include "parser/pipeline/pipeline.h"

extern "C" __attribute__((visibility("default"))) int ReformSrcFile(const char* sourceFile, const char* rootFolder,
                                                                    const char* programDir, int mode, int policy,
                                                                    int ignored) {
    // Nothing may leave a C entry point by exception: a run that cannot go on has failed.
    try {
        Pipeline pipeline;
        pipeline.SetMissingIncludePolicy(policy);
        return pipeline.Run(sourceFile, rootFolder, programDir, mode, ignored);
    } catch (const std::exception&) {
        return 0;
    }
}
