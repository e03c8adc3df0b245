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

}  // namespace

}  // namespace KELVO_TEST_UNIT
