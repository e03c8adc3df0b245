/*
 * Runs short texts through the two steps that make one logical line out of physical ones.
 * GatherLogicalLine takes the first line and pulls the lines that belong to it from the same
 * source; AssembleLogicalLine then joins the group and reports its steps to a listener. ReadOne
 * performs both and collects what is left in the source, so a test sees both the joined text and
 * where the gathering stopped.
 */
#include "parser/preprocess/logical_line.h"

#include <gtest/gtest.h>

namespace KELVO_TEST_UNIT {

using namespace preprocess;

namespace {

// Keeps the events in call order as tagged strings, so one vector comparison checks their order
// and content together.
struct Recorder : LogicalLineEvents {
    std::vector<std::string> log;
    void OnFirstLine(const std::string& line) override { log.push_back("first:" + line); }
    // `start` is an offset into `joined`; logging the text from there on shows whether the piece
    // was appended at that place.
    void OnContinuationPiece(const std::string& piece, const std::string& joined, std::size_t start) override {
        log.push_back("piece:" + piece + "|" + joined.substr(start));
    }
    void OnJoinedLine(const std::string& line) override { log.push_back("joined:" + line); }
    void OnTrigraphs(int count) override { log.push_back("trigraphs:" + std::to_string(count)); }
};

// `rec` may be null, but `group` and `restOut` are written without a check. The text must hold at
// least one line, since the result of the first read is not looked at.
std::string ReadOne(const std::string& text, PhysicalLineGroup* group, Recorder* rec, std::string* restOut) {
    LineSource source(text);
    std::string first;
    source.ReadLine(first);
    *group = GatherLogicalLine(first, source);
    std::string line = AssembleLogicalLine(*group, rec);
    std::string rest, l;
    while (source.ReadLine(l)) rest += l;
    *restOut = rest;
    return line;
}

TEST(LogicalLine, ThreeLineContinuation) {
    PhysicalLineGroup g;
    Recorder rec;
    std::string rest;
    std::string line = ReadOne("#define M(a) \\\n  ((a) + \\\n  1)\nnext\n", &g, &rec, &rest);
    // Only the backslash and the line feed go. The blank before the backslash and the two that
    // indent the next line stay, which makes three blanks after `M(a)`.
    EXPECT_EQ(line, "#define M(a)   ((a) +   1)\n");
    EXPECT_EQ(g.PhysicalCount(), 3);
    EXPECT_EQ(g.continuations, 2);
    EXPECT_EQ(g.ContinuationLinesRead(), 2);
    EXPECT_EQ(rest, "next\n");
    // Each piece is logged without its backslash, while the line read next is logged raw, before
    // its own backslash is removed.
    std::vector<std::string> expected = {"piece:#define M(a) |#define M(a) ", "joined:  ((a) + \\\n",
                                         "piece:  ((a) + |  ((a) + ", "joined:  1)\n"};
    EXPECT_EQ(rec.log, expected);
}

TEST(LogicalLine, ContinuationOnTheLastLineEndsAtTheEndOfTheFile) {
    PhysicalLineGroup g;
    Recorder rec;
    std::string rest;
    EXPECT_EQ(ReadOne("a \\\n", &g, &rec, &rest), "a ");
    EXPECT_EQ(g.PhysicalCount(), 1);
    // The backslash is counted although no line follows it, so this count and the number of
    // continuation lines read differ here.
    EXPECT_EQ(g.continuations, 1);
    EXPECT_EQ(g.ContinuationLinesRead(), 0);
}

TEST(LogicalLine, OpenBlockCommentJoinsUpToItsEnd) {
    PhysicalLineGroup g;
    Recorder rec;
    std::string rest;
    std::string line = ReadOne("  int a; /* one\ntwo\nthree */ int b;\nafter\n", &g, &rec, &rest);
    // The result has lost the indentation of the first line and kept the line feeds inside the
    // comment; the first event below still carries the line untrimmed.
    EXPECT_EQ(line, "int a; /* one\ntwo\nthree */ int b;\n");
    EXPECT_EQ(g.PhysicalCount(), 3);
    EXPECT_FALSE(g.continued);
    EXPECT_EQ(g.ContinuationLinesRead(), 0);
    EXPECT_EQ(rest, "after\n");
    EXPECT_EQ(rec.log.front(), "first:  int a; /* one\n");
}

TEST(LogicalLine, CommentJoinNeedsAnOpenCommentAfterTheFirstCharacter) {
    // In order: the mark stands behind `//`, it is at the first character, its slash is the second
    // one of a `//`, and the comment closes on its own line.
    const char* notJoined[] = {"x; // c /* d\nnext\n", "/* whole\nnext\n", "a; //* b\nnext\n",
                               "a /* b */ c\nnext\n"};
    for (const char* text : notJoined) {
        PhysicalLineGroup g;
        std::string rest;
        ReadOne(text, &g, nullptr, &rest);
        EXPECT_EQ(g.PhysicalCount(), 1) << text;
        EXPECT_EQ(rest, "next\n") << text;
    }
    PhysicalLineGroup g;
    std::string rest;
    ReadOne("a /* open\nno end\n", &g, nullptr, &rest);  // the end of the file ends the join
    EXPECT_EQ(g.PhysicalCount(), 2);
}

// A comment mark inside a string or character literal opens no comment, so the lines after
// it (an #endif among them) stay lines of their own; a literal the line does not close, a
// digit separator or a quote inside a comment hides nothing.
TEST(LogicalLine, CommentMarksInsideLiteralsJoinNothing) {
    struct Case {
        const char* text;
        int physicalLines;
    };
    // A count of 1 means that the `#endif` was left in the source. In the first raw string the
    // delimiter is x, so the `")` in the middle does not end it and the mark behind it is still
    // literal text.
    const Case cases[] = {
        {"p = f (\"/*/*put/slider[0-9]\");\n#endif\n", 1},
        {"p = \"/*\" \"x\";\n#endif\n", 1},
        {"c = '/'; d = \"*\" \"/*\\\"\";\n#endif\n", 1},
        {"u = \"http://a\"; /* open\nend */\n", 2},
        {"r = R\"x(a\")/*)x\";\n#endif\n", 1},
        {"r = u8R\"(/*)\";\n#endif\n", 1},
        {"n = 1'000; /* open ' \nend */\n", 2},
        {"s = \"a /* open\nend */\n", 2},
        {"t = a; /* it's \"x */ y = \"/*\";\n#endif\n", 1},
        {"t = a; /* \" */ y; /* open \"\nend */\n", 2},
    };
    for (const Case& c : cases) {
        PhysicalLineGroup g;
        std::string rest;
        ReadOne(c.text, &g, nullptr, &rest);
        EXPECT_EQ(g.PhysicalCount(), c.physicalLines) << c.text;
    }
}

TEST(LogicalLine, TrigraphsAreReplacedAndReported) {
    PhysicalLineGroup g;
    Recorder rec;
    std::string rest;
    EXPECT_EQ(ReadOne("a ?\?= b\n", &g, &rec, &rest), "a # b\n");
    // Looking at the last entry requires the report to come after any other event of the line.
    EXPECT_EQ(rec.log.back(), "trigraphs:1");
}

TEST(LogicalLine, LongLinesStayWhole) {
    // A reader with a fixed buffer shorter than this would split the line, and its tail would show
    // up in `rest` before "next".
    std::string longLine(10000, 'x');
    PhysicalLineGroup g;
    std::string rest;
    EXPECT_EQ(ReadOne(longLine + "\nnext\n", &g, nullptr, &rest), longLine + "\n");
    EXPECT_EQ(rest, "next\n");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
