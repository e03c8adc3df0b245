#pragma once
// Colours the source lines of the code page: keywords, comments (block comments across
// lines), string and character literals, preprocessor lines and numbers. Lines that are not
// source (headers, closing and empty lines) are left alone and end any block comment.
//
// The page's text is set once and never edited, so the whole document is coloured once, each
// line's colour ranges going straight into its layout: no per-character format table per
// line, which on a file of tens of thousands of lines cost more than building the document.
#include <QTextCharFormat>
#include <QTextLayout>
#include <functional>

#include "app/ui/shell/code_highlight.h"

class QTextDocument;

namespace ui {

class CodeHighlighter {
public:
    CodeHighlighter();

    // Colours every line of the document; `isSourceLine` tells by block number whether a
    // line is a source line.
    void HighlightDocument(QTextDocument& document, const std::function<bool(int)>& isSourceLine) const;

private:
    const QTextCharFormat& FormatOf(HighlightKind kind) const;
    // The line's spans as layout ranges; neighbouring spans of one kind make one range.
    QList<QTextLayout::FormatRange> RangesOf(const HighlightedLine& line) const;

    QTextCharFormat keyword;
    QTextCharFormat comment;
    QTextCharFormat string;
    QTextCharFormat character;
    QTextCharFormat preprocessor;
    QTextCharFormat number;
};

}  // namespace ui
