/*
 * Places a fixed table of lines at pixel offsets from a starting point scaled to the client area.
 */
#include "app/ui/shell/welcome_drawing.h"

namespace ui {
namespace {

struct LineText {
    int below;  // pixels below the welcome line
    const char* text;
};

constexpr LineText kLines[] = {
    {0, "欢迎使用  vexmor V1.2 - 静态分析系统!"},
    {30, "请从“文件”菜单的“打开”命令选择一个源文件或一个源文件夹。"},
    {90, "解析完成后，左侧导航树列出文件、名字空间、类和函数，右侧分页显示规则检查、代码、度量指标和调用关系图。"},
    {115, "各项分析报告在“评估结果”菜单中查阅，分析内容和检查规则在“设置”菜单中选择。"},
};

}  // namespace

std::vector<WelcomeLine> WelcomeLines(int width, int height) {
    // An area of 800 by 600 gives x 200 and y 120, so the lines sit at 120, 150, 210 and 235.
    const int x = width / 4;
    const int y = height / 5;
    std::vector<WelcomeLine> lines;
    for (const LineText& line : kLines) lines.push_back({x, y + line.below, line.text});
    return lines;
}

}  // namespace ui
