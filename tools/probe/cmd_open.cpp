// probe open [--prog DIR] (--file|--folder) PATH: the open command's steps between a
// confirmed open dialog and the load, with DIR (default: the probe's folder) as the program
// folder: the source-file set handed to the load, source<TAB>SEQ<TAB>PATH in ascending path
// order; per line of DIR's incl_path.txt include<TAB>LINE<TAB>walked|inside|missing|ignored;
// then the names of CWE_result.xml after the update, cwe<TAB>NAME. What the update must tell
// (a damaged CWE_result.xml kept aside, a failed save) goes to standard error. Exit 0; 1 when
// the update told something; 2 on bad usage or when PATH does not exist.
// probe open --defaults FOLDER: the default include folders of a project at FOLDER, one a
// line (project::DefaultIncludeFolders): what the open dialog's include list starts with for
// it, and what the headless job searches when no -I is given.
#include <cstdio>
#include <string>

#include "app/project/project_paths.h"
#include "app/ui/shell/open_steps.h"
#include "platform/files.h"
#include "tools/probe/probe.h"
#include "tools/probe/table_text.h"

namespace {

int OpenUsage() {
    std::fprintf(stderr, "usage: probe open [--prog DIR] (--file|--folder) PATH | probe open --defaults FOLDER\n");
    return 2;
}

int PrintDefaultIncludes(const std::string& folder) {
    if (!platform::IsDirectory(folder)) {
        std::fprintf(stderr, "probe open: %s is no folder\n", folder.c_str());
        return 2;
    }
    for (const std::string& include : project::DefaultIncludeFolders(folder)) std::printf("%s\n", include.c_str());
    return 0;
}

int RunOpen(const probe::Args& args) {
    if (args.size() == 2 && args[0] == "--defaults") return PrintDefaultIncludes(args[1]);
    std::string program = probe::ProbeFolder();
    ui::OpenChoice choice;
    bool modeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--prog" && i + 1 < args.size()) {
            program = args[++i];
        } else if ((args[i] == "--file" || args[i] == "--folder") && i + 1 < args.size() && !modeGiven) {
            choice.folderMode = args[i] == "--folder" ? 1 : 0;
            choice.path = args[++i];
            modeGiven = true;
        } else {
            return OpenUsage();
        }
    }
    if (!modeGiven) return OpenUsage();
    const bool exists = choice.folderMode != 0 ? platform::IsDirectory(choice.path) : platform::IsRegularFile(choice.path);
    if (!exists) {
        std::fprintf(stderr, "probe open: %s does not exist\n", choice.path.c_str());
        return 2;
    }
    ui::FrameState state;
    state.programFolder = program;
    state.forbiddenPaths = project::ReadForbiddenFiles(program);
    std::string notice;
    const std::vector<ui::IncludeLine> lines = ui::ApplyOpenChoice(state, choice, &notice);
    if (!notice.empty()) std::fprintf(stderr, "probe open: %s\n", notice.c_str());
    std::string out;
    for (const auto& [path, number] : state.sourceFiles) {
        out += "source\t" + std::to_string(number) + "\t" + probe::EscapeTableText(path, false) + "\n";
    }
    for (const ui::IncludeLine& line : lines) {
        out += "include\t" + probe::EscapeTableText(line.text, false) + "\t" + ui::IncludeUseName(line.use) + "\n";
    }
    for (const std::string& name : ui::ReadCweNames(program)) out += "cwe\t" + probe::EscapeTableText(name, false) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return notice.empty() ? 0 : 1;
}

}  // namespace

KELVO_PROBE_COMMAND("open", "[--prog DIR] (--file|--folder) PATH | --defaults FOLDER", RunOpen);
