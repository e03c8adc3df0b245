#pragma once
// What the flow page shows about a node beside the drawing: the label beside it and the
// contents of the node-properties dialog. A flow node's line text is a line of the
// formatted text; what the user reads is the source line it came from, with the file name
// when that is not the selected file.
#include <string>

#include "app/ui/shell/flow_page_model.h"

namespace ui {

// A formatted line mapped back to its source.
struct SourceLine {
    int line = 0;
    std::string fileName;  // empty when the line is the selected file's

    std::string Text() const { return fileName.empty() ? std::to_string(line) : fileName + ":" + std::to_string(line); }
};

struct NodeProperties {
    static constexpr int kKindFlowOrCall = 8;
    static constexpr int kKindFile = 101;

    std::string nodeName;     // the node's text
    std::string lineLabel;    // "行号：", or "文件号" for a file node
    std::string lineText;     // the source line (flow nodes), else the node's line text
    std::string description;
    int kind = kKindFlowOrCall;
};

// The source line of a flow node's formatted line.
SourceLine FlowNodeSourceLine(const FlowPageInputs& inputs, int formattedLine);
// The label beside a node: a flow node's source line, a call-graph node's description, a
// file node's path below the root.
std::string NodeLabel(const FlowPageModel& page, const DrawnNode& node);
// The dialog's contents for a node; nodeName stays empty for a number no node has (a click
// beside the nodes), and then the dialog is not opened.
NodeProperties PropertiesOfNode(const FlowPageModel& page, int nodeNumber);

}  // namespace ui
