// probe tree [--prog DIR] [--failed PATH]... (--file SOURCE | --folder ROOT) PRJFILE: the
// navigation tree built from the project document PRJFILE as the desktop program builds it,
// with DIR (default: the probe's folder) as the program folder (catalogues, thresholds,
// forbiden.txt, _sta.cwe). Tab-separated lines:
//   item DEPTH ID IMAGE SELIMAGE BOLD TEXT   pre-order, the root at depth 0
//   path ID PATH                             the node-path map by id
//   uses INDEX PATH SONS                     the file-use map by index, SONS ascending
//   sta PATH                                 the _sta.cwe written (folder build)
//   complete 0|1
//   rules KIND SELECTED                      per catalogue: 100 C/C++, 103 Java
//   select ID                                the build's selections, in order
//   progress TEXT                            the progress dialog's lines, newest first
// Exit 0 when the document loaded; 1 when it did not (root only) or when the rule catalogue
// the project's rule checks read cannot be read (said on standard error); 2 on bad usage.
#include <cstdio>
#include <string>

#include "app/project/source_files.h"
#include "app/reports/data_sets.h"
#include "app/ui/shell/display_log.h"
#include "app/ui/shell/tree_builder.h"
#include "core/paths/file_kind.h"
#include "platform/files.h"
#include "tools/probe/probe.h"
#include "tools/probe/table_text.h"

namespace {

int TreeUsage() {
    std::fprintf(stderr, "usage: probe tree [--prog DIR] [--failed PATH]... (--file SOURCE | --folder ROOT) PRJFILE\n");
    return 2;
}

std::string Text(const std::string& text) { return probe::EscapeTableText(text, false); }

void ListItems(const ui::ProjectTree& tree, int index, int depth, std::string& out) {
    const ui::TreeItem& item = tree.Item(index);
    out += "item\t" + std::to_string(depth) + "\t" + std::to_string(item.id) + "\t" + std::to_string(item.image) + "\t" +
           std::to_string(item.selectedImage) + "\t" + (item.bold ? "1" : "0") + "\t" + Text(item.text) + "\n";
    for (int child : item.children) ListItems(tree, child, depth + 1, out);
}

std::string SonList(const std::set<int>& sons) {
    std::string list;
    for (int son : sons) list += (list.empty() ? "" : ",") + std::to_string(son);
    return list;
}

int RunTree(const probe::Args& args) {
    ui::TreeBuildInput input;
    input.programFolder = probe::ProbeFolder();
    bool folderMode = false;
    bool modeGiven = false;
    std::size_t i = 0;
    for (; i + 1 < args.size(); ++i) {
        if (args[i] == "--prog" && i + 2 < args.size()) {
            input.programFolder = args[++i];
        } else if (args[i] == "--failed" && i + 2 < args.size()) {
            input.failedFiles.insert(args[++i]);
        } else if ((args[i] == "--file" || args[i] == "--folder") && i + 2 < args.size() && !modeGiven) {
            folderMode = args[i] == "--folder";
            (folderMode ? input.projectFolder : input.currentFilePath) = args[++i];
            modeGiven = true;
        } else {
            return TreeUsage();
        }
    }
    if (!modeGiven || i + 1 != args.size()) return TreeUsage();
    input.projectFilePath = args[i];
    input.forbiddenFiles = project::ReadForbiddenFiles(input.programFolder);

    ui::DisplayLog log(folderMode ? ui::ReadFileNameMap(input.projectFilePath, input.projectFolder)
                                  : std::map<int, std::string>());
    ui::ProjectTree tree;
    ui::ProjectTreeBuilder builder;
    builder.SetFileDone([&log](int index) { log.OnTreeProgress(1, index); });
    const bool loaded = folderMode ? builder.BuildFolderTree(tree, input) : builder.BuildFileTree(tree, input);

    std::string out;
    if (!tree.Empty()) ListItems(tree, tree.Root(), 0, out);
    for (const auto& [id, path] : tree.nodePaths) out += "path\t" + std::to_string(id) + "\t" + Text(path) + "\n";
    for (const auto& [index, entry] : tree.fileUses) {
        out += "uses\t" + std::to_string(index) + "\t" + Text(entry.path) + "\t" + SonList(entry.sons) + "\n";
    }
    if (folderMode) out += "sta\t" + Text(builder.StaPath()) + "\n";
    out += std::string("complete\t") + (tree.projectComplete ? "1" : "0") + "\n";
    out += "rules\t100\t" + std::to_string(tree.cppCatalogue.selected.size()) + "\n";
    out += "rules\t103\t" + std::to_string(tree.javaCatalogue.selected.size()) + "\n";
    for (int id : builder.Selections()) out += "select\t" + std::to_string(id) + "\n";
    if (folderMode) {
        for (const std::string& line : platform::SplitLines(log.Text())) {
            if (!line.empty()) out += "progress\t" + Text(line) + "\n";
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (!builder.StaFailure().empty()) std::fprintf(stderr, "probe tree: %s\n", builder.StaFailure().c_str());
    // The tree stands without it, but every rule check of the project would fail.
    const app::rules::RuleCatalogue& catalogue =
        tree.CatalogueFor(folderMode ? FILE_KIND_C : reports::GetFileKind(input.currentFilePath));
    if (!catalogue.Readable()) std::fprintf(stderr, "probe tree: %s\n", catalogue.FailureText().c_str());
    if (loaded) return catalogue.Readable() ? 0 : 1;
    std::fprintf(stderr, "probe tree: %s could not be read as a project document\n", input.projectFilePath.c_str());
    return 1;
}

}  // namespace

KELVO_PROBE_COMMAND("tree", "[--prog DIR] [--failed PATH]... (--file SOURCE | --folder ROOT) PRJFILE", RunTree);
