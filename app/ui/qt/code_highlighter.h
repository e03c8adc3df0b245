#pragma once
// Colours the source lines of the code page: keywords, comments (block comments across
// lines), string and character literals, preprocessor lines and numbers. Lines that are not
// source (headers, closing and empty lines) are left alone and end any block comment.
//
// A file may have tens of thousands of lines, of which the window shows a few dozen, so a
// line is coloured when it is about to be shown, and only once: the text box asks for the
// lines it shows. Each line's colour ranges go straight into its layout (no per-character
// format table). Whether a line starts inside a block comment depends on every line above
// it; those states are worked out once, down to the lowest line asked for so far.
#include <QTextCharFormat>
#include <QTextLayout>
#include <functional>
#include <vector>

#include "app/ui/shell/code_highlight.h"

class QTextBlock;
class QTextDocument;

namespace ui {

class CodeHighlighter {
public:
    // Block numbers `first` to `last`; empty when first > last.
    struct LineRange {
        int first = 0;
        int last = -1;

        bool Empty() const { return first > last; }
    };

    CodeHighlighter();

    // The document holds a new text of `lineCount` lines, none coloured yet; `isSourceLine`
    // tells by block number whether a line is a source line.
    void Restart(int lineCount, std::function<bool(int)> isSourceLine);
    // Colours the lines `first` to `last` (block numbers) that are not coloured yet and
    // returns the range that holds them; the document's layout must then be told that
    // those lines changed.
    LineRange Colour(QTextDocument& document, int first, int last);

private:
    const QTextCharFormat& FormatOf(HighlightKind kind) const;
    // The line's spans as layout ranges; neighbouring spans of one kind make one range.
    QList<QTextLayout::FormatRange> RangesOf(const HighlightedLine& line) const;
    // The line's spans, given whether it starts inside a block comment; none for a line
    // that is not source.
    HighlightedLine SpansOf(const QTextBlock& block, int line, bool startsInComment) const;
    // Whether `line` starts inside a block comment: the lines between the lowest one known
    // and this one are read once, without colouring them.
    bool StartsInComment(const QTextDocument& document, int line);

    QTextCharFormat keyword;
    QTextCharFormat comment;
    QTextCharFormat string;
    QTextCharFormat character;
    QTextCharFormat preprocessor;
    QTextCharFormat number;

    std::function<bool(int)> isSourceLine;
    std::vector<bool> coloured;
    // For the first lines, in order: whether the line starts inside a block comment.
    std::vector<bool> startsInComment;
};

}  // namespace ui
