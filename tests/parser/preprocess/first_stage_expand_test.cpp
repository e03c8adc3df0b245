#include <gtest/gtest.h>

#include <chrono>

#include "first_stage_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using preprocess_test::FirstStage;
using preprocess::LineSource;

struct ExpandCase {
    std::vector<const char*> defines;
    const char* text;
    const char* expanded;
    std::vector<int> rules;
};

// Expands each case's text after its defines: the expansion, the rules the expansion
// recorded (those of the defines left out) and an empty active-macro stack afterwards.
template <std::size_t N>
void ExpectExpansions(const ExpandCase (&cases)[N]) {
    for (const auto& c : cases) {
        FirstStage fs;
        for (const char* d : c.defines) fs.Define(std::string(d) + "\n");
        std::size_t defined = fs.p.GetViolations().size();
        EXPECT_EQ(fs.p.ExpandMacros(c.text, nullptr, 0, 1), c.expanded) << c.text;
        std::vector<int> rules = fs.Rules();
        rules.erase(rules.begin(), rules.begin() + static_cast<long>(defined));
        EXPECT_EQ(rules, c.rules) << c.text;
        EXPECT_TRUE(fs.p.GetActiveMacroStack().empty());
    }
}

TEST(FirstStageExpand, ExpansionTable) {
    const ExpandCase cases[] = {
        {{"define X 5"}, "int X;", "int 5;", {}},
        {{"define X 5"}, "X + 1", "5+ 1", {}},
        {{"define A 1", "define B 2"}, "A B", "1 2", {}},
        {{"define T unsigned"}, "T*p", "unsigned *p", {}},
        {{"define E"}, "int a = E;", "int a = ;", {}},
        {{"define SQ(x) ((x)*(x))"}, "SQ(a+1)", "((a + 1)*(a + 1))", {}},
        {{"define SQ(x) ((x)*(x))"}, "SQ(1,2)", "SQ(1,2)", {1193}},
        {{"define SQ(x) ((x)*(x))"}, "SQ", "SQ", {}},
        {{"define S(x) #x"}, "S(abc)", "\"abc\"", {}},
        {{"define S(x) #x"}, "S(\"q\")", "\"\\\"q\\\"\"", {}},
        {{"define V(a,...) f(a,__VA_ARGS__)"}, "V(1,2,3)", "f(1,2,3)", {}},
        {{"define V(a,...) f(a,__VA_ARGS__)"}, "V(1)", "V(1)", {1193}},
        {{"define C(a,b) a##b"}, "C(x,y)", "xy", {}},
        {{"define F() 7"}, "F()", "7", {}},
        {{"define F() 7"}, "F ( )", "7", {}},
        {{"define F() 7"}, "F", "F", {1193}},
        {{"define A A"}, "A", "A", {}},
        {{"define N (4 + N)"}, "N", "(4 + N)", {}},
        {{"define F() F()"}, "F()", "F()", {}},
        {{"define G(x) G(x)"}, "G(1)", "G(1)", {}},
        {{"define P(a,b) a-b"}, "P(,y)", "-y", {}},
        {{"define MAX(a,b) ((a)>(b)?(a):(b))"}, "m = MAX(g(1, 2), 3);", "m = ((g( 1 , 2))>(3)?(g( 1 , 2)):(3));", {}},
        {{"define A B", "define B 3"}, "A", "3", {}},
        {{"define I(x) x"}, "I(i++)", "i ++", {1344}},
        {{"define I(x) x"}, "I(# undef)", "# undef", {1273}},
        {{"define X 1", "define Y 2"}, "#if defined(X) && Y", "#if defined(X) && 2", {}},
        {{"define X 1", "define Y 2"}, "#if defined X || Y", "#if defined X || 2", {}},
        {{"define N 1"}, "#define N 2", "#define N 2", {}},
        {{"define N 1"}, "#pragma N", "#pragma N", {}},
    };
    ExpectExpansions(cases);
}

