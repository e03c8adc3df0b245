// The messages every command gives for an input it cannot use or an output it cannot write.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/paths/aux_path.h"
#include "platform/files.h"
#include "tools/probe/probe.h"

namespace probe {

bool IsReadableFile(const char* command, const std::string& path) {
    // Cleared first, so that the reason can't come from an earlier call's error.
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // Opening a directory for reading can succeed, as it does on Linux, so directories are tested
    // separately and given the EISDIR text. The message is copied into a string before fclose,
    // which may change errno.
    const std::string reason = file == nullptr ? std::strerror(errno) : platform::IsDirectory(path) ? std::strerror(EISDIR) : "";
    if (file != nullptr) std::fclose(file);
    if (reason.empty()) return true;
    std::fprintf(stderr, "probe %s: cannot read %s: %s\n", command, path.c_str(), reason.c_str());
    return false;
}

bool SourceWasParsed(const char* command, const std::string& root, const std::string& source,
                     const std::string& program) {
    // The same root, source and program must be passed as at parse time, since the base path of
    // the results is derived from them.
    const std::string auxBase = GetAuxFilePath(root, source, program);
    if (platform::IsRegularFile(auxBase + ".qk")) return true;
    std::fprintf(stderr, "probe %s: %s was never parsed (no %s.qk)\n", command, source.c_str(), auxBase.c_str());
    return false;
}

bool HasParseResults(const char* command, const std::string& auxBase) {
    if (platform::IsRegularFile(auxBase + ".qk")) return true;
    std::fprintf(stderr, "probe %s: no parse results at %s (%s.qk is missing)\n", command, auxBase.c_str(),
                 auxBase.c_str());
    return false;
}

void SayCannotWrite(const char* command, const std::string& path) {
    std::string reason = platform::WriteRefusal(path);
    // WriteRefusal can return an empty text, and without this fallback the message would end after
    // its colon.
    if (reason.empty()) reason = "the write did not complete";
    std::fprintf(stderr, "probe %s: cannot write %s: %s\n", command, path.c_str(), reason.c_str());
}

}  // namespace probe
