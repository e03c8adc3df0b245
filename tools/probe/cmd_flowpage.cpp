// probe flowpage [--prog DIR] [--root DIR] [--width W] SOURCE [NODE]...: the flow page's
// drawing for a source a file run has analysed (probe parse, then probe metrics for its
// .flo) under the program folder DIR (default the probe's own), on a page W pixels wide
// (default 1000): the file's loader tables, .flo and call-relation trees, as the page is
// handed them, and for each NODE (a TreeNodeId; default every function of the .flo) the
// page redrawn with that node selected:
//   select<TAB>NODE
//   node … | link … | note …    as `probe select --page flow` prints them (flow_page_lines.h)
// Exit 0 when SOURCE was parsed, 1 when not, 2 on bad usage.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ui/shell/flow_page_lines.h"
#include "app/ui/shell/flow_page_model.h"
#include "tools/probe/probe.h"

namespace {

int FlowPageUsage() {
    std::fprintf(stderr, "usage: probe flowpage [--prog DIR] [--root DIR] [--width W] SOURCE [NODE]...\n");
    return 2;
}

int RunFlowPage(const probe::Args& args) {
    reports::RunFolders folders;
    folders.programFolder = probe::ProbeFolder();
    int width = 1000;
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--prog" && hasValue) {
            folders.programFolder = args[++i];
        } else if (args[i] == "--root" && hasValue) {
            folders.projectFolder = args[++i];
        } else if (args[i] == "--width" && hasValue) {
            width = std::atoi(args[++i].c_str());
            if (width <= 0) return FlowPageUsage();
        } else if (args[i].rfind("--", 0) == 0) {
            return FlowPageUsage();
        } else {
            plain.push_back(args[i]);
        }
    }
    if (plain.empty()) return FlowPageUsage();
    folders.outputFolder = folders.programFolder;
    const std::string source = plain[0];
    if (!probe::SourceWasParsed("flowpage", folders.projectFolder, source, folders.programFolder)) return 1;
    ui::FlowPageModel page;
    page.Inputs() = ui::FlowInputsOfFile(folders, source);
    std::vector<int> nodes;
    for (std::size_t i = 1; i < plain.size(); ++i) nodes.push_back(std::atoi(plain[i].c_str()));
    if (plain.size() == 1) {
        for (const auto& [id, successors] : page.Inputs().floMaps[source]) nodes.push_back(id);
    }
    std::string out;
    for (int node : nodes) {
        page.Inputs().selectedNode = node;
        page.Inputs().selectedClass = node > 50000 && node < 60000 ? node - 50000 : 0;
        page.Refresh(width);
        out += "select\t" + std::to_string(node) + "\n";
        for (const std::string& line : ui::FlowPageLines(page)) out += line + "\n";
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

KELVO_PROBE_COMMAND("flowpage", "[--prog DIR] [--root DIR] [--width W] SOURCE [NODE]...", RunFlowPage);
