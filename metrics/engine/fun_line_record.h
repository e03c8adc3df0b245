#pragma once
// The line and comment figures of one function: its comment lines above and inside it,
// the blank lines of its body, and how many of those comment lines carry text.
#include <string>

struct FunLineRecord {
    int functionId = 0;
    std::string functionName;
    int innerCommentLines = 0;       // comment blocks that start strictly inside (declaration, end)
    int bodyBlankLines = 0;          // blank lines strictly inside (body start, end)
    int headerCommentLines = 0;      // lines of the header comment block; 0 without one
    int headerTextLines = 0;         // text-carrying lines of the header comment block
    int bodyBlankOutsideComments = 0;  // body blank lines that are not inside an inner comment
    int innerTextLines = 0;          // text-carrying lines of the inner comment blocks
    int effectiveCommentLines = 0;   // header text lines + inner text lines
    int emptyCommentLines = 0;       // blank lines inside the header and the inner blocks

    bool operator==(const FunLineRecord&) const = default;
};

// Sums over the comment blocks of a line range (GetAnotateInfoInRange).
struct CommentRangeSums {
    int lines = 0;       // last - first + 1 per block (1 when the block has one line)
    int blankLines = 0;  // blank lines inside the blocks
    int textLines = 0;   // text-carrying lines of the blocks

    bool operator==(const CommentRangeSums&) const = default;
};

struct FunctionInfo;

// The per-function line figures of the metric file, derived from a function's lines and
// its line record. Names give the figure; the comment gives its metric code.
struct FunLineFigures {
    int totalLines = 0;           // 0: end - declaration start + 1
    int executableLines = 0;      // 1: total - body blanks outside comments - inner comment lines
    int blankLines = 0;           // 2: body blank lines
    int commentLines = 0;         // 5: header + inner comment lines
    int headerCommentLines = 0;   // 6
    int innerCommentLines = 0;    // 7
    int effectiveCommentLines = 0;  // 8
    int emptyCommentLines = 0;    // 9
    int headerTextLines = 0;      // 27
    int innerTextLines = 0;       // 28
    int executableBodyLines = 0;  // 29: executable lines - (body start - declaration start)

    bool operator==(const FunLineFigures&) const = default;
};

FunLineFigures MakeFunLineFigures(const FunctionInfo& function, const FunLineRecord& record);
