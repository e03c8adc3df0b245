// Echo in mode 31: what the reformatter writes, its output line count and line marks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/scanner/token_scanner.h"
#include "core/token_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

// Runs the scanner over short texts and checks the rewritten text against the line counters and
// marks. Two calls write to one stream: GetToken with echo writes the comments, newlines and
// directives it passes over, and EmitToken writes the token it returned with the blank or line
// break after it. The expected strings therefore depend on the two calls alternating from token to
// token. The later tests call EmitToken alone, or run the same loop with no stream set.
struct EchoRun {
    std::string out;
    int line = 0;
    int outLines = 0;
    std::vector<std::string> marks;  // collected after every GetToken
};

// Reads the text as the reformatter does: every token consumed with echo and written.
EchoRun Echo(const std::string& text, int mode, bool ignoreComments, int firstLine = 1) {
    BrenStream stream(text);
    std::ostringstream out;
    CTokenScanner scanner;
    scanner.SetMode(mode);
    scanner.SetOutStream(&out);
    scanner.SetIgnoreComments(ignoreComments);
    scanner.SetLine(firstLine);
    EchoRun run;
    // The loop has no condition of its own because the call that reaches the end may still pass
    // over a last comment or newline. Its marks are collected before the break, as with the final
    // "4,4,4" of a text that ends in a newline.
    for (TokenRange t = scanner.GetToken(stream.begin(), stream.end(), true);;
         t = scanner.GetToken(t.second, stream.end(), true)) {
        for (const std::string& mark : scanner.GetCommentMarks()) run.marks.push_back(mark);
        if (t.first == stream.end()) break;
        scanner.EmitToken(t);
    }
    run.out = out.str();
    run.line = scanner.GetLine();
    run.outLines = scanner.GetOutLineCount();
    return run;
}

using Marks = std::vector<std::string>;

// The blank after "a;" is written first and then the added break, giving "a; \nb;". That break
// raises the output count to 1 before the source newline is reached, so the mark is "1,1,1" and
// not "1,0,0". The source line moves only for the real newline, from 1 to 2.
TEST(Echo, Mode31BreaksTheLineAfterASemicolonFollowedByText) {
    EchoRun run = Echo("a; b;\nc;", 31, false);
    EXPECT_EQ(run.out, "a; \nb;\nc;");
    EXPECT_EQ(run.line, 2);
    EXPECT_EQ(run.outLines, 2);
    EXPECT_EQ(run.marks, (Marks{"1,1,1"}));
}

TEST(Echo, Mode31PutsACommentAfterCodeOnItsOwnLine) {
    EchoRun run = Echo("a;\nb; // note\n// own\nc;\n", 31, false);
    EXPECT_EQ(run.out, "a;\nb; \n// note\n// own\nc;\n");
    EXPECT_EQ(run.line, 5);
    EXPECT_EQ(run.outLines, 5);
    EXPECT_EQ(run.marks, (Marks{"1,0,0", "2,1,1", "2,2,2", "3,3,3", "4,4,4"}));
}

TEST(Echo, Mode31OnTheFirstLineACommentAfterCodeStaysInPlace) {
    EchoRun run = Echo("a; // c\nb;", 31, false);
    EXPECT_EQ(run.out, "a; // c\nb;");
    EXPECT_EQ(run.marks, (Marks{"1,0,0"}));
    EXPECT_EQ(run.outLines, 1);
}

TEST(Echo, Mode31BlockCommentLinesAreMarked) {
    EchoRun run = Echo("x;\n/* a\n b\n c */ y", 31, false);
    // The expected text has a second blank after the comment opener, while the inner lines keep
    // their single leading blank.
    EXPECT_EQ(run.out, "x;\n/*  a\n b\n c */ y");
    EXPECT_EQ(run.line, 4);
    EXPECT_EQ(run.outLines, 3);
    EXPECT_EQ(run.marks, (Marks{"1,0,0", "2,1,1", "3,2,2"}));
}

TEST(Echo, Mode31DirectivesAreEchoedWhateverIgnoreComments) {
    EXPECT_EQ(Echo("#include <a.h>\nx", 31, false).out, "#include <a.h>\nx");
    EchoRun quiet = Echo("#include <a.h>\nx // c\n", 31, true);
    EXPECT_EQ(quiet.out, "#include <a.h>x ");  // newlines and comments are not written
    EXPECT_EQ(quiet.line, 3);
    // Both counters go on although neither newline was written, so with comments ignored the count
    // is larger than the number of line breaks in the output.
    EXPECT_EQ(quiet.outLines, 2);
    EXPECT_EQ(quiet.marks, (Marks{"1,0,0", "2,1,1"}));
    // a continuation with a blank before the newline is marked and counted
    EchoRun joined = Echo("#define X \\ \n 1\ny", 31, false);
    EXPECT_EQ(joined.out, "#define X \\ \n 1\ny");
    EXPECT_EQ(joined.marks, (Marks{"1,0,0", "2,1,1"}));
    EXPECT_EQ(joined.line, 3);
}

