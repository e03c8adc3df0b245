#pragma once
// What the code page colours in a line of C or C++ source: keywords, comments (a block
// comment may run over lines), string and character literals, preprocessor lines and
// numbers. Positions count UTF-16 code units, as the text box counts them.
#include <string_view>
#include <vector>

namespace ui {

enum class HighlightKind { kKeyword, kComment, kString, kCharacter, kPreprocessor, kNumber };

struct HighlightSpan {
    int start = 0;
    int length = 0;
    HighlightKind kind = HighlightKind::kKeyword;

    bool operator==(const HighlightSpan&) const = default;
};

struct HighlightedLine {
    std::vector<HighlightSpan> spans;
    // The line ends inside a block comment: the next line starts in it.
    bool endsInComment = false;
};

// The spans of one line, in order; `startsInComment` when the line before ended inside a
// block comment.
HighlightedLine HighlightLine(std::u16string_view line, bool startsInComment);

// True for a C or C++ keyword.
bool IsCodeKeyword(std::u16string_view word);

}  // namespace ui
