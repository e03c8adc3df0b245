#pragma once
// The frame's outer splitter, which is its client area: after laying out its rows for a
// new size it tells the frame, which then sets its panes for that size.
#include <QSplitter>
#include <functional>

namespace ui {

class ClientSplitter : public QSplitter {
public:
    using ResizeHandler = std::function<void(int width, int height)>;

    ClientSplitter(Qt::Orientation orientation, ResizeHandler onResize);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ResizeHandler onResize;
};

}  // namespace ui
