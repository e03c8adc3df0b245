#pragma once
// The quality page: the violations of the selected file or node, and the project's.
// Shown empty until its contents are built.
#include "app/ui/qt/result_page.h"

namespace ui {

class CQualityPage : public ResultPage {
public:
    explicit CQualityPage(FrameMessages& frame, QWidget* parent = nullptr);
};

}  // namespace ui
