/*
 * Holds the frame's commands and tool bar as constant tables and answers lookups on them. The tool
 * bar lists only ids, which FindFrameCommand turns into table entries; the entry's prompt then
 * yields the status text and the tool tip through PromptPart. Nothing here changes at run time, so
 * the spans and pointers handed out stay valid for the whole program.
 */
#include "app/ui/shell/frame_commands.h"

#include <string_view>

namespace ui {
namespace {

// Menu titles shared by the rows below, so that commands of one menu carry the same text. The
// letter after & is the menu's keyboard mnemonic.
constexpr const char* kFile = "文件(&F)";
constexpr const char* kView = "查看(&V)";
constexpr const char* kQuality = "质量分析";
constexpr const char* kResults = "评估结果";
constexpr const char* kMetrics = "度量指标";
constexpr const char* kTools = "工具";
constexpr const char* kSettings = "设置";
constexpr const char* kRules = "规则设置";
constexpr const char* kHelp = "帮助(&H)";

// Many commands come as a pair with two ids: a menu row, and an ID_TB_ row with null menu and item
// that stands for the button. In such a pair the prompt may sit on the button's row alone, as with
// ID_SET_BASIC and ID_TB_SET_BASIC, so a handler has to cover both ids. ID_FILE_OPEN and
// ID_APP_ABOUT serve menu and tool bar with one id. Row order is menu order, and separatorBefore
// refers to the row's place in its own menu, so moving a row also moves its separator.
constexpr FrameCommand kCommands[] = {
    {ID_FILE_OPEN, "ID_FILE_OPEN", kFile, nullptr, "打开(&O)...", false, "Ctrl+O", "打开一个现有文档\n打开"},
    {ID_APP_EXIT, "ID_APP_EXIT", kFile, nullptr, "退出(&X)", true, nullptr, "退出应用程序；提示保存文档\n退出"},
    {ID_VIEW_TOOLBAR, "ID_VIEW_TOOLBAR", kView, nullptr, "工具栏(&T)", false, nullptr, "显示或隐藏工具栏\n显隐工具栏"},
    {ID_VIEW_STATUS_BAR, "ID_VIEW_STATUS_BAR", kView, nullptr, "状态栏(&S)", false, nullptr,
     "显示或隐藏状态栏\n显隐状态栏"},
    {ID_VIEW_FORMATTED_CODE, "ID_VIEW_FORMATTED_CODE", kView, nullptr, "格式化后代码", true, nullptr,
     "显示格式化后代码文件\n显示格式化代码"},
    {ID_TB_FORMATTED_CODE, "ID_TB_FORMATTED_CODE", nullptr, nullptr, nullptr, false, nullptr,
     "格式化后代码\n查看格式化后源码"},
    {ID_VIEW_PARSE_FAILURES, "ID_VIEW_PARSE_FAILURES", kView, nullptr, "解析失败文件", false, nullptr,
     "显示解析失败文件列表\n显示解析失败文件"},
    {ID_TB_PARSE_FAILURES, "ID_TB_PARSE_FAILURES", nullptr, nullptr, nullptr, false, nullptr,
     "解析失败文件\n查看解析失败文件列表"},
    {ID_QUALITY_EVALUATE, "ID_QUALITY_EVALUATE", kQuality, nullptr, "综合质量评估", false, nullptr, nullptr},
    {ID_TB_QUALITY_EVALUATE, "ID_TB_QUALITY_EVALUATE", nullptr, nullptr, nullptr, false, nullptr,
     "分析当前文件\n综合质量分析"},
    {ID_REPORT_RULE_CHECK, "ID_REPORT_RULE_CHECK", kResults, nullptr, "规则检查", false, nullptr, nullptr},
    {ID_TB_REPORT_RULE_CHECK, "ID_TB_REPORT_RULE_CHECK", nullptr, nullptr, nullptr, false, nullptr,
     "规则检查报告\n查阅规则检查报告"},
    {ID_REPORT_METRIC_SUMMARY, "ID_REPORT_METRIC_SUMMARY", kResults, kMetrics, "度量指标汇总", false, nullptr,
     nullptr},
    {ID_TB_REPORT_METRIC_SUMMARY, "ID_TB_REPORT_METRIC_SUMMARY", nullptr, nullptr, nullptr, false, nullptr,
     "指标汇总报告\n查阅指标汇总报告"},
    {ID_REPORT_READABILITY, "ID_REPORT_READABILITY", kResults, kMetrics, "可读性报告", true, nullptr, nullptr},
    {ID_TB_REPORT_READABILITY, "ID_TB_REPORT_READABILITY", nullptr, nullptr, nullptr, false, nullptr,
     "可读性报告\n查阅代码可读性报告"},
    {ID_REPORT_MAINTAINABILITY, "ID_REPORT_MAINTAINABILITY", kResults, kMetrics, "可维护性报告", false, nullptr,
     nullptr},
    {ID_TB_REPORT_MAINTAINABILITY, "ID_TB_REPORT_MAINTAINABILITY", nullptr, nullptr, nullptr, false, nullptr,
     "可维护性报告\n查阅代码可维护性报告"},
    {ID_REPORT_TESTABILITY, "ID_REPORT_TESTABILITY", kResults, kMetrics, "可测试性报告", false, nullptr, nullptr},
    {ID_TB_REPORT_TESTABILITY, "ID_TB_REPORT_TESTABILITY", nullptr, nullptr, nullptr, false, nullptr,
     "分测试性报告\n查看代码可测试性报告"},
    {ID_REPORT_EVALUATION, "ID_REPORT_EVALUATION", kResults, nullptr, "质量评估", true, nullptr, nullptr},
    {ID_TB_REPORT_EVALUATION, "ID_TB_REPORT_EVALUATION", nullptr, nullptr, nullptr, false, nullptr,
     "综合质量评估报告\n查阅综合质量报告"},
    {ID_TOOL_EXPORT_VIOLATIONS, "ID_TOOL_EXPORT_VIOLATIONS", kTools, nullptr, "输出违规信息", false, nullptr,
     nullptr},
    {ID_TB_EXPORT_VIOLATIONS, "ID_TB_EXPORT_VIOLATIONS", nullptr, nullptr, nullptr, false, nullptr,
     "输出违反规则到文件\n输出违规"},
    {ID_TOOL_UNREACHABLE_CHECK, "ID_TOOL_UNREACHABLE_CHECK", kTools, nullptr, "不可达语句检测工具", true, nullptr,
     nullptr},
    {ID_SET_BASIC, "ID_SET_BASIC", kSettings, nullptr, "基本设置", false, nullptr, nullptr},
    {ID_TB_SET_BASIC, "ID_TB_SET_BASIC", nullptr, nullptr, nullptr, false, nullptr, "基本配置\n基本配置"},
    {ID_SET_THRESHOLDS, "ID_SET_THRESHOLDS", kSettings, nullptr, "指标阀值", false, nullptr, nullptr},
    {ID_TB_SET_THRESHOLDS, "ID_TB_SET_THRESHOLDS", nullptr, nullptr, nullptr, false, nullptr,
     "设置检测指标的阀值\n设置阀值"},
    {ID_SET_RULES_CPP, "ID_SET_RULES_CPP", kSettings, kRules, "c/cpp", false, nullptr, nullptr},
    {ID_TB_SET_RULES_CPP, "ID_TB_SET_RULES_CPP", nullptr, nullptr, nullptr, false, nullptr,
     "选用针对c/cpp文件要检查的质量规则\n设置c/cpp质量规则"},
    {ID_SET_RULES_JAVA, "ID_SET_RULES_JAVA", kSettings, kRules, "java", false, nullptr, nullptr},
    {ID_TB_SET_RULES_JAVA, "ID_TB_SET_RULES_JAVA", nullptr, nullptr, nullptr, false, nullptr,
     "选用针对java文件要检查的质量规则\n设置java质量规则"},
    {ID_APP_ABOUT, "ID_APP_ABOUT", kHelp, nullptr, "关于vexmor(&A)...", false, nullptr,
     "显示程序信息，版本号和版权\n关于"},
    {ID_TB_EXIT, "ID_TB_EXIT", nullptr, nullptr, nullptr, false, nullptr, "退出\n退出系统"},
};

// Since 0 marks a separator, no command may have the id 0. Each other entry needs a row in
// kCommands, or FindFrameCommand returns null for it. The order here is independent of the
// table's: ID_APP_ABOUT stands before ID_TB_EXIT in both, but ID_TB_EXPORT_VIOLATIONS comes after
// the settings only here.
constexpr int kToolBar[] = {
    ID_FILE_OPEN, 0,
    ID_TB_FORMATTED_CODE, ID_TB_PARSE_FAILURES, 0,
    ID_TB_QUALITY_EVALUATE, 0,
    ID_TB_REPORT_RULE_CHECK, ID_TB_REPORT_METRIC_SUMMARY, ID_TB_REPORT_READABILITY,
    ID_TB_REPORT_MAINTAINABILITY, ID_TB_REPORT_TESTABILITY, ID_TB_REPORT_EVALUATION, 0,
    ID_TB_SET_BASIC, ID_TB_SET_THRESHOLDS, ID_TB_SET_RULES_CPP, ID_TB_SET_RULES_JAVA, 0,
    ID_TB_EXPORT_VIOLATIONS, ID_APP_ABOUT, 0,
    ID_TB_EXIT,
};

// Splits at the first line break only, so a further one would stay in the second part. For
// "退出\n退出系统" the first part is "退出" and the second "退出系统". A prompt without a break is all status
// text and gives an empty tool tip. Null is tested first because a string_view must not be built
// from a null pointer.
std::string PromptPart(const FrameCommand& command, bool second) {
    if (command.prompt == nullptr) return {};
    const std::string_view prompt(command.prompt);
    const std::size_t lineBreak = prompt.find('\n');
    if (lineBreak == std::string_view::npos) return second ? std::string() : std::string(prompt);
    return std::string(second ? prompt.substr(lineBreak + 1) : prompt.substr(0, lineBreak));
}

}  // namespace

std::span<const FrameCommand> FrameCommands() { return kCommands; }

// Searches the rows in order, so the ids must stay unique: a second row with the same id would
// never be found. The result points into the constant table and is not to be freed. An unknown id,
// the separator's 0 included, gives null.
const FrameCommand* FindFrameCommand(int id) {
    for (const FrameCommand& command : kCommands) {
        if (command.id == id) return &command;
    }
    return nullptr;
}

std::span<const int> ToolBarLayout() { return kToolBar; }

std::string StatusPrompt(const FrameCommand& command) { return PromptPart(command, false); }

std::string ToolTipText(const FrameCommand& command) { return PromptPart(command, true); }

}  // namespace ui
