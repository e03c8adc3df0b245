// The loops of a function and their deepest nesting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metric_tables_builder.h"

namespace KELVO_TEST_UNIT {

namespace {

using metrics_test::EngineWith;
using metrics_test::Function;
using metrics_test::FunctionTable;

struct Loop {
    int kind;  // kLoopKindFor, kLoopKindWhile or kLoopKindDo
    int first;
    int last;
};

void AddLoop(MetricTables& tables, const Loop& loop) {
    if (loop.kind == kLoopKindFor) {
        ForData record;
        record.beginLine = loop.first;
        record.endLine = loop.last;
        tables.fors.emplace(loop.first, record);
    } else if (loop.kind == kLoopKindWhile) {
        WhileData record;
        record.beginLine = loop.first;
        record.endLine = loop.last;
        tables.whiles.push_back(record);
    } else {
        DoData record;
        record.beginLine = loop.first;
        record.whileLine = loop.last - 1;
        record.endLine = loop.last;
        tables.dos.push_back(record);
    }
}

struct LoopCase {
    std::string name;
    std::vector<Loop> loops;  // each table's loops in ascending line order
    int count;
    int nesting;
};

class FunctionLoops : public ::testing::TestWithParam<LoopCase> {};

// One function declared on line 1 and ending on line 50.
TEST_P(FunctionLoops, CountAndDeepestNesting) {
    const LoopCase& c = GetParam();
    MetricTables tables;
    tables.functions = FunctionTable({Function(1, 1, 2, 50)});
    for (const Loop& loop : c.loops) AddLoop(tables, loop);
    const LoopMap loops = EngineWith(tables).GetLoopMap(1);
    EXPECT_EQ(static_cast<int>(loops.size()), c.count);
    EXPECT_EQ(MaxLoopNesting(loops), c.nesting);
}

constexpr int F = kLoopKindFor;
constexpr int W = kLoopKindWhile;
constexpr int D = kLoopKindDo;

INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionLoops,
    ::testing::Values(
        LoopCase{"NoLoops", {}, 0, 0},
        LoopCase{"ThreeEachInsideThePrevious", {{F, 3, 30}, {W, 4, 20}, {D, 5, 10}}, 3, 3},
        LoopCase{"OuterWithTwoInnerOneAfterTheOther", {{F, 3, 30}, {F, 4, 10}, {F, 12, 20}}, 3, 2},
        LoopCase{"TwoAfterEachOtherEachWithOneInner", {{F, 3, 10}, {F, 4, 8}, {F, 12, 20}, {F, 13, 18}}, 4, 2},
        // for(;;){ for(;;){} for(;;){ for(;;){} } }: the last loop lies three deep, inside
        // the outer loop and the second inner one, although the loop just before it is a
        // sibling that ended earlier.
        LoopCase{"SecondInnerHoldsALoop", {{F, 3, 30}, {F, 4, 6}, {F, 8, 20}, {F, 9, 15}}, 4, 3},
        LoopCase{"DeepChainAfterASibling", {{F, 3, 40}, {F, 4, 6}, {W, 8, 35}, {W, 9, 30}, {D, 10, 20}}, 5, 4},
        LoopCase{"BackOutToTheOuterLoop", {{F, 3, 40}, {F, 4, 20}, {F, 5, 10}, {F, 22, 30}, {F, 23, 28}}, 5, 3},
        LoopCase{"OnTheDeclarationOrEndLine", {{F, 1, 50}, {W, 50, 60}, {D, 60, 70}}, 0, 0},
        LoopCase{"ForAndWhileOnOneLineCountOnce", {{F, 5, 10}, {W, 5, 9}}, 1, 1}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

TEST(LoopMap, KeepsTheForLoopOfALineAndTheLoopsKind) {
    MetricTables tables;
    tables.functions = FunctionTable({Function(1, 1, 2, 50)});
    AddLoop(tables, {W, 5, 9});
    AddLoop(tables, {F, 5, 10});
    AddLoop(tables, {D, 12, 14});
    const LoopMap loops = EngineWith(tables).GetLoopMap(1);
    EXPECT_EQ(loops, (LoopMap{{5, {5, 10, kLoopKindFor}}, {12, {12, 14, kLoopKindDo}}}));
}

TEST(LoopMap, AnIdBelowOneTakesEveryLoopOfTheFile) {
    MetricTables tables;
    tables.functions = FunctionTable({Function(1, 10, 11, 20), Function(2, 30, 31, 40)});
    for (const Loop& loop : std::vector<Loop>{{F, 12, 15}, {F, 32, 35}, {W, 45, 48}, {W, 99999, 99999}}) {
        AddLoop(tables, loop);
    }
    const CFunMetricEngine engine = EngineWith(tables);
    EXPECT_EQ(engine.GetLoopMap(1).size(), 1u);
    EXPECT_EQ(engine.GetLoopMap(0).size(), 4u);
    EXPECT_TRUE(engine.GetLoopMap(7).empty());
}

// The pass the engine's index stands for: each table in its order until its first loop that
// begins past the upper bound, the first loop read on a line kept.
LoopMap PlainScan(const MetricTables& tables, int low, int high) {
    LoopMap loops;
    auto add = [&](int begin, int end, int kind) {
        if (begin > high) return false;
        if (begin > low && begin < high) loops.emplace(begin, LoopEntry{begin, end, kind});
        return true;
    };
    for (const auto& [line, loop] : tables.fors) {
        if (!add(loop.beginLine, loop.endLine, kLoopKindFor)) break;
    }
    for (const WhileData& loop : tables.whiles) {
        if (!add(loop.beginLine, loop.endLine, kLoopKindWhile)) break;
    }
    for (const DoData& loop : tables.dos) {
        if (!add(loop.beginLine, loop.endLine, kLoopKindDo)) break;
    }
    return loops;
}

TEST(LoopMap, EveryFunctionAsThePlainPassFindsIt) {
    // Functions side by side, one inside another's lines, one without loops and one on a
    // single line; loops of different kinds on one line, loops on a function's first and
    // last line, and tables out of line order (a while listed before an earlier one, a do
    // far past every function listed before the others), where the pass stops early.
    MetricTables tables;
    tables.functions = FunctionTable({Function(1, 1, 2, 20), Function(2, 20, 21, 40), Function(3, 41, 42, 60),
                                      Function(4, 45, 46, 50), Function(5, 61, 62, 62), Function(6, 70, 71, 90)});
    const std::vector<Loop> loops = {
        {F, 3, 10},  {F, 20, 25}, {F, 22, 30}, {F, 47, 49}, {F, 72, 80},  {W, 3, 9},   {W, 35, 38},
        {W, 23, 24}, {W, 40, 45}, {W, 44, 58}, {W, 75, 76}, {D, 5, 8},    {D, 200, 210}, {D, 22, 26},
        {D, 47, 48}, {D, 60, 61}, {D, 73, 74}, {D, 85, 89}};
    for (const Loop& loop : loops) AddLoop(tables, loop);
    const CFunMetricEngine engine = EngineWith(tables);
    for (const auto& [id, function] : tables.functions) {
        EXPECT_EQ(engine.GetLoopMap(id), PlainScan(tables, function.declStartLine, function.endLine)) << id;
    }
    EXPECT_EQ(engine.GetLoopMap(0), PlainScan(tables, 0, 100000));
    EXPECT_EQ(engine.GetLoopMap(-3), PlainScan(tables, 0, 100000));
    EXPECT_TRUE(engine.GetLoopMap(9).empty());
    // The loops a pass would find of every window, not only the functions' own.
    for (int low = 0; low <= 95; low += 5) {
        for (int high = low; high <= 100; high += 7) {
            MetricTables windowed = tables;
            windowed.functions = FunctionTable({Function(1, low, low + 1, high)});
            EXPECT_EQ(EngineWith(windowed).GetLoopMap(1), PlainScan(tables, low, high)) << low << ".." << high;
        }
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
