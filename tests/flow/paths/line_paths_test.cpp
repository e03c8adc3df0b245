// GetAllPathToSpecLine and GetAllUltiPathToSpecLine on a parsed source: the stored paths
// of both builders, what the condition strings read from them, the longer load, and a
// line that no function holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/control_flow_access.h"
#include "flow/flow_fixture.h"

namespace KELVO_TEST_UNIT {

namespace {

using Access = CControlFlowAccess;

const char* const kSource =
    "int f(int x)\n"
    "{\n"
    "    int y = 0;\n"
    "    if (x > 0)\n"
    "    {\n"
    "        y = 1;\n"
    "    }\n"
    "    else if (x < -5)\n"
    "    {\n"
    "        y = 2;\n"
    "    }\n"
    "    while (y < 10)\n"
    "    {\n"
    "        y = y + 1;\n"
    "    }\n"
    "    return y;\n"
    "}\n";

struct Parsed {
    flow_testing::ParsedSources sources;
    std::string auxBase = sources.Parse("src/f.c", kSource);
    std::string source = sources.Source("src/f.c");
};

// The condition records of every stored path.
std::vector<std::vector<SmtLineInfo>> AllRecords(CControlFlow& flow, int line) {
    std::vector<std::vector<SmtLineInfo>> all;
    for (int key = 0; key < Access::State(flow).paths.PathCount(); ++key) {
        int count = 64;
        std::vector<int> codes(64), lines(64);
        char** texts = flow.GetSpecPathConStrAndAssignStr(line, key, count, codes.data(), lines.data());
        std::vector<SmtLineInfo> records;
        for (int i = 0; i < count && i < 64; ++i) records.push_back({lines[std::size_t(i)], codes[std::size_t(i)], texts[i]});
        CControlFlow::FreeConStrArray(texts, count);
        all.push_back(records);
    }
    return all;
}

bool Holds(const std::vector<SmtLineInfo>& records, const SmtLineInfo& wanted) {
    for (const SmtLineInfo& record : records) {
        if (record == wanted) return true;
    }
    return false;
}

TEST(PathsToLine, BothBuildersOnAParsedFunction) {
    Parsed parsed;
    ASSERT_FALSE(parsed.auxBase.empty());
    CControlFlow flow;
    const int count = flow.GetAllUltiPathToSpecLine(nullptr, parsed.source.c_str(), parsed.sources.Prog().c_str(), 1);
    EXPECT_EQ(count, 0);  // line 1 is the declaration line, in no function
    const pathwork::FileTables& tables = Access::Tables(flow);
    ASSERT_EQ(tables.ifList.size(), 1u);
    ASSERT_EQ(tables.elseIfList.size(), 1u);
    const IfData branch = tables.ifList[0];
    const ElseIfData other = tables.elseIfList[0];
    const int thenLine = branch.startLine + 1;

    // The exported builder marks the taken branches: the path into the then-branch reads
    // the if's condition as written, the one into the else-if as negated.
    ASSERT_GT(flow.GetAllUltiPathToSpecLine(nullptr, parsed.source.c_str(), parsed.sources.Prog().c_str(), thenLine),
              0);
    EXPECT_TRUE(Access::State(flow).targetReached);
    const auto ulti = AllRecords(flow, thenLine);
    bool taken = false, left = false;
    for (const auto& records : ulti) {
        taken = taken || Holds(records, {branch.startLine, 8, branch.condText});
        left = left || Holds(records, {branch.startLine, 8, "!(" + branch.condText + ")"});
    }
    EXPECT_TRUE(taken);
    EXPECT_TRUE(left);
    const int elseIfLine = other.startLine + 1;
    flow.GetAllUltiPathToSpecLine(nullptr, parsed.source.c_str(), parsed.sources.Prog().c_str(), elseIfLine);
    bool elseIfTaken = false;
    for (const auto& records : AllRecords(flow, elseIfLine)) elseIfTaken = elseIfTaken || Holds(records, {other.startLine, 8, other.condText});
    EXPECT_TRUE(elseIfTaken);

    // The analysis builder's edges carry no taken marks: every if reads as not taken.
    ASSERT_GT(flow.GetAllPathToSpecLine(nullptr, parsed.source.c_str(), parsed.sources.Prog().c_str(), thenLine), 0);
    for (const auto& records : AllRecords(flow, thenLine)) {
        EXPECT_FALSE(Holds(records, {branch.startLine, 8, branch.condText}));
    }
}

TEST(PathsToLine, StartLineAndLinesInNoFunction) {
    Parsed parsed;
    CControlFlow flow;
    const char* source = parsed.source.c_str();
    const std::string prog = parsed.sources.Prog();
    Access::LoadSourceTables(flow, source, nullptr, prog.c_str());
    const FunctionInfo function = Access::GetFunInfoBySeq(flow, 1);
    ASSERT_GT(function.bodyStartLine, 0);
    for (bool ulti : {false, true}) {
        const int count = ulti ? flow.GetAllUltiPathToSpecLine(nullptr, source, prog.c_str(), function.bodyStartLine)
                               : flow.GetAllPathToSpecLine(nullptr, source, prog.c_str(), function.bodyStartLine);
        ASSERT_EQ(count, 1) << ulti;
        EXPECT_EQ(Access::State(flow).paths.Path(0).size(), 1u);
        EXPECT_TRUE(Access::State(flow).targetReached);
        // A line after every function: nothing is built and the last paths are gone.
        const int after = function.endLine + 5;
        EXPECT_EQ(ulti ? flow.GetAllUltiPathToSpecLine(nullptr, source, prog.c_str(), after)
                       : flow.GetAllPathToSpecLine(nullptr, source, prog.c_str(), after),
                  0);
        EXPECT_EQ(Access::State(flow).paths.PathCount(), 0);
        EXPECT_TRUE(Access::State(flow).nodeMap.empty());
        EXPECT_FALSE(Access::State(flow).targetReached);
    }
}

TEST(PathsToLine, TheLongerLoadRunsAfterAFunctionPathRequest) {
    Parsed parsed;
    CControlFlow flow;
    const char* source = parsed.source.c_str();
    const std::string prog = parsed.sources.Prog();  // no separator at its end
    ASSERT_GT(flow.GetAllFunPath(nullptr, source, prog.c_str(), 1, 0), 0);
    EXPECT_TRUE(Access::State(flow).varUseMap.empty());
    const FunctionInfo function = Access::GetFunInfoBySeq(flow, 1);
    flow.GetAllPathToSpecLine(nullptr, source, prog.c_str(), function.endLine - 1);
    const pathwork::FlowState& state = Access::State(flow);
    EXPECT_FALSE(state.varUseMap.empty());
    EXPECT_FALSE(state.variableMap.empty());
    EXPECT_EQ(state.parameters.count(1), 1u);
    EXPECT_EQ(state.parameterMap.count("x"), 1u);
    EXPECT_FALSE(state.assignments.empty());
    // specinfo.txt is found in the output folder although its text has no separator at the end.
    EXPECT_FALSE(state.specialSymbols.empty());
}

// The node count is GetAllFunPath's: a path-to-line query of either builder leaves it.
TEST(PathsToLine, TheNodeCountStaysThatOfTheFunctionPaths) {
    Parsed parsed;
    CControlFlow flow;
    const char* source = parsed.source.c_str();
    const std::string prog = parsed.sources.Prog();
    ASSERT_GT(flow.GetAllFunPath(nullptr, source, prog.c_str(), 1, 0), 0);
    const int nodes = flow.GetFunNodeCount();
    ASSERT_GT(nodes, 0);
    const int line = Access::GetFunInfoBySeq(flow, 1).endLine - 1;
    flow.GetAllPathToSpecLine(nullptr, source, prog.c_str(), line);
    EXPECT_EQ(flow.GetFunNodeCount(), nodes);
    flow.GetAllUltiPathToSpecLine(nullptr, source, prog.c_str(), line);
    EXPECT_EQ(flow.GetFunNodeCount(), nodes);
}

// The tables of the longer load belong to the file they were read from: after a request on
// another file, neither the parameters nor the variables of the first show, and the next
// path-to-line query reads the second file's.
TEST(PathsToLine, AnotherFileGetsItsOwnVariables) {
    flow_testing::ParsedSources sources;
    ASSERT_FALSE(sources.Parse("src/one.c", kSource).empty());
    ASSERT_FALSE(sources.Parse("src/two.c", "int g(int q)\n{\n    int z = q;\n    if (z > 1)\n    {\n"
                                            "        z = 3;\n    }\n    return z;\n}\n")
                     .empty());
    const std::string one = sources.Source("src/one.c");
    const std::string two = sources.Source("src/two.c");
    const std::string prog = sources.Prog();
    CControlFlow flow;
    Access::LoadSourceTables(flow, one.c_str(), nullptr, prog.c_str());
    flow.GetAllPathToSpecLine(nullptr, one.c_str(), prog.c_str(), Access::GetFunInfoBySeq(flow, 1).endLine - 1);
    ASSERT_EQ(flow.GetFunParamList(1).count("x"), 1u);
    ASSERT_FALSE(Access::State(flow).varUseMap.empty());

    ASSERT_GT(flow.GetAllFunPath(nullptr, two.c_str(), prog.c_str(), 1, 0), 0);
    EXPECT_TRUE(flow.GetFunParamList(1).empty());
    EXPECT_TRUE(Access::State(flow).parameterMap.empty());
    EXPECT_TRUE(Access::State(flow).varUseMap.empty());
    EXPECT_TRUE(Access::State(flow).variableMap.empty());
    EXPECT_TRUE(Access::State(flow).assignments.empty()) << "one.c's assignments on two.c's path";

    flow.GetAllPathToSpecLine(nullptr, two.c_str(), prog.c_str(), Access::GetFunInfoBySeq(flow, 1).endLine - 1);
    EXPECT_EQ(flow.GetFunParamList(1).count("q"), 1u);
    EXPECT_EQ(flow.GetFunParamList(1).count("x"), 0u);
    EXPECT_FALSE(Access::State(flow).assignments.empty());
}

TEST(PathsToLine, ALineAfterALadderOfIfsStoresLimitPlusOne) {
    std::string text = "int ladder(int x)\n{\n    int y = 0;\n";
    for (int i = 0; i < 40; ++i) text += "    if (x > " + std::to_string(i) + ")\n        y++;\n";
    text += "    return y;\n}\n";
    flow_testing::ParsedSources sources;
    ASSERT_FALSE(sources.Parse("src/ladder.c", text).empty());
    const std::string source = sources.Source("src/ladder.c");
    const std::string prog = sources.Prog();
    CControlFlow flow;
    Access::LoadSourceTables(flow, source.c_str(), nullptr, prog.c_str());
    const int returnLine = Access::GetFunInfoBySeq(flow, 1).endLine - 1;
    for (int limit : {0, 50, 3000}) {
        flow.SetMaxPathCount(limit);
        EXPECT_EQ(flow.GetAllPathToSpecLine(nullptr, source.c_str(), prog.c_str(), returnLine), limit + 1) << limit;
        EXPECT_EQ(flow.GetAllUltiPathToSpecLine(nullptr, source.c_str(), prog.c_str(), returnLine), limit + 1) << limit;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