TEST(Echo, Mode37WritesNoMarksAndNoLineBreaksOfItsOwn) {
    EchoRun run = Echo("a; b; // c\nd;", 37, false, 3);
    EXPECT_EQ(run.out, "a; b; // c\nd;");
    EXPECT_TRUE(run.marks.empty());
    EXPECT_EQ(run.line, 4);
    EXPECT_EQ(run.outLines, 1);
    // The define is echoed whole by GetToken, but undef is no directive word, so "#", "undef" and
    // "A" come back as tokens and are written by EmitToken. With comments ignored the newline
    // between the two is dropped, which joins them.
    EXPECT_EQ(Echo("#define A 1\n#undef A\n", 37, true).out, "#define A 1#undef A");
}

TEST(Echo, Mode41ReturnsDirectivesToTheOwner) {
    EchoRun run = Echo("#define A 1\nB", 41, false);
    EXPECT_EQ(run.out, "#define A 1\nB");  // written token by token by the owner
    EXPECT_TRUE(run.marks.empty());
    EXPECT_EQ(run.line, 2);
}

TEST(Echo, WithoutAStreamNothingIsWrittenButLinesAreCounted) {
    BrenStream stream(std::string("a; b;\n// c\nd;"));
    CTokenScanner scanner;
    scanner.SetIgnoreComments(false);
    scanner.SetLine(1);
    int tokens = 0;
    for (TokenRange t = scanner.GetToken(stream.begin(), stream.end(), true); !(t.first == stream.end());
         t = scanner.GetToken(t.second, stream.end(), true)) {
        scanner.EmitToken(t);
        ++tokens;
    }
    // The six tokens are a, b and d, each with its semicolon. The output count of three is the two
    // source newlines plus the break due after "a; ".
    EXPECT_EQ(tokens, 6);
    EXPECT_EQ(scanner.GetLine(), 3);
    EXPECT_EQ(scanner.GetOutLineCount(), 3);
}

TEST(EmitToken, BlankAndLineBreakAfterTheToken) {
    struct Case {
        std::string text;  // the first token is emitted
        int mode;
        std::string out;
        int outLines;
    };
    // A run of blanks shrinks to one space. In mode 31 a semicolon also gets a break, unless a
    // newline or "//" comes after the blanks or the token itself ends the stream.
    const Case cases[] = {
        {"a \tb", 31, "a ", 0},
        {"a\tb", 37, "a ", 0},
        {"ab", 31, "a", 0},
        {"; b", 31, "; \n", 1},
        {";b", 31, ";\n", 1},
        {"; \n", 31, "; ", 0},
        {";  // c", 31, "; ", 0},
        {";\r\n", 31, "; ", 0},  // the carriage return is a blank
        {";   ", 31, "; \n", 1},  // blanks up to the end of the stream
        {";", 31, ";", 0},        // the token ends the stream
        {"; b", 37, "; ", 0},
    };
    for (const Case& c : cases) {
        BrenStream stream(c.text);
        std::ostringstream out;
        CTokenScanner scanner;
        scanner.SetMode(c.mode);
        TokenRange t = ScanToken(stream.begin(), stream.end());
        // ScanToken reads "ab" as one token, so the range is cut after "a" to get a token with a
        // letter directly behind it and no blank to write.
        if (token_test::Text(t) == "ab") t.second = token_test::At(stream, 1);
        scanner.EmitToken(t, &out);
        EXPECT_EQ(out.str(), c.out) << c.text;
        EXPECT_EQ(scanner.GetOutLineCount(), c.outLines) << c.text;
    }
}

TEST(EmitToken, WritesARangeThatSpansBlocks) {
    // The padding leaves three characters in the first block, so the name is split as "spa" and
    // "nning_name".
    std::string text = std::string(BrenStream::kBlockSize - 3, ' ') + "spanning_name;";
    BrenStream stream(text);
    std::ostringstream out;
    CTokenScanner scanner;
    scanner.SetOutStream(&out);
    scanner.EmitToken(ScanToken(stream.begin(), stream.end()));
    EXPECT_EQ(out.str(), "spanning_name");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