// Nested uses expand as C does: an argument is expanded before it is put in, and only a
// name met again while its own replacement is rescanned stays as written.
TEST(FirstStageExpand, NestedUsesExpandAsInC) {
    const ExpandCase cases[] = {
        {{"define SQ(x) ((x)*(x))"}, "SQ(SQ(2))", "((((2)*(2)))*(((2)*(2))))", {}},
        {{"define ID(x) x"}, "ID(ID(42))", "42", {}},
        {{"define F(a,b) a+b"}, "F(F(1,2),3)", "1+2+3", {}},
        {{"define MAX(a,b) ((a)>(b)?(a):(b))"}, "MAX(3,MAX(7,5))", "((3)>(((7)>(5)?(7):(5)))?(3):(((7)>(5)?(7):(5))))", {}},
        {{"define ADD(a,b) ((a)+(b))"}, "ADD(ADD(1,2),ADD(3,4))", "((((1)+(2)))+(((3)+(4))))", {}},
        {{"define MUL(a,b) ((a)*(b))", "define SQ(x) MUL(x,x)"}, "SQ(SQ(3))", "(((( 3) *( 3)))*((( 3) *( 3))))", {}},
        {{"define f(x) x+f(x)"}, "f(1)", "1+f(1)", {}},
        {{"define f(x) x+f(x)"}, "f(f(1))", "1+f(1)+f(1+f(1))", {}},
        {{"define X X + 1"}, "X", "X + 1", {}},
        // An object-like name for a function-like macro takes the arguments that follow it.
        {{"define PREV(s) s->prev", "define NEXT PREV"}, "t = NEXT (item);", "t = item->prev;", {}},
        {{"define G(x) [x]", "define B G", "define A B"}, "A(1) A", "[1]G", {}},
        {{"define G(x) [x]", "define A G"}, "A + (1)", "G+ (1)", {}},
        {{"define f(x) g(x)", "define g(x) f(x)"}, "f(2)", "f(2)", {}},
        // Both arguments, the outer "I(i ++)" and the inner "i++", hold "++".
        {{"define I(x) x"}, "I(I(i++))", "i ++", {1344, 1344}},
        // The operands of # and ## are the arguments as written.
        {{"define N 4", "define S(x) #x"}, "S(N)", "\"N\"", {}},
        {{"define N 4", "define C(a,b) a##b"}, "C(N,1)", "N1", {}},
        {{"define N 4", "define C(a) x##N a"}, "C(N)", "xN 4", {}},
    };
    ExpectExpansions(cases);
}

// '#' makes a string literal as C does: the quotes and backslashes inside the argument's
// string and character literals are escaped, and nothing outside them.
TEST(FirstStageExpand, StringizingEscapesTheLiteralsOfTheArgument) {
    const ExpandCase cases[] = {
        {{"define S(x) #x"}, "S(f(\"\\\\\"))", "\"f( \\\"\\\\\\\\\\\")\"", {}},
        {{"define S(x) #x"}, "S(f(\"a\\\"b\"))", "\"f( \\\"a\\\\\\\"b\\\")\"", {}},
        {{"define S(x) #x"}, "S('\\'')", "\"'\\\\''\"", {}},
        {{"define S(x) #x"}, "S('\"')", "\"'\\\"'\"", {}},
        {{"define S(x) #x"}, "S(a \\ b)", "\"a \\ b\"", {}},
        {{"define S(x) #x"}, "S(\"x\" y)", "\"\\\"x\\\" y\"", {}},
        {{"define E(v) \" where \" #v \" prints\""}, "E(\"\\\"hi\\\"\")",
         "\" where \" \"\\\"\\\\\\\"hi\\\\\\\"\\\"\"\" prints\"", {}},
    };
    ExpectExpansions(cases);
}

