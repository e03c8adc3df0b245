// A construct the rule checker cannot read costs that construct, not the file: the checker
// passes over it to the next point where the grammar is known again, counts it in the run's
// pass-over count with the file and source line of each, and reads on, so what follows
// keeps its functions and calls.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "parser/pipeline/pipeline.h"
#include "pipeline_test_util.h"
#include "platform/files.h"

namespace KELVO_TEST_UNIT {

using pipeline_test::LoadRun;

struct PassOverCase {
    const char* name;
    const char* file;
    const char* text;
    int passOvers;
    int firstLine;                       // source line of the first construct passed over
    std::vector<std::string> functions;  // the function list, in order
    std::map<std::string, std::vector<std::string>> calls;
    std::vector<int> lines;  // the source line of each construct passed over, in order
};

const PassOverCase kCases[] = {
    {"a number at file scope", "a.c", "int h(void) { return 1; }\n42;\nint g(void) { return h(); }\n", 1, 2,
     {"h", "g"}, {{"g", {"h"}}}, {2}},
    {"two unreadable declarations, the first one's line kept", "a.c",
     "int h(void) { return 1; }\n42;\nint g(void) { return h(); }\n7;\nint k(void) { return g(); }\n", 2, 2,
     {"h", "g", "k"}, {{"g", {"h"}}, {"k", {"g"}}}, {2, 4}},
    {"a number in a class body", "a.cc",
     "int h() { return 1; }\nclass A {\n  42;\n  int f() { return h(); }\n};\nint k() { return h(); }\n", 1, 3,
     {"h", "f", "k"}, {{"f", {"h"}}, {"k", {"h"}}}, {3}},
    {"a number in a namespace body", "a.cc",
     "int h() { return 1; }\nnamespace n {\n  42;\n  int f() { return h(); }\n}\nint k() { return h(); }\n", 1, 3,
     {"h", "f", "k"}, {{"f", {"h"}}, {"k", {"h"}}}, {3}},
    // A statement: the rest of the body is read, its calls kept.
    {"a statement in a body", "a.cc",
     "int h() { return 1; }\nint g(void* a) {\n  void* p = a ?: nullptr;\n"
     "  return h();\n}\nint k() { return h(); }\n",
     1, 3, {"h", "g", "k"}, {{"g", {"h"}}, {"k", {"h"}}}, {3}},
    {"a statement in a nested block", "a.cc",
     "int h() { return 1; }\nint g(void* a) {\n  if (a) {\n"
     "    void* p = a ?: nullptr;\n  } else {\n    h();\n  }\n  return h();\n}\n",
     1, 4, {"h", "g"}, {{"g", {"h"}}}, {4}},
    // A pointer to a function that returns a pointer to a function is read wherever it stands,
    // and the walk goes on after it.
    {"a member pointing to a function that returns a pointer to a function", "a.c",
     "struct vfs {\n  int iVersion;\n  void (*(*xDlSym)(struct vfs*, void*, const char *zSymbol))(void);\n};\n"
     "int after(int x) { return x + 1; }\n",
     0, 0, {"after"}, {}, {}},
    {"the same shape at file scope, static and initialised", "a.c",
     "void (*(*p)(int))(void);\nstatic void (*(*q)(int))(void) = 0;\nint after(int x) { return x + 1; }\n", 0, 0,
     {"after"}, {}, {}},
    {"the same shape as a typedef, a parameter and a local", "a.c",
     "typedef void (*(*t)(int))(void);\nint p(void (*(*cb)(int))(void));\n"
     "int l(void) { void (*(*lp)(int))(void); return lp != 0; }\nint after(int x) { return x + 1; }\n",
     0, 0, {"l", "after"}, {}, {}},
    {"three pointers to functions nested, in a member and at file scope", "a.c",
     "struct s { void (*(*(*m)(int))(long))(char); };\nint (*(*(*v)(int))[3])(long);\n"
     "int after(int x) { return x + 1; }\n",
     0, 0, {"after"}, {}, {}},
    // The first ';' of an old-style definition stands before its body: the last construct of
    // the text read to its end is no walk stopped short.
    {"an old-style definition last in the file", "a.c",
     "int h(void) { return 1; }\nint\ng (name, language)\n     char *name;\n     const char **language;\n"
     "{\n  return h();\n}\n",
     0, 0, {"h", "g"}, {{"g", {"h"}}}, {}},
    {"nothing to pass over", "a.c", "int h(void) { return 1; }\nint g(void) { return h(); }\n", 0, 0, {"h", "g"},
     {{"g", {"h"}}}, {}},
};

std::vector<std::string> NamesInFnm(const std::string& auxBase) {
    CFlowDataLoader loader;
    std::vector<std::string> names;
    for (const auto& [ordinal, name] : loader.LoadFnmFile(auxBase)) names.push_back(name);
    return names;
}

// The checker's own function table (.fun), in the order of the definitions; the .fnm list is
// the reformatter's, which a walk that stops short leaves whole.
std::vector<std::string> NamesInFun(const std::string& auxBase) {
    CFlowDataLoader loader;
    loader.LoadRetFunFile(auxBase);
    std::vector<std::string> names;
    for (const auto& [id, f] : loader.GetFunctionMap()) names.push_back(f.name);
    return names;
}

std::map<std::string, std::vector<std::string>> CallsOf(const std::string& auxBase) {
    CFlowDataLoader loader;
    loader.LoadRetFunFile(auxBase);
    std::map<int, std::string> names;
    for (const auto& [id, f] : loader.GetFunctionMap()) names[id] = f.name;
    std::map<std::string, std::vector<std::string>> calls;
    for (const auto& [id, f] : loader.GetFunctionMap()) {
        for (int callee : f.calleeIds) calls[f.name].push_back(names.count(callee) ? names[callee] : "?");
    }
    return calls;
}

TEST(CheckerPassOver, UnreadableConstructsArePassedOverCountedAndTheFileReadOn) {
    for (const PassOverCase& c : kCases) {
        SCOPED_TRACE(c.name);
        LoadRun run;
        const std::string source = run.Write(std::string("src/") + c.file, c.text);
        Pipeline pipeline;
        ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
        EXPECT_EQ(pipeline.GetPassOvers().count, c.passOvers);
        EXPECT_EQ(pipeline.GetPassOvers().sourceLine, c.firstLine);
        if (c.passOvers > 0) {
            EXPECT_EQ(pipeline.GetPassOvers().file, source);
        }
        // Every construct's place, for counting them by construct.
        std::vector<int> lines;
        for (const auto& [file, line] : pipeline.GetPassOvers().places) {
            EXPECT_EQ(file, source);
            lines.push_back(line);
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(NamesInFnm(pipeline.GetUnit().auxBase), c.functions);
        EXPECT_EQ(NamesInFun(pipeline.GetUnit().auxBase), c.functions);
        EXPECT_EQ(CallsOf(pipeline.GetUnit().auxBase), c.calls);
    }
}

// Every declarator shape bench/declarator_shapes.py writes (pointers, arrays and functions up
// to two derivations, and three pointers to functions or arrays nested in each other), as a
// file-scope variable, a member, a typedef, a parameter, a local, a prototype and a
// definition, each followed by a function: the checker's table holds every function.
TEST(CheckerPassOver, EveryFunctionAfterEveryDeclaratorShapeIsInTheTable) {
    const std::string folder = std::string(KELVO_FIXTURES_DIR) + "/declarator_shapes/";
    const auto text = platform::ReadFile(folder + "shapes.c");
    const auto list = platform::ReadFile(folder + "shapes.functions");
    ASSERT_TRUE(text && list);
    std::vector<std::string> expected;
    std::istringstream names(*list);
    for (std::string name; std::getline(names, name);) expected.push_back(name);
    ASSERT_GT(expected.size(), 1000u);
    LoadRun run;
    const std::string source = run.Write("src/shapes.c", *text);
    Pipeline pipeline;
    ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
    EXPECT_EQ(NamesInFun(pipeline.GetUnit().auxBase), expected);
}

// What no pass-over mends still fails the file: blocks nested past the walk's bound.
TEST(CheckerPassOver, NestingPastTheBoundStillFailsTheFile) {
    LoadRun run;
    std::string text = "int h(void) { return 1; }\nint g(void) {\n";
    for (int i = 0; i < 300; ++i) text += "{\n";
    for (int i = 0; i < 300; ++i) text += "}\n";
    text += "return h();\n}\n";
    const std::string source = run.Write("src/a.c", text);
    Pipeline pipeline;
    EXPECT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 0);
    EXPECT_FALSE(run.Exists(pipeline.GetUnit().auxBase + ".fnm"));
}

}  // namespace KELVO_TEST_UNIT
