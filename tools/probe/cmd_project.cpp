// probe project load [--prog DIR] [--reparse] [--policy N] [--max-files N] [--messages] [--log]
// FOLDER|SOURCE: a whole loading run, headless. A FOLDER is walked as the open command walks
// it and loaded as a folder project; a SOURCE is a single-file project. libsrcparse.so is
// loaded from the probe's folder as `probe parse` does; a receiver titled "LOADINFOWINDOW"
// on a thread of its own stands in for the loading dialog. Prints the sections
//   file SOURCE OUTCOME RESULT UNIT AUXBASE / failed / removed / limit / damaged / prj / abs /
//   msg (--messages) / current, count, log (--log)
// Exit 0 when no file and no save failed, 1 otherwise, 2 on bad usage.
// probe project show FILE: see cmd_project_show.cpp; probe project check and probe project
// metrics: cmd_project_check.cpp.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/project/load_settings.h"
#include "app/project/loading_receiver.h"
#include "app/project/loading_run.h"
#include "app/project/source_files.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "tools/probe/cmd_project_check.h"
#include "tools/probe/cmd_project_show.h"
#include "tools/probe/first_stage_setup.h"
#include "tools/probe/probe.h"

// A namespace of its own: the probe's commands are compiled in batches.
namespace project_load_command {

using ReformSrcFileFn = int (*)(const char*, const char*, const char*, int, int, int);
using project::FileOutcome;

int LoadUsage() {
    std::fprintf(stderr,
                 "usage: probe project load [--prog DIR] [--reparse] [--policy N] [--max-files N] [--messages] "
                 "[--log] FOLDER|SOURCE\n");
    return 2;
}

struct Options {
    std::string program = probe::ProbeFolder();
    bool reparse = false;
    int policy = -1;
    int maxFiles = -1;
    bool messages = false;
    bool log = false;
    std::string target;
};

bool ReadNumber(const std::string& text, int* value) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || n < 0 || n > 1000000) return false;
    *value = static_cast<int>(n);
    return true;
}

bool ReadOptions(const probe::Args& args, Options* options) {
    if (args.empty() || args[0] != "load") return false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--reparse") {
            options->reparse = true;
        } else if (a == "--messages") {
            options->messages = true;
        } else if (a == "--log") {
            options->log = true;
        } else if (a == "--prog" || a == "--policy" || a == "--max-files") {
            if (i + 1 >= args.size()) return false;
            const std::string& value = args[++i];
            if (a == "--prog") {
                options->program = value;
            } else if (!ReadNumber(value, a == "--policy" ? &options->policy : &options->maxFiles)) {
                return false;
            }
        } else if (options->target.empty()) {
            options->target = a;
        } else {
            return false;
        }
    }
    return !options->target.empty();
}

const char* OutcomeName(FileOutcome::Kind kind) {
    switch (kind) {
    case FileOutcome::Kind::Parsed: return "parsed";
    case FileOutcome::Kind::Reused: return "reused";
    case FileOutcome::Kind::Reentered: return "reentered";
    case FileOutcome::Kind::Failed: return "failed";
    case FileOutcome::Kind::Skipped: return "skipped";
    }
    return "?";
}

const char* SaveStateName(project::SaveState state) {
    switch (state) {
    case project::SaveState::Saved: return "saved";
    case project::SaveState::Failed: return "failed";
    case project::SaveState::Unchanged: return "unchanged";
    }
    return "?";
}

std::string OptionalNumber(const std::optional<int>& value) {
    return value ? std::to_string(*value) : "-";
}

// The log's lines, split at CR LF pairs.
std::vector<std::string> LogLines(const std::string& log) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = log.find("\r\n"); at != std::string::npos; at = log.find("\r\n", start)) {
        lines.push_back(log.substr(start, at - start));
        start = at + 2;
    }
    if (start < log.size()) lines.push_back(log.substr(start));
    return lines;
}

