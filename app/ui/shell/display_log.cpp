#include "app/ui/shell/display_log.h"

namespace ui {

DisplayLog::DisplayLog(std::map<int, std::string> names)
    : fileNames(std::move(names)),
      opening("\r\n正在创建被测单元导航树......\r\n\r\n正在分析的代码规模较大，请耐心等候......\r\n") {}

long DisplayLog::OnTreeProgress(std::uintptr_t wParam, std::intptr_t lParam) {
    std::string line;
    if (wParam == 1) {
        const auto found = lParam < 0 || lParam > INT32_MAX ? fileNames.end() : fileNames.find(static_cast<int>(lParam));
        if (found != fileNames.end()) line = "《" + found->second + "》中的对象节点创建完成，继续创建......";
    }
    lines.push_back(std::move(line));
    return 1;
}

std::string DisplayLog::Text() const {
    // Each line goes on top as "\r\n", the line and "\r\n" (the log is never empty: it
    // opens with two lines).
    std::string text;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) text += "\r\n" + *line + "\r\n";
    return text + opening;
}

}  // namespace ui
