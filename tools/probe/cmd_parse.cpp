// probe parse [--prog DIR] [--root DIR] [--policy N] [--mode N] SOURCE...: loads
// libsrcparse.so from the probe's folder, resolves ReformSrcFile by name, registers a
// receiver titled "LOADINFOWINDOW" and calls ReformSrcFile once per SOURCE in this one
// process, as the loading worker does (mode and policy default 1, the program folder the
// probe's own). For each source it prints SOURCE<TAB>RESULT<TAB>AUXBASE, then every message
// the receiver got during that call as MSG<TAB>WPARAM<TAB>LPARAM. When the call passed over
// constructs it could not read, standard error gets "SOURCE: passed over N, the first at
// FILE:LINE" (the source line of the first of them). Exit status 0 when every
// result is above 0, 1 otherwise, 2 on bad usage or when the library cannot be loaded.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/paths/aux_path.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/window_registry.h"
#include "tools/probe/first_stage_setup.h"
#include "tools/probe/probe.h"

namespace {

using ReformSrcFileFn = int (*)(const char*, const char*, const char*, int, int, int);
using ReformPassOversFn = int (*)(char*, int, int*);
using ReformPassOverAtFn = int (*)(int, char*, int, int*);

// The constructs the last call passed over, on standard error: the count and the first,
// then (every != null) one line per construct, to count them by construct.
void ReportPassOvers(ReformPassOversFn passOvers, ReformPassOverAtFn every, const std::string& source) {
    if (passOvers == nullptr) return;
    char file[4096];
    int line = 0;
    const int count = passOvers(file, sizeof file, &line);
    if (count > 0) std::fprintf(stderr, "%s: passed over %d, the first at %s:%d\n", source.c_str(), count, file, line);
    for (int i = 0; every != nullptr && every(i, file, sizeof file, &line) == 1; ++i) {
        std::fprintf(stderr, "passed over at %s:%d\n", file, line);
    }
}

int ParseUsage() {
    std::fprintf(stderr, "usage: probe parse [--prog DIR] [--root DIR] [--policy N] [--mode N] [--pass-overs] SOURCE...\n");
    return 2;
}

bool ParseNumber(const std::string& text, int* value) {
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return false;
    *value = static_cast<int>(n);
    return true;
}

struct Options {
    std::string program = probe::ProbeFolder();
    std::string root;
    int policy = 1;
    int mode = 1;
    bool everyPassOver = false;  // --pass-overs: each construct passed over, not only the first
    std::vector<std::string> sources;
};

bool ReadOptions(const probe::Args& args, Options* options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--pass-overs") {
            options->everyPassOver = true;
        } else if (a == "--prog" || a == "--root" || a == "--policy" || a == "--mode") {
            if (i + 1 >= args.size()) return false;
            const std::string& value = args[++i];
            if (a == "--prog") {
                options->program = value;
            } else if (a == "--root") {
                options->root = value;
            } else if (!ParseNumber(value, a == "--policy" ? &options->policy : &options->mode)) {
                return false;
            }
        } else {
            options->sources.push_back(a);
        }
    }
    return !options->sources.empty();
}

int RunParse(const probe::Args& args) {
    Options options;
    if (!ReadOptions(args, &options)) return ParseUsage();
    const std::string root = probe::AbsolutePath(options.root);

    const std::string library = platform::JoinPath(probe::ProbeFolder(), "libsrcparse.so");
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "probe parse: %s\n", dlerror());
        return 2;
    }
    auto reform = reinterpret_cast<ReformSrcFileFn>(dlsym(handle, "ReformSrcFile"));
    if (reform == nullptr) {
        std::fprintf(stderr, "probe parse: no ReformSrcFile in %s\n", library.c_str());
        dlclose(handle);
        return 2;
    }

    auto passOvers = reinterpret_cast<ReformPassOversFn>(dlsym(handle, "ReformPassOvers"));
    auto everyPassOver =
        options.everyPassOver ? reinterpret_cast<ReformPassOverAtFn>(dlsym(handle, "ReformPassOverAt")) : nullptr;

    std::vector<probe::WindowMessage> messages;
    platform::WindowHandle window = platform::RegisterWindow(
        platform::kLoadInfoWindow, [&messages](unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
            messages.push_back({msg, wParam, lParam});
            return 0L;
        });
    bool allParsed = true;
    for (const std::string& given : options.sources) {
        const std::string source = probe::AbsolutePath(given);
        probe::IsReadableFile("parse", source);  // srcparse fails it as it fails an unreadable source
        messages.clear();
        const int result = reform(source.c_str(), root.empty() ? nullptr : root.c_str(), options.program.c_str(),
                                  options.mode, options.policy, 0);
        allParsed = allParsed && result > 0;
        std::string out = source + "\t" + std::to_string(result) + "\t" +
                          GetAuxFilePath(root, source, options.program) + "\n";
        for (const probe::WindowMessage& m : messages) {
            out += std::to_string(m.msg) + "\t" + std::to_string(m.wParam) + "\t" + std::to_string(m.lParam) + "\n";
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
        ReportPassOvers(passOvers, everyPassOver, source);
    }
    platform::UnregisterWindow(window);
    dlclose(handle);
    return allParsed ? 0 : 1;
}

}  // namespace

KELVO_PROBE_COMMAND("parse", "[--prog DIR] [--root DIR] [--policy N] [--mode N] [--pass-overs] SOURCE...", RunParse);