void PrintResults(project::LoadingRun& run, const Options& options, const project::LoadingReceiver& receiver) {
    std::string out;
    for (const auto& [source, outcome] : run.Outcomes()) {
        out += "file\t" + source + "\t" + OutcomeName(outcome.kind) + "\t" + OptionalNumber(outcome.parseResult) +
               "\t" + OptionalNumber(outcome.unitNumber) + "\t" + outcome.auxBasePath + "\n";
    }
    for (const std::string& failed : run.GetFailedFiles()) out += "failed\t" + failed + "\n";
    for (const std::string& removed : run.RemovedFiles()) out += "removed\t" + removed + "\n";
    if (run.LimitReached()) out += "limit\t" + std::to_string(run.FilesLoaded()) + "\n";
    const auto& documents = *run.Documents();
    for (const std::string& copy : documents.DamagedCopies()) out += "damaged\t" + copy + "\n";
    out += "prj\t" + documents.ProjectFilePath() + "\t" + SaveStateName(documents.ProjectSaveState()) + "\n";
    out += "abs\t" + documents.AbstractFilePath() + "\t" + SaveStateName(documents.AbstractSaveState()) + "\n";
    if (options.messages) {
        for (const project::LoadingReceiver::Message& m : receiver.Messages()) {
            out += "msg\t" + std::to_string(m.msg) + "\t" + std::to_string(m.wParam) + "\t" + std::to_string(m.lParam) + "\n";
        }
    }
    if (options.log) {
        out += "current\t" + probe::ShownText(run.Log().CurrentFileText()) + "\n";
        out += "count\t" + std::to_string(run.Log().AnalysedFileCount()) + "\n";
        for (const std::string& line : LogLines(run.Log().LogText())) out += "log\t" + probe::ShownText(line) + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

int RunProject(const probe::Args& args) {
    if (!args.empty() && args[0] == "show") return project_show_command::RunShow(args);
    if (!args.empty() && args[0] == "check") return project_check_command::RunCheck(args);
    if (!args.empty() && args[0] == "metrics") return project_check_command::RunMetrics(args);
    Options options;
    if (!ReadOptions(args, &options)) return LoadUsage();
    const std::string target = platform::NormalizePath(probe::AbsolutePath(options.target));
    const bool folder = platform::IsDirectory(target);
    if (!folder && !platform::IsRegularFile(target)) {
        std::fprintf(stderr, "probe project load: no such file or folder: %s\n", target.c_str());
        return 2;
    }
    if (std::string refusal = project::ProjectDocuments::RootRefusal(folder ? target : ""); !refusal.empty()) {
        std::fprintf(stderr, "probe project load: %s\n", refusal.c_str());
        return 2;
    }
    const std::string library = platform::JoinPath(probe::ProbeFolder(), "libsrcparse.so");
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "probe project load: %s\n", dlerror());
        return 2;
    }
    auto reform = reinterpret_cast<ReformSrcFileFn>(dlsym(handle, "ReformSrcFile"));
    if (reform == nullptr) {
        std::fprintf(stderr, "probe project load: no ReformSrcFile in %s\n", library.c_str());
        dlclose(handle);
        return 2;
    }
    const project::LoadSettings settings = project::ReadLoadSettings(options.program);
    const int policy = options.policy >= 0 ? options.policy : settings.includePolicy;
    project::SourceFileSet files;
    if (folder) {
        int sequence = 0;
        project::CollectSourceFiles(target, project::ReadForbiddenFiles(options.program), files, sequence);
    } else {
        files.emplace(target, 0);
    }
    int status = 0;
    {
        project::LoadingRun run(options.program, reform, policy);
        run.SetOpenPath(folder ? target : "");
        run.SetSourceFiles(files);
        run.SetMaxFileCount(options.maxFiles >= 0 ? options.maxFiles : settings.maxFileCount);
        run.SetReparse(options.reparse ? 1 : 0);
        run.SetLimitConfirmation([](const std::string& text) {
            std::printf("message\t%s\n", probe::ShownText(text).c_str());
        });
        project::LoadingReceiver receiver(run);
        if (std::string refusal = run.Start(); !refusal.empty()) {
            std::fprintf(stderr, "probe project load: %s\n", refusal.c_str());
            dlclose(handle);
            return 2;
        }
        receiver.WaitForEnd();
        run.Finish();
        PrintResults(run, options, receiver);
        status = run.GetFailedFiles().empty() && run.Documents()->FailedSaves().empty() ? 0 : 1;
    }
    dlclose(handle);
    return status;
}

}  // namespace project_load_command

KELVO_PROBE_COMMAND("project",
                    "load [--prog DIR] [--reparse] [--policy N] [--max-files N] [--messages] [--log] FOLDER|SOURCE"
                    " | show FILE | check [--prog DIR] [--kind N] [--messages] PRJFILE",
                    project_load_command::RunProject);
