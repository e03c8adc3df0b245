#pragma once
// The code page: the source of the selected file, function or class.
// Shown empty until its contents are built.
#include "app/ui/qt/result_page.h"

namespace ui {

class CCodePage : public ResultPage {
public:
    explicit CCodePage(FrameMessages& frame, QWidget* parent = nullptr);
};

}  // namespace ui