// '##' joins its operands before the replacement is scanned again, as C does, so that a
// name made by pasting is expanded like any other; an empty argument pastes as nothing.
TEST(FirstStageExpand, PastingJoinsOperandsBeforeTheRescan) {
    const ExpandCase cases[] = {
        {{"define C(a,b) a ## b", "define XY 7"}, "C(X,Y)", "7", {}},
        {{"define C(a,b) a##b"}, "C(x y,z w)", "x yz w", {}},
        {{"define G(p) DECL_##p", "define DECL_TWO(a,b) a b"}, "G(TWO(int, k))", "int k", {}},
        {{"define N(n) n##Action", "define W(a,b) a+b", "define U(n) W(N(n), 1)"}, "U(Make)", "MakeAction+1", {}},
        {{"define C3(a,b,c) a##b##c"}, "C3(x,,z)", "xz", {}},
        {{"define C3(a,b,c) a##b##c"}, "C3(,,z)", "z", {}},
        {{"define J(a,b) [a ## b]"}, "J(,y) J(x,)", "[y][x]", {}},
        {{"define K(a,b) p a ## b"}, "K(,y)", "p y", {}},
        {{"define V(a,...) a##__VA_ARGS__"}, "V(x,y)", "xy", {}},
        {{"define OB x ## y"}, "OB", "xy", {}},
        {{"define OB X##Y", "define XY 3"}, "OB", "3", {}},
        {{"define F() X##Y", "define XY 3"}, "F()", "3", {}},
        // A '##' at either end of a body has no operand and stays.
        {{"define H(a) ## a"}, "H(x)", "## x", {}},
        // The pasted name takes the arguments that follow the use, within the body or the line.
        {{"define C(a,b) a##b", "define IF_1(t,e) t", "define IF_0(t,e) e", "define IF(c,t,e) C(IF_,c)(t,e)"},
         "IF(1,yes,no) IF(0,yes,no)", "yes no", {}},
        {{"define f(a) a*g", "define g(a) f(a)"}, "f(2)(9)", "2 *9 *g", {}},
        {{"define f(x) x f"}, "f(1)(2)", "1 f(2)", {}},
    };
    ExpectExpansions(cases);
}

TEST(FirstStageExpand, FileAndLineComeFromTheIncludeState) {
    FirstStage fs;
    for (int i = 0; i < 12; ++i) fs.p.AdvanceLine(false);
    EXPECT_EQ(fs.p.ExpandMacros("__LINE__\n", nullptr, 0, 1), "12\n");
    EXPECT_EQ(fs.p.ExpandMacros("f(__FILE__);\n", nullptr, 0, 1), "f(\"/src/main.c\");\n");
    CFirstStageParser empty;
    EXPECT_EQ(empty.ExpandMacros("__LINE__", nullptr, 0, 1), "__LINE__");
}

TEST(FirstStageExpand, LineEndsOfTheLineAreKept) {
    FirstStage fs;
    fs.Define("define X 5\n");
    fs.Define("define E\n");
    EXPECT_EQ(fs.p.ExpandMacros("a = X\n", nullptr, 0, 1), "a = 5\n");
    EXPECT_EQ(fs.p.ExpandMacros("a = X\r\n", nullptr, 0, 1), "a = 5\n");
    EXPECT_EQ(fs.p.ExpandMacros("E\n", nullptr, 0, 1), "");
    EXPECT_EQ(fs.p.ExpandMacros("X /* a\n b */\n", nullptr, 0, 1), "5\n\n");
}

// Runs a line loop the way the main-file run does for text lines and returns _full.pre.
std::string RunLoop(FirstStage& fs, const std::string& text) {
    LineSource source(text);
    std::string line;
    int extra = 0;
    while (fs.p.ReadNextLine(source, &line, &extra)) {
        for (int i = 0; i < extra; ++i) fs.p.WriteLine("");
        if (line.rfind("#define", 0) == 0) {
            fs.p.DefineMacro(line.substr(1));
            continue;
        }
        std::string expanded = fs.p.ExpandMacros(line, &source, 0, 1);
        fs.p.WriteLine(expanded);
    }
    return fs.full.str();
}

