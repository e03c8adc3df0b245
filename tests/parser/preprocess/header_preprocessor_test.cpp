/*
 * Runs CPreprocessor over small headers written into a temporary tree and checks the output file
 * it leaves, its macro table and its map of handled headers. HeaderRun sets up the program folder
 * and the main source's paths; a test then writes its headers, seeds a table or map where it needs
 * one, runs, and reads back the file named by GetOutputPath. State in the preprocessor outlives a
 * run, so table-driven tests build a new HeaderRun for each case. Results are compared through
 * Lines where line positions matter and through Kept where only the text does.
 */
#include "parser/preprocess/header_preprocessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/paths/aux_path.h"
#include "header_test_util.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

namespace KELVO_TEST_UNIT {

namespace {

using headerpp_test::IncludeEnv;
using headerpp_test::TempTree;

// The output lines without their line ends; an empty line ("\r\n") reads "".
std::vector<std::string> Lines(const std::string& text) {
    // A line end closes a line and opens none: "a\n" gives {"a"} and "a\n\n" gives {"a", ""}. Text
    // without a final line end still gives its last line, because start then lands past the size
    // and ends the loop. So the result cannot tell whether the last line was ended; a test that
    // cares must count the '\n' itself.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        std::size_t end = nl == std::string::npos ? text.size() : nl;
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Drops the empty lines that directives such as #define and #if leave behind, so a test can name
// just the text that came through. A lost or added empty line goes unseen here; compare with Lines
// to catch that.
std::vector<std::string> Kept(const std::string& text) {
    std::vector<std::string> kept;
    for (std::string& line : Lines(text)) {
        if (!line.empty()) kept.push_back(std::move(line));
    }
    return kept;
}

// A main source beside its program folder, and a header preprocessor set up for it as the
// first stage sets it up.
struct HeaderRun {
    // The tree must stay the first member: prog and main are built from it in declaration order,
    // and it must outlive them and the preprocessor.
    TempTree tree;
    std::string prog = tree.Folder("prog");
    std::string main = tree.Write("src/main.c", "int main_line;\n");
    CPreprocessor p;

    // An empty root stands for a source run by itself; a test for a folder run calls SetPaths
    // again before running.
    explicit HeaderRun(const std::string& root = "") {
        p.SetMode(1);
        p.SetProgramFolder(prog);
        p.SetPaths(main, root, prog);
    }
    // The output path is asked for after the run because it is made from the header's name. A
    // wrong return value is reported but does not stop the read.
    std::string Run(const std::string& relative) {
        EXPECT_EQ(p.PreprocessFile(tree.Path(relative)), 1);
        return tree.Read(p.GetOutputPath());
    }
    // Each text goes to the same inc/h.h, so a second call on one HeaderRun replaces the header
    // and its output but keeps the macros defined by the first.
    std::string RunText(const std::string& text) {
        tree.Write("inc/h.h", text);
        return Run("inc/h.h");
    }
};

TEST(HeaderPreprocessorTest, ExpansionWithoutEndFailsAndWritesNothing) {
    HeaderRun run;
    run.tree.Write("inc/h.h", headerpp_test::DoublingMacros(4, 100, 64 << 10));
    // An expansion that outgrows its bound makes the whole header fail with 0, and no partial
    // output may stay behind for a later stage to read.
    EXPECT_EQ(run.p.PreprocessFile(run.tree.Path("inc/h.h")), 0);
    EXPECT_FALSE(platform::IsRegularFile(run.p.GetOutputPath()));
    // The next header starts with a fresh budget.
    EXPECT_EQ(Lines(run.RunText("#define F(x) x\nint F(a);\n")), (std::vector<std::string>{"", "int a;"}));
}

TEST(HeaderPreprocessorTest, OutputKeepsOneLinePerSourceLine) {
    HeaderRun run;
    std::string header = std::string(KELVO_FIXTURES_DIR) + "/headerpp/lines.h";
    ASSERT_EQ(run.p.PreprocessFile(header), 1);
    std::string out = run.tree.Read(run.p.GetOutputPath());
    const std::vector<std::string> expected = {
        "/* a block comment", "   over three lines */", "// a line comment",
        "",                                            // #define ONE
        "", "",                                        // #define JOIN over two lines
        "int x = 1;",
        "", "int y = 2+ 3;",                           // a use over two lines lands on the last
        "",                                            // #undef keeps its line
        "", "", "", "", "",                            // the group not taken, its comments too
        "", "/* kept */int w;", "", "",
        "int v; /* tail", "  more */",
        "", "",                                        // #define with a comment over two lines
        "long t = 2;"};
    EXPECT_EQ(Lines(out), expected);
    // The expected list has 24 entries, so 24 line ends prove that the last line is ended too,
    // which Lines alone would not show.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 24);
    // A seq of -1 is the answer for a name that is not in the table; here the header's #undef took
    // ONE out.
    EXPECT_EQ(run.p.GetMacroData("ONE").seq, -1);
    EXPECT_EQ(run.p.GetMacroData("TWO").text, "2");

    // The same header with CRLF line ends gives the same lines.
    std::string crlf;
    for (char c : run.tree.Read(header)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // A second run object is needed: the first one's table still holds what the header defined,
    // such as TWO.
    HeaderRun crlfRun;
    EXPECT_EQ(Lines(crlfRun.RunText(crlf)), expected);
}

TEST(HeaderPreprocessorTest, ProgressAtEvery500thLineToTheLoadingWindow) {
    HeaderRun run;
    std::string text;
    for (int i = 0; i < 1200; ++i) text += "int a" + std::to_string(i) + ";\n";
    run.tree.Write("inc/long.h", text);
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> received;
    // The window must be registered before the run to hear the messages and taken away before the
    // list its handler writes to goes out of scope.
    platform::WindowHandle window = platform::RegisterWindow(
        platform::kLoadInfoWindow, [&](unsigned msg, std::uintptr_t w, std::intptr_t l) -> long {
            if (msg == platform::WM_ANLY_PROGRESS) received.emplace_back(w, l);
            return 0;
        });
    run.Run("inc/long.h");
    platform::UnregisterWindow(window);
    // With 1200 lines the messages come at 500 and 1000; the remaining 200 lines send none at the
    // end.
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> expected = {{2, 500}, {2, 1000}};
    EXPECT_EQ(received, expected);
    EXPECT_EQ(Lines(run.tree.Read(run.p.GetOutputPath())).size(), 1200u);
}

TEST(HeaderPreprocessorTest, IfConditionsFollowC) {
    const std::string defines =
        "#define A\n#define ZERO 0\n#define N 3\n#define LEVEL 2\n#define EMPTY\n#define F(x) 1\n#define X X + 1\n";
    struct Case {
        const char* condition;
        bool taken;
    };
    // Names left after expansion count as 0: X becomes X + 1, its inner X is not expanded again,
    // and 0 + 1 takes the branch. F without an argument list is such a name too, so it is false,
    // while a condition that expands to nothing is true. Division by zero makes a condition false,
    // but not in the operand ?: leaves out. Arithmetic is 64 bits wide and wraps: 2147483647 + 1
    // stays positive, 9223372036854775807 + 1 turns negative.
    const Case cases[] = {
        {"0x10 == 16", true},  {"0x10", true},          {"010 == 8", true},
        {"0XfF == 255", true}, {"'A' == 65", true},     {"UNDEF", false},
        {"!UNDEF", true},      {"UNDEF == 0", true},    {"-UNDEF", false},
        {"defined(A)", true},  {"defined A", true},     {"!defined(A)", false},
        {"defined(UNDEF)", false}, {"defined ZERO", true}, {"ZERO", false},
        {"N > 2", true},       {"LEVEL >= 2 && defined(A)", true}, {"F", false},
        {"X", true},           {"EMPTY", true},         {"-100", true},
        {"1 / 0", false},      {"5 % 0", false},        {"0 ? 1 / 0 : 1", true},
        {"2147483647 + 1 > 0", true}, {"(-2147483647 - 1) / -1 > 0", true},
        {"9223372036854775807 + 1 < 0", true}, {"(-9223372036854775807 - 1) / -1 != 0", true},
        {"(-9223372036854775807 - 1) % -1 == 0", true}, {"1 << 70", true}, {"-1 >> 1 == -1", true},
    };
    for (const Case& c : cases) {
        HeaderRun run;
        std::string out = run.RunText(defines + "#if " + c.condition + "\nyes\n#else\nno\n#endif\n");
        // Comparing with a list of exactly one word also catches both branches being kept, or
        // neither.
        EXPECT_EQ(Kept(out), std::vector<std::string>{c.taken ? "yes" : "no"}) << c.condition;
    }
}

TEST(HeaderPreprocessorTest, OneBranchOfAChainIsTaken) {
    struct Case {
        const char* text;
        std::vector<std::string> kept;
    };
    // Once a branch is taken, a later true #elif is skipped, as in the second case, which gives b
    // and not c. In a skipped branch, nested groups must still be counted: otherwise the inner
    // #else of the fourth case would let y through, or its #endif would close the outer group. A
    // #define in a skipped branch leaves the table alone.
    const Case cases[] = {
        {"#if 1\na\n#elif 1\nb\n#else\nc\n#endif\n", {"a"}},
        {"#if 0\na\n#elif 1\nb\n#elif 1\nc\n#else\nd\n#endif\n", {"b"}},
        {"#if 0\na\n#elif 0\nb\n#else\nc\n#endif\n", {"c"}},
        {"#if 0\n#ifdef A\nx\n#else\ny\n#endif\n#elif 1\nz\n#endif\n", {"z"}},
        {"#define A\n#ifdef A\n#if 0\nq\n#elif 1\nr\n#else\ns\n#endif\n#else\nt\n#endif\n", {"r"}},
        {"#define A\n#undef A\n#ifdef A\nx\n#endif\n#ifndef A\ny\n#endif\n", {"y"}},
        {"#if 0\n#define HIDDEN\n#endif\n#ifdef HIDDEN\nx\n#endif\n", {}},
        {"#elif 0\nx\n#endif\ny\n", {"y"}},  // an #elif outside any group opens one
        {"a\n#else\nb\n", {"a"}},            // an #else outside any group ends the file
    };
    for (const Case& c : cases) {
        HeaderRun run;
        EXPECT_EQ(Kept(run.RunText(c.text)), c.kept) << c.text;
    }
}

TEST(HeaderPreprocessorTest, ExpansionFollowsC) {
    struct Case {
        const char* defines;
        const char* line;
        const char* expanded;
    };
    // A call with the wrong number of arguments is left as written, so F(1) and F(1,2,3) stay.
    // Arguments are expanded before they are put in, except beside '#' and '##': C(N,2) pastes to
    // N2, not 42. The result is scanned again, so C(X,Y) pastes to XY and then gives 5. In the
    // last case the backslash in "?\?(" keeps a compiler that knows trigraphs from replacing it in
    // this test's own source.
    const Case cases[] = {
        {"#define X X + 1\n", "X", "X + 1"},  // expanded once, the name kept
        {"#define N 10\n", "int a = N;", "int a = 10;"},
        {"#define N\n", "int a = N;", "int a = ;"},
        {"#define T unsigned\n", "T x; T*p;", "unsigned x; unsigned *p;"},
        {"#define A B\n#define B 3\n", "A", "3"},
        {"#define F(a,b) a+b\n", "F(1,2)", "1+2"},
        {"#define F(a,b) a+b\n", "F(1)", "F(1)"},
        {"#define F(a,b) a+b\n", "F(1,2,3)", "F(1,2,3)"},
        {"#define V(x,...) f(x, __VA_ARGS__)\n", "V(1,2,3)", "f(1, 2,3)"},
        {"#define S(x) #x\n", "S(abc)", "\"abc\""},
        {"#define S(x) #x\n", "S(\"a\\\"b\")", "\"\\\"a\\\\\\\"b\\\"\""},
        {"#define S(x) #x\n", "S('\\\\')", "\"'\\\\\\\\'\""},
        {"#define f(x) f(x+1)\n", "f(2)", "f(2+1)"},  // a recursive use keeps its text
        {"#define MAX(a,b) ((a)>(b)?(a):(b))\n", "MAX(MAX(1,2),3)",
         "((((1)>(2)?(1):(2)))>(3)?(((1)>(2)?(1):(2))):(3))"},
        {"#define F(x,y) x-y\n", "F(,b)", "-b"},  // an empty argument keeps its place
        {"#define G(x,y,z) [x|y|z]\n", "G(1,,3)", "[1||3]"},
        {"#define E() e\n", "E()", "e"},
        {"#define N 4\n#define S(x) #x\n", "S(N)", "\"N\""},  // '#' takes the argument as written
        {"#define N 4\n#define C(a,b) a##b\n", "C(N,2) C(2,N)", "N2 2N"},  // and so does '##'
        {"#define C(a,b) a##b\n#define XY 5\n", "C(X,Y)", "5"},  // the pasted name is expanded
        {"#define S(x) #x\n", "S(f(\"\\\\\"))", "\"f( \\\"\\\\\\\\\\\")\""},
        {"#define G(x) [x]\n#define A G\n", "A(1)", "[1]"},  // the call takes the arguments after A
        {"", "a ## b", "a  b"},
        {"", "a##b", "ab"},
        {"", "what ?? is ?\?( this ??", "what ?? is [ this ??"},  // only trigraphs change
    };
    for (const Case& c : cases) {
        HeaderRun run;
        EXPECT_EQ(Kept(run.RunText(std::string(c.defines) + c.line + "\n")), std::vector<std::string>{c.expanded})
            << c.line;
    }
}

TEST(HeaderPreprocessorTest, UsesOverSeveralLinesLoseNoLine) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // These are compared with their empty lines, since a use that spans lines must leave later
    // lines at their old numbers. F(1, and 2) join on the second line and leave the first one
    // empty. F(1 and ) hold one argument for two parameters, so both lines come out as they were.
    // E looks on to the next line for its "()"; when +1; follows instead, both lines stay.
    const Case cases[] = {
        {"#define F(a,b) a+b\nint q = F(1,\n2);\nint r;\n", {"", "", "int q = 1+2;", "int r;"}},
        {"#define F(a,b) a+b\nint q = F(1\n);\nint r;\n", {"", "int q = F(1", ");", "int r;"}},
        // Two arguments collected before the line ends: the use is complete, the rest of
        // the list is read as a line of its own.
        {"#define F(a,b) a+b\nint q = F(1,2,\n3);\n", {"", "int q = 1+2", "3);"}},
        {"#define E() e\nint q = E\n();\n", {"", "", "int q = e;"}},
        {"#define E() e\nint q = E\n+1;\n", {"", "int q = E", "+1;"}},
    };
    for (const Case& c : cases) {
        HeaderRun run;
        EXPECT_EQ(Lines(run.RunText(c.text)), c.lines) << c.text;
    }
}

TEST(HeaderPreprocessorTest, DefineAndUndefKeepTheMacroTable) {
    HeaderRun run;
    CPreprocessor::MacroTable table;
    MacroData outer;
    outer.seq = 1;
    outer.name = "OUTER";
    outer.text = "7";
    table.emplace("OUTER", outer);
    MacroData gone = outer;
    gone.seq = 2;
    gone.name = "GONE";
    table.emplace("GONE", gone);
    // The table goes in before the run, as macros defined ahead of the header: OUTER is expanded
    // inside it and GONE can be removed by it.
    run.p.SetMacroMap(table);
    std::string out = run.RunText(
        "#define X 1\n#define F(a,b) a+b\n#define E\n#define X 2\n#define O (a) a\n#undef GONE\nint v = OUTER;\n");
    EXPECT_EQ(Kept(out), std::vector<std::string>{"int v = 7;"});
    EXPECT_EQ(Lines(out).size(), 7u);

    MacroData x = run.p.GetMacroData("X");
    // A new entry takes the table's size plus one, and a redefinition counts as new. X first got 3
    // after OUTER and GONE, F got 4 and E 5; the second X finds five entries and gets 6.
    EXPECT_EQ(x.seq, 6);  // five entries when it was redefined
    EXPECT_EQ(x.text, "2");
    EXPECT_EQ(x.signature, "X");
    EXPECT_EQ(x.isFunctionLike, 0);
    EXPECT_EQ(x.line, 4);
    EXPECT_EQ(x.includeDepth, -1);
    EXPECT_EQ(x.file, "");
    MacroData f = run.p.GetMacroData("F");
    EXPECT_EQ(f.seq, 4);
    EXPECT_EQ(f.signature, "F(a,b)");
    EXPECT_EQ(f.params, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(f.isFunctionLike, 1);
    // A macro without a body is stored with this word as its text, although its use expands to
    // nothing, as "int a = ;" in the expansion cases shows. Code that reads the table must not
    // take the word for a real body.
    EXPECT_EQ(run.p.GetMacroData("E").text, "quillmar");
    EXPECT_EQ(run.p.GetMacroData("O").text, "(a) a");  // a blank before '(' makes it object-like
    EXPECT_EQ(run.p.GetMacroData("GONE").seq, -1);
    CPreprocessor::MacroTable back = run.p.GetMacroMap();
    // OUTER, X, F, E and O remain: the redefined X is one entry and GONE has left.
    EXPECT_EQ(back.size(), 5u);
    EXPECT_EQ(back.count("OUTER"), 1u);
}

TEST(HeaderPreprocessorTest, HeadersIncludingEachOtherAreReadOnceEach) {
    HeaderRun run;
    run.tree.Write("inc/a.h", "#include \"b.h\"\nint in_a;\n");
    run.tree.Write("inc/b.h", "#include \"a.h\"\nint in_b;\n");
    run.tree.Write("inc/self.h", "#include \"self.h\"\nint in_self;\n");
    // The header given to PreprocessFile is not marked as handled by being opened, only by being
    // included. So a.h reads b.h, b.h reads a.h once more, and that inner a.h finds b.h handled
    // and writes just the directive. "int in_a;" therefore comes out twice.
    std::vector<std::string> expected = {"#include \"b.h\"", "#include \"a.h\"", "#include \"b.h\"",
                                         "int in_a;",        "int in_b;",        "int in_a;"};
    EXPECT_EQ(Kept(run.Run("inc/a.h")), expected);
    CPreprocessor::HeaderMap map = run.p.GetIncludeGuardMap();
    EXPECT_EQ(map.count("a.h"), 1u);
    EXPECT_EQ(map.count("b.h"), 1u);

    HeaderRun self;
    self.tree.Write("inc/self.h", "#include \"self.h\"\nint in_self;\n");
    // By the same rule a header that includes itself is read twice: once as the start and once
    // through its own #include.
    EXPECT_EQ(Kept(self.Run("inc/self.h")),
              (std::vector<std::string>{"#include \"self.h\"", "#include \"self.h\"", "int in_self;", "int in_self;"}));
}

TEST(HeaderPreprocessorTest, PragmaOnceAndDepthBoundStopRepetition) {
    HeaderRun run;
    run.tree.Folder("inc/sub");
    run.tree.Write("inc/p.h", "#pragma once\nint in_p;\n#include \"q.h\"\n");
    run.tree.Write("inc/q.h", "#include \"sub/../p.h\"\nint in_q;\n");
    EXPECT_EQ(Kept(run.Run("inc/p.h")),
              (std::vector<std::string>{"int in_p;", "#include \"q.h\"", "#include \"sub/../p.h\"", "int in_q;"}));

    HeaderRun chain;
    // The chain has to be longer than kMaxIncludeDepth + 1 headers; a shorter one would end by
    // running out of files and prove nothing about the bound.
    for (int i = 0; i < 260; ++i) {
        chain.tree.Write("inc/c" + std::to_string(i) + ".h",
                         "#include \"c" + std::to_string(i + 1) + ".h\"\nint c" + std::to_string(i) + ";\n");
    }
    std::vector<std::string> kept = Kept(chain.Run("inc/c0.h"));
    // Counts declarations rather than directives, since an #include line is written out even when
    // its header is not read. The extra one in the expected number is the starting header.
    long read = std::count_if(kept.begin(), kept.end(), [](const std::string& l) { return l.rfind("int c", 0) == 0; });
    EXPECT_EQ(read, CPreprocessor::kMaxIncludeDepth + 1);
}

TEST(HeaderPreprocessorTest, IncludesAreFoundAsInC) {
    HeaderRun run;
    IncludeEnv env(run.tree.Path("env"));
    run.tree.Write("src/b.h", "int main_folder_b;\n");
    run.tree.Folder("src/d.h");  // a folder of the name beside the main source
    run.tree.Write("inc/b.h", "int inc_b;\n");
    run.tree.Write("env/c.h", "int env_c;\n");
    run.tree.Write("env/d.h", "int env_d;\n");
    run.tree.Write("up.h", "int up;\n");
    run.tree.Write("inc/a.h",
                   "#include<c.h>\n#include \"b.h\"\n#include <d.h>\n#include \"../up.h\"\n#include NAME\n"
                   "#include \"nothere.h\"\nint last;");
    // "b.h" comes from the including header's folder ahead of the main source's. The folder named
    // d.h is passed over and the search goes on to the environment's d.h. The #include NAME line,
    // which names no file, leaves an empty line.
    std::vector<std::string> expected = {"#include<c.h>", "int env_c;",     "#include \"b.h\"",
                                         "int inc_b;",    "#include <d.h>",  "int env_d;",
                                         "#include \"../up.h\"", "int up;", "#include \"nothere.h\"",
                                         "int last;"};
    std::string out = run.Run("inc/a.h");
    EXPECT_EQ(Kept(out), expected);
    EXPECT_EQ(Lines(out).size(), 11u);  // 7 lines and the 4 of the headers read
    CPreprocessor::HeaderMap map = run.p.GetIncludeGuardMap();
    // A header that was not found is still recorded under the name written, but a directive
    // without a usable name records nothing.
    EXPECT_EQ(map.count("nothere.h"), 1u);
    EXPECT_EQ(map.count("NAME"), 0u);
}

TEST(HeaderPreprocessorTest, ItsResolverSearchesTheProgramFolder) {
    HeaderRun run;
    IncludeEnv env("");
    run.tree.Write("prog/spec_incl/windows/win.h", "int win;\n");
    run.tree.Write("extra/extra.h", "int extra;\n");
    // Each header can be reached just one way: win.h through the program folder's
    // spec_incl/windows, extra.h through the folder listed in incl_path.txt. A failure thus tells
    // which search broke.
    run.tree.Write("prog/incl_path.txt", run.tree.Path("extra") + "\n");
    run.tree.Write("inc/a.h", "#include <win.h>\n#include \"extra.h\"\n");
    EXPECT_EQ(Kept(run.Run("inc/a.h")),
              (std::vector<std::string>{"#include <win.h>", "int win;", "#include \"extra.h\"", "int extra;"}));
}

TEST(HeaderPreprocessorTest, HandledHeadersAreNotReadAgain) {
    HeaderRun run;
    run.tree.Write("inc/b.h", "int in_b;\n");
    run.tree.Write("inc/a.h", "#include \"b.h\"\nint in_a;\n");
    // A name already in the map stops the read, though the directive is still written, and the
    // entry keeps its value of 3.
    run.p.SetIncludeGuardMap({{"b.h", 3}});
    EXPECT_EQ(Kept(run.Run("inc/a.h")), (std::vector<std::string>{"#include \"b.h\"", "int in_a;"}));
    EXPECT_EQ(run.p.GetIncludeGuardMap().at("b.h"), 3);
}

TEST(HeaderPreprocessorTest, OutputsNeverMeetTheMainFilesOwn) {
    HeaderRun run;
    std::string mainFullPre = run.tree.Write("prog/auxfiles/main_full.pre", "MAIN");
    run.tree.Write("src/main.h", "int h;\n");
    EXPECT_EQ(Kept(run.Run("src/main.h")), std::vector<std::string>{"int h;"});
    EXPECT_EQ(run.p.GetOutputPath(), run.tree.Path("prog/auxfiles/main.h_hdr_full.pre"));
    EXPECT_EQ(run.tree.Read(mainFullPre), "MAIN");

    // A header without extension named like the main source of a folder run.
    HeaderRun rooted;
    std::string root = rooted.tree.Path("src");
    std::string source = rooted.tree.Write("src/sub/vector.cpp", "");
    // Replaces the paths set by the constructor, so that outputs go below the root's own name:
    // prog/src/auxfiles/sub.
    rooted.p.SetPaths(source, root, rooted.prog);
    rooted.tree.Write("inc/vector", "int v;\n");
    rooted.Run("inc/vector");
    EXPECT_EQ(rooted.p.GetOutputPath(), rooted.tree.Path("prog/src/auxfiles/sub/vector_hdr_full.pre"));
    // A header "vector" and a source "vector.cpp" share the stem "vector" once the extension is
    // dropped; the "_hdr" part keeps the header's output from overwriting the source's.
    EXPECT_NE(rooted.p.GetOutputPath(), GetAuxFilePath(root, source, rooted.prog) + "_full.pre");
}

TEST(HeaderPreprocessorTest, HeaderOutputPathUsesTheFileNameOnly) {
    struct Case {
        const char* header;
        const char* expected;
    };
    // Folders in the header's path are dropped, with either kind of slash, so "../" in an include
    // cannot move the output out of auxfiles.
    const Case cases[] = {
        {"/usr/include/../../etc/x.h", "/prog/auxfiles/x.h_hdr_full.pre"},
        {"inc\\win\\w.h", "/prog/auxfiles/w.h_hdr_full.pre"},
        {"/a/b/vector", "/prog/auxfiles/vector_hdr_full.pre"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetHeaderFullPrePath("", "/src/main.c", "/prog", c.header), c.expected);
    // With a root, the folders come from the source: the root's name "proj" and the source's
    // subfolder "a" appear, and the header's "../../" does not.
    EXPECT_EQ(GetHeaderFullPrePath("/work/proj", "/work/proj/a/m.c", "/prog", "../../h.h"),
              "/prog/proj/auxfiles/a/h.h_hdr_full.pre");
}

TEST(HeaderPreprocessorTest, UnreadableOrEmptyHeaderGivesEmptyOutput) {
    HeaderRun run;
    // Old output is put there first to show that a header that cannot be read empties it, so that
    // a later stage does not pick up text from an earlier run. Run also expects the result 1: a
    // missing header is no failure.
    run.tree.Write("prog/auxfiles/gone.h_hdr_full.pre", "old");
    EXPECT_EQ(run.Run("inc/gone.h"), "");
    run.tree.Write("inc/empty.h", "");
    EXPECT_EQ(run.Run("inc/empty.h"), "");
    run.tree.Folder("inc/folder.h");
    EXPECT_EQ(run.Run("inc/folder.h"), "");
}

TEST(HeaderPreprocessorTest, UnwritableOutputLeavesNoFile) {
    HeaderRun run;
    // A plain file named auxfiles keeps the output folder from being made. Unlike a header that
    // cannot be read, an output that cannot be written gives 0.
    run.tree.Write("prog/auxfiles", "a file where the folder should be");
    run.tree.Write("inc/h.h", "int h;\n");
    EXPECT_EQ(run.p.PreprocessFile(run.tree.Path("inc/h.h")), 0);
    EXPECT_FALSE(platform::IsRegularFile(run.p.GetOutputPath()));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
