// The path and complexity figures on pathwork's own graphs: small sources parsed as a
// loading run parses them, _fun.met written by a CAnlySta with its default flow object and
// read back through the loader.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "anly_sta_inspector.h"
#include "metrics/anly_sta.h"
#include "metrics/engine/fun_metric_engine.h"
#include "metrics/flow_seam/pathwork_flow.h"
#include "model/loader/flow_data_loader.h"
#include "parsed_sources.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace KELVO_TEST_UNIT {
namespace {

using metrics_test::ParsedSources;

// The figures of every function of the source, by id; empty when the file was not written.
std::map<int, FunMetRecord> FunctionFigures(const std::string& text, int pathLimit = 3000) {
    ParsedSources run;
    const std::string source = run.Parse("f.c", text);
    EXPECT_FALSE(source.empty()) << "the source did not parse";
    if (source.empty()) return {};
    CAnlySta object;
    object.SetMaxPathCount(pathLimit);
    EXPECT_EQ(object.GetAllFunMetric("", source.c_str(), run.Prog().c_str()), 1);
    CFlowDataLoader loader;
    loader.LoadFunMetFile(run.AuxBase(source));
    return loader.GetFunMetMap();
}

FunMetRecord OnlyFunction(const std::string& text, int pathLimit = 3000) {
    const std::map<int, FunMetRecord> figures = FunctionFigures(text, pathLimit);
    EXPECT_EQ(figures.size(), 1u);
    return figures.empty() ? FunMetRecord{} : figures.begin()->second;
}

// n statements one a line, each assigning the parameter.
std::string Statements(int n) {
    std::string body;
    for (int k = 0; k < n; ++k) body += "    a = a + " + std::to_string(k) + ";\n";
    return body;
}

// Cyclomatic complexity is the McCabe number of the function: one for the function, one for
// every decision (each case label of a switch is a branch, the default label too, and a
// switch without one has its branch past itself), one for every && and || of a condition.
TEST(PathworkGraphs, CyclomaticComplexityOfTheDecisions) {
    struct Case {
        const char* name;
        std::string text;
        int cyclomatic;
    };
    const Case cases[] = {
        {"straight code", "int f(int a)\n{\n    a = a + 1;\n    a = a * 2;\n    return a;\n}\n", 1},
        {"one if", "int f(int a)\n{\n    if (a > 0)\n        a = 1;\n    return a;\n}\n", 2},
        {"if else", "int f(int a)\n{\n    if (a > 0)\n        a = 1;\n    else\n        a = 2;\n    return a;\n}\n", 2},
        {"else if chain",
         "int f(int a)\n{\n    if (a > 0)\n        a = 1;\n    else if (a < -5)\n        a = 2;\n    else\n"
         "        a = 3;\n    return a;\n}\n",
         3},
        {"while loop", "int f(int a)\n{\n    while (a > 0)\n        a = a - 2;\n    return a;\n}\n", 2},
        {"for with an if inside",
         "int f(int a)\n{\n    int i;\n    for (i = 0; i < a; i++) {\n        if (i == 3)\n            a = a - 1;\n"
         "    }\n    return a;\n}\n",
         3},
        {"do while", "int f(int a)\n{\n    do {\n        a = a - 1;\n    } while (a > 0);\n    return a;\n}\n", 2},
        {"switch with default",
         "int f(int a)\n{\n    switch (a) {\n    case 1:\n        a = 4;\n        break;\n    case 2:\n        a = 5;\n"
         "        break;\n    default:\n        a = 6;\n        break;\n    }\n    return a;\n}\n",
         3},
        {"&& and || in conditions",
         "int f(int a, int b)\n{\n    if (a > 0 && b > 0)\n        a = 1;\n    while (a < 9 || b < 9 || a == b)\n"
         "        a = a + 1;\n    return a;\n}\n",
         6},
        {"a goto backwards", "int f(int a)\n{\nagain:\n    a = a - 1;\n    if (a > 0)\n        goto again;\n    return a;\n}\n",
         2},
        // Without a default the value no label matches takes a way of its own past the switch.
        {"switch without default",
         "int f(int a)\n{\n    switch (a) {\n    case 1:\n        a = 4;\n        break;\n    case 2:\n        a = 5;\n"
         "        break;\n    }\n    return a;\n}\n",
         3},
        {"switch without default in a loop, code after it",
         "int f(int a, int b)\n{\n    while (b > 0) {\n        switch (a) {\n        case 1:\n            return 1;\n"
         "        case 2:\n            return 2;\n        }\n        if (b == 3) {\n            b = 0;\n        }\n"
         "        b--;\n    }\n    return 0;\n}\n",
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnlyFunction(c.text).cyclomatic, c.cyclomatic);
    }
}

// n ifs in a row, each with its own statement: n decisions, 2^n paths.
std::string IfsInARow(int n) {
    std::string text = "int f(int a)\n{\n";
    for (int k = 0; k < n; ++k) text += "    if (a > " + std::to_string(k) + ")\n        a = a - 1;\n";
    return text + "    return a;\n}\n";
}

// A long function is walked to its end, however deep its graph, and code that the graph
// does not reach takes the figure no lower than 1.
TEST(PathworkGraphs, LongAndPartlyUnreachedFunctionsKeepTheirFigure) {
    const FunMetRecord chain = OnlyFunction("int f(int a)\n{\n" + Statements(700) + "    return a;\n}\n");
    EXPECT_EQ(chain.cyclomatic, 1);
    EXPECT_EQ(chain.pathCount, 1);
    EXPECT_EQ(chain.avgPathSpan, static_cast<float>(chain.metric32)) << "one path: its span is the longest";

    const FunMetRecord deep = OnlyFunction(IfsInARow(600), 10);
    EXPECT_EQ(deep.cyclomatic, 601);
    EXPECT_GT(deep.nodeCount, 600);

    const FunMetRecord afterReturn =
        OnlyFunction("int f(int a)\n{\n    return a;\n    if (a)\n        a = 2;\n    return a;\n}\n");
    EXPECT_GE(afterReturn.cyclomatic, 1);
    EXPECT_EQ(afterReturn.pathCount, 1);
}

// Paths: twelve ifs in a row give 4096. Under a larger limit they are counted with their
// spans; a limit the enumeration reaches leaves every path figure 0 and the graph's own
// figures as they are.
TEST(PathworkGraphs, PathCountsAndThePathLimit) {
    const std::string text = IfsInARow(12);
    const FunMetRecord all = OnlyFunction(text, 5000);
    EXPECT_EQ(all.pathCount, 4096);
    EXPECT_GT(all.avgPathSpan, 0.0f);
    EXPECT_GE(static_cast<float>(all.metric32), all.avgPathSpan) << "the longest path is no shorter than the average";
    EXPECT_GT(all.metric34, 0) << "density count";
    EXPECT_EQ(all.cyclomatic, 13);

    const FunMetRecord cut = OnlyFunction(text, 100);
    EXPECT_EQ(cut.pathCount, 0);
    EXPECT_EQ(cut.avgPathSpan, 0.0f);
    EXPECT_EQ(cut.avgPathDensity, 0.0f);
    EXPECT_EQ(cut.metric32, 0);
    EXPECT_EQ(cut.metric34, 0);
    EXPECT_EQ(cut.cyclomatic, all.cyclomatic);
    EXPECT_EQ(cut.nodeCount, all.nodeCount);
    EXPECT_EQ(cut.basicBlockCount, all.basicBlockCount);
}

// Essential complexity is the cyclomatic number of the graph of the essential-mode block
// tree: ifs and loops (for loops as while loops) that hold no nested block and no jump
// statement are left out, a loop that a break leaves stays, a goto into a loop cannot be
// left out, and what an else-if holds counts as what an else holds.
TEST(PathworkGraphs, EssentialComplexityOfTheReducedGraph) {
    struct Case {
        const char* name;
        std::string text;
        int cyclomatic;
        int essential;  // 0: more than 1 and no more than the cyclomatic number
    };
    const Case cases[] = {
        {"plain ifs and a while",
         "int f(int a)\n{\n    if (a > 0)\n        a = 1;\n    else\n        a = 2;\n    while (a > 9)\n"
         "        a = a / 2;\n    return a;\n}\n",
         3, 1},
        {"a for loop with an if inside",
         "int f(int a)\n{\n    int i;\n    for (i = 0; i < a; i++) {\n        if (i == 3)\n            a = a - 1;\n"
         "    }\n    return a;\n}\n",
         3, 1},
        {"two for loops",
         "int f(int a)\n{\n    int i;\n    for (i = 0; i < a; i++)\n        a--;\n    for (i = 0; i < a; i++)\n"
         "        a++;\n    return a;\n}\n",
         3, 1},
        {"two while loops",
         "int f(int a)\n{\n    int i = 0;\n    while (i < a)\n        a--;\n    while (i < a)\n        a++;\n"
         "    return a;\n}\n",
         3, 1},
        {"a for loop that a break leaves",
         "int f(int a)\n{\n    int i;\n    for (i = 0; i < a; i++) {\n        if (i == 3)\n            break;\n"
         "        a--;\n    }\n    return a;\n}\n",
         3, 0},
        {"a goto into a loop",
         "int f(int a)\n{\n    if (a > 5)\n        goto inside;\n    while (a > 0) {\n        a = a - 1;\n"
         "inside:\n        a = a - 2;\n        if (a == 7)\n            goto out;\n    }\nout:\n    return a;\n}\n",
         4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FunMetRecord figures = OnlyFunction(c.text);
        EXPECT_EQ(figures.cyclomatic, c.cyclomatic);
        if (c.essential != 0) {
            EXPECT_EQ(figures.essentialComplexity, c.essential);
        } else {
            EXPECT_GT(figures.essentialComplexity, 1);
            EXPECT_LE(figures.essentialComplexity, figures.cyclomatic);
        }
    }
    // An else-if and an else, each holding a loop that a goto leaves: the else-if's loop and
    // goto are in its essential graph as the else's are in its own.
    const std::string branch = "    while (i < n) {\n        if (i == 7)\n            goto out;\n        i++;\n    }\n";
    const std::map<int, FunMetRecord> both = FunctionFigures(
        "int f(int a, int n)\n{\n    int i = 0;\n    if (a == 1) {\n        i = 1;\n    } else if (a == 2) {\n" + branch +
        "    }\nout:\n    return i;\n}\n"
        "int g(int a, int n)\n{\n    int i = 0;\n    if (a == 1) {\n        i = 1;\n    } else {\n" + branch +
        "    }\nout:\n    return i;\n}\n");
    ASSERT_EQ(both.size(), 2u);
    const FunMetRecord& elseIf = both.begin()->second;
    const FunMetRecord& plainElse = std::next(both.begin())->second;
    EXPECT_GT(plainElse.essentialComplexity, 2);
    EXPECT_EQ(elseIf.essentialComplexity, plainElse.essentialComplexity);
    EXPECT_GT(elseIf.essentialKnotCount, 0);
}

// Slot 2 of the single-function record is the graph's own cyclomatic number, edges - nodes
// + 1; code 13 of the metric file adds the && and || of the conditions.
TEST(PathworkGraphs, TheRecordHoldsTheGraphsOwnCyclomaticNumber) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"no logical operator", "int f(int a, int b)\n{\n    if (a > 0)\n        a = b;\n    return a;\n}\n"},
        {"&& and ||", "int f(int a, int b)\n{\n    if (a > 0 && b > 0 || a == b)\n        a = b;\n    return a;\n}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParsedSources run;
        const std::string source = run.Parse("f.c", c.text);
        ASSERT_FALSE(source.empty());
        CAnlySta object;
        std::array<float, CAnlySta::kFunctionMetCount> out{};
        ASSERT_EQ(object.GetFunctionMet("", source.c_str(), run.Prog().c_str(), 1, CAnlySta::kFunctionMetCount,
                                        out.data()),
                  1);
        const FunMetRecord file = OnlyFunction(c.text);
        EXPECT_EQ(out[2], 2.0f) << "one decision";
        EXPECT_EQ(static_cast<int>(out[2]) + CFunMetricEngine::CountLogicalOps(c.text), file.cyclomatic);
    }
}

