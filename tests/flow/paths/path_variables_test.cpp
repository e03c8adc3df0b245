// Variables along stored paths: which uses the three selections take, the lines a path
// covers (nodes, and the lines between the ends of a link-code-2 edge), each use once,
// the reference test after a start line, and the array and file forms of the use list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/control_flow_access.h"
#include "flow/flow_fixture.h"
#include "flow/paths/path_enumerator.h"
#include "flow/paths/path_graphs.h"
#include "platform/files.h"

namespace KELVO_TEST_UNIT {

namespace {

using namespace path_testing;
using Access = CControlFlowAccess;

VarUseData Use(int id, int line, int useType, int varKind = 3, int varId = 1) {
    VarUseData use;
    use.id = id;
    use.useLine = line;
    use.useType = useType;
    use.varKind = varKind;
    use.varId = varId;
    use.funSeq = 4;
    return use;
}

void SetUses(CControlFlow& flow, const std::vector<VarUseData>& uses) {
    auto& map = Access::State(flow).varUseMap;
    map.clear();
    for (const VarUseData& use : uses) map.emplace(use.funSeq, use);
}

std::vector<int> Lines(const std::multimap<int, VarUseData>& table) {
    std::vector<int> lines;
    for (const auto& [line, use] : table) lines.push_back(line);
    return lines;
}

TEST(PathVariables, SelectionsOfAssignmentsAndReferences) {
    struct Case {
        const char* name;
        std::vector<VarUseData> uses;
        int line;
        std::vector<int> assigned;    // GetFunAssignVarSeqList
        std::vector<int> anyAssigned; // GetUltiFunAssignVarSeqList
        std::vector<int> referenced;  // GetFunRefVarSeqList
    };
    const std::vector<Case> cases = {
        {"the assignment walk stops at the first use at or after the line",
         {Use(1, 12, 0), Use(2, 35, 0), Use(3, 20, 0)}, 30, {12}, {12}, {}},
        {"the reference walk does not stop", {Use(1, 12, 1), Use(2, 35, 1), Use(3, 20, 1)}, 30, {}, {}, {35}},
        {"line 0 takes every use", {Use(1, 12, 0), Use(2, 35, 1), Use(3, 20, 0)}, 0, {12, 20}, {12, 20}, {35}},
        {"globals only for the ultimate selection", {Use(1, 12, 0, 1), Use(2, 14, 1, 1), Use(3, 16, 0, 2)}, 0,
         {16}, {12, 16}, {}},
    };
    for (const Case& c : cases) {
        CControlFlow flow;
        SetUses(flow, c.uses);
        Access::GetFunAssignVarSeqList(flow, 4, c.line);
        EXPECT_EQ(Lines(Access::State(flow).assignments), c.assigned) << c.name;
        Access::GetUltiFunAssignVarSeqList(flow, 4, c.line);
        EXPECT_EQ(Lines(Access::State(flow).assignments), c.anyAssigned) << c.name;
        Access::GetFunRefVarSeqList(flow, 4, c.line);
        EXPECT_EQ(Lines(Access::State(flow).references), c.referenced) << c.name;
    }
}

// A flow object whose one stored path runs over `graph` from line 10, with these uses as
// its assignments and references.
void Install(CControlFlow& flow, const NodeMap& graph, const std::vector<VarUseData>& uses) {
    SetUses(flow, uses);
    Access::GetFunAssignVarSeqList(flow, 4, 0);
    Access::GetFunRefVarSeqList(flow, 4, 0);
    Access::State(flow).paths = pathwork::EnumerateAndStore(Shared(graph, 10), 3000, [](int) {});
}

TEST(PathVariables, UsesOnTheLinesOfAPath) {
    struct Case {
        const char* name;
        NodeMap graph;
        std::vector<VarUseData> uses;
        int key;
        std::vector<int> ids;
    };
    const std::vector<VarUseData> between = {Use(5, 12, 0), Use(4, 12, 1), Use(6, 14, 1), Use(7, 15, 0)};
    const std::vector<Case> cases = {
        {"link code 2 covers the lines between", Graph({{10, 14, 2}}), between, 0, {4, 5, 6}},
        {"link code 3 covers the ends only", Graph({{10, 14, 3}}), between, 0, {6}},
        {"a line passed twice lists its uses once",
         Graph({{10, 12, 2}, {12, 14, 2}, {12, 20, 3}, {14, 12, 3}}), {Use(1, 12, 1), Use(2, 14, 0)}, 0, {1, 2}},
        {"an unknown key lists nothing", Graph({{10, 14, 2}}), between, 3, {}},
    };
    for (const Case& c : cases) {
        CControlFlow flow;
        Install(flow, c.graph, c.uses);
        std::vector<int> lines(8, 0), ids(8, 0), types(8, 0);
        int count = 8;
        EXPECT_EQ(flow.GetVarUseInfoInSpecPath(c.key, count, lines.data(), ids.data(), types.data()), 1);
        ASSERT_EQ(count, static_cast<int>(c.ids.size())) << c.name;
        EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + count), c.ids) << c.name;
        for (int k = 0; k < count; ++k) {
            auto use = std::find_if(c.uses.begin(), c.uses.end(), [&](const VarUseData& u) { return u.id == ids[k]; });
            EXPECT_EQ(lines[k], use->useLine) << c.name;
            EXPECT_EQ(types[k], use->useType) << c.name;
        }
    }
}

