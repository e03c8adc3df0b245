#include "app/ui/shell/code_page_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/paths/file_kind.h"
#include "model/loader/flow_data_loader.h"
#include "platform/files.h"
#include "ui/page_sources.h"

namespace KELVO_TEST_UNIT {

using ui::CodePageText;
using ui::CodeSelection;
using ui::CodeTextLine;
using ui_testing::PageSources;

std::string Header(const std::string& path) {
    const std::string dots(25, '.');
    return dots + "《" + path + "》" + dots;
}

// Lines first..last (1-based) of the file as the page numbers them.
std::vector<std::string> Numbered(const std::string& path, int first, int last, const std::string& separator) {
    const std::vector<std::string> lines = platform::ReadLines(path);
    std::vector<std::string> out;
    for (int n = first; n <= last && n <= static_cast<int>(lines.size()); ++n) {
        out.push_back(std::to_string(n) + separator + lines[static_cast<std::size_t>(n - 1)]);
    }
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    return text;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class CodePageTextTest : public testing::Test {
protected:
    // The C fixture with its header, parsed and loaded as a file run loads it.
    void LoadC() {
        header = sources.Write("inline_util.h", "pages/inline_util.h");
        source = sources.Parse("lines.c", "pages/lines.c");
        ASSERT_FALSE(source.empty());
        Load(FILE_KIND_C);
    }
    void LoadCpp() {
        source = sources.Parse("shapes.cpp", "project/shapes.cpp");
        ASSERT_FALSE(source.empty());
        Load(FILE_KIND_CPP);
    }
    void Load(int kind) {
        loader = sources.Load(source);
        ASSERT_TRUE(loader);
        fileKind = kind;
    }
    int FunctionId(const std::string& name) const { return PageSources::FunctionId(*loader, name); }
    int ClassId(const std::string& name) const { return PageSources::ClassId(*loader, name); }
    int NamespaceId(const std::string& name) const { return PageSources::NamespaceId(*loader, name); }
    CodePageText Page(int node) const {
        CodePageText page;
        page.Select({node, fileKind, source, 0, loader.get()});
        return page;
    }
    std::string Build(int node) const {
        CodePageText page = Page(node);
        EXPECT_TRUE(page.BuildNumberedText()) << node;
        return page.Text();
    }

    PageSources sources;
    std::string source;
    std::string header;
    int fileKind = FILE_KIND_C;
    std::unique_ptr<CFlowDataLoader> loader;
};

// A file node: the header with the file's path, an empty line, then every line as its
// number from 1, one space and its text.
TEST_F(CodePageTextTest, AFileNodeShowsEveryLineNumberedFromOne) {
    LoadC();
    const int lineCount = static_cast<int>(platform::ReadLines(source).size());
    for (int node : {0, 20001, 20007, 30000}) {
        EXPECT_EQ(Build(node), Joined(std::vector<std::string>{Header(source), ""} + Numbered(source, 1, lineCount, " ")))
            << node;
    }
}

// A function shows its own lines, from the file they come from: spans() in the main file
// from line 10 to line 20, twice() from the header that defines it.
TEST_F(CodePageTextTest, AFunctionShowsItsLinesFromItsOwnFile) {
    LoadC();
    EXPECT_EQ(Build(FunctionId("spans")),
              Joined(std::vector<std::string>{Header(source), ""} + Numbered(source, 10, 20, " ")));
    EXPECT_EQ(Build(FunctionId("twice")),
              Joined(std::vector<std::string>{Header(header), ""} + Numbered(header, 5, 8, " ")));
}

// A returned value that begins on a line below its 'return' and is passed over by the
// checker leaves the functions after it on their own lines.
TEST_F(CodePageTextTest, FunctionsAfterAValueBelowItsReturnShowTheirOwnLines) {
    source = sources.Parse("returns_below.c", "pages/returns_below.c");
    ASSERT_FALSE(source.empty());
    Load(FILE_KIND_C);
    EXPECT_EQ(Build(FunctionId("doubled")),
              Joined(std::vector<std::string>{Header(source), ""} + Numbered(source, 3, 9, " ")));
    EXPECT_EQ(Build(FunctionId("after")),
              Joined(std::vector<std::string>{Header(source), ""} + Numbered(source, 11, 14, " ")));
}

// A class shows its lines with a tab after the number; a namespace opened twice shows two
// blocks, the second after an empty line, each closed by its closing line.
TEST_F(CodePageTextTest, ClassAndNamespaceBlocksNumberWithATab) {
    LoadCpp();
    EXPECT_EQ(Build(50000 + ClassId("Shape")),
              Joined(std::vector<std::string>{Header(source), ""} + Numbered(source, 4, 8, "\t")));
    EXPECT_EQ(Build(40000 + NamespaceId("geometry")),
              Joined(std::vector<std::string>{Header(source), ""} + Numbered(source, 2, 10, "\t") +
                     std::vector<std::string>{Header(source), "", Header(source), ""} + Numbered(source, 12, 28, "\t") +
                     std::vector<std::string>{Header(source)}));
}

// The blocks the text is made of: T line for line, each numbered line with its number and
// file, headers and closing lines marked.
TEST_F(CodePageTextTest, TheBlocksGiveEachLineOfTheText) {
    LoadCpp();
    CodePageText page = Page(40000 + NamespaceId("geometry"));
    ASSERT_TRUE(page.BuildNumberedText());
    const std::vector<CodeTextLine>& lines = page.Shown().lines;
    const std::vector<std::string> sourceLines = platform::ReadLines(source);
    int headers = 0;
    int closings = 0;
    std::vector<std::string> inText;
    for (const CodeTextLine& line : lines) {
        inText.push_back(line.InText());
        headers += line.kind == CodeTextLine::Kind::kHeader;
        closings += line.kind == CodeTextLine::Kind::kClosing;
        if (line.kind != CodeTextLine::Kind::kNumbered) continue;
        EXPECT_EQ(line.file, source);
        ASSERT_GE(line.number, 1);
        EXPECT_EQ(line.text, sourceLines[static_cast<std::size_t>(line.number - 1)]);
    }
    EXPECT_EQ(headers, 2);
    EXPECT_EQ(closings, 2);
    EXPECT_EQ(Joined(inText), page.Text());
}

// Ids without lines show an empty text: the project root, a missing function, a class
// without a range, a namespace without bodies, ids between the ranges, a Java class.
TEST_F(CodePageTextTest, NodesWithoutLinesShowAnEmptyText) {
    LoadCpp();
    const int shape = ClassId("Shape");
    for (int node : {9999, 10000, 19999, 20000, 30001, 40000, 49999, 50000 + 9999, 60000, -1}) {
        CodePageText page = Page(node);
        EXPECT_TRUE(page.BuildNumberedText()) << node;
        EXPECT_EQ(page.Text(), "") << node;
        EXPECT_TRUE(page.Shown().lines.empty()) << node;
    }
    fileKind = FILE_KIND_JAVA;
    EXPECT_EQ(Build(50000 + shape), "");
}

// A missing source file shows the header alone and is not created; one that exists but
// cannot be read fails the rebuild, which keeps the text shown before.
TEST_F(CodePageTextTest, MissingFilesShowTheHeaderAndUnreadableOnesKeepTheText) {
    LoadCpp();
    const int shape = 50000 + ClassId("Shape");
    const int geometry = 40000 + NamespaceId("geometry");
    CodePageText page = Page(shape);
    ASSERT_TRUE(page.BuildNumberedText());
    const std::string before = page.Text();
    ASSERT_NE(before, "");

    ASSERT_TRUE(platform::RemoveFile(source));
    for (int node : {0, shape}) {
        page.Select({node, FILE_KIND_CPP, source, 0, loader.get()});
        EXPECT_TRUE(page.BuildNumberedText()) << node;
        EXPECT_EQ(page.Text(), Header(source) + "\r\n") << node;
    }
    page.Select({geometry, FILE_KIND_CPP, source, 0, loader.get()});
    EXPECT_TRUE(page.BuildNumberedText());
    EXPECT_EQ(page.Text(), Joined({Header(source), "", Header(source), "", Header(source), "", Header(source)}));
    EXPECT_FALSE(std::filesystem::exists(source));

    page.Select({shape, FILE_KIND_CPP, source, 0, loader.get()});
    ASSERT_TRUE(page.BuildNumberedText());
    const std::string headerOnly = page.Text();
    std::filesystem::create_directory(source);
    for (int node : {0, shape, geometry}) {
        page.Select({node, FILE_KIND_CPP, source, 0, loader.get()});
        EXPECT_FALSE(page.BuildNumberedText()) << node;
        EXPECT_EQ(page.UnreadableFile(), source) << node;
        EXPECT_EQ(page.Text(), headerOnly) << node;
    }
}

// The file a line-map name stands for, in Linux form.
TEST(CodePageTextPaths, ResolveSourcePath) {
    struct Case {
        const char* root;
        const char* fileToShow;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"/src/", "/x/m.c", "sub/a.h", "/src/sub/a.h"},
        {"/src", "/x/m.c", "sub/a.h", "/src/sub/a.h"},
        {"", "/x/m.c", "sub/a.h", "/x/sub/a.h"},
        {"", "/m.c", "sub/a.h", "sub/a.h"},  // the only separator at position 0
        {"", "m.c", "sub/a.h", "sub/a.h"},
        {"/src/", "/x/m.c", "/usr/include/stdio.h", "/usr/include/stdio.h"},
        {"", "/x/m.c", "/x/inc/a.h", "/x/inc/a.h"},
        {"/src/", "/x/m.c", "./a.h", "./a.h"},
        {"/src/", "/x/m.c", "c:a.h", "c:a.h"},
        {"/src/", "/x/m.c", "", ""},
    };
    for (const Case& c : cases) {
        CodePageText page;
        page.SetRootFolder(c.root);
        page.Select({1, FILE_KIND_C, c.fileToShow, 0, nullptr});
        EXPECT_EQ(page.ResolveSourcePath(c.name), c.expected) << c.root << " " << c.fileToShow << " " << c.name;
    }
}

}  // namespace KELVO_TEST_UNIT
