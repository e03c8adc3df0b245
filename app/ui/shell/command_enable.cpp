/*
 * Decides from the frame state, the tree's answers and the files on disk whether a command can be
 * used. IsCommandEnabled tries the report commands first and then sends the id to the rule for its
 * group. The report and formatted-source rules share the file-node condition and add a test for
 * the file they would open.
 */
#include "app/ui/shell/command_enable.h"

#include "app/ui/shell/frame_commands.h"
#include "app/ui/shell/node_ids.h"
#include "platform/files.h"

namespace ui {

namespace {

bool HasFileNodeSelected(const FrameState& state, const TreeQueries& tree) {
    return tree.hasTree && !state.currentFilePath.empty() && node_ids::IsFileNode(tree.currentNodeId);
}

}  // namespace

bool IsReportEnabled(const FrameState& state, const TreeQueries& tree, const ReportCommand& report) {
    // The order matters for cost: the path is built and the disk asked only once a file node is
    // selected.
    return HasFileNodeSelected(state, tree) && platform::IsRegularFile(FrameReportPath(state, report.suffix));
}

bool IsFormattedSourceEnabled(const FrameState& state, const TreeQueries& tree) {
    // The viewer shows the .ref file, so that file, not the source, must exist.
    return HasFileNodeSelected(state, tree) && platform::IsRegularFile(FormattedSourcePath(state));
}

bool IsQualityEvaluateEnabled(const FrameState& state, const TreeQueries& tree) {
    return HasFileNodeSelected(state, tree);
}

bool IsExportEnabled(const TreeQueries& tree) { return tree.hasTree && tree.activePageIndex == 0; }

bool IsParseFailuresEnabled(const FrameState& state) { return !state.IsWelcomeState() && !state.failedFiles.empty(); }

bool IsCommandEnabled(int commandId, const FrameState& state, const TreeQueries& tree) {
    // A null result means the id is no report command; report ids therefore need no case below.
    if (const ReportCommand* report = FindReportCommand(commandId)) return IsReportEnabled(state, tree, *report);
    switch (commandId) {
        case ID_VIEW_FORMATTED_CODE:
        case ID_TB_FORMATTED_CODE:
            return IsFormattedSourceEnabled(state, tree);
        case ID_QUALITY_EVALUATE:
        case ID_TB_QUALITY_EVALUATE:
            return IsQualityEvaluateEnabled(state, tree);
        case ID_TOOL_EXPORT_VIOLATIONS:
        case ID_TB_EXPORT_VIOLATIONS:
            return IsExportEnabled(tree);
        case ID_VIEW_PARSE_FAILURES:
        case ID_TB_PARSE_FAILURES:
            return IsParseFailuresEnabled(state);
        case ID_SET_RULES_JAVA:
        case ID_TB_SET_RULES_JAVA:
        case ID_TOOL_UNREACHABLE_CHECK:
            return false;
        default:
            // An id without a case is enabled, so a new command that depends on state needs its
            // own case above.
            return true;
    }
}

}  // namespace ui
