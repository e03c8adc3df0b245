// probe preprocess [--prog DIR] [--root DIR] [--policy N] SOURCE: runs the first stage's
// main-file run for SOURCE as the pipeline does (data files from the program folder, file
// kind from the extension, mode flag 1, missing-include policy N, default 1), with a
// receiver registered as "LOADINFOWINDOW". Prints the paths of .pre and _full.pre, then
// every violation as RULE<TAB>LINE<TAB>TEXT in line order, then every message the receiver
// got as MSG<TAB>WPARAM<TAB>LPARAM. Exit status 0 when preprocessing succeeded, 1 when it
// failed. --prog defaults to the probe's own folder.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/paths/aux_path.h"
#include "parser/preprocess/first_stage_parser.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/window_registry.h"
#include "tools/probe/first_stage_setup.h"
#include "tools/probe/probe.h"

namespace {

int PreprocessUsage() {
    std::fprintf(stderr, "usage: probe preprocess [--prog DIR] [--root DIR] [--policy N] SOURCE\n");
    return 2;
}

int RunPreprocess(const probe::Args& args) {
    std::string program = probe::ProbeFolder();
    std::string root;
    std::string source;
    int policy = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--prog" || a == "--root" || a == "--policy") {
            if (i + 1 >= args.size()) return PreprocessUsage();
            const std::string& value = args[++i];
            if (a == "--prog") {
                program = value;
            } else if (a == "--root") {
                root = value;
            } else {
                char* end = nullptr;
                long n = std::strtol(value.c_str(), &end, 10);
                if (value.empty() || *end != '\0') return PreprocessUsage();
                policy = static_cast<int>(n);
            }
        } else if (source.empty()) {
            source = a;
        } else {
            return PreprocessUsage();
        }
    }
    if (source.empty()) return PreprocessUsage();
    source = probe::AbsolutePath(source);
    root = probe::AbsolutePath(root);
    probe::IsReadableFile("preprocess", source);  // the first stage fails it as it fails any unreadable source

    std::vector<probe::WindowMessage> messages;
    platform::WindowHandle window = platform::RegisterWindow(
        platform::kLoadInfoWindow, [&messages](unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
            messages.push_back({msg, wParam, lParam});
            return 0L;
        });

    CFirstStageParser parser;
    int result = probe::RunFirstStage(parser, source, root, program, policy);
    platform::UnregisterWindow(window);

    std::string base = GetAuxFilePath(root, source, program);
    std::string out = base + ".pre\n" + base + "_full.pre\n";
    for (const auto& [line, v] : parser.GetViolations()) {
        out += std::to_string(v.ruleId) + "\t" + std::to_string(line) + "\t" + probe::ShownText(v.message) + "\n";
    }
    for (const probe::WindowMessage& m : messages) {
        out += std::to_string(m.msg) + "\t" + std::to_string(m.wParam) + "\t" + std::to_string(m.lParam) + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return result != 0 ? 0 : 1;
}

}  // namespace

KELVO_PROBE_COMMAND("preprocess", "[--prog DIR] [--root DIR] [--policy N] SOURCE", RunPreprocess);
