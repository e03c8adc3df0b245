#include "app/ui/qt/code_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTextBlock>
#include <QTextLayout>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/paths/file_kind.h"
#include "platform/files.h"
#include "ui/page_sources.h"
#include "ui/recording_frame.h"

namespace KELVO_TEST_UNIT {

using ui::CodeSelection;
using ui_testing::PageSources;
using ui_testing::RecordingFrame;

class CodePageTest : public testing::Test {
protected:
    void SetUp() override {
        sources.Write("inline_util.h", "pages/inline_util.h");
        source = sources.Parse("lines.c", "pages/lines.c");
        ASSERT_FALSE(source.empty());
        loader = sources.Load(source);
        ASSERT_TRUE(loader);
    }
    CodeSelection Selection(int node) const { return {node, FILE_KIND_C, source, 0, loader.get()}; }
    std::string Shown() const { return page.Text().Text(); }

    PageSources sources;
    std::string source;
    std::unique_ptr<CFlowDataLoader> loader;
    RecordingFrame frame;
    ui::CCodePage page{frame};
};

// Activating the page again for the same file and node does not rebuild (the file changed
// on disk meanwhile still shows as it was); another function of the same file does.
TEST_F(CodePageTest, RebuildsOnActivationOnlyForAnotherNode) {
    const int spans = PageSources::FunctionId(*loader, "spans");
    const int tail = PageSources::FunctionId(*loader, "tail");
    page.SelectCode(Selection(spans));
    page.Activate();
    const std::string first = Shown();
    EXPECT_NE(first.find("10 int spans(int value)"), std::string::npos);

    ASSERT_TRUE(platform::WriteFile(source, "changed\n"));
    page.SelectCode(Selection(spans));
    page.Activate();
    EXPECT_EQ(Shown(), first);
    EXPECT_EQ(page.Editor().document()->findBlockByNumber(2).text().toStdString(), "int spans(int value)");

    page.SelectCode(Selection(tail));
    page.Activate();
    EXPECT_NE(Shown(), first);
    EXPECT_EQ(frame.pageCodes, (std::vector<std::uintptr_t>{0, 0, 0}));
}

// The number area shows each numbered line's number; the text beside it is the line
// without its number; copying everything gives T byte for byte, copying part the lines
// as shown.
TEST_F(CodePageTest, NumbersBesideTheLinesAndTheTextCopiedWhole) {
    page.SelectCode(Selection(0));
    page.Refresh();
    ui::CodeEditor& editor = page.Editor();
    const std::vector<std::string> lines = platform::ReadLines(source);
    const QTextDocument& document = *editor.document();
    ASSERT_EQ(document.blockCount(), static_cast<int>(lines.size()) + 2);
    EXPECT_EQ(editor.NumberOfLine(0), 0);
    EXPECT_TRUE(editor.IsSeparatorLine(0));
    EXPECT_EQ(editor.NumberOfLine(1), 0);
    for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
        EXPECT_EQ(editor.NumberOfLine(n + 1), n);
        EXPECT_EQ(document.findBlockByNumber(n + 1).text().toStdString(), lines[static_cast<std::size_t>(n - 1)]);
    }
    EXPECT_GT(editor.LineNumberAreaWidth(), 2 * editor.fontMetrics().horizontalAdvance(QLatin1Char('9')));

    editor.selectAll();
    editor.copy();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), Shown());
    QTextCursor part(document.findBlockByNumber(11));
    part.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    editor.setTextCursor(part);
    editor.copy();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), lines[9]);
}

// Keywords, comments, strings, characters, preprocessor lines and numbers of the source
// lines are coloured; header lines are not source.
TEST_F(CodePageTest, SourceLinesAreHighlighted) {
    page.SelectCode(Selection(0));
    page.Refresh();
    const QTextDocument& document = *page.Editor().document();
    auto colours = [&document](int block) {
        std::vector<std::pair<std::string, QColor>> out;
        const QTextBlock line = document.findBlockByNumber(block);
        for (const QTextLayout::FormatRange& range : line.layout()->formats()) {
            out.emplace_back(line.text().mid(range.start, range.length).toStdString(), range.format.foreground().color());
        }
        return out;
    };
    auto colourOf = [&colours](int block, const std::string& text) {
        for (const auto& [part, colour] : colours(block)) {
            if (part == text) return colour;
        }
        ADD_FAILURE() << "no format for " << text << " in line " << block;
        return QColor();
    };
    // Source line n is block n + 1.
    const QColor keyword = colourOf(11, "int");
    const QColor comment = colourOf(1 + 1, "/* The code page's fixture: spans() runs from line 10 to line 20. */");
    EXPECT_EQ(colourOf(13, "/* a comment on a code line */"), comment);
    EXPECT_EQ(colourOf(25, " * several lines."), comment);
    EXPECT_EQ(colourOf(13, "0"), colourOf(16, "0x1f"));
    EXPECT_EQ(colourOf(15, "if"), keyword);
    EXPECT_EQ(colourOf(8, "\"zero\""), colourOf(8, "\"one\\t\\\"two\\\"\""));
    const std::set<QRgb> kinds{keyword.rgb(), comment.rgb(), colourOf(8, "\"zero\"").rgb(), colourOf(9, "'\\''").rgb(),
                               colourOf(5, "#define LIMIT 16").rgb(), colourOf(16, "0x1f").rgb()};
    EXPECT_EQ(kinds.size(), 6u) << "six kinds, six colours";
    EXPECT_TRUE(colours(0).empty());
}

// A source file that exists but cannot be read: the message names it and the page keeps
// its text. A missing one shows the header alone and is not created.
TEST_F(CodePageTest, UnreadableFilesKeepTheTextMissingOnesShowTheHeader) {
    std::vector<std::string> reported;
    page.SetErrorReporter([&reported](const std::string& path) { reported.push_back(path); });
    page.SelectCode(Selection(0));
    page.Refresh();
    const QString before = page.Editor().toPlainText();
    ASSERT_TRUE(platform::RemoveFile(source));
    std::filesystem::create_directory(source);
    page.Refresh();
    EXPECT_EQ(reported, std::vector<std::string>{source});
    EXPECT_EQ(page.Editor().toPlainText(), before);

    std::filesystem::remove(source);
    page.Refresh();
    EXPECT_EQ(page.Editor().document()->blockCount(), 2);
    EXPECT_TRUE(page.Editor().IsSeparatorLine(0));
    EXPECT_FALSE(std::filesystem::exists(source));
    EXPECT_EQ(reported.size(), 1u);
}

}  // namespace KELVO_TEST_UNIT
