#pragma once
// The main frame's command set: each command's id, its place in the menus, whether the
// tool bar shows it, and its prompt, whose first line is the status-bar text and whose
// second the tool tip. The frame builds its menus and tool bar from this table; a command
// without a handler stays disabled.
#include <span>
#include <string>

namespace ui {

enum CommandId : int {
    ID_FILE_OPEN = 57601,
    ID_APP_EXIT = 57665,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_VIEW_FORMATTED_CODE = 32793,
    ID_TB_FORMATTED_CODE = 32796,
    ID_VIEW_PARSE_FAILURES = 32808,
    ID_TB_PARSE_FAILURES = 32809,
    ID_QUALITY_EVALUATE = 32782,
    ID_TB_QUALITY_EVALUATE = 32781,
    ID_REPORT_RULE_CHECK = 32774,
    ID_TB_REPORT_RULE_CHECK = 32784,
    ID_REPORT_METRIC_SUMMARY = 32775,
    ID_TB_REPORT_METRIC_SUMMARY = 32787,
    ID_REPORT_READABILITY = 32777,
    ID_TB_REPORT_READABILITY = 32791,
    ID_REPORT_MAINTAINABILITY = 32778,
    ID_TB_REPORT_MAINTAINABILITY = 32789,
    ID_REPORT_TESTABILITY = 32779,
    ID_TB_REPORT_TESTABILITY = 32792,
    ID_REPORT_EVALUATION = 32780,
    ID_TB_REPORT_EVALUATION = 32788,
    ID_TOOL_EXPORT_VIOLATIONS = 32798,
    ID_TB_EXPORT_VIOLATIONS = 32797,
    ID_TOOL_UNREACHABLE_CHECK = 32807,
    ID_SET_BASIC = 32773,
    ID_TB_SET_BASIC = 32790,
    ID_SET_THRESHOLDS = 32804,
    ID_TB_SET_THRESHOLDS = 32805,
    ID_SET_RULES_CPP = 32799,
    ID_TB_SET_RULES_CPP = 32795,
    ID_SET_RULES_JAVA = 32800,
    ID_TB_SET_RULES_JAVA = 32801,
    ID_APP_ABOUT = 57664,
    ID_TB_EXIT = 32811,
};

struct FrameCommand {
    int id;
    const char* name;
    const char* topMenu;   // null: on the tool bar only
    const char* subMenu;   // null: an item of the top menu itself
    const char* item;
    bool separatorBefore;  // in its menu
    const char* shortcut;  // null when the command has none
    const char* prompt;    // "status prompt\ntool tip"; null when the command has none
};

// Every command, in menu order (the top menus in the order of their first command).
std::span<const FrameCommand> FrameCommands();
// The command with the id, or null.
const FrameCommand* FindFrameCommand(int id);
// The tool bar from left to right; 0 stands for a separator.
std::span<const int> ToolBarLayout();

// The two halves of the prompt, split at its line break; empty when it has none.
std::string StatusPrompt(const FrameCommand& command);
std::string ToolTipText(const FrameCommand& command);

// The status bar's text while no prompt is shown.
inline constexpr const char* kIdleText = "就绪";

}  // namespace ui
