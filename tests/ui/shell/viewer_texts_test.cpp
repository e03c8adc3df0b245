/*
 * Checks the texts that the report and source viewers make from a file, and how such a text is
 * split into lines again. Both builders join lines with CRLF and put none after the last; the
 * source view also puts a number and a tab before each line.
 */
#include "app/ui/shell/viewer_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui_testing::TestFolder;

TEST(ViewerTexts, TheReportAndSourceViewersBuildTheirTextsFromTheFilesLines) {
    struct Case {
        const char* file;
        const char* report;
        const char* source;
    };
    const Case cases[] = {
        // Empty lines count only once the text has begun.
        {"\n\nfirst\n\nlast\n", "first\r\n\r\nlast", "1\t\r\n2\t\r\n3\tfirst\r\n4\t\r\n5\tlast"},
        {"a\nb\nc\n", "a\r\nb\r\nc", "1\ta\r\n2\tb\r\n3\tc"},
        // A last line without a line end shows like the others; CRLF files read the same.
        {"a\r\nb\r\nc", "a\r\nb\r\nc", "1\ta\r\n2\tb\r\n3\tc"},
        {"\t\xe4\xb8\xad\xe6\x96\x87  x\n", "\t\xe4\xb8\xad\xe6\x96\x87  x", "1\t\t\xe4\xb8\xad\xe6\x96\x87  x"},
        {"", "", ""},
    };
    for (const Case& one : cases) {
        TestFolder folder;
        const std::string path = folder.Write("report.txt", one.file);
        EXPECT_EQ(ui::ReportViewText(path), std::optional<std::string>(one.report)) << one.file;
        EXPECT_EQ(ui::SourceViewText(path), std::optional<std::string>(one.source)) << one.file;
    }
}

TEST(ViewerTexts, AMissingFileShowsNothingAndIsNotCreated) {
    TestFolder folder;
    for (const std::string& path : {folder.Below("missing_rep.txt"), folder.Below("no/folder/a.ref")}) {
        EXPECT_EQ(ui::ReportViewText(path), std::nullopt);
        EXPECT_EQ(ui::SourceViewText(path), std::nullopt);
        EXPECT_FALSE(platform::IsRegularFile(path)) << path;
    }
    // The second path lies in a folder that does not exist, and asking for its text must not
    // create that folder either.
    EXPECT_FALSE(platform::IsDirectory(folder.Below("no")));
}

TEST(ViewerTexts, AViewerTextSplitsIntoItsShownLinesAtCarriageReturnLineFeed) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // CRLF separates lines instead of ending them, so a text that ends in CRLF has an empty last
    // line. A lone line feed stays inside its line, and an empty text has no lines.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\nb\r\n", {"a\nb", ""}},
    };
    for (const Case& one : cases) EXPECT_EQ(ui::ViewerTextLines(one.text), one.lines) << one.text;
}

}  // namespace KELVO_TEST_UNIT
