#pragma once
// The strip beside the code page's text that shows each source line's number; the editor
// that owns it sizes and paints it.
#include <QWidget>

namespace ui {

class CodeEditor;

class LineNumberArea : public QWidget {
public:
    explicit LineNumberArea(CodeEditor& editor);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CodeEditor& editor;
};

}  // namespace ui