TEST(PathVariables, ArrayFormWritesNoMoreThanItsCapacity) {
    CControlFlow flow;
    Install(flow, Graph({{10, 14, 2}}), {Use(1, 11, 1), Use(2, 12, 1), Use(3, 13, 1)});
    std::vector<int> lines(4, -7), ids(4, -7), types(4, -7);
    int count = 2;
    flow.GetVarUseInfoInSpecPath(0, count, lines.data(), ids.data(), types.data());
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, -7, -7}));
    EXPECT_EQ(lines, (std::vector<int>{11, 12, -7, -7}));
}

TEST(PathVariables, ReferenceAfterTheStartLine) {
    struct Case {
        const char* name;
        NodeMap graph;
        std::vector<VarUseData> uses;
        int start;
        bool expected;
    };
    const NodeMap path = Graph({{10, 14, 2}, {14, 20, 3}, {20, 30, 2}});
    const std::vector<Case> cases = {
        {"the path does not pass the start line", path, {}, 17, true},
        {"no reference follows the start line", path, {Use(1, 12, 1, 3, 9)}, 14, false},
        {"a reference on the start line itself does not count", path, {Use(1, 14, 1)}, 14, false},
        {"a reference on a line between nodes counts", path, {Use(1, 12, 1)}, 11, true},
        {"a reference on a later node counts", path, {Use(1, 20, 1)}, 12, true},
        {"the last node is not examined", path, {Use(1, 30, 1)}, 12, false},
        {"a line skipped by a jump is not covered", path, {Use(1, 17, 1)}, 12, false},
    };
    for (const Case& c : cases) {
        CControlFlow flow;
        Install(flow, c.graph, c.uses);
        EXPECT_EQ(flow.IfSpecPathHaveRefFromSpecStart(c.start, 0, 0, 1), c.expected) << c.name;
    }
    CControlFlow flow;
    Install(flow, path, {});
    EXPECT_TRUE(flow.IfSpecPathHaveRefFromSpecStart(14, 5, 0, 1)) << "unknown key";
}

TEST(PathVariables, FileFormBelowTheOutputFolder) {
    struct Case {
        const char* name;
        std::vector<VarUseData> uses;
        int result;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"uses", {Use(3, 12, 0), Use(1234567, 13, 1)}, 1, "     3\n 1234567"},
        {"no use", {}, 0, ""},
    };
    for (const Case& c : cases) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvo_vars_XXXXXX").string();
        const std::filesystem::path out = mkdtemp(pattern.data());
        std::filesystem::create_directories(out / "auxfiles");
        CControlFlow flow;
        Install(flow, Graph({{10, 14, 2}}), c.uses);
        Access::State(flow).outputFolder = out.string();  // no trailing separator
        EXPECT_EQ(flow.GetVarUseInfoInSpecPath(0), c.result) << c.name;
        EXPECT_EQ(flow_testing::ReadFile((out / "auxfiles" / "temp_data.txt").string()), c.text) << c.name;
        std::filesystem::remove_all(out);
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
