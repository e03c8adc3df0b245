#include "app/ui/qt/code_editor.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace KELVO_TEST_UNIT {

using ui::CodeEditor;
using ui::CodeTextLine;
using ui::NumberedText;

// A file of kLines lines, every one with something to colour; lines kCommentOpens to
// kCommentCloses are one block comment, which starts on a line far below the opening screen.
constexpr int kLines = 1500;
constexpr int kCommentOpens = 600;
constexpr int kCommentCloses = 700;

std::string SourceLine(int number) {
    if (number == 1) return "/* the opening comment */";
    if (number == kCommentOpens) return "int opened = 1; /* a comment";
    if (number > kCommentOpens && number < kCommentCloses) return "   still in the comment: int 42 \"x\"";
    if (number == kCommentCloses) return "   closed */ int after = 2;";
    return "int value = " + std::to_string(number) + ";";
}

NumberedText LongFile() {
    NumberedText text;
    text.lines.push_back({CodeTextLine::Kind::kHeader, 0, "", ".........................《big.c》.........................", ' '});
    text.lines.push_back({CodeTextLine::Kind::kBlank, 0, "", "", ' '});
    for (int number = 1; number <= kLines; ++number) {
        text.lines.push_back({CodeTextLine::Kind::kNumbered, number, "big.c", SourceLine(number), ' '});
    }
    return text;
}

// Source line n is block n + 1.
int BlockOf(int line) { return line + 1; }

// A line's colour ranges: text, colour, bold, italic.
using Ranges = std::vector<std::tuple<std::string, QRgb, bool, bool>>;

Ranges RangesOf(const CodeEditor& editor, int block) {
    Ranges ranges;
    const QTextBlock line = editor.document()->findBlockByNumber(block);
    for (const QTextLayout::FormatRange& range : line.layout()->formats()) {
        ranges.emplace_back(line.text().mid(range.start, range.length).toStdString(), range.format.foreground().color().rgb(),
                            range.format.fontWeight() == QFont::Bold, range.format.fontItalic());
    }
    return ranges;
}

bool IsColoured(const CodeEditor& editor, int block) { return !RangesOf(editor, block).empty(); }

class CodeEditorTest : public testing::Test {
protected:
    void SetUp() override { Open(editor); }

    static void Open(CodeEditor& box) {
        box.resize(600, 400);
        box.ShowNumberedText(LongFile());
        box.grab();
    }
    // The blocks the window shows: the first and the last, whole or in part.
    static std::pair<int, int> ShownBlocks(CodeEditor& box) {
        const int first = box.cursorForPosition(QPoint(0, 0)).blockNumber();
        const int last = box.cursorForPosition(QPoint(0, box.viewport()->height() - 1)).blockNumber();
        return {first, last};
    }

    CodeEditor editor;
};

// However a line comes into view, it is coloured when the window shows it; a line that was
// never in view is not coloured at all.
TEST_F(CodeEditorTest, LinesAreColouredWhenTheyComeIntoView) {
    struct Case {
        const char* how;
        std::function<void(CodeEditor&)> bringIntoView;
    };
    const std::vector<Case> cases = {
        {"scroll bar", [](CodeEditor& box) { box.verticalScrollBar()->setValue(BlockOf(1200)); }},
        {"caret to the end", [](CodeEditor& box) { box.moveCursor(QTextCursor::End); }},
        {"taller window",
         [](CodeEditor& box) {
             box.verticalScrollBar()->setValue(BlockOf(1000));
             box.grab();
             box.resize(600, 1200);
         }},
        {"smaller font",
         [](CodeEditor& box) {
             box.verticalScrollBar()->setValue(BlockOf(1000));
             box.grab();
             box.zoomOut(4);
         }},
    };
    for (const Case& how : cases) {
        SCOPED_TRACE(how.how);
        CodeEditor box;
        Open(box);
        EXPECT_TRUE(IsColoured(box, BlockOf(1)));
        ASSERT_FALSE(IsColoured(box, BlockOf(1000)));
        how.bringIntoView(box);
        box.grab();
        const auto [first, last] = ShownBlocks(box);
        EXPECT_GE(first, BlockOf(1000));
        EXPECT_GT(last, first + 10);
        for (int block = first; block <= last; ++block) EXPECT_TRUE(IsColoured(box, block)) << "block " << block;
        EXPECT_FALSE(IsColoured(box, BlockOf(kCommentOpens)));
    }
}

// A line inside a block comment that opened on a line never shown is coloured as comment,
// and the line after the comment's end as code again.
TEST_F(CodeEditorTest, ALineShownInsideALongCommentIsComment) {
    const Ranges opening = RangesOf(editor, BlockOf(1));
    ASSERT_EQ(opening.size(), 1u);
    const QRgb comment = std::get<1>(opening[0]);
    const QRgb keyword = std::get<1>(RangesOf(editor, BlockOf(2)).at(0));
    editor.verticalScrollBar()->setValue(BlockOf(650));
    editor.grab();
    const Ranges inside = RangesOf(editor, BlockOf(650));
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(std::get<0>(inside[0]), SourceLine(650));
    EXPECT_EQ(std::get<1>(inside[0]), comment);

    editor.verticalScrollBar()->setValue(BlockOf(kCommentCloses) - 5);
    editor.grab();
    const Ranges closing = RangesOf(editor, BlockOf(kCommentCloses));
    ASSERT_GE(closing.size(), 3u);
    EXPECT_EQ(std::get<0>(closing[0]), "   closed */");
    EXPECT_EQ(std::get<1>(closing[0]), comment);
    EXPECT_EQ(std::get<0>(closing[1]), "int");
    EXPECT_EQ(std::get<1>(closing[1]), keyword);
    const Ranges after = RangesOf(editor, BlockOf(kCommentCloses + 1));
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(std::get<0>(after[0]), "int");
    EXPECT_EQ(std::get<1>(after[0]), keyword);
}

// The colours of every line are the same whether the lines were shown from the top down
// or in any other order.
TEST_F(CodeEditorTest, ColoursDoNotDependOnTheOrderLinesAreShown) {
    const int page = ShownBlocks(editor).second - ShownBlocks(editor).first;
    ASSERT_GT(page, 5);
    for (int top = 0; top < editor.document()->blockCount(); top += page) {
        editor.verticalScrollBar()->setValue(top);
        editor.grab();
    }
    CodeEditor jumping;
    Open(jumping);
    const int blocks = jumping.document()->blockCount();
    std::vector<int> tops = {blocks - 1, BlockOf(650), BlockOf(kCommentCloses) - 3};
    for (int top = blocks - 1; top >= 0; top -= page) tops.push_back(top);
    for (int top : tops) {
        jumping.verticalScrollBar()->setValue(top);
        jumping.grab();
    }
    ASSERT_EQ(blocks, editor.document()->blockCount());
    for (int block = 0; block < blocks; ++block) {
        EXPECT_EQ(IsColoured(jumping, block), block >= 2) << "block " << block;
        ASSERT_EQ(RangesOf(jumping, block), RangesOf(editor, block)) << "block " << block;
    }
}

}  // namespace KELVO_TEST_UNIT
