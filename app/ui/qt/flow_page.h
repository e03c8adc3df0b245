#pragma once
// The flow page: the call-relation graph, control-flow graph or file-use graph of the selected node.
// Shown empty until its contents are built.
#include "app/ui/qt/result_page.h"

namespace ui {

class CFlowPage : public ResultPage {
public:
    explicit CFlowPage(FrameMessages& frame, QWidget* parent = nullptr);
};

}  // namespace ui
