#pragma once
// The right pane of the frame's lower row: hosts the result sheet and keeps it, with its
// tab strip, as large as the pane.
#include <QWidget>

#include "app/ui/qt/content_sheet.h"

namespace ui {

class contentView : public QWidget {
public:
    explicit contentView(FrameMessages& frame, QWidget* parent = nullptr);

    // The sheet's tab on top.
    int GetActiveIndex() const { return sheet->currentIndex(); }
    contentSheet& Sheet() { return *sheet; }

private:
    contentSheet* sheet;
};

}  // namespace ui
