#pragma once
// The tabs of the result sheet. The tab index is what WM_TREE_SELECT carries and what the
// navigation tree refreshes; the page code is what a page sends with WM_PAGE_ACTIVE. The
// two numberings differ.
#include <array>

namespace ui {

enum PageCode : int { kCodePageCode = 0, kFlowPageCode = 1, kMetricPageCode = 2, kQualityPageCode = 3 };

struct ResultTab {
    int index;
    const char* caption;
    int pageCode;
};

inline constexpr std::array<ResultTab, 4> kResultTabs{{
    {0, "  规则检查  ", kQualityPageCode},
    {1, "  代  码  ", kCodePageCode},
    {2, "  度量指标  ", kMetricPageCode},
    {3, "  文件(函数)调用关系/控制流图简图  ", kFlowPageCode},
}};

}  // namespace ui