// Pathwork's flow object made to hand the successors over through its successor file, as
// a flow object that cannot answer in memory does.
class FileHandOverFlow : public PathworkFlow {
public:
    std::unique_ptr<FlowQueries> Clone() const override { return std::make_unique<FileHandOverFlow>(*this); }
    std::map<int, int> GetSuccessorMap(int nodeLine, int which, const std::string& successorFile) override {
        ++fileQueries;
        return FlowQueries::GetSuccessorMap(nodeLine, which, successorFile);
    }
    int fileQueries = 0;
};

// The successors handed over in memory give the metric file of the file hand-over byte for
// byte, on graphs with branches, a switch, loops, jumps, unreached code and an essential
// graph of their own; and the walks write no successor file.
TEST(PathworkGraphs, SuccessorsInMemoryGiveTheFileOfTheFileHandOver) {
    const std::string text =
        "int f(int a, int b)\n{\n    if (a > 0 && b > 0)\n        a = 1;\n    else if (a < -5)\n        a = 2;\n"
        "    else\n        a = 3;\n    while (a < 9 || b < 9)\n        a = a + 1;\n    return a;\n}\n"
        "int g(int a)\n{\n    int i;\n    switch (a) {\n    case 1:\n        a = 4;\n        break;\n    default:\n"
        "        a = 6;\n        break;\n    }\n    for (i = 0; i < a; i++) {\n        if (i == 3)\n"
        "            goto out;\n    }\nout:\n    return a;\n    a = 7;\n}\n"
        "int h(int a)\n{\n    do {\n        a = a - 1;\n        if (a == 2)\n            continue;\n"
        "    } while (a > 0);\n    return a;\n}\n";
    ParsedSources run;
    const std::string source = run.Parse("f.c", text);
    ASSERT_FALSE(source.empty()) << "the source did not parse";
    const std::string metFile = run.AuxBase(source) + "_fun.met";
    const std::string successorFile = platform::JoinPath(platform::ParentFolder(run.AuxBase(source)), "temp_data.txt");

    CAnlySta inMemory;
    ASSERT_EQ(inMemory.GetAllFunMetric("", source.c_str(), run.Prog().c_str()), 1);
    const std::optional<std::string> memoryBytes = platform::ReadFile(metFile);
    EXPECT_FALSE(platform::IsRegularFile(successorFile));

    CAnlySta throughFile;
    FileHandOverFlow* flow = AnlyStaInspector::UseFlow(throughFile, std::make_unique<FileHandOverFlow>());
    ASSERT_EQ(throughFile.GetAllFunMetric("", source.c_str(), run.Prog().c_str()), 1);
    const std::optional<std::string> fileBytes = platform::ReadFile(metFile);
    EXPECT_TRUE(platform::IsRegularFile(successorFile));
    EXPECT_GT(flow->fileQueries, 20);

    ASSERT_TRUE(memoryBytes && fileBytes);
    EXPECT_EQ(*memoryBytes, *fileBytes);
    CFlowDataLoader loader;
    loader.LoadFunMetFile(run.AuxBase(source));
    EXPECT_EQ(loader.GetFunMetMap().size(), 3u);
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
