/*
 * Forwards sizing and painting to the editor, which is also the parent widget and so outlives the
 * strip.
 */
#include "app/ui/qt/line_number_area.h"

#include "app/ui/qt/code_editor.h"

namespace ui {

LineNumberArea::LineNumberArea(CodeEditor& editor) : QWidget(&editor), editor(editor) {}

QSize LineNumberArea::sizeHint() const { return QSize(editor.LineNumberAreaWidth(), 0); }

void LineNumberArea::paintEvent(QPaintEvent* event) { editor.PaintLineNumbers(*event); }

}  // namespace ui
