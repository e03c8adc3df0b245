// Global-variable uses, fan-in and fan-out of one function.
#include <gtest/gtest.h>

#include "metric_tables_builder.h"

namespace KELVO_TEST_UNIT {

namespace {

using metrics_test::EngineWith;
using metrics_test::Function;
using metrics_test::FunctionTable;

// Lines are spaced by id so that bodies never overlap: id 3 is declared on 30, opens on 31 and
// ends on 38. Repeated callees are kept as given.
FunctionInfo Calling(int id, std::vector<int> callees) {
    FunctionInfo function = Function(id, id * 10, id * 10 + 1, id * 10 + 8);
    function.calleeIds = std::move(callees);
    return function;
}

// The caller is both the key and a field of the record, so the two have to agree.
std::pair<const int, FunUseData> Call(int caller, int called) {
    FunUseData call;
    call.clientFunSeq = caller;
    call.serverFunSeq = called;
    return {caller, call};
}

std::pair<const int, VarUseData> Use(int functionId, int useKind) {
    VarUseData use;
    use.funSeq = functionId;
    use.varKind = useKind;
    return {functionId, use};
}

// Function 1 calls 3 twice and function 2 calls it once; function 4 calls itself once and
// function 5 twice; function 5 calls nothing.
CFunMetricEngine CallingEngine() {
    MetricTables tables;
    // The callee lists here and the call records below describe the same calls; change both
    // together, since fan-in and fan-out are not read from the same one.
    tables.functions = FunctionTable(
        {Calling(1, {3, 3}), Calling(2, {3}), Calling(3, {}), Calling(4, {4, 5, 5}), Calling(5, {})});
    tables.calls = {Call(1, 3), Call(1, 3), Call(2, 3), Call(4, 4), Call(4, 5), Call(4, 5)};
    return EngineWith(tables);
}

TEST(FanIn, CountsCallingFunctionsNotCallSites) {
    const CFunMetricEngine engine = CallingEngine();
    EXPECT_EQ(engine.GetFanIn(3), 2);
    EXPECT_EQ(engine.GetFanIn(4), 1);  // a recursive function counts itself
    // Function 4 calls 5 from two sites, which still makes one caller.
    EXPECT_EQ(engine.GetFanIn(5), 1);
    EXPECT_EQ(engine.GetFanIn(1), 0);
    EXPECT_EQ(engine.GetFanIn(99), 0);
}

// The counts follow the tables: a copy answers as the original, new tables replace them.
TEST(FanIn, FollowsTheTables) {
    CFunMetricEngine engine = CallingEngine();
    const CFunMetricEngine copy = engine;
    EXPECT_EQ(copy.GetFanIn(3), 2);
    MetricTables tables;
    // Only the callee lists are filled, with no call records, so the fan-in of 1 for function 2
    // can come only from calleeIds.
    tables.functions = FunctionTable({Calling(1, {2}), Calling(2, {})});
    engine.SetTables(tables);
    EXPECT_EQ(engine.GetFanIn(3), 0);
    EXPECT_EQ(engine.GetFanIn(2), 1);
    EXPECT_EQ(copy.GetFanIn(3), 2);
}

TEST(FanOut, CountsDistinctCalledFunctions) {
    const CFunMetricEngine engine = CallingEngine();
    EXPECT_EQ(engine.GetFanOut(1), 1);
    // The distinct ids are 4 and 5: the recursive call counts, the second call to 5 does not.
    EXPECT_EQ(engine.GetFanOut(4), 2);
    EXPECT_EQ(engine.GetFanOut(5), 0);
    EXPECT_EQ(engine.GetFanOut(99), 0);
}

TEST(FanOut, CountsEveryCalledIdWhateverItsValue) {
    MetricTables tables;
    // Fan-out comes from these records alone, as no function is in the tables: -2, 0 and 7 make 3.
    tables.calls = {Call(1, -2), Call(1, -2), Call(1, 0), Call(1, 7)};
    EXPECT_EQ(EngineWith(tables).GetFanOut(1), 3);
}

TEST(GlobalVariableUses, CountTheFunctionsUsesOfKindOne) {
    MetricTables tables;
    // Repeated uses add up, unlike repeated calls: function 1 has kinds 1, 3, 1 and 2, which gives
    // 2.
    tables.varUses = {Use(1, 1), Use(1, 3), Use(1, 1), Use(2, 1), Use(1, 2), Use(3, 3)};
    const CFunMetricEngine engine = EngineWith(tables);
    EXPECT_EQ(engine.CountGlobalVarUse(1), 2);
    EXPECT_EQ(engine.CountGlobalVarUse(2), 1);
    EXPECT_EQ(engine.CountGlobalVarUse(3), 0);
    EXPECT_EQ(engine.CountGlobalVarUse(4), 0);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
