#include "app/ui/qt/code_highlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <string_view>

namespace ui {
namespace {

QTextCharFormat Coloured(const QColor& colour, bool bold = false, bool italic = false) {
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold) format.setFontWeight(QFont::Bold);
    format.setFontItalic(italic);
    return format;
}

}  // namespace

CodeHighlighter::CodeHighlighter()
    : keyword(Coloured(QColor(0, 0, 160), true)),
      comment(Coloured(QColor(0, 128, 0), false, true)),
      string(Coloured(QColor(163, 21, 21))),
      character(Coloured(QColor(163, 21, 120))),
      preprocessor(Coloured(QColor(128, 64, 0))),
      number(Coloured(QColor(9, 134, 150))) {}

const QTextCharFormat& CodeHighlighter::FormatOf(HighlightKind kind) const {
    switch (kind) {
        case HighlightKind::kKeyword: return keyword;
        case HighlightKind::kComment: return comment;
        case HighlightKind::kString: return string;
        case HighlightKind::kCharacter: return character;
        case HighlightKind::kPreprocessor: return preprocessor;
        case HighlightKind::kNumber: return number;
    }
    return keyword;
}

QList<QTextLayout::FormatRange> CodeHighlighter::RangesOf(const HighlightedLine& line) const {
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(static_cast<qsizetype>(line.spans.size()));
    const HighlightSpan* previous = nullptr;
    for (const HighlightSpan& span : line.spans) {
        if (previous != nullptr && previous->kind == span.kind && previous->start + previous->length == span.start) {
            ranges.back().length += span.length;
        } else {
            ranges.append({span.start, span.length, FormatOf(span.kind)});
        }
        previous = &span;
    }
    return ranges;
}

void CodeHighlighter::HighlightDocument(QTextDocument& document, const std::function<bool(int)>& isSourceLine) const {
    bool inComment = false;
    int number = 0;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next(), ++number) {
        if (!isSourceLine(number)) {
            inComment = false;
            continue;
        }
        const QString text = block.text();
        const std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
        const HighlightedLine spans = HighlightLine(line, inComment);
        inComment = spans.endsInComment;
        if (!spans.spans.empty()) block.layout()->setFormats(RangesOf(spans));
    }
    // The layout learns once that every line may look different.
    document.markContentsDirty(0, document.characterCount());
}

}  // namespace ui