TEST(FirstStageExpand, ArgumentsOverSeveralLinesLandOnTheLastLine) {
    FirstStage fs;
    std::string out = RunLoop(fs, "#define SQ(x) ((x)*(x))\ny = SQ(a\n+\n1) + 2;\nnext\n");
    EXPECT_EQ(out, "\r\n\r\n\r\ny = ((a + 1)*(a + 1))+ 2;\nnext\n");
    EXPECT_EQ(fs.p.GetOutputLine(), 5);
    EXPECT_EQ(fs.p.GetWrittenLineCount(), 5);
    EXPECT_EQ(fs.p.GetCurrentLine(), 5);
}

TEST(FirstStageExpand, LinesReadAheadForACallThatDoesNotFitAreReadAgainOnce) {
    const struct {
        const char* text;
        const char* out;
        std::vector<int> rules;
    } cases[] = {
        {"#define P(a,b) a-b\nx = P(1,\n2,3);\nnext\n", "\r\nx = P(1,\n2,3);\nnext\n", {1193}},
        {"#define E() 1\nx = E\n(y);\n", "\r\nx = E\n(y);\n", {1193}},
        {"#define E() 1\nx = E\n();\n", "\r\n\r\nx = 1;\n", {}},
        {"#define SQ(x) x\nSQ(a,\n", "\r\na\n", {}},  // all arguments are there when the file ends
        {"#define SQ(x) x\nSQ(a\n", "\r\nSQ(a\n", {1193}},
    };
    for (const auto& c : cases) {
        FirstStage fs;
        EXPECT_EQ(RunLoop(fs, c.text), c.out) << c.text;
        EXPECT_EQ(fs.p.GetOutputLine(), fs.p.GetWrittenLineCount()) << c.text;
        EXPECT_EQ(fs.p.GetCurrentLine(), fs.p.GetOutputLine()) << c.text;
        std::vector<int> expansionRules;
        for (int rule : fs.Rules()) {
            if (rule == 1193 || rule == 1273 || rule == 1344) expansionRules.push_back(rule);
        }
        EXPECT_EQ(expansionRules, c.rules) << c.text;
    }
}

TEST(FirstStageExpand, CountsStayInStepOverAMixedFile) {
    FirstStage fs;
    std::string text =
        "#define F(a,b) ((a)+(b))\n"
        "#define G() 0\n"
        "int a = F(1,\n"
        "  2); int b = /* c\n"
        " d */ F(3, 4);\n"
        "x = F(1,\n"
        "2, 3);\n"
        "y = G\n"
        "  (z);\n"
        "w = G\n"
        "(\n"
        ");\n"
        "s = \"a\\\n"
        "b\";\n"
        "F(\n";
    RunLoop(fs, text);
    EXPECT_EQ(fs.p.GetOutputLine(), 15);
    EXPECT_EQ(fs.p.GetWrittenLineCount(), 15);
    EXPECT_EQ(fs.p.GetCurrentLine(), 15);
}

TEST(FirstStageExpand, InputCannotDriveExpansionWithoutBound) {
    FirstStage chain;
    for (int i = 0; i < 400; ++i) chain.Define("define M" + std::to_string(i) + " M" + std::to_string(i + 1) + "\n");
    std::string deep = chain.p.ExpandMacros("M0", nullptr, 0, 1);
    EXPECT_EQ(deep.rfind("M", 0), 0u);  // the chain stops at the depth bound with a name

    FirstStage doubling;
    for (int i = 0; i < 40; ++i) {
        doubling.Define("define D" + std::to_string(i) + " D" + std::to_string(i + 1) + " D" + std::to_string(i + 1) + "\n");
    }
    auto start = std::chrono::steady_clock::now();
    std::string wide = doubling.p.ExpandMacros("D0", nullptr, 0, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_LT(wide.size(), 64u << 20);

    FirstStage many;
    many.Define("define F(x) x\n");
    std::string line;
    for (int i = 0; i < 20000; ++i) line += "F(1) ";
    std::string expanded = many.p.ExpandMacros(line, nullptr, 0, 1);
    EXPECT_EQ(expanded.size(), 20000u * 2 - 1);  // neighbouring uses stay apart: "1 1 1 ..."
    EXPECT_EQ(expanded.substr(0, 6), "1 1 1 ");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
