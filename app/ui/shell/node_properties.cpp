/*
 * Turns a drawn node into the label beside it and the fields of its dialog. In a function flow, a
 * line text that is wholly a number goes through FlowNodeSourceLine, which maps the formatted line
 * back to its source; other line text is passed on as it stands.
 */
#include "app/ui/shell/node_properties.h"

#include <cstdlib>

#include "app/ui/shell/node_ids.h"
#include "platform/paths.h"

namespace ui {

namespace {
constexpr const char* kFilePrefix = "文件:";

// strtol leaves end at the first character it did not use, so "12" passes and "12a" fails. Empty
// text must be refused first, since end would then stand on the terminator and it would pass.
bool IsNumber(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtol(text.c_str(), &end, 10);
    return *end == '\0';
}
}  // namespace

SourceLine FlowNodeSourceLine(const FlowPageInputs& inputs, int formattedLine) {
    std::string path = inputs.selectedFile;
    SourceLine source;
    source.line = inputs.tables.lines.GetSourceLocation(formattedLine, path);
    // path went in as the selected file, so a difference now means that the line came from another
    // file and needs its name shown.
    if (path != inputs.selectedFile) source.fileName = platform::FileName(path);
    return source;
}

std::string NodeLabel(const FlowPageModel& page, const DrawnNode& node) {
    switch (page.GraphKind()) {
    case FlowGraphKind::kFunctionFlow:
        if (!IsNumber(node.lineText)) return node.lineText;
        return FlowNodeSourceLine(page.Inputs(), std::atoi(node.lineText.c_str())).Text();
    case FlowGraphKind::kFileUse: {
        const std::string prefix = kFilePrefix;
        if (node.description.compare(0, prefix.size(), prefix) == 0) return node.description.substr(prefix.size());
        return node.description;
    }
    default: return node.description;
    }
}

NodeProperties PropertiesOfNode(const FlowPageModel& page, int nodeNumber) {
    NodeProperties properties;
    const DrawnNode* node = page.Drawing().NodeByNumber(nodeNumber);
    if (!node) return properties;
    properties.nodeName = node->text;
    properties.description = node->description;
    properties.lineText = node->lineText;
    properties.lineLabel = "行号：";
    if (page.Inputs().selectedNode == node_ids::kFolderRoot) {
        properties.kind = NodeProperties::kKindFile;
        properties.lineLabel = "文件号";
    } else if (page.GraphKind() == FlowGraphKind::kFunctionFlow && IsNumber(node->lineText)) {
        properties.lineText = FlowNodeSourceLine(page.Inputs(), std::atoi(node->lineText.c_str())).Text();
    }
    return properties;
}

}  // namespace ui
