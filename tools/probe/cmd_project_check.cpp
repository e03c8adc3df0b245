// probe project check [--prog DIR] [--kind N] [--include-file PATH]... [--messages] PRJFILE:
// PRJFILE is OUTPUT/NAME/NAME.prj as a folder load writes it. Sets up a ProjectAnalyzer as
// the program will (project folder the root's SrcFolder, output folder OUTPUT, program
// folder DIR or OUTPUT, the file table of FileInfo, the include files given), with a
// receiver titled "ANLYINFOWINDOW" on a thread of its own, reads the abstract and runs the
// check. Prints
//   source  checked|loaded
//   vio     FILE RULE REFLINE SRCLINE TEXT   (the store in its order)
//   msg     MSG WPARAM LPARAM [FILE]          (--messages; FILE for (100, 2) and (100, 7))
// probe project metrics [--prog DIR] [--messages] PRJFILE: set up the same way, runs the
// project metric run and prints
//   source  computed|loaded
//   NAME    VALUE                             (the eighteen counts in order)
//   msg     MSG WPARAM LPARAM [FILE]          (--messages; FILE for (101, 2))
// Exit 0 when the run checked (counted) or loaded, 1 when the .prj could not be read, 2 on
// bad usage or a single-file project (it has no project run).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/project/project_analyzer.h"
#include "app/project/project_file_list.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/thread_dispatcher.h"
#include "platform/window_registry.h"
#include "tools/probe/cmd_project_check.h"

namespace project_check_command {

namespace {

struct Options {
    std::string program;
    int kind = -1;
    bool messages = false;
    std::vector<std::string> includeFiles;
    std::string prjFile;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: probe project check [--prog DIR] [--kind N] [--include-file PATH]... [--messages] PRJFILE\n"
                 "       probe project metrics [--prog DIR] [--messages] PRJFILE\n");
    return 2;
}

bool ReadOptions(const probe::Args& args, Options& options) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--prog" && i + 1 < args.size()) {
            options.program = args[++i];
        } else if (arg == "--kind" && i + 1 < args.size()) {
            options.kind = std::atoi(args[++i].c_str());
        } else if (arg == "--include-file" && i + 1 < args.size()) {
            options.includeFiles.push_back(probe::AbsolutePath(args[++i]));
        } else if (arg == "--messages") {
            options.messages = true;
        } else if (!arg.empty() && arg[0] != '-' && options.prjFile.empty()) {
            options.prjFile = arg;
        } else {
            return false;
        }
    }
    return !options.prjFile.empty();
}

struct Message {
    unsigned msg;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    std::string fileText;
};

std::string PrintedMessages(const std::vector<Message>& messages) {
    std::string out;
    for (const Message& one : messages) {
        out += "msg\t" + std::to_string(one.msg) + "\t" + std::to_string(one.wParam) + "\t" + std::to_string(one.lParam);
        const bool namesFile = (one.wParam == 100 && (one.lParam == 2 || one.lParam == 7)) ||
                               (one.wParam == 101 && one.lParam == 2);
        if (namesFile) out += "\t" + one.fileText;
        out += "\n";
    }
    return out;
}

std::string PrintedCheck(const project::ProjectAnalyzer& analyzer) {
    std::string out = "source\t";
    out += analyzer.LastRun() == project::ProjectAnalyzer::RunOutcome::Loaded ? "loaded\n" : "checked\n";
    for (const auto& [path, entry] : analyzer.GetProjectViolations()) {
        out += "vio\t" + path + "\t" + std::to_string(entry.ruleId) + "\t" + std::to_string(entry.line) + "\t" +
               std::to_string(entry.sourceLine) + "\t" + probe::ShownText(entry.message) + "\n";
    }
    return out;
}

std::string PrintedMetrics(const project::ProjectAnalyzer& analyzer) {
    std::string out = "source\t";
    out += analyzer.LastMetricRun() == project::ProjectAnalyzer::RunOutcome::Loaded ? "loaded\n" : "computed\n";
    const project::ProjectMetricData metrics = analyzer.GetProjectMetrics();
    for (int index = 0; index < project::kProjectMetricCount; ++index) {
        out += std::string(project::kProjectMetricNames[index]) + "\t" + std::to_string(metrics.counts[index]) + "\n";
    }
    return out;
}

using Step = void (*)(project::ProjectAnalyzer& analyzer);
using Print = std::string (*)(const project::ProjectAnalyzer& analyzer);

// Sets the analyzer up from the .prj, runs `step` with a receiver on a thread of its own and
// prints what `print` gives, then the messages when asked.
int RunProjectStep(const probe::Args& args, const char* command, Step step, Print print) {
    Options options;
    if (!ReadOptions(args, options)) return Usage();
    const std::string prjFile = platform::NormalizePath(probe::AbsolutePath(options.prjFile));
    const std::optional<project::ProjectFileList> read =
        platform::IsRegularFile(prjFile) ? project::ReadProjectFileList(prjFile) : std::nullopt;
    if (!read) {
        std::fprintf(stderr, "probe project %s: cannot read %s\n", command, prjFile.c_str());
        return 1;
    }
    const project::ProjectFileList& project = *read;
    if (project.sourceFolder.empty()) {
        std::fprintf(stderr, "probe project %s: a single-file project has no project run\n", command);
        return 2;
    }
    const std::string output = platform::ParentFolder(platform::ParentFolder(prjFile));
    const std::string program = options.program.empty() ? output : probe::AbsolutePath(options.program);
    const int kind = options.kind >= 0 ? options.kind : project::ProjectFileKind(project.files);
    project::ProjectAnalyzer analyzer(project.sourceFolder, output, program, kind);
    analyzer.SetProjectFiles(project.files);
    std::map<std::string, std::string> includeFiles;
    for (const std::string& path : options.includeFiles) includeFiles.emplace(path, path);
    analyzer.SetIncludeFiles(includeFiles);

    std::mutex mutex;
    std::vector<Message> messages;
    auto dispatcher = std::make_shared<platform::ThreadDispatcher>();
    const platform::WindowHandle window = platform::RegisterWindow(
        platform::kAnlyInfoWindow,
        [&](unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
            if (msg != platform::WM_ANLY_PROGRESS) return 1L;
            std::lock_guard<std::mutex> lock(mutex);
            messages.push_back({msg, wParam, lParam, analyzer.TakePostedFileText()});
            return 1L;
        },
        dispatcher);
    step(analyzer);
    // A send runs after everything posted before it: the log is complete afterwards.
    platform::SendMessage(window, platform::WM_ANLY_DONE, 102, 0);
    platform::UnregisterWindow(window);
    std::string out = print(analyzer);
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (options.messages) out += PrintedMessages(messages);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

int RunCheck(const probe::Args& args) {
    return RunProjectStep(
        args, "check",
        [](project::ProjectAnalyzer& analyzer) {
            analyzer.LoadProjectAbstract();
            analyzer.CheckProject();
        },
        PrintedCheck);
}

int RunMetrics(const probe::Args& args) {
    return RunProjectStep(
        args, "metrics", [](project::ProjectAnalyzer& analyzer) { analyzer.ComputeProjectMetrics(); },
        PrintedMetrics);
}

}  // namespace project_check_command
