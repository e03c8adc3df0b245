/*
 * Exercises the line level of the first preprocessing stage: joining continued lines, trigraphs,
 * block comments, skipped conditional groups, the file length limit and progress messages. A test
 * builds a fresh FirstStage, passes literal text to its member p, mostly through a LineSource, and
 * compares the returned text, the output in full and the recorded violations. The stage holds the
 * counters and the source holds the read position, so successive reads must use the same pair of
 * objects.
 */
#include <gtest/gtest.h>

#include "first_stage_test_util.h"
#include "parser/preprocess/line_text.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

namespace KELVO_TEST_UNIT {

namespace {

using preprocess_test::FirstStage;
using preprocess::LineSource;

// Reads the source as a line loop does and returns the logical lines.
std::vector<std::string> ReadAll(FirstStage& fs, LineSource& source) {
    std::vector<std::string> lines;
    std::string line;
    int extra = 0;
    while (fs.p.ReadNextLine(source, &line, &extra)) lines.push_back(line);
    return lines;
}

TEST(FirstStageLines, CodeAfterSemicolonRule) {
    // An expected entry is the rule number, a colon and the reported text, which here is the whole
    // line without its newline.
    struct Case { const char* line; std::vector<std::string> violations; };
    const Case cases[] = {
        {"int a; int b;\n", {"1232:int a; int b;"}},
        {"    for (i = 0; i < n; i++) { a = 1; b = 2; }\n", {"1232:    for (i = 0; i < n; i++) { a = 1; b = 2; }"}},
        {"    for (i = 0; i < n; i++) x++;\n", {}},
        {"s = \"a;b\"; \n", {}},
        {"puts(\"a;b\") + x;\n", {}},
        {"int a; // note\n", {}},
        {"int a; /* note */\n", {}},
        {"int a; /* note */ int b;\n", {"1232:int a; /* note */ int b;"}},
        {"int a;;\n", {}},
        {"c = ';'; d;\n", {"1232:c = ';'; d;"}},  // the ';' in the literal is passed
    };
    for (const auto& c : cases) {
        FirstStage fs;
        fs.p.CheckCodeAfterSemicolon(c.line, 0);
        EXPECT_EQ(fs.Violations(), c.violations) << c.line;
    }
}

TEST(FirstStageLines, ThreeLineContinuation) {
    FirstStage fs;
    // Only the backslash and the newline are dropped in joining: the blank before the backslash
    // and the two opening the next line leave three blanks in a row.
    LineSource source("#define M(a) \\\n  ((a)+ \\\n  1)\nx\n");
    std::string line;
    // Starts at a value the call cannot leave in place unnoticed: the 2 below must have been
    // written by ReadNextLine.
    int extra = -1;
    ASSERT_TRUE(fs.p.ReadNextLine(source, &line, &extra));
    EXPECT_EQ(line, "#define M(a)   ((a)+   1)\n");
    EXPECT_EQ(extra, 2);
    EXPECT_EQ(fs.p.GetContinuationCount(), 2);
    EXPECT_EQ(fs.p.GetPhysicalLineCount(), 3);
    EXPECT_EQ(fs.p.GetOutputLine(), 3);
    EXPECT_EQ(fs.p.GetCurrentLine(), 3);
}

TEST(FirstStageLines, ContinuedLineWithOddQuotesDraws1222) {
    FirstStage fs;
    // The first physical line holds one quote, so its string is still open at the backslash; the
    // reported text ends just before that backslash.
    LineSource source("s = \"ab\\\ncd\";\n");
    ReadAll(fs, source);
    EXPECT_EQ(fs.Violations(), std::vector<std::string>{"1222:s = \"ab"});
}

TEST(FirstStageLines, TrigraphGives1215AndOtherQuestionMarksStay) {
    FirstStage fs;
    // The \? escapes keep the compiler from seeing a trigraph in this literal. The stage gets two
    // question marks and '=', which become '#', while the pair before the newline forms no
    // trigraph and stays.
    LineSource source("a ?\?= b\nwhy?\?\n");
    std::vector<std::string> lines = ReadAll(fs, source);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "a # b\n");
    EXPECT_EQ(lines[1], "why?\?\n");
    EXPECT_EQ(fs.Violations(), std::vector<std::string>{"1215:??"});
}

TEST(FirstStageLines, FourLineCommentInKeepModeAndSkipped) {
    const std::string comment = "/* one\n two\n three; x\n four */\nnext\n";
    // Kept, the comment is written as it stands; skipped, each of its four lines becomes an empty
    // one. Both ways four lines go out, so later line numbers still agree with the source.
    for (bool keep : {true, false}) {
        FirstStage fs;
        LineSource source(comment);
        std::string line;
        int extra = 0;
        // This read takes only the comment's first line; PassBlockComment pulls the other three
        // from the same source.
        ASSERT_TRUE(fs.p.ReadNextLine(source, &line, &extra));
        EXPECT_EQ(fs.p.PassBlockComment(preprocess::TrimLeading(line), keep, source), "");
        EXPECT_EQ(fs.full.str(), keep ? "/* one\n two\n three; x\n four */\n" : "\r\n\r\n\r\n\r\n");
        EXPECT_EQ(fs.p.GetWrittenLineCount(), 4);
        EXPECT_EQ(fs.p.GetOutputLine(), 4);
        EXPECT_EQ(fs.Violations(), std::vector<std::string>{"1236:"});
    }
}

TEST(FirstStageLines, CommentFollowedByCodeReturnsTheCode) {
    FirstStage fs;
    // An empty source is enough, since the comments passed below close on their own line.
    LineSource none("");
    // One call consumes one comment. The two that follow it go back to the caller along with the
    // code.
    std::string rest = fs.p.PassBlockComment("/* a */ /* b */ /* c */ x = 1;\n", true, none);
    EXPECT_EQ(fs.full.str(), "/* a */");
    EXPECT_EQ(rest, " /* b */ /* c */ x = 1;\n");
    FirstStage nested;
    nested.p.PassBlockComment("/* a /* b */ x;\n", true, none);
    EXPECT_EQ(nested.Rules(), (std::vector<int>{1143, 1236}));
}

TEST(FirstStageLines, SkipFalseGroupStopsAtTheMatchingEndif) {
    FirstStage fs;
    // The text starts inside the group being skipped, its opening directive already read. "#if X"
    // opens a nested group, so the "# else" and the first #endif belong to that one and the second
    // #endif ends the skip.
    LineSource source("#if X\n  # else\n#endif\n#endif\nafter\n");
    fs.p.SkipFalseGroup(source);
    EXPECT_EQ(fs.full.str(), "\r\n\r\n\r\n\r\n");
    // Reading straight from the source shows that the skip took nothing beyond the matching
    // #endif.
    std::string rest;
    source.ReadLine(rest);
    EXPECT_EQ(rest, "after\n");
    EXPECT_EQ(fs.p.GetOutputLine(), 4);
}

TEST(FirstStageLines, LongLinesAreOneLine) {
    FirstStage fs;
    std::string longLine(5000, 'a');
    LineSource source(longLine + "\nb\n");
    std::vector<std::string> lines = ReadAll(fs, source);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "b\n");
    EXPECT_EQ(fs.p.GetCurrentLine(), 2);
}

