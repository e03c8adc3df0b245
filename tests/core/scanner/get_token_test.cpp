// Reading real tokens: comments, directives, newlines and line counting.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/scanner/token_scanner.h"
#include "core/token_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

using token_test::RealTokens;
using token_test::Text;

std::vector<std::string> Tokens(const std::string& text, int mode, bool echo = false) {
    BrenStream stream(text);
    CTokenScanner scanner;
    scanner.SetMode(mode);
    return RealTokens(scanner, stream, echo);
}

TEST(GetToken, PassesOverCommentsNewlinesAndLineJoins) {
    for (int mode : {31, 37, 41}) {
        EXPECT_EQ(Tokens("int x; // note\n/* a\n b */ y \\\n z /**/ w", mode),
                  (std::vector<std::string>{"int", "x", ";", "y", "z", "w"}))
            << mode;
    }
}

TEST(GetToken, CommentOpenedBySlashStarSlashRunsToItsClose) {
    // The '*' of "/*/" opens the comment; it does not close it as well.
    EXPECT_EQ(Tokens("/*/ a */ b /**/ c /*-*/ d", 37), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(Tokens("/*/ a", 37), (std::vector<std::string>{}));
}

TEST(GetToken, DirectivesByMode) {
    struct Case {
        std::string text;
        int mode;
        std::vector<std::string> tokens;
    };
    const std::vector<Case> cases = {
        // undef and line are not directive words: returned as ordinary tokens.
        {"#undef X\n", 31, {"#", "undef", "X"}},
        {"#undef X\n", 37, {"#", "undef", "X"}},
        {"#line 4\n", 37, {"#", "line", "4"}},
        {"#define X 1\nint a;", 31, {"int", "a", ";"}},
        {"#define X 1\nint a;", 37, {"int", "a", ";"}},
        {"#define X 1\nint a;", 41, {"#", "define", "X", "1", "int", "a", ";"}},
        {"# include <a.h>\nb", 37, {"b"}},
        // the directive ends at the first ';' on its line
        {"#define X 1; int y;\n", 37, {";", "int", "y", ";"}},
        // a comment ends it too and is passed over as a comment
        {"#pragma once // why\nz", 37, {"z"}},
        // a backslash right before the newline continues the same line, so ';' still
        // ends the directive; after a blank-separated continuation it does not
        {"#define X \\\n 1; 2\nz", 37, {";", "2", "z"}},
        {"#define X \\ \n 1; 2\nz", 37, {"z"}},
        {"#\nx", 37, {"#", "x"}},
        {"a ## b #", 37, {"a", "##", "b", "#"}},
        {"#if A\n#else\n#endif", 37, {}},
        {"#error unterminated \"text", 37, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Tokens(c.text, c.mode), c.tokens) << c.mode << ": " << c.text;
}

struct LineCase {
    std::string text;
    std::string token;  // the token whose line is checked
    int echoLine;       // its line when read with echo from line 1
    int lookLine;       // its line when read without echo
};

TEST(GetToken, CountsLinesOnlyWithEcho) {
    const LineCase cases[] = {
        {"a\n\nb", "b", 3, 1},
        {"/* a\n b\n c */ b", "b", 3, 1},  // a block comment of three lines adds 2
        {"// x\nb", "b", 2, 1},
        {"\"s\\\nt\" b", "b", 2, 2},        // hidden in a literal: counted without echo too
        {"#define X \\\n 1\nb", "b", 2, 1},  // a backslash right before the newline: not counted
        {"#define X \\ \n 1\nb", "b", 3, 1},  // a blank between them: counted
        {"a \\\n b", "b", 1, 1},
    };
    for (const LineCase& c : cases) {
        for (bool echo : {true, false}) {
            BrenStream stream(c.text);
            CTokenScanner scanner;
            scanner.SetMode(37);
            scanner.SetLine(1);
            int found = -1;
            for (TokenRange t = scanner.GetToken(stream.begin(), stream.end(), echo); !(t.first == stream.end());
                 t = scanner.GetToken(t.second, stream.end(), echo)) {
                if (Text(t) == c.token) found = scanner.GetLine();
            }
            EXPECT_EQ(found, echo ? c.echoLine : c.lookLine) << c.text << (echo ? " (echo)" : " (no echo)");
        }
    }
}

TEST(GetToken, LookAheadRecordsNothing) {
    BrenStream stream(std::string("a\n// c\nb"));
    std::ostringstream out;
    CTokenScanner scanner;
    scanner.SetOutStream(&out);
    scanner.SetIgnoreComments(false);
    scanner.SetLine(5);
    scanner.SetOutLineCount(9);
    TokenRange a = scanner.GetToken(stream.begin(), stream.end(), false);
    TokenRange b = scanner.GetToken(a.second, stream.end(), false);
    EXPECT_EQ(Text(b), "b");
    EXPECT_EQ(scanner.GetLine(), 5);
    EXPECT_EQ(scanner.GetOutLineCount(), 9);
    EXPECT_TRUE(scanner.GetCommentMarks().empty());
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(scanner.GetNameMap().empty());
}

TEST(GetToken, UnterminatedConstructsEndTheScan) {
    for (std::string text : {"/* open", "/* open\n more", "// open", "#define X", "#define X \\", "\"open",
                             "'open", "a \\"}) {
        for (bool echo : {true, false}) {
            BrenStream stream(text);
            CTokenScanner scanner;
            scanner.SetMode(37);
            std::vector<std::string> tokens = RealTokens(scanner, stream, echo);
            EXPECT_LE(tokens.size(), 2u) << text;
        }
    }
}

TEST(GetToken, StopsAtAGivenEndInsideTheStream) {
    BrenStream stream(std::string("a /* comment */ b c"));
    BrenStream::iterator stop = token_test::At(stream, 8);  // inside the comment
    CTokenScanner scanner;
    TokenRange a = scanner.GetToken(stream.begin(), stop, true);
    EXPECT_EQ(Text(a), "a");
    TokenRange next = scanner.GetToken(a.second, stop, true);
    EXPECT_TRUE(next.first == stop);
}

TEST(ClassifyToken, Classes) {
    struct Case {
        std::string text;
        int expected;
    };
    const Case cases[] = {
        {"// x", CTokenScanner::kLineComment},   {"/* x", CTokenScanner::kBlockComment},
        {"/**/", CTokenScanner::kBlockComment},  {"\\\n", CTokenScanner::kLineJoin},
        {"\n", CTokenScanner::kNewline},         {"# include", CTokenScanner::kDirective},
        {"#pragma", CTokenScanner::kDirective},  {"#undef", CTokenScanner::kRealToken},
        {"#", CTokenScanner::kRealToken},        {"##", CTokenScanner::kRealToken},
        {"#includes", CTokenScanner::kRealToken}, {"/", CTokenScanner::kRealToken},
        {"\\", CTokenScanner::kRealToken},       {"x", CTokenScanner::kRealToken},
    };
    for (const Case& c : cases) {
        BrenStream stream(c.text);
        TokenRange t = ScanToken(stream.begin(), stream.end());
        EXPECT_EQ(CTokenScanner::ClassifyToken(t, stream.end()), c.expected) << c.text;
    }
}

TEST(TrimLeftBlanks, KeepsALeadingNewline) {
    EXPECT_EQ(CTokenScanner::TrimLeftBlanks(" \t\nab "), "\nab ");
    EXPECT_EQ(CTokenScanner::TrimLeftBlanks(" \t\r"), "");
    EXPECT_EQ(CTokenScanner::TrimLeftBlanks("x"), "x");
}

TEST(TokenText, IsCutAfter2999Characters) {
    std::string literal = "\"" + std::string(5000, 'q') + "\"";
    BrenStream stream(literal);
    TokenRange t = ScanToken(stream.begin(), stream.end());
    EXPECT_EQ(Text(t).size(), literal.size());
    EXPECT_EQ(CTokenScanner::TokenText(t), literal.substr(0, 2999));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
