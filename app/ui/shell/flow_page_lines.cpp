/*
 * Writes out whatever the page's last Refresh drew, without drawing anything itself, so the page
 * must be refreshed after its selection changes. The node numbers come first, and the link lines
 * that follow refer to them.
 */
#include "app/ui/shell/flow_page_lines.h"

#include <cstdlib>

#include "app/ui/shell/node_properties.h"

namespace ui {

namespace {

std::string SourceLineField(const FlowPageModel& page, const DrawnNode& node) {
    // Only in a function's flow graph is lineText looked up as a formatted line. FileUseDrawer,
    // for one, stores a file index there, which would otherwise be turned into an unrelated source
    // line.
    if (page.GraphKind() != FlowGraphKind::kFunctionFlow || node.lineText.empty()) return "-";
    return std::to_string(FlowNodeSourceLine(page.Inputs(), std::atoi(node.lineText.c_str())).line);
}

}  // namespace

std::vector<std::string> FlowPageLines(const FlowPageModel& page) {
    std::vector<std::string> lines;
    const GraphDrawing& drawing = page.Drawing();
    for (const DrawnNode& node : drawing.Nodes()) {
        lines.push_back("node\t" + std::to_string(node.number) + "\t" + std::to_string(node.left) + "\t" +
                        std::to_string(node.top) + "\t" + std::to_string(node.shape) + "\t" +
                        std::to_string(node.external) + "\t" + node.text + "\t" + node.lineText + "\t" +
                        SourceLineField(page, node) + "\t" + node.description);
    }
    for (const DrawnLink& link : drawing.Links()) {
        lines.push_back("link\t" + std::to_string(link.from) + "\t" + std::to_string(link.to) + "\t" +
                        std::to_string(link.style) + "\t" + std::to_string(link.shape));
    }
    if (page.TooComplex()) lines.push_back(std::string("note\t") + FlowPageModel::kTooComplexNotice);
    return lines;
}

}  // namespace ui
