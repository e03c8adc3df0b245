#include "app/ui/qt/code_highlighter.h"

#include <QTextDocument>

#include "app/ui/shell/code_highlight.h"

namespace ui {
namespace {

constexpr int kInBlockComment = 1;

QTextCharFormat Coloured(const QColor& colour, bool bold = false, bool italic = false) {
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold) format.setFontWeight(QFont::Bold);
    format.setFontItalic(italic);
    return format;
}

}  // namespace

CodeHighlighter::CodeHighlighter(QTextDocument* document, std::function<bool(int)> isSourceLine)
    : QSyntaxHighlighter(document),
      isSourceLine(std::move(isSourceLine)),
      keyword(Coloured(QColor(0, 0, 160), true)),
      comment(Coloured(QColor(0, 128, 0), false, true)),
      string(Coloured(QColor(163, 21, 21))),
      character(Coloured(QColor(163, 21, 120))),
      preprocessor(Coloured(QColor(128, 64, 0))),
      number(Coloured(QColor(9, 134, 150))) {}

void CodeHighlighter::highlightBlock(const QString& text) {
    if (!isSourceLine(currentBlock().blockNumber())) {
        setCurrentBlockState(0);
        return;
    }
    const std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
    const HighlightedLine spans = HighlightLine(line, previousBlockState() == kInBlockComment);
    for (const HighlightSpan& span : spans.spans) {
        const QTextCharFormat* format = &keyword;
        switch (span.kind) {
            case HighlightKind::kKeyword: format = &keyword; break;
            case HighlightKind::kComment: format = &comment; break;
            case HighlightKind::kString: format = &string; break;
            case HighlightKind::kCharacter: format = &character; break;
            case HighlightKind::kPreprocessor: format = &preprocessor; break;
            case HighlightKind::kNumber: format = &number; break;
        }
        setFormat(span.start, span.length, *format);
    }
    setCurrentBlockState(spans.endsInComment ? kInBlockComment : 0);
}

}  // namespace ui
