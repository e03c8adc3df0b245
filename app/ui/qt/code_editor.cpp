#include "app/ui/qt/code_editor.h"

#include <QMimeData>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextBlock>
#include <algorithm>

#include "app/ui/qt/ui_fonts.h"

namespace ui {
namespace {

constexpr int kNumberMargin = 6;
const QColor kNumberAreaBackground(240, 240, 240);
const QColor kNumberColour(120, 120, 120);
const QColor kSeparatorBackground(225, 230, 242);
const QColor kSeparatorText(40, 60, 120);
// Coloured with the text: more lines than a window shows at the page's font size, so the
// first picture needs no colouring and the opening lines read coloured even before it.
constexpr int kLinesColouredWithTheText = 256;

}  // namespace

CodeEditor::CodeEditor(QWidget* parent)
    : QPlainTextEdit(parent), numberArea(*this) {
    setReadOnly(true);
    ShowAsMonospaceText(*this);
    document()->setUndoRedoEnabled(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this](int) { UpdateNumberAreaWidth(); });
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::UpdateNumberArea);
    UpdateNumberAreaWidth();
}

// Nothing of this class may run while the text box takes its document down.
CodeEditor::~CodeEditor() { disconnect(this, nullptr, this, nullptr); }

void CodeEditor::ShowNumberedText(const NumberedText& text) {
    lines.clear();
    lines.reserve(text.lines.size());
    std::size_t size = 0;
    for (const CodeTextLine& line : text.lines) {
        lines.push_back({line.kind, line.number, line.separator});
        size += line.text.size() + 1;
    }
    std::string shown;
    shown.reserve(size);
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        if (i > 0) shown += '\n';
        shown += text.lines[i].text;
    }
    ReplaceText(MonospacedText(shown));
    highlighter.Restart(document()->blockCount(), [this](int block) { return IsSourceLine(block); });
    ColourLines(0, kLinesColouredWithTheText - 1);
    MarkSeparators();
    UpdateNumberAreaWidth();
    moveCursor(QTextCursor::Start);
}

// The document's own setPlainText: the text box's would then give all the text its
// character format once more, a pass over every line.
void CodeEditor::ReplaceText(const QString& shown) {
    document()->setPlainText(shown);
    SpaceOutWideCharacters(*this, shown);
}

void CodeEditor::paintEvent(QPaintEvent* event) {
    ColourShownLines();
    QPlainTextEdit::paintEvent(event);
}

void CodeEditor::ColourShownLines() {
    // Every line is at least as tall as the font: this many lines fill the window at most.
    const int shown = viewport()->height() / std::max(1, fontMetrics().height()) + 2;
    const int first = firstVisibleBlock().blockNumber();
    // The picture being painted lays out and shows the newly coloured lines; the layout's
    // request to repaint them would only paint them once more.
    const QSignalBlocker quiet(document()->documentLayout());
    ColourLines(first, first + shown - 1);
}

void CodeEditor::ColourLines(int first, int last) {
    const CodeHighlighter::LineRange coloured = highlighter.Colour(*document(), first, last);
    if (coloured.Empty()) return;
    // The layout learns once that these lines may look different.
    const int start = document()->findBlockByNumber(coloured.first).position();
    const QTextBlock end = document()->findBlockByNumber(coloured.last);
    document()->markContentsDirty(start, end.position() + end.length() - start);
}

int CodeEditor::NumberOfLine(int block) const {
    if (block < 0 || static_cast<std::size_t>(block) >= lines.size()) return 0;
    const LineMark& line = lines[static_cast<std::size_t>(block)];
    return line.kind == CodeTextLine::Kind::kNumbered ? line.number : 0;
}

bool CodeEditor::IsSeparatorLine(int block) const {
    if (block < 0 || static_cast<std::size_t>(block) >= lines.size()) return false;
    const CodeTextLine::Kind kind = lines[static_cast<std::size_t>(block)].kind;
    return kind == CodeTextLine::Kind::kHeader || kind == CodeTextLine::Kind::kClosing;
}

bool CodeEditor::IsSourceLine(int block) const { return NumberOfLine(block) > 0; }

int CodeEditor::LineNumberAreaWidth() const {
    int largest = 1;
    for (const LineMark& line : lines) largest = std::max(largest, line.number);
    const int digits = static_cast<int>(std::to_string(largest).size());
    return 2 * kNumberMargin + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void CodeEditor::UpdateNumberAreaWidth() { setViewportMargins(LineNumberAreaWidth(), 0, 0, 0); }

void CodeEditor::UpdateNumberArea(const QRect& rect, int dy) {
    if (dy != 0) {
        numberArea.scroll(0, dy);
    } else {
        numberArea.update(0, rect.y(), numberArea.width(), rect.height());
    }
}

void CodeEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    numberArea.setGeometry(QRect(area.left(), area.top(), LineNumberAreaWidth(), area.height()));
}

void CodeEditor::PaintLineNumbers(const QPaintEvent& event) {
    QPainter painter(&numberArea);
    painter.fillRect(event.rect(), kNumberAreaBackground);
    painter.setPen(kNumberColour);
    painter.setFont(font());
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event.rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        const int number = NumberOfLine(block.blockNumber());
        if (block.isVisible() && bottom >= event.rect().top() && number > 0) {
            painter.drawText(0, top, numberArea.width() - kNumberMargin, fontMetrics().height(), Qt::AlignRight,
                             QString::number(number));
        }
        block = block.next();
        top = bottom;
    }
}

// Headers and closing lines as bands across the whole width.
void CodeEditor::MarkSeparators() {
    QList<QTextEdit::ExtraSelection> bands;
    for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
        if (!IsSeparatorLine(line)) continue;
        const QTextBlock block = document()->findBlockByNumber(line);
        if (!block.isValid()) break;
        QTextEdit::ExtraSelection band;
        band.format.setBackground(kSeparatorBackground);
        band.format.setForeground(kSeparatorText);
        band.format.setProperty(QTextFormat::FullWidthSelection, true);
        band.cursor = QTextCursor(block);
        bands.append(band);
    }
    setExtraSelections(bands);
}

QMimeData* CodeEditor::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    const bool whole = selection.selectionStart() == 0 && selection.selectionEnd() >= document()->characterCount() - 1;
    if (!whole || lines.empty()) return QPlainTextEdit::createMimeDataFromSelection();
    auto* data = new QMimeData;
    data->setText(WholeText());
    return data;
}

QString CodeEditor::WholeText() const {
    QString text;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block.blockNumber() > 0) text += QStringLiteral("\r\n");
        if (const int number = NumberOfLine(block.blockNumber()); number > 0) {
            text += QString::number(number) + QLatin1Char(lines[static_cast<std::size_t>(block.blockNumber())].separator);
        }
        text += block.text();
    }
    return text;
}

}  // namespace ui
