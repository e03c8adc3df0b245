#pragma once
// The welcome view: fills the window until a source file or folder is open, with the welcome
// line at a quarter of its width and a fifth of its height and three notice lines below.
// No scroll bars, no input.
#include <QWidget>

namespace ui {

class CVexmorView : public QWidget {
public:
    explicit CVexmorView(QWidget* parent = nullptr);

    // The font of the drawing: medium weight, a text cell 20 pixels high.
    static QFont WelcomeFont();

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
