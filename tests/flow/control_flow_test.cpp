// The CControlFlow object and its load step on sources parsed by the pipeline: a new
// object's state, the path limit, loading once per file (another file loads its own tables,
// the same file keeps them, Init reads again), and copies that answer without the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/control_flow_access.h"
#include "flow/slice/base_data.h"
#include "flow_fixture.h"

namespace KELVO_TEST_UNIT {

namespace {

using Access = CControlFlowAccess;

// An if with an else, then a while.
const char* const kWalk =
    "int walk(int x)\n"
    "{\n"
    "    int y = 0;\n"
    "    if (x > 0)\n"
    "    {\n"
    "        y = 1;\n"
    "    }\n"
    "    else\n"
    "    {\n"
    "        y = 2;\n"
    "    }\n"
    "    while (y < 10)\n"
    "    {\n"
    "        y++;\n"
    "    }\n"
    "    return y;\n"
    "}\n";

// A for loop, then a switch with two labels that each end in a break.
const char* const kPick =
    "int pick(int x)\n"
    "{\n"
    "    int y = 0;\n"
    "    for (y = 0; y < x; y++)\n"
    "    {\n"
    "        x--;\n"
    "    }\n"
    "    switch (x)\n"
    "    {\n"
    "    case 1:\n"
    "        y = 3;\n"
    "        break;\n"
    "    default:\n"
    "        y = 4;\n"
    "        break;\n"
    "    }\n"
    "    return y;\n"
    "}\n";

// What the loaded tables say about which source they came from.
struct Loaded {
    std::string functionName;
    std::size_t ifs, whiles, fors, switches, breaks;

    bool operator==(const Loaded&) const = default;
};

Loaded What(const CControlFlow& flow) {
    const pathwork::FileTables& t = Access::Tables(flow);
    const std::string name = t.Functions().empty() ? "" : t.Functions().begin()->second.name;
    return {name, t.ifList.size(), t.whileList.size(), t.forMap.size(), t.switchList.size(), t.breakList.size()};
}

const Loaded kWalkTables{"walk", 1, 1, 0, 0, 0};
const Loaded kPickTables{"pick", 0, 0, 1, 1, 2};
const Loaded kNoTables{"", 0, 0, 0, 0, 0};

TEST(ControlFlowObject, NewObjectState) {
    CControlFlow flow;
    EXPECT_EQ(flow.GetFunNodeCount(), 0);
    EXPECT_EQ(flow.GetIfUseInputData(), 0);
    const pathwork::FlowState& state = Access::State(flow);
    EXPECT_EQ(state.pathLimit, 3000);
    EXPECT_FALSE(state.loaded);
    EXPECT_FALSE(state.lineQueryLoaded);
    EXPECT_FALSE(state.targetReached);
    EXPECT_TRUE(state.rootFolder.empty());
    EXPECT_TRUE(state.query.valueComputed);
    EXPECT_FALSE(state.query.targetMode);
    EXPECT_TRUE(state.query.blockTree.Sons(0).empty());
    EXPECT_EQ(What(flow), kNoTables);
}

TEST(ControlFlowObject, PathLimitIsStoredUnchecked) {
    CControlFlow flow;
    for (int limit : {0, -1, -3000, 1, 3000, 100000}) {
        flow.SetMaxPathCount(limit);
        EXPECT_EQ(Access::State(flow).pathLimit, limit);
    }
}

TEST(ControlFlowObject, EachFileLoadsItsOwnTablesOnce) {
    flow_testing::ParsedSources sources;
    const std::string walk = sources.Parse("src/walk.c", kWalk);
    const std::string pick = sources.Parse("src/pick.c", kPick);
    ASSERT_FALSE(walk.empty());
    ASSERT_FALSE(pick.empty());

    CControlFlow flow;
    EXPECT_EQ(Access::LoadSourceTables(flow, sources.Source("src/walk.c").c_str(), nullptr, sources.Prog().c_str()),
              walk);
    EXPECT_EQ(What(flow), kWalkTables);
    // Another source: its own tables, not the first file's.
    Access::LoadStatementTables(flow, pick);
    EXPECT_EQ(What(flow), kPickTables);
    EXPECT_EQ(Access::GetFunInfoBySeq(flow, 1).name, "pick");
    Access::LoadStatementTables(flow, walk);
    EXPECT_EQ(What(flow), kWalkTables);

    // The same source keeps what it loaded, even when its files are gone ...
    std::filesystem::remove(walk + ".qk");
    std::filesystem::remove(walk + ".fun");
    Access::LoadStatementTables(flow, walk);
    EXPECT_EQ(What(flow), kWalkTables);
    // ... until Init, after which the files are read again.
    flow.Init();
    Access::LoadStatementTables(flow, walk);
    EXPECT_EQ(What(flow), kNoTables);
}

TEST(ControlFlowObject, InitAndAnotherFileClearTheLongerLoad) {
    flow_testing::ParsedSources sources;
    const std::string walk = sources.Parse("src/walk.c", kWalk);
    const std::string pick = sources.Parse("src/pick.c", kPick);
    CControlFlow flow;
    Access::LoadStatementTables(flow, walk);
    Access::State(flow).lineQueryLoaded = true;
    // The same file: both flags stay.
    Access::LoadStatementTables(flow, walk);
    EXPECT_TRUE(Access::State(flow).lineQueryLoaded);
    // Another file: the longer load's tables belong to the first one.
    Access::LoadStatementTables(flow, pick);
    EXPECT_TRUE(Access::State(flow).loaded);
    EXPECT_FALSE(Access::State(flow).lineQueryLoaded);
    Access::State(flow).lineQueryLoaded = true;
    flow.Init();
    EXPECT_FALSE(Access::State(flow).loaded);
    EXPECT_FALSE(Access::State(flow).lineQueryLoaded);
    // Init leaves every table as it was until the next load.
    EXPECT_EQ(What(flow), kPickTables);
}

TEST(ControlFlowObject, CopiesAnswerWithoutTheFiles) {
    flow_testing::ParsedSources sources;
    const std::string walk = sources.Parse("src/walk.c", kWalk);
    const std::string pick = sources.Parse("src/pick.c", kPick);
    CControlFlow copied;
    CControlFlow assigned;
    Access::LoadStatementTables(assigned, pick);
    int whileLine = 0;
    WhileData whileRecord;
    {
        CControlFlow original;
        original.SetMaxPathCount(7);
        Access::LoadStatementTables(original, walk);
        whileLine = Access::Tables(original).whileList.at(0).beginLine;
        whileRecord = Access::GetWhileByBeginLine(original, whileLine);
        copied = CControlFlow(original);
        assigned = original;
        assigned = assigned;  // assigning an object to itself changes nothing
    }
    std::filesystem::remove_all(std::filesystem::path(walk).parent_path());
    for (CControlFlow* flow : {&copied, &assigned}) {
        EXPECT_EQ(Access::State(*flow).pathLimit, 7);
        // The loaded flag travels with the tables: no second load.
        Access::LoadStatementTables(*flow, walk);
        EXPECT_EQ(What(*flow), kWalkTables);
        EXPECT_EQ(Access::GetWhileByBeginLine(*flow, whileLine), whileRecord);
        const auto slice = Access::AddOneDataObject(*flow, 1);
        EXPECT_EQ(slice->GetWhileByBeginLine(whileLine), whileRecord);
        EXPECT_EQ(slice->GetFunInfoBySeq(1).name, "walk");
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
