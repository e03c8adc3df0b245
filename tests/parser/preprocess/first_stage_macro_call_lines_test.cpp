// A macro call whose arguments go on over later lines: each line is read once, so a call
// over thousands of lines (a table of a variadic macro) costs time in proportion to its
// length, and a call never closed gives the lines back to be read as they stand. The
// arguments come out as before: comments, strings and brackets that span the lines.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "main_run_test_util.h"

namespace KELVO_TEST_UNIT {

using mainrun_test::LineCount;
using mainrun_test::MainRun;

constexpr int kTableLines = 6000;

// The rows of a table, one a line: "{ 17, \"row17\" },".
std::string TableRows(int count) {
    std::string rows;
    for (int i = 0; i < count; ++i) rows += "  { " + std::to_string(i) + ", \"row" + std::to_string(i) + "\" },\n";
    return rows;
}

double SecondsOf(MainRun& run, const std::string& name, const std::string& text, int* result) {
    const auto start = std::chrono::steady_clock::now();
    *result = run.Run(name, text);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Read once a line, the 6,000-line call takes a small fraction of a second in a release
// build; the bound leaves room for a sanitizer build on a busy machine, and lies far below
// the tens of seconds that reading the gathered text again at every line took.
constexpr double kSecondsBound = 8.0;

TEST(FirstStageMacroCallLines, VariadicCallOverManyLinesIsReadOnceALine) {
    MainRun run;
    const std::string text = "#define TABLE(name, ...) int name[][2] = { __VA_ARGS__ };\n"
                             "TABLE(rows,\n" + TableRows(kTableLines) + "  { -1, 0 })\n"
                             "int after;\n";
    int result = 0;
    const double seconds = SecondsOf(run, "table.c", text, &result);
    EXPECT_EQ(result, 1);
    EXPECT_LT(seconds, kSecondsBound);
    // One .pre line for each source line, the expansion on the call's first line.
    EXPECT_EQ(LineCount(run.Pre()), kTableLines + 4);
    const std::string full = run.FullPre();
    EXPECT_NE(full.find("int rows[][2] = {"), std::string::npos);
    EXPECT_NE(full.find("\"row" + std::to_string(kTableLines - 1) + "\""), std::string::npos);
    EXPECT_NE(full.find("int after;"), std::string::npos);
}

TEST(FirstStageMacroCallLines, UnclosedCallGivesItsLinesBack) {
    MainRun run;
    const std::string text = "#define LIST(...) __VA_ARGS__\n"
                             "int first = LIST(1,\n" + TableRows(kTableLines) + "int last;\n";
    int result = 0;
    const double seconds = SecondsOf(run, "open.c", text, &result);
    EXPECT_LT(seconds, kSecondsBound);
    // The lines after the open call are read, each once.
    EXPECT_EQ(LineCount(run.Pre()), kTableLines + 3);
}

// The arguments of calls that go on over later lines, as the expansion shows them.
TEST(FirstStageMacroCallLines, ArgumentsOverLinesAreCollectedWhole) {
    struct Case {
        const char* name;
        const char* call;      // the lines after the macro definitions
        const char* expected;  // in _full.pre
    };
    const Case cases[] = {
        {"comment", "int a = PAIR(1, /* a comment\n over, lines */ 2\n);\n", "int a = 1+ 2;"},
        {"brackets", "int b = PAIR(f(1,\n 2), (3,\n 4));\n", "int b = f( 1 , 2)+ ( 3 , 4);"},
        {"string", "const char* c = FIRST(\"x, y\",\n 2);\n", "const char* c = \"x, y\";"},
        {"variadic", "int d[] = { ALL(1,\n 2,\n 3) };\n", "int d[] = { 1,2,3};"},
        {"word per line", "int e = PAIR(\nx\n,\ny\n);\n", "int e = x+ y;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainRun run;
        const std::string text = std::string("#define PAIR(a, b) a + b\n#define FIRST(a, b) a\n#define ALL(...) __VA_ARGS__\n") +
                                 "int x, y;\nint f(int, int);\n" + c.call;
        EXPECT_EQ(run.Run("args.c", text), 1);
        EXPECT_NE(run.FullPre().find(c.expected), std::string::npos) << run.FullPre();
    }
}

}  // namespace KELVO_TEST_UNIT
