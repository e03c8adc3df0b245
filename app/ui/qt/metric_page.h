#pragma once
// The metric page: the metric tables of the selected node.
// Shown empty until its contents are built.
#include "app/ui/qt/result_page.h"

namespace ui {

class CMetricPage : public ResultPage {
public:
    explicit CMetricPage(FrameMessages& frame, QWidget* parent = nullptr);
};

}  // namespace ui
