#pragma once
// Whether a command of the main frame is enabled, as a function of the frame state and of
// what the navigation tree answers. The frame asks each time its menus and tool bar are
// updated; nothing is cached, so a report written by a run enables its command at once.
#include "app/ui/shell/frame_state.h"
#include "app/ui/shell/report_commands.h"

namespace ui {

// The navigation tree's answers the rules read.
struct TreeQueries {
    bool hasTree = false;        // the frame has a navigation tree (a project was built)
    int currentNodeId = -1;      // the node selected in it
    int activePageIndex = -1;    // the result sheet's tab on top (0: the quality page)
};

// A report command: a tree, a current file selected at a file node, and its report file.
bool IsReportEnabled(const FrameState& state, const TreeQueries& tree, const ReportCommand& report);
// The formatted source: a tree, a current file at a file node, and its ".ref" file.
bool IsFormattedSourceEnabled(const FrameState& state, const TreeQueries& tree);
// The evaluation of the current file: a tree and a current file at a file node.
bool IsQualityEvaluateEnabled(const FrameState& state, const TreeQueries& tree);
// The export of the ticked violations: a tree and the quality page on top.
bool IsExportEnabled(const TreeQueries& tree);
// The list of failed files: a project open and at least one file failed.
bool IsParseFailuresEnabled(const FrameState& state);

// Any command of the frame. The settings dialogs, exit, about and open are always enabled;
// the Java rule commands and the unreachable-statement tool never are.
bool IsCommandEnabled(int commandId, const FrameState& state, const TreeQueries& tree);

}  // namespace ui
