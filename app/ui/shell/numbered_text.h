#pragma once
// What the code page shows: the text T (lines joined by "\r\n") and, line for line, what
// each line of T is, so the window can draw the numbers beside the lines and the header
// and closing lines as separators while T itself stays the text that is copied and printed.
#include <string>
#include <vector>

namespace ui {

struct CodeTextLine {
    enum class Kind { kHeader, kClosing, kBlank, kNumbered };

    Kind kind = Kind::kBlank;
    // The source line's number in `file` (numbered lines only).
    int number = 0;
    std::string file;
    // The line as shown beside the number area: the source text of a numbered line, the
    // whole text of a header or closing line.
    std::string text;
    // Between the number and the text in T: " " for file and function blocks, "\t" for
    // class and namespace blocks.
    char separator = ' ';

    // The line as T holds it.
    std::string InText() const;
};

struct NumberedText {
    std::vector<CodeTextLine> lines;

    // T: every line as T holds it, joined by "\r\n"; empty when there are no lines.
    std::string Text() const;
};

}  // namespace ui
