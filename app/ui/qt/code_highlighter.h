#pragma once
// Colours the source lines of the code page: keywords, comments (block comments across
// lines), string and character literals, preprocessor lines and numbers. Lines that are not
// source (headers, closing and empty lines) are left alone and end any block comment.
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <functional>

namespace ui {

class CodeHighlighter : public QSyntaxHighlighter {
public:
    // `isSourceLine` tells by block number whether a line of the document is a source line.
    CodeHighlighter(QTextDocument* document, std::function<bool(int)> isSourceLine);

protected:
    void highlightBlock(const QString& text) override;

private:
    std::function<bool(int)> isSourceLine;
    QTextCharFormat keyword;
    QTextCharFormat comment;
    QTextCharFormat string;
    QTextCharFormat character;
    QTextCharFormat preprocessor;
    QTextCharFormat number;
};

}  // namespace ui
