// The graph walk of both builders on hand-made records: entries, heads, tails and jumps,
// case by case as tables of records and the edges they must (and must not) give. Edges read
// "FROM>TO:LINKCODE:KIND".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graph_fixture.h"

namespace KELVO_TEST_UNIT {
namespace {

using flow_testing::Edges;
using flow_testing::HandTables;

// RunCases compares against Analysis only, so each other value takes the exported builder's
// branch; a third builder would need a branch of its own there.
enum class Builder { Analysis, Export };

// Cases are filled by position, so the order of the fields matters. The last two have defaults and
// may be left off; a case that wants only the check passes {} for the absent pairs.
struct WalkCase {
    const char* name;
    Builder builder;
    // Called on tables that already hold function 1, so a case adds only the records inside it.
    std::function<void(HandTables&)> records;
    // These edges are required but need not be all there are: an extra edge does not fail a case
    // unless an absent pair or the check rules it out. An empty list passes on its own.
    std::vector<std::string> present;
    // "FROM>TO": no edge from FROM to TO.
    std::vector<std::pair<int, int>> absent{};
    // Further checks on the map.
    std::function<void(const NodeMap&)> check{};
};

// Builds one graph per case from fresh tables, so no record leaks into the next case. The
// expectations do not stop the loop, and one run reports each case that fails.
void RunCases(const std::vector<WalkCase>& cases) {
    for (const WalkCase& c : cases) {
        HandTables hand;
        hand.Function(1, 1, 2, 30);
        c.records(hand);
        const flow_testing::Built built =
            c.builder == Builder::Analysis ? flow_testing::AnalysisGraph(hand) : flow_testing::ExportGraph(hand);
        // As a set this loses the order of a node's successors and folds equal edges into one.
        // Cases where order or count matters look at the map itself in their check.
        const std::set<std::string> edges = Edges(built.map);
        // Used only in failure messages, where a missing edge is easier to place beside the edges
        // the builder did give.
        std::string all;
        for (const std::string& e : edges) all += e + " ";
        for (const std::string& edge : c.present) EXPECT_TRUE(edges.count(edge)) << c.name << ": " << edge << " in " << all;
        for (const auto& [from, to] : c.absent) {
            EXPECT_FALSE(flow_testing::Links(built.map, from, to)) << c.name << ": " << from << ">" << to << " in " << all;
        }
        // A case without a check leaves an empty std::function here, and calling one throws
        // std::bad_function_call.
        if (c.check) {
            // The check receives nothing but the map, so its own messages cannot say which case
            // they belong to; the trace adds the name to them.
            SCOPED_TRACE(c.name);
            c.check(built.map);
        }
    }
}

// Gives "TO:LINKCODE:KIND" for each successor in stored order, repeats included. Comparing the
// whole list thus catches an extra or reordered edge, which the present list cannot. A line
// without a node and a node without successors both give an empty list.
std::vector<std::string> SuccessorsOf(const NodeMap& map, int line) {
    std::vector<std::string> out;
    auto found = map.find(line);
    if (found == map.end()) return out;
    for (const DstNode& d : found->second.dstNodes) {
        out.push_back(std::to_string(d.line) + ":" + std::to_string(d.linkCode) + ":" + std::to_string(d.nodeType));
    }
    return out;
}

// ---- The analysis builder: tails and jumps -------------------------------------------------

TEST(AnalysisWalk, TailsAndJumps) {
    RunCases({
        {"if with else: the then-branch skips the else", Builder::Analysis,
         [](HandTables& h) {
             h.If(3, 4, 6, 2);
             h.Else(7, 8, 10, 2, 3, 3);
         },
         {"4>5:3:-1", "4>9:3:-1", "6>11:3:-1"}},
        {"if without else: on with link code 2", Builder::Analysis, [](HandTables& h) { h.If(3, 4, 6, 2); },
         {"6>7:2:-1"}},
        {"three else-ifs without else: every tail past the last", Builder::Analysis,
         [](HandTables& h) {
             h.If(3, 4, 6, 2);
             h.ElseIf(7, 8, 10, 2, 3, 3);
             h.ElseIf(11, 12, 14, 2, 7, 3);
             h.ElseIf(15, 16, 18, 2, 11, 3);
         },
         {"6>19:3:-1", "10>19:3:-1", "14>19:3:-1", "4>8:3:42", "8>12:3:42"}},
        {"a case without break falls through; the last leaves the switch", Builder::Analysis,
         [](HandTables& h) {
             h.Switch(3, 4, 20, 2);
             h.Case(5, 6, 8, 4, 3);
             h.Case(9, 10, 12, 4, 3);
             // The last case ends on 19 and the switch on 20. Its tail must go to 20 + 1 = 21, so
             // the target comes from the switch's end line; the case's own end would give 20. The
             // earlier tails go to the next case's begin line, 8 to 9 and 12 to 13.
             h.Case(13, 14, 19, 4, 3);
         },
         {"8>9:2:-1", "12>13:2:-1", "19>21:3:-1"}},
        {"a continue in a for loop with a one-line condition", Builder::Analysis,
         [](HandTables& h) {
             h.For(3, 3, 4, 5, 10, 2);
             h.If(6, 7, 9, 5);
             h.Continue(8, 7, 5, 4);
         },
         {"8>10:3:-1", "4>3:3:4", "10>4:3:-1", "3>5:3:-1"}},
        {"break in a do loop, continue in a while loop", Builder::Analysis,
         [](HandTables& h) {
             h.Do(3, 4, 9, 2);
             h.If(5, 6, 8, 4);
             h.Break(7, 6, 4, 6);
             h.While(11, 12, 17, 2);
             h.If(13, 14, 16, 12);
             h.Continue(15, 14, 12, 3);
         },
         {"7>10:3:-1", "15>12:3:3"}},
        {"a goto whose label the slice lacks gets no goto node", Builder::Analysis,
         [](HandTables& h) {
             h.If(3, 4, 7, 2);
             h.Goto(5, 4, "nowhere");
         },
         {},
         {},
         [](const NodeMap& map) {
             ASSERT_TRUE(map.count(5));
             EXPECT_NE(map.at(5).nodeType, 29);
         }},
        {"a throw outside every try leaves through -6", Builder::Analysis,
         [](HandTables& h) {
             h.If(3, 4, 6, 2);
             h.Throw(5, 4);
         },
         {"5>-6:3:-1"}},
        {"return and exit in a block leave through minus their line; a return in the body through -1",
         Builder::Analysis,
         [](HandTables& h) {
             h.If(3, 4, 6, 2);
             h.Return(5, 4);
             h.If(7, 8, 10, 2);
             h.Exit(9, 8);
             h.Return(11, 2);
         },
         {"5>-5:3:-1", "9>-9:3:-1", "11>-1:2:27", "7>8:2:1"}},
    });
}

// ---- The analysis builder: the function level ---------------------------------------------

TEST(AnalysisWalk, FunctionLevel) {
    RunCases({
        {"a straight-line function", Builder::Analysis, [](HandTables&) {}, {"2>30:2:-1"}, {},
         [](const NodeMap& map) { EXPECT_EQ(map.size(), 1u); }},
        {"if without else: decision, body, on past the if", Builder::Analysis, [](HandTables& h) { h.If(3, 4, 6, 2); },
         {"2>4:2:1", "4>5:3:-1", "4>7:3:-1", "5>6:2:-1", "6>7:2:-1", "7>30:2:-1"}},
        {"a for loop without condition has no exit; a while loop has both edges", Builder::Analysis,
         [](HandTables& h) {
             h.For(3, 3, 4, 5, 7, 2, "");
             h.While(8, 9, 11, 2);
         },
         {"3>5:3:-1", "9>10:3:-1", "9>12:3:-1"},
         {},
         [](const NodeMap& map) { EXPECT_EQ(map.at(3).dstNodes.size(), 1u); }},
        // Its decision node is keyed by its start line (where the edges into it lead) and
        // names its begin line.
        {"a switch branches from its start line", Builder::Analysis,
         [](HandTables& h) {
             h.Switch(3, 4, 12, 2);
             h.Case(5, 6, 8, 4, 3);
             h.Case(9, 10, 12, 4, 3);
         },
         {"2>4:2:9", "4>5:2:5", "4>9:3:5", "12>13:3:-1", "13>30:2:-1"},
         {},
         [](const NodeMap& map) {
             // A failed ASSERT returns from this lambda alone: the at() calls below are then not
             // reached, and RunCases goes on with the next case.
             ASSERT_TRUE(map.count(4));
             EXPECT_EQ(map.at(4).line, 3);
             EXPECT_EQ(map.at(4).nodeType, 9);
             EXPECT_FALSE(map.count(3));
         }},
        {"after a return only a goto reaches a label", Builder::Analysis,
         [](HandTables& h) {
             h.If(3, 4, 10, 2);
             h.Return(5, 4);
             h.Label(7, 4, "again");
             h.If(11, 12, 14, 2);
             h.Goto(13, 12, "again");
         },
         {"13>7:3:32", "5>-5:3:-1"},
         {{5, 6}, {5, 7}},
         [](const NodeMap& map) {
             // Goes through every edge of the map, so it would also catch a way into the label
             // that no absent pair names. It would pass if nothing led to 7; the required edge
             // 13>7 excludes that.
             for (const auto& [from, node] : map) {
                 for (const DstNode& d : node.dstNodes) {
                     if (d.line == 7) {
                         EXPECT_EQ(from, 13);
                     }
                 }
             }
         }},
        {"a top-level return last: no link to the end line", Builder::Analysis,
         [](HandTables& h) { h.Return(5, 2); }, {"2>5:2:27", "5>-1:2:27"}, {{5, 30}, {2, 30}}},
        {"a top-level exit ends the walk", Builder::Analysis,
         [](HandTables& h) {
             h.Exit(4, 2);
             h.If(5, 6, 8, 2);
         },
         {"2>4:2:30", "4>-100:2:30"},
         {{4, 6}},
         [](const NodeMap& map) { EXPECT_FALSE(map.count(6)); }},
        {"top-level break, continue and throw add no node", Builder::Analysis,
         [](HandTables& h) {
             h.Break(4, 2, 0, 0);
             h.Continue(5, 2, 0, 3);
             h.Throw(6, 2);
         },
         {"2>30:2:-1"},
         {},
         [](const NodeMap& map) { EXPECT_EQ(map.size(), 1u); }},
        {"the first insert of a line wins; a break without its loop ends paths", Builder::Analysis,
         [](HandTables& h) {
             h.If(3, 4, 8, 2);
             h.Break(5, 4, 0, 0);
         },
         {},
         {},
         [](const NodeMap& map) {
             ASSERT_TRUE(map.count(5));
             EXPECT_EQ(map.at(5).nodeType, 28);
             EXPECT_TRUE(map.at(5).dstNodes.empty());
         }},
    });
}

TEST(AnalysisWalk, BlockTypesAndTheCallersCopy) {
    HandTables hand;
    hand.Function(1, 1, 2, 30);
    hand.While(3, 4, 6, 2);
    hand.Switch(10, 11, 15, 2);
    hand.Case(12, 13, 15, 11, 10);
    const auto build = flow_testing::BuildAnalysis(hand);
    EXPECT_EQ(build->graph.GetBlockTypeByBeginLine(3, 2), -1);
    EXPECT_EQ(build->graph.GetBlockTypeByBeginLine(10, 2), 9);
    EXPECT_EQ(build->graph.GetBlockTypeByBeginLine(20, 2), -1);
    EXPECT_EQ(build->graph.GetBlockTypeByBeginLine(12, 11), 5);
    // Held as a value because the call for function 99 empties the builder's own map, and the last
    // two checks must still see the nodes of the first build.
    const NodeMap copy = build->graph.GetNodeMap();
    ASSERT_FALSE(copy.empty());
    build->graph.GetFunPathGraph(99);
    EXPECT_TRUE(build->graph.GetNodeMap().empty()) << "a function the slice lacks";
    EXPECT_FALSE(copy.empty());
    EXPECT_TRUE(copy.count(4));
}

// ---- The exported builder ------------------------------------------------------------------

TEST(ExportWalk, FunctionLevel) {
    RunCases({
        {"no blocks: one edge to the end line", Builder::Export, [](HandTables&) {}, {"2>30:2:-1"}, {},
         [](const NodeMap& map) { EXPECT_EQ(map.size(), 1u); }},
        {"a return last: no function-end edge", Builder::Export, [](HandTables& h) { h.Return(5, 2); },
         {"2>5:2:27", "5>-1:2:27"}, {{5, 30}}},
        {"a block after a top-level return gets no entry edge", Builder::Export,
         [](HandTables& h) {
             h.Return(5, 2);
             // The if still gets its own nodes, as 7>8 shows; what is missing is an edge leading
             // into it. The analysis builder, by contrast, gives no node to a block after a
             // top-level exit.
             h.If(6, 7, 9, 2);
         },
         {"5>-1:2:27", "7>8:3:48"},
         {{5, 7}}},
        {"a top-level if with an else: the walk goes on past the else", Builder::Export,
         [](HandTables& h) {
             h.If(3, 4, 6, 2);
             h.Else(7, 8, 10, 2, 3, 3);
             h.While(11, 12, 14, 2);
         },
         {"2>4:2:1", "4>5:3:48", "4>9:3:2", "9>10:2:2", "11>12:2:3"},
         {},
         [](const NodeMap& map) { EXPECT_FALSE(flow_testing::Entered(map, 8)); }},
        {"a switch with three cases", Builder::Export,
         [](HandTables& h) {
             h.Switch(3, 4, 15, 2);
             h.Case(5, 6, 8, 4, 3);
             h.Case(9, 10, 12, 4, 3);
             h.Case(13, 14, 15, 4, 3);
         },
         {"4>5:2:5", "4>9:3:5", "4>13:3:5", "5>6:3:5"},
         {},
         [](const NodeMap& map) { EXPECT_EQ(map.at(4).line, 3); }},
        {"a try without catch and finally: only its body", Builder::Export, [](HandTables& h) { h.Try(3, 4, 8, 2); },
         {"2>4:2:10"},
         {},
         [](const NodeMap& map) { EXPECT_EQ(SuccessorsOf(map, 4), (std::vector<std::string>{"5:3:10"})); }},
        {"a try starting on the line before it gets no entry edge", Builder::Export,
         [](HandTables& h) { h.Try(1, 1, 8, 2); }, {}, {{2, 1}},
         [](const NodeMap& map) { EXPECT_EQ(SuccessorsOf(map, 1), (std::vector<std::string>{"2:3:10"})); }},
    });
}

// The block a walk looks up by its begin line: the analysis builder's lookup finds the
// record of the block's own type, the exported one the first record of any kind, here an
// if elsewhere whose sons then stand in for the loop's.
TEST(ExportWalk, BlockLookupByBeginLine) {
    auto records = [](HandTables& h) {
        h.While(5, 6, 10, 2);
        h.Return(7, 6);
        h.Do(18, 19, 23, 2);
        h.If(5, 20, 22, 19);
        h.Label(21, 20, "elsewhere");
    };
    RunCases({
        {"analysis: the loop's own sons", Builder::Analysis, records, {"6>7:3:27", "7>-7:3:-1"}, {{7, 21}}},
        {"exported: the sons of the first block beginning there", Builder::Export, records, {"6>7:3:3", "7>21:2:10"},
         {{7, -7}}},
    });
}

// A for loop whose head stands on one line (a range-based for) right after another block:
// the entry from that line would be the loop's own head line; left out, the head keeps its
// node. The exported builder's lines below the head (incrLine - 1, startLine - 2) would lie
// before the loop; it keeps to the head's line.
TEST(BothWalks, ForHeadOnOneLineAfterABlock) {
    auto records = [](HandTables& h) {
        h.If(3, 4, 6, 2);
        h.For(7, 7, 7, 8, 10, 2);
        h.While(11, 12, 20, 2);
        h.If(13, 14, 16, 12);
        // The same layout one level down, inside the while loop: the line after the if is 16 + 1 =
        // 17, again the head itself, and the exported builder's computed lines would both be 16.
        h.For(17, 17, 17, 18, 19, 12);
    };
    RunCases({
        {"analysis", Builder::Analysis, records, {"7>8:3:-1", "7>11:3:-1", "10>7:3:-1", "17>18:3:-1", "19>17:3:-1"},
         {{7, 7}, {17, 17}}},
        {"exported", Builder::Export, records, {"7>8:3:4", "7>11:3:-1", "10>7:3:-1", "17>18:3:4", "19>17:3:-1"},
         {{7, 7}, {17, 17}, {10, 6}, {19, 16}}},
    });
}

TEST(ExportWalk, TailsAndJumps) {
    RunCases({
        {"if without else: tail past the if", Builder::Export,
         [](HandTables& h) {
             h.If(10, 11, 13, 2);
             h.Label(12, 11, "l");
         },
         {"12>14:3:-1"}},
        {"if with an else: tail past the else", Builder::Export,
         [](HandTables& h) {
             h.If(10, 11, 13, 2);
             h.Label(12, 11, "l");
             h.Else(14, 15, 17, 2, 10, 10);
         },
         {"12>18:3:-1"}},
        {"an else-if chain without else: every tail past its last else-if", Builder::Export,
         [](HandTables& h) {
             h.If(10, 11, 13, 2);
             h.ElseIf(14, 15, 17, 2, 10, 10);
             h.ElseIf(18, 19, 21, 2, 14, 10);
             // These blocks have no sons, so each tail starts on the block's end line. All four go
             // to 29 + 1 = 30, which here is also the function's last line.
             h.ElseIf(22, 23, 29, 2, 18, 10);
         },
         {"13>30:3:-1", "17>30:3:-1", "21>30:3:-1", "29>30:3:-1", "15>16:3:47", "11>15:3:42"}},
        // The block lookup by begin line finds the else-if record itself, so its sons are
        // walked: no link from its first line straight to its end.
        {"an else-if with sons: its loop and the loop's return", Builder::Export,
         [](HandTables& h) {
             h.If(10, 11, 13, 2);
             h.ElseIf(14, 15, 22, 2, 10, 10);
             // The loop begins on 16, the first line of the else-if's body, so 15>16 enters the
             // body and 16>17 the loop. Its exit goes to 21 + 1 = 22, the else-if's end line.
             h.While(16, 17, 21, 15);
             h.Return(18, 17);
         },
         {"11>15:3:42", "15>16:3:47", "16>17:2:3", "17>18:3:3", "17>22:3:-1", "18>-18:3:-1"},
         {{16, 22}}},
        {"a for body: through start - 2 to the condition node", Builder::Export,
         [](HandTables& h) { h.For(3, 4, 6, 9, 10, 2); },
         {"2>5:2:4", "5>9:3:4", "5>11:3:-1", "9>10:2:4", "10>7:3:-1", "7>5:3:-1"}},
        {"a do body ending on its condition", Builder::Export, [](HandTables& h) { h.Do(3, 4, 6, 2); },
         {"2>4:2:6", "4>6:2:6"},
         {},
         [](const NodeMap& map) { EXPECT_EQ(SuccessorsOf(map, 6), (std::vector<std::string>{"4:3:6", "7:3:6"})); }},
        {"a case without break falls through, the last leaves", Builder::Export,
         [](HandTables& h) {
             h.Switch(3, 4, 20, 2);
             h.Case(5, 6, 8, 4, 3);
             // This case and the switch both end on 20, so the tail goes to 21 whichever end line
             // is used; the analysis table has the case where the two differ.
             h.Case(9, 10, 20, 4, 3);
         },
         {"8>9:2:-1", "20>21:3:-1"}},
        {"a return on the head line: no entry edge, the head is the tail", Builder::Export,
         [](HandTables& h) {
             h.If(3, 4, 8, 2);
             h.Return(5, 4);
             h.Label(7, 4, "after");
         },
         {"5>-5:3:-1"},
         {},
         [](const NodeMap& map) {
             EXPECT_EQ(SuccessorsOf(map, 5), (std::vector<std::string>{"-5:3:-1"}));
             EXPECT_EQ(map.at(5).nodeType, 27);
             EXPECT_FALSE(flow_testing::Entered(map, 7)) << "a statement after a return";
         }},
        {"the line before a break keeps its edge into the break", Builder::Export,
         [](HandTables& h) {
             h.While(3, 4, 10, 2);
             h.If(5, 6, 9, 4);
             h.Break(8, 6, 4, 3);
         },
         {"7>8:2:1", "8>11:3:-1"},
         {},
         [](const NodeMap& map) { EXPECT_EQ(SuccessorsOf(map, 7), (std::vector<std::string>{"8:2:1"})); }},
        // The continue leads to the loop's head on its start line, where the head node is;
        // its begin line has a node only when the line before the loop happens to be it.
        {"a continue in a while loop: back to the head", Builder::Export,
         [](HandTables& h) {
             h.While(5, 6, 12, 2);
             h.If(7, 8, 10, 6);
             h.Continue(9, 8, 6, 3);
         },
         {"2>6:2:3", "9>6:3:3"},
         {{9, 5}}},
        {"a continue in a for loop: to the increment, which leads to the condition node", Builder::Export,
         [](HandTables& h) {
             h.For(3, 3, 4, 5, 10, 2);
             h.If(6, 7, 9, 5);
             h.Continue(8, 7, 5, 4);
         },
         {"8>4:3:-1", "4>3:3:4"}},
    });
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
