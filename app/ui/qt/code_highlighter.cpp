/*
 * Turns the spans that HighlightLine finds in a source line into format ranges on that line's
 * QTextLayout. Restart must run before Colour for a new text, as it sizes the per-line state and
 * stores the test for source lines. Colour narrows the requested range, asks StartsInComment for
 * the state at its first line, then walks the blocks and hands the comment state from line to
 * line. Two vectors carry what is known between calls: `coloured` has an entry per line,
 * `startsInComment` only a prefix that grows downwards.
 */
#include "app/ui/qt/code_highlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <string_view>
#include <utility>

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
    // Reached only by a value outside the enumerators, so that a reference is returned on that
    // path too.
    return keyword;
}

QList<QTextLayout::FormatRange> CodeHighlighter::RangesOf(const HighlightedLine& line) const {
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(static_cast<qsizetype>(line.spans.size()));
    const HighlightSpan* previous = nullptr;
    for (const HighlightSpan& span : line.spans) {
        // Spans 0 to 3 and 3 to 5 of one kind become a single range of length 5; a gap or another
        // kind starts a new range. Comparing with the last span is enough, because the merged
        // range ends where that span ends.
        if (previous != nullptr && previous->kind == span.kind && previous->start + previous->length == span.start) {
            ranges.back().length += span.length;
        } else {
            ranges.append({span.start, span.length, FormatOf(span.kind)});
        }
        previous = &span;
    }
    return ranges;
}

void CodeHighlighter::Restart(int lineCount, std::function<bool(int)> isSource) {
    isSourceLine = std::move(isSource);
    // A count of zero or less leaves both vectors empty; Colour then finds last = -1 and returns
    // before it asks for any comment state.
    coloured.assign(static_cast<std::size_t>(std::max(lineCount, 0)), false);
    // The first line starts outside any comment.
    startsInComment.assign(lineCount > 0 ? 1 : 0, false);
}

HighlightedLine CodeHighlighter::SpansOf(const QTextBlock& block, int line, bool startsInComment) const {
    if (!isSourceLine(line)) return {};
    const QString text = block.text();
    // The view borrows the buffer of `text`, so the QString has to stay alive until HighlightLine
    // returns.
    const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
    return HighlightLine(view, startsInComment);
}

bool CodeHighlighter::StartsInComment(const QTextDocument& document, int line) {
    int known = static_cast<int>(startsInComment.size()) - 1;
    if (line > known) {
        QTextBlock block = document.findBlockByNumber(known);
        for (; known < line && block.isValid(); ++known, block = block.next()) {
            startsInComment.push_back(SpansOf(block, known, startsInComment.back()).endsInComment);
        }
    }
    return startsInComment[static_cast<std::size_t>(line)];
}

CodeHighlighter::LineRange CodeHighlighter::Colour(QTextDocument& document, int first, int last) {
    first = std::max(first, 0);
    // After clamping, coloured lines are trimmed from both ends: asked for 10 to 20 with 10 to 14
    // and 20 done, 15 to 19 remain. Coloured lines in the middle stay in the range.
    last = std::min(last, static_cast<int>(coloured.size()) - 1);
    while (first <= last && coloured[static_cast<std::size_t>(first)]) ++first;
    while (last >= first && coloured[static_cast<std::size_t>(last)]) --last;
    if (first > last) return {};
    bool inComment = StartsInComment(document, first);
    QTextBlock block = document.findBlockByNumber(first);
    for (int line = first; line <= last && block.isValid(); ++line, block = block.next()) {
        const HighlightedLine spans = SpansOf(block, line, inComment);
        const auto index = static_cast<std::size_t>(line);
        // A line in the middle that is already coloured keeps its formats, but its spans are still
        // worked out because the next line needs its end state.
        if (!coloured[index] && !spans.spans.empty()) block.layout()->setFormats(RangesOf(spans));
        coloured[index] = true;
        // Appends only when this line is the last one with a known start state; otherwise the next
        // line's state is already stored, and another entry would shift the prefix.
        if (startsInComment.size() == index + 1) startsInComment.push_back(spans.endsInComment);
        inComment = spans.endsInComment;
    }
    return {first, last};
}

}  // namespace ui
