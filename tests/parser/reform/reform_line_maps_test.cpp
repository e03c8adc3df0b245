// Token output and line maps: every .ref line maps back to the file and line the code was
// written in, through comments, directive lines, blank lines, code after ';' and a header
// read in place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/paths/aux_path.h"
#include "platform/files.h"
#include "reform_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using reform_test::Lines;
using reform_test::Reform;

LineRangeEntry Span(int first, int last) {
    LineRangeEntry span;
    span.start = first;
    span.end = last;
    return span;
}

IncludeStateData FileLines(int id, std::vector<std::pair<int, int>> sourceToInput) {
    IncludeStateData file;
    file.id = id;
    for (auto [source, input] : sourceToInput) {
        SpanRecord span;
        span.start = span.end = input;
        file.lineSpans[source] = span;
    }
    return file;
}

TEST(ReformLineMaps, EveryRefLineMapsToItsSourceLine) {
    const std::string text =
        "/* comment */\n"             // 1
        "#define X 1\n"               // 2
        "\n"                          // 3
        "int a; int b;\n"             // 4
        "int c; // trailing\n"        // 5
        "int f(void) { return 0; }\n";  // 6
    auto r = Reform(text);
    ASSERT_EQ(r.result, 1);
    const std::vector<std::string> lines = Lines(r.ref);
    const std::vector<int> expected = {1, 2, 3, 4, 4, 5, 5, 6, 6, 6, 6};
    ASSERT_EQ(lines.size(), expected.size() + 1) << r.ref;  // and the final line break
    EXPECT_EQ(lines[4], "int b;");
    EXPECT_EQ(lines[6], "// trailing");  // a comment after code starts its own line
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int outLine = static_cast<int>(i) + 1;
        ASSERT_TRUE(r.sourceLines.count(outLine)) << outLine;
        EXPECT_EQ(r.sourceLines[outLine].sourceLine, expected[i]) << "line " << outLine << ": " << lines[i];
        EXPECT_EQ(r.sourceLines[outLine].fileSeq, 1) << outLine;
        EXPECT_EQ(r.sourceLines[outLine].outLine, outLine);
    }
    EXPECT_EQ(r.lineInfo[1][4], Span(4, 5));
    EXPECT_EQ(r.lineInfo[1][5], Span(6, 7));
    EXPECT_EQ(r.lineInfo[1][6], Span(8, 11));
}

TEST(ReformLineMaps, HeaderReadInPlaceMapsToItsOwnLines) {
    const std::string text =
        "int before;\n"            // input 1: main line 1
        "static int h(void)\n"     // input 2: header line 1
        "{\n"                      // input 3: header line 2
        "    return 1; }\n"        // input 4: header line 3
        "int after(void) { }\n";   // input 5: main line 3
    CSrcReformer::IncludeFileMap files = {
        {1, FileLines(1, {{1, 1}, {3, 5}})},
        {2, FileLines(2, {{1, 2}, {2, 3}, {3, 4}})},
    };
    auto r = Reform(text, "m.c", files);
    ASSERT_EQ(r.result, 1);
    ASSERT_EQ(r.functions.size(), 2u);
    EXPECT_EQ(r.functions[0].intCol18, 2);
    EXPECT_EQ(r.functions[1].intCol18, 1);
    const std::vector<std::string> lines = Lines(r.ref);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const int outLine = static_cast<int>(i) + 1;
        const SourceLineEntry& e = r.sourceLines[outLine];
        const bool inHeader = lines[i].find("after") == std::string::npos && lines[i] != "int before;" &&
                              !(e.fileSeq == 1 && e.sourceLine == 3);
        EXPECT_EQ(e.fileSeq, inHeader ? 2 : 1) << lines[i];
    }
    EXPECT_EQ(r.lineInfo[2].begin()->first, 1);
    EXPECT_EQ(r.lineInfo[2].rbegin()->first, 3);
    EXPECT_EQ(r.lineInfo[1].count(2), 0u);  // main line 2 is the #include, not in the text
}

TEST(ReformLineMaps, SourceLineMapPrefersPositiveFileNumbers) {
    LineInfoMap info;
    info[0][9] = Span(1, 3);
    info[2][5] = Span(2, 2);
    info[1][4] = Span(3, 4);
    info[-1][1] = Span(5, 6);
    SourceLineMap map = CSrcReformer::BuildSourceLineMap(info);
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(map[1], (SourceLineEntry{9, 1, 0}));
    EXPECT_EQ(map[2], (SourceLineEntry{5, 2, 2}));
    EXPECT_EQ(map[3], (SourceLineEntry{4, 3, 1}));  // file 1 comes before file 2 and 0
    EXPECT_EQ(map[4], (SourceLineEntry{4, 4, 1}));
}

TEST(ReformLineMaps, OriginsAndSpans) {
    reform_test::TempFolder folder;
    const std::string source = folder.Path() + "/o.c";
    std::filesystem::create_directories(folder.Path() + "/auxfiles");
    ASSERT_TRUE(platform::WriteFile(GetAuxFilePath("", source, folder.Path()) + "_full.pre", "int x;\n"));
    IncludeStateData two = FileLines(2, {{7, 1}});
    IncludeStateData one = FileLines(3, {{1, 1}});
    SpanRecord wide;
    wide.start = 50;
    wide.end = 51;
    one.lineSpans[20] = wide;
    SpanRecord empty;  // first after last: no input line
    empty.start = 60;
    empty.end = 59;
    one.lineSpans[30] = empty;
    CSrcReformer reformer;
    reformer.SetIncludeFileMap({{0, FileLines(0, {{99, 1}})}, {2, two}, {3, one}});
    ASSERT_EQ(reformer.ReformFile(source.c_str(), folder.Path().c_str(), 1), 1);

    // Input line 1 came from two files: both spans are kept; the smaller number is on top.
    LineInfoMap info = reformer.GetLineInfoMap();
    EXPECT_TRUE(info[2].count(7));
    EXPECT_TRUE(info[3].count(1));
    EXPECT_EQ(info.count(0), 0u);  // numbers below 1 give no origins
    EXPECT_EQ(reformer.TopOriginLine(1), 7);
    EXPECT_EQ(reformer.GetLineOrigin(1), (LineOrigin{7, 1, 2}));
    EXPECT_EQ(reformer.GetLineOrigin(2), LineOrigin{});
    EXPECT_EQ(reformer.TopOriginLine(2), 0);
    EXPECT_EQ(reformer.GetLineOrigin(51), (LineOrigin{20, 51, 3}));
    EXPECT_EQ(reformer.GetLineOrigin(59), LineOrigin{});

    // One input line written over several output lines: first from the first call, last
    // from the last; a line without origins changes nothing.
    reformer.MapOutputLines(50, 10, 10);
    reformer.MapOutputLines(50, 11, 11);
    reformer.MapOutputLines(50, 12, 14);
    reformer.MapOutputLines(70, 1, 1);
    info = reformer.GetLineInfoMap();
    EXPECT_EQ(info[3][20], Span(10, 14));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
