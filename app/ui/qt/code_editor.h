#pragma once
// The code page's text box: read-only, the source lines beside a strip with their numbers,
// the header and closing lines drawn as separators, the source coloured by CodeHighlighter.
// The document holds each line's text without its number; copying the whole text gives the
// page's text T (numbers in it, "\r\n" line ends), copying part of it the lines as shown.
// The lines the page opens on are coloured with the text, every other line when it is first
// painted: a whole file of tens of thousands of lines shows at once.
#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "app/ui/qt/code_highlighter.h"
#include "app/ui/qt/line_number_area.h"
#include "app/ui/shell/numbered_text.h"

namespace ui {

class CodeEditor : public QPlainTextEdit {
public:
    explicit CodeEditor(QWidget* parent = nullptr);
    ~CodeEditor() override;

    void ShowNumberedText(const NumberedText& text);
    // The number shown beside a line (block) of the document; 0 for none.
    int NumberOfLine(int block) const;
    bool IsSeparatorLine(int block) const;
    bool IsSourceLine(int block) const;

    int LineNumberAreaWidth() const;
    void PaintLineNumbers(const QPaintEvent& event);
    LineNumberArea& NumberArea() { return numberArea; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void UpdateNumberAreaWidth();
    void UpdateNumberArea(const QRect& rect, int dy);
    void MarkSeparators();
    // Replaces the document's text by `shown`, its lines separated by "\n".
    void ReplaceText(const QString& shown);
    // Colours the lines that the window shows now, and the lines first to last.
    void ColourShownLines();
    void ColourLines(int first, int last);
    // T again: each line of the document with its number and separator in front.
    QString WholeText() const;

    // What each line of the document is; its text is the document's.
    struct LineMark {
        CodeTextLine::Kind kind;
        int number;
        char separator;
    };
    std::vector<LineMark> lines;
    LineNumberArea numberArea;
    CodeHighlighter highlighter;
};

}  // namespace ui
