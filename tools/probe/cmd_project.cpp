// probe project load [--prog DIR] [--reparse] [--policy N] [--max-files N | --all-files] [--messages]
// [--log] [--progress] [--stop-at N] FOLDER|SOURCE: a whole loading run, headless. A FOLDER is walked as the open
// command walks it and loaded as a folder project; a SOURCE is a single-file project.
// libsrcparse.so is loaded from the probe's folder as `probe parse` does; a receiver titled
// "LOADINFOWINDOW" on a thread of its own stands in for the loading dialog. Prints the sections
//   skipped PATH REASON (what the walk could not take) / same PATH KEPT (a second name of a
//   file loaded under KEPT) / file SOURCE OUTCOME RESULT UNIT AUXBASE / failed SOURCE REASON /
//   removed SOURCE (earlier results that left the documents) / limit / damaged / prj / abs /
//   msg (--messages) / current, count, log (--log)
// The file-count limit is --max-files, else _max_file_count of kelvo.ini; --all-files sets none.
// With --progress, "[N/TOTAL] FILE" on standard error as each file begins, and a line every
// few seconds while one file takes long (progress_lines.h).
// With --stop-at N, a stop is asked while the Nth source loads, as the loading dialog's close
// box asks it; the run ends before the next source and a line "stopped" follows the others.
// Exit 0 when no file failed, the walk skipped nothing, every save succeeded and the run was
// not stopped, 1 otherwise, 2 on bad usage.
// probe project show FILE: see cmd_project_show.cpp; probe project check and probe project
// metrics: cmd_project_check.cpp.
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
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
#include "tools/probe/progress_lines.h"

// A namespace of its own: the probe's commands are compiled in batches.
namespace project_load_command {

using ReformSrcFileFn = int (*)(const char*, const char*, const char*, int, int, int);
using project::FileOutcome;

int LoadUsage() {
    std::fprintf(stderr,
                 "usage: probe project load [--prog DIR] [--reparse] [--policy N] [--max-files N | --all-files] [--messages] "
                 "[--log] [--progress] [--stop-at N] FOLDER|SOURCE\n");
    return 2;
}

struct Options {
    std::string program = probe::ProbeFolder();
    bool reparse = false;
    int policy = -1;
    int maxFiles = -1;
    bool allFiles = false;
    bool messages = false;
    bool log = false;
    bool progress = false;
    int stopAt = 0;  // the place of the source during whose load a stop is asked; 0: none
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
        } else if (a == "--progress") {
            options->progress = true;
        } else if (a == "--all-files") {
            options->allFiles = true;
        } else if (a == "--prog" || a == "--policy" || a == "--max-files" || a == "--stop-at") {
            if (i + 1 >= args.size()) return false;
            const std::string& value = args[++i];
            if (a == "--prog") {
                options->program = value;
            } else if (a == "--stop-at") {
                if (!ReadNumber(value, &options->stopAt) || options->stopAt == 0) return false;
            } else if (!ReadNumber(value, a == "--policy" ? &options->policy : &options->maxFiles)) {
                return false;
            }
        } else if (options->target.empty()) {
            options->target = a;
        } else {
            return false;
        }
    }
    return !options->target.empty() && !(options->allFiles && options->maxFiles >= 0);
}

// The run stops once it has parsed as many files as the limit, even after the last one (and
// then builds no file-use tree): one more than the sources found never stops it.
int FileCountLimit(const Options& options, const project::LoadSettings& settings, std::size_t sourceCount) {
    if (options.allFiles) return static_cast<int>(std::min<std::size_t>(sourceCount, 10000000)) + 1;
    return options.maxFiles >= 0 ? options.maxFiles : settings.maxFileCount;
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

void PrintResults(project::LoadingRun& run, const Options& options, const project::LoadingReceiver& receiver,
                  const project::WalkNotes& walk) {
    std::string out;
    for (const auto& skipped : walk.skipped) out += "skipped\t" + skipped.path + "\t" + skipped.reason + "\n";
    for (const auto& same : walk.sameFiles) out += "same\t" + same.path + "\t" + same.kept + "\n";
    for (const auto& [source, outcome] : run.Outcomes()) {
        out += "file\t" + source + "\t" + OutcomeName(outcome.kind) + "\t" + OptionalNumber(outcome.parseResult) +
               "\t" + OptionalNumber(outcome.unitNumber) + "\t" + outcome.auxBasePath + "\n";
    }
    for (const std::string& failed : run.GetFailedFiles()) {
        out += "failed\t" + failed + "\t" + run.Outcomes().at(failed).failureReason + "\n";
    }
    for (const std::string& removed : run.RemovedFiles()) out += "removed\t" + removed + "\n";
    if (run.LimitReached()) out += "limit\t" + std::to_string(run.FilesLoaded()) + "\n";
    if (run.Stopped()) out += "stopped\n";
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
    project::WalkNotes walk;
    if (folder) {
        int sequence = 0;
        project::CollectSourceFiles(target, project::ReadForbiddenFiles(options.program), files, sequence, &walk);
    } else {
        files.emplace(target, 0);
    }
    int status = 0;
    {
        project::LoadingRun run(options.program, reform, policy);
        run.SetOpenPath(folder ? target : "");
        run.SetSourceFiles(files);
        run.SetMaxFileCount(FileCountLimit(options, settings, files.size()));
        run.SetReparse(options.reparse ? 1 : 0);
        run.SetLimitConfirmation([](const std::string& text) {
            std::printf("message\t%s\n", probe::ShownText(text).c_str());
        });
        std::optional<probe::ProgressLines> progress;
        if (options.progress) progress.emplace();
        if (options.progress || options.stopAt > 0) {
            run.SetFileStarted([&](int place, int total, const std::string& displayPath) {
                if (place == options.stopAt) run.RequestStop();
                if (progress) {
                    progress->Begin("[" + std::to_string(place) + "/" + std::to_string(total) + "] " + displayPath,
                                    displayPath);
                }
            });
        }
        project::LoadingReceiver receiver(run);
        if (std::string refusal = run.Start(); !refusal.empty()) {
            std::fprintf(stderr, "probe project load: %s\n", refusal.c_str());
            dlclose(handle);
            return 2;
        }
        receiver.WaitForEnd();
        run.Finish();
        progress.reset();
        PrintResults(run, options, receiver, walk);
        status = run.GetFailedFiles().empty() && walk.skipped.empty() && run.Documents()->FailedSaves().empty() &&
                         !run.Stopped()
                     ? 0
                     : 1;
    }
    dlclose(handle);
    return status;
}

}  // namespace project_load_command

KELVO_PROBE_COMMAND("project",
                    "load [--prog DIR] [--reparse] [--policy N] [--max-files N | --all-files] [--messages] [--log] "
                    "[--progress] [--stop-at N] FOLDER|SOURCE | show FILE | check [--prog DIR] [--kind N] [--include-file PATH]... [--messages] "
                    "PRJFILE | metrics [--prog DIR] [--messages] PRJFILE",
                    project_load_command::RunProject);
