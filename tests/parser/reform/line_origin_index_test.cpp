// The index from preprocessed-text lines to the source lines they came from: the order of
// the origins of one line, the lines and files that give none, and the edges of its range.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "parser/reform/line_origin_index.h"

namespace KELVO_TEST_UNIT {

namespace {

struct SpanOf {
    int fileSeq;
    int sourceLine;
    int first;
    int last;
};

std::map<int, IncludeStateData> Files(const std::vector<SpanOf>& spans) {
    std::map<int, IncludeStateData> files;
    for (const SpanOf& s : spans) {
        SpanRecord span;
        span.start = s.first;
        span.end = s.last;
        files[s.fileSeq].id = s.fileSeq;
        files[s.fileSeq].lineSpans[s.sourceLine] = span;
    }
    return files;
}

std::vector<LineOrigin> OriginsAt(const LineOriginIndex& index, int inputLine) {
    const auto origins = index.At(inputLine);
    return std::vector<LineOrigin>(origins.begin(), origins.end());
}

TEST(LineOriginIndex, OriginsOfEachInputLine) {
    // File 2 line 7 and file 3 line 1 both gave input line 1; file 3 line 20 gave 50..52;
    // file 0 and file -1 (the main file's own bookkeeping) give no origins; a span whose last
    // line is before its first gives none.
    const LineOriginIndex index = LineOriginIndex::Build(Files({{3, 1, 1, 1},
                                                                {2, 7, 1, 1},
                                                                {3, 20, 50, 52},
                                                                {0, 99, 2, 2},
                                                                {-1, 5, 3, 3},
                                                                {3, 30, 60, 59}}));
    struct Case {
        int inputLine;
        std::vector<LineOrigin> origins;
    };
    const std::vector<Case> cases = {
        {1, {{7, 1, 2}, {1, 1, 3}}},  // file number order, whatever order they were read in
        {2, {}},                      // only file 0 said so
        {3, {}},                      // only a negative file number
        {49, {}},                     // a gap between spans
        {50, {{20, 50, 3}}},
        {51, {{20, 51, 3}}},
        {52, {{20, 52, 3}}},
        {53, {}},                     // past the last line
        {59, {}},
        {60, {}},
        {0, {}},                      // before the first line
        {-5, {}},
        {INT_MAX, {}},
        {INT_MIN, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(OriginsAt(index, c.inputLine), c.origins) << "input line " << c.inputLine;
}

TEST(LineOriginIndex, SourceLinesOfOneFileKeepTheirOrder) {
    // Two source lines of one file that both reach input line 10 (a line joined from two):
    // the lower source line comes first.
    const LineOriginIndex index = LineOriginIndex::Build(Files({{1, 4, 8, 10}, {1, 2, 10, 11}}));
    EXPECT_EQ(OriginsAt(index, 10), (std::vector<LineOrigin>{{2, 10, 1}, {4, 10, 1}}));
    EXPECT_EQ(OriginsAt(index, 8), (std::vector<LineOrigin>{{4, 8, 1}}));
    EXPECT_EQ(OriginsAt(index, 11), (std::vector<LineOrigin>{{2, 11, 1}}));
}

TEST(LineOriginIndex, NoFilesOrOnlyEmptySpansGiveAnEmptyIndex) {
    for (const std::vector<SpanOf>& spans :
         {std::vector<SpanOf>{}, std::vector<SpanOf>{{1, 1, 5, 4}}, std::vector<SpanOf>{{0, 1, 1, 3}}}) {
        const LineOriginIndex index = LineOriginIndex::Build(Files(spans));
        EXPECT_TRUE(index.empty());
        for (int line : {0, 1, 3, 5}) EXPECT_TRUE(index.At(line).empty()) << line;
    }
}

TEST(LineOriginIndex, SpanEndingAtTheIntLimitStops) {
    const LineOriginIndex index = LineOriginIndex::Build(Files({{1, 1, INT_MAX - 1, INT_MAX}}));
    EXPECT_EQ(OriginsAt(index, INT_MAX), (std::vector<LineOrigin>{{1, INT_MAX, 1}}));
    EXPECT_EQ(OriginsAt(index, INT_MAX - 1), (std::vector<LineOrigin>{{1, INT_MAX - 1, 1}}));
    EXPECT_TRUE(index.At(INT_MAX - 2).empty());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