TEST(FirstStageLines, FileTooLongIsFlagged) {
    FirstStage fs;
    fs.p.SetMaxFileLength(2);
    LineSource source("a\nb\nc\nd\n");
    ReadAll(fs, source);
    EXPECT_TRUE(fs.p.IsFileTooLong());
}

// Reads 1200 lines (one of them continued) with a receiver registered as the loading window;
// the stage's sink is connected to it when `connect` is set. The progress messages received.
std::vector<std::pair<std::uintptr_t, std::intptr_t>> ProgressOf1200Lines(bool connect) {
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> received;
    // The callback holds a reference to the local vector, so the window has to be unregistered
    // before this function returns.
    platform::WindowHandle window = platform::RegisterWindow(
        platform::kLoadInfoWindow, [&](unsigned msg, std::uintptr_t w, std::intptr_t l) -> long {
            if (msg == platform::WM_ANLY_PROGRESS) received.emplace_back(w, l);
            return 0;
        });
    FirstStage fs;
    if (connect) fs.p.SetSink(preprocess::StageSink::ToLoadWindow());
    std::string text;
    // Entry 700 spans two physical lines, giving 1200 logical lines out of 1201 physical ones.
    for (int i = 0; i < 1200; ++i) text += i == 700 ? "a \\\nb\n" : "x;\n";
    LineSource source(text);
    ReadAll(fs, source);
    platform::UnregisterWindow(window);
    return received;
}

TEST(FirstStageLines, ProgressReachesTheLoadingWindowEvery500Lines) {
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> expected = {{2, 500}, {2, 1000}};
    EXPECT_EQ(ProgressOf1200Lines(true), expected);
}

// Progress goes only where the run's sink was connected, not to any window of that title.
TEST(FirstStageLines, AnUnconnectedStageSendsNoProgress) {
    EXPECT_TRUE(ProgressOf1200Lines(false).empty());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
