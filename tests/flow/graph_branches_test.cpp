// Branches the builders once lost, on small sources through the pipeline, under both
// builders and both modes of the exported one: what an else-if holds (the exported block
// lookup by begin line did not find else-if records, so the body collapsed into one edge
// from its head to its end), the way past a switch without a default label that a value no
// label matches takes, and the essential tree, in which a structured for loop reduces as a
// while loop does. The sources are written as the reformatter writes them, so that their
// lines are the graph's.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "flow_fixture.h"
#include "graph_fixture.h"

namespace KELVO_TEST_UNIT {
namespace {

using Access = CControlFlowAccess;

enum class Build { Analysis, Full, Essential };

const char* BuildName(Build build) {
    return build == Build::Analysis ? "analysis" : build == Build::Full ? "exported, full" : "exported, essential";
}

NodeMap GraphOf(CControlFlow& flow, int id, Build build) {
    if (build == Build::Analysis) return flow_testing::AnalysisGraphOfLoaded(flow, id);
    return flow_testing::ExportGraphOfLoaded(flow, id, build == Build::Full ? 0 : 1);
}

struct BranchCase {
    const char* name;
    int function;
    Build build;
    std::vector<std::pair<int, int>> present;  // FROM>TO
    std::vector<std::pair<int, int>> absent;
};

void RunCases(const char* source, const std::vector<std::pair<int, std::string>>& lines,
              const std::vector<BranchCase>& cases) {
    flow_testing::ParsedSources sources;
    const std::string base = sources.Parse("b.c", source);
    ASSERT_FALSE(base.empty());
    const std::string ref = flow_testing::ReadFile(base + ".ref");
    for (const auto& [line, text] : lines) {
        std::size_t at = 0;
        for (int k = 1; k < line && at != std::string::npos; ++k) at = ref.find('\n', at) + 1;
        ASSERT_EQ(ref.substr(at, text.size()), text) << "the formatted text moved at line " << line;
    }
    for (const BranchCase& c : cases) {
        CControlFlow flow;
        Access::LoadStatementTables(flow, base);
        const NodeMap map = GraphOf(flow, c.function, c.build);
        std::string all;
        for (const std::string& edge : flow_testing::EdgeList(map)) all += edge + " ";
        for (const auto& [from, to] : c.present) {
            EXPECT_TRUE(flow_testing::Links(map, from, to)) << c.name << ", " << BuildName(c.build) << ": no " << from
                                                            << ">" << to << " in " << all;
        }
        for (const auto& [from, to] : c.absent) {
            EXPECT_FALSE(flow_testing::Links(map, from, to)) << c.name << ", " << BuildName(c.build) << ": " << from
                                                             << ">" << to << " in " << all;
        }
    }
}

// Two functions alike but for "else if (a==2)" against "else" (lines 8 and 30), each branch
// holding a loop (10 and 32) with a goto out of it (14 and 36) to the label on 19 and 41.
const char* const kElseIfBody = R"(int f(int a, int n)
{
int i=0;
if (a==1) 
{
i=1;
} 
else if (a==2) 
{
while (i<n) 
{
if (i==7) 
{
goto out;
}
i++;
}
}
out:
return i;
}

int g(int a, int n)
{
int i=0;
if (a==1) 
{
i=1;
} 
else 
{
while (i<n) 
{
if (i==7) 
{
goto out;
}
i++;
}
}
out:
return i;
}
)";

TEST(GraphBranches, AnElseIfKeepsWhatItHolds) {
    // The else-if's body starts on 10: its head (9) leads there, 10 into the loop, the
    // loop's head (11) into its body and the goto (14) to the label; the link 10>18 from
    // the body's first line straight to its end is gone. The else branch of g shows the
    // same from its first line (32).
    const std::vector<std::pair<int, int>> elseIfBody{{9, 10}, {10, 11}, {11, 12}, {14, 19}};
    const std::vector<std::pair<int, int>> elseBody{{27, 32}, {32, 33}, {33, 34}, {36, 41}};
    std::vector<BranchCase> cases;
    for (Build build : {Build::Analysis, Build::Full, Build::Essential}) {
        cases.push_back({"else-if", 1, build, elseIfBody, {{10, 18}}});
        cases.push_back({"else", 2, build, elseBody, {{32, 40}}});
    }
    RunCases(kElseIfBody, {{8, "else if (a==2)"}, {30, "else"}, {19, "out:"}}, cases);
}

// A switch without a default label in a loop (the example of a function whose code after
// the switch no path reached), and one with a default.
const char* const kSwitches = R"(int f(int a, int b)
{
while (b>0) 
{
switch (a) 
{
case 1:
{
return 1;
}
case 2:
{
return 2;
}
}
if (b==3) 
{
b=0;
}
b--;
}
return 0;
}

int g(int a)
{
switch (a) 
{
case 1:
{
return 1;
}
default:
{
a++;
}
}
return a;
}
)";

TEST(GraphBranches, ASwitchWithoutDefaultLeadsPastItself) {
    // The decision node on the switch's start line 6: each label, and without a default
    // label the line after the switch (16); with one (g, 28), nothing but the labels.
    std::vector<BranchCase> cases;
    for (Build build : {Build::Analysis, Build::Full}) {
        cases.push_back({"no default", 1, build, {{6, 7}, {6, 11}, {6, 16}, {16, 17}}, {}});
        cases.push_back({"with a default", 2, build, {{28, 29}, {28, 33}}, {{28, 38}}});
    }
    RunCases(kSwitches, {{5, "switch (a)"}, {16, "if (b==3)"}, {27, "switch (a)"}, {33, "default:"}}, cases);
}

// Two structured for loops and a for loop that a break leaves early.
const char* const kForLoops = R"(int f(int n)
{
int i;
int s=0;
for (i=0; 
i<n; 
i++) 
{
s=s+i;
}
for (i=0; 
i<n; 
i++) 
{
if (i==4) 
{
break;
}
s=s-i;
}
return s;
}
)";

TEST(GraphBranches, TheEssentialTreeReducesAStructuredForLoop) {
    // Full mode: both loops' condition nodes (6 and 12, the line before the increment) lead
    // into their bodies. Essential mode: the first loop is gone, the entry leads to the
    // second loop's condition node, whose break (17) still leaves it for the return.
    RunCases(kForLoops, {{5, "for (i=0;"}, {11, "for (i=0;"}, {17, "break;"}},
             {
                 {"two for loops", 1, Build::Full, {{2, 6}, {6, 8}, {6, 11}, {11, 12}, {12, 14}, {17, 21}}, {}},
                 {"two for loops", 1, Build::Essential, {{2, 12}, {12, 14}, {17, 21}}, {{2, 6}, {6, 8}}},
             });
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
