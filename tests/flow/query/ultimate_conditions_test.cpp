// The branch conditions of a stored path in ultimate form, on small C functions through the
// pipeline: taken and left branches after assignments, loops left while their condition is
// constantly false or replayed while it is constantly true (the counted loop), the replay
// bound of a loop that stays true, the closing text record, the constant globals, and the
// hand-over of the records (unstored key, capacity).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "flow/flow_fixture.h"
#include "flow/query/ultimate_fixture.h"

namespace KELVO_TEST_UNIT {

namespace {

using Access = CControlFlowAccess;

// Records as text, so that a failure shows them.
std::string Show(const SmtLineInfo& record) {
    return "{" + std::to_string(record.line) + ", " + std::to_string(record.code) + ", \"" + record.text + "\"}";
}
std::string Show(const std::vector<SmtLineInfo>& records) {
    std::string out;
    for (const SmtLineInfo& record : records) out += Show(record);
    return out;
}

const char* const kSource =
    "const int LIMIT = 3;\n"
    "const int *CP = 0;\n"
    "int f(int x)\n"
    "{\n"
    "    int i, k, s = 0;\n"
    "    int y = 5;\n"
    "    for (i = 0; i < 10; i++)\n"
    "    {\n"
    "        s += i;\n"
    "    }\n"
    "    for (k = 10; k < 10; k++)\n"
    "    {\n"
    "        y = y + 1;\n"
    "    }\n"
    "    if (y > 0)\n"
    "    {\n"
    "        x = x + 1;\n"
    "    }\n"
    "    if (s == 45 && x < LIMIT && CP == 0)\n"
    "    {\n"
    "        return 1;\n"
    "    }\n"
    "    return 0;\n"
    "}\n"
    "int g(int x)\n"
    "{\n"
    "    int n = 0;\n"
    "    do { if (x) break; n++; } while (1);\n"
    "    return n;\n"
    "}\n"
    "int h(int x)\n"
    "{\n"
    "    while (1) if (x) break;\n"
    "    return x;\n"
    "}\n";

struct Parsed {
    flow_testing::ParsedSources sources;
    std::string auxBase = sources.Parse("src/f.c", kSource);
    std::string source = sources.Source("src/f.c");
    CControlFlow flow;

    int PathsTo(int line) {
        return flow.GetAllUltiPathToSpecLine(nullptr, source.c_str(), sources.Prog().c_str(), line);
    }
    const pathwork::FileTables& Tables() { return Access::Tables(flow); }
    const IfData& If(const std::string& condition) {
        for (const IfData& record : Tables().ifList) {
            if (record.condText == condition) return record;
        }
        ADD_FAILURE() << "no if " << condition;
        static const IfData none{};
        return none;
    }
    const ForData& For(const std::string& condition) {
        for (const auto& [key, record] : Tables().forMap) {
            if (record.condText == condition) return record;
        }
        ADD_FAILURE() << "no for " << condition;
        static const ForData none{};
        return none;
    }
};

std::vector<SmtLineInfo> Records(CControlFlow& flow, int line, int key, const char* text = "") {
    std::vector<char> buffer(text, text + std::strlen(text) + 1);
    int count = 0;
    char** texts = flow.GetSpecPathUltimateConStr(line, key, count, nullptr, nullptr, buffer.data());
    CControlFlow::FreeConStrArray(texts, count);
    std::vector<int> codes(static_cast<std::size_t>(count)), lines(static_cast<std::size_t>(count));
    texts = flow.GetSpecPathUltimateConStr(line, key, count, codes.data(), lines.data(), buffer.data());
    std::vector<SmtLineInfo> records;
    for (int i = 0; i < count; ++i) records.push_back({lines[std::size_t(i)], codes[std::size_t(i)], texts[i]});
    CControlFlow::FreeConStrArray(texts, count);
    return records;
}

std::vector<DstNode> PathNodes(CControlFlow& flow, int key) {
    const pathwork::PathStore& paths = Access::State(flow).paths;
    std::vector<DstNode> nodes;
    for (std::uint32_t edge : paths.PathEdges(key)) {
        const pathwork::PathEdge& e = paths.Graph().Edge(edge);
        nodes.push_back({e.line, e.linkCode, e.nodeType});
    }
    return nodes;
}

std::vector<SmtLineInfo> OnLine(const std::vector<SmtLineInfo>& records, int line) {
    std::vector<SmtLineInfo> out;
    for (const SmtLineInfo& record : records) {
        if (record.line == line) out.push_back(record);
    }
    return out;
}

TEST(UltimateConditions, TakenAndLeftBranchesAfterAssignments) {
    Parsed parsed;
    ASSERT_FALSE(parsed.auxBase.empty());
    parsed.PathsTo(1);  // loads the tables
    const IfData positive = parsed.If("y>0");
    const IfData last = parsed.If("s==45&&x<LIMIT&&CP==0");
    // Into the then-branch of if (y > 0): y is 5 on every path.
    ASSERT_GT(parsed.PathsTo(positive.startLine + 1), 0);
    for (int key = 0; key < Access::State(parsed.flow).paths.PathCount(); ++key) {
        EXPECT_EQ(Show(OnLine(Records(parsed.flow, positive.startLine + 1, key), positive.startLine)),
                  Show(SmtLineInfo{positive.startLine, 8, "(1.000000)"}));
    }
    // Up to the next if: the paths past the then-branch read the branch as left.
    ASSERT_GT(parsed.PathsTo(last.beginLine), 0);
    bool taken = false, left = false;
    for (int key = 0; key < Access::State(parsed.flow).paths.PathCount(); ++key) {
        for (const SmtLineInfo& record : OnLine(Records(parsed.flow, last.beginLine, key), positive.startLine)) {
            taken = taken || record == SmtLineInfo{positive.startLine, 8, "(1.000000)"};
            left = left || record == SmtLineInfo{positive.startLine, 12, "!(1.000000)"};
        }
    }
    EXPECT_TRUE(taken);
    EXPECT_TRUE(left);
}

// The counted loop replays its body while i < 10 holds, so s is 45 at the if. The replay
// needs a step from the loop's end line straight past the loop: the path-to-line walk does
// not enter the loop head again on the back edge but goes on with the head's other
// successor, and the walk here reads that step as the loop's exit.
TEST(UltimateConditions, ACountedLoopRunsUntilItsConditionTurnsFalse) {
    Parsed parsed;
    ASSERT_FALSE(parsed.auxBase.empty());
    parsed.PathsTo(1);
    const IfData last = parsed.If("s==45&&x<LIMIT&&CP==0");
    const IfData positive = parsed.If("y>0");
    const ForData counted = parsed.For("i<10");
    const int target = last.startLine + 1;
    ASSERT_GT(parsed.PathsTo(target), 0);
    int walked = 0;
    for (int key = 0; key < Access::State(parsed.flow).paths.PathCount(); ++key) {
        const std::vector<DstNode> nodes = PathNodes(parsed.flow, key);
        bool throughBody = false;
        bool incremented = false;  // the path passed x = x + 1
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
            if (nodes[i].line == counted.endLine && nodes[i + 1].line > counted.endLine) throughBody = true;
            if (nodes[i].line == positive.startLine && nodes[i + 1].nodeType == 48) incremented = true;
        }
        if (!throughBody) continue;
        ++walked;
        const std::vector<SmtLineInfo> records = Records(parsed.flow, target, key);
        ASSERT_FALSE(records.empty());
        // x < LIMIT reads the constant global; the const pointer CP is not replaced.
        const std::string x = incremented ? "x+1.000000" : "x";
        EXPECT_EQ(Show(records.back()), Show({last.startLine, 8, "(1.000000&&" + x + "<3.000000&&CP==0.000000)"}));
        EXPECT_EQ(Access::State(parsed.flow).query.loopReplays, 9);
        EXPECT_FALSE(Access::State(parsed.flow).query.replayBoundMet);
        // The loop's condition is listed once per pass, true each time.
        const std::vector<SmtLineInfo> passes = OnLine(records, counted.incrLine - 1);
        EXPECT_EQ(passes.size(), 1u);
    }
    EXPECT_GT(walked, 0);
}

TEST(UltimateConditions, ALoopLeftWhileConstantlyFalseAddsNothingForTheExit) {
    Parsed parsed;
    ASSERT_FALSE(parsed.auxBase.empty());
    parsed.PathsTo(1);
    const ForData never = parsed.For("k<10");
    const IfData positive = parsed.If("y>0");
    ASSERT_GT(parsed.PathsTo(positive.startLine + 1), 0);
    bool sawBody = false;
    for (int key = 0; key < Access::State(parsed.flow).paths.PathCount(); ++key) {
        const std::vector<SmtLineInfo> records = Records(parsed.flow, positive.startLine + 1, key);
        const std::vector<SmtLineInfo> head = OnLine(records, never.incrLine - 1);
        ASSERT_EQ(head.size(), 1u);
        // Into the body the condition reads false; the exit after k++ records nothing and
        // no replay happens; the walk goes on to the if, where y is 6.
        if (head[0].code == 4) {
            sawBody = true;
            EXPECT_EQ(head[0].text, "(0.000000)");
        } else {
            EXPECT_EQ(Show(head[0]), Show({never.incrLine - 1, 9, "!(0.000000)"}));
        }
        EXPECT_EQ(OnLine(records, positive.startLine).size(), 1u);
    }
    EXPECT_TRUE(sawBody);
}

TEST(UltimateConditions, ATextAddsALastRecordWithItsUltimateForm) {
    Parsed parsed;
    ASSERT_FALSE(parsed.auxBase.empty());
    parsed.PathsTo(1);
    const IfData positive = parsed.If("y>0");
    ASSERT_GT(parsed.PathsTo(positive.startLine + 1), 0);
    const std::vector<DstNode> nodes = PathNodes(parsed.flow, 0);
    const std::vector<SmtLineInfo> records = Records(parsed.flow, positive.startLine + 1, 0, "LIMIT*2");
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(Show(records.back()), Show({nodes.back().line, 8, "6.000000"}));
    EXPECT_EQ(Records(parsed.flow, positive.startLine + 1, 0).size(), records.size() - 1);
}

TEST(UltimateConditions, ALoopThatStaysTrueStopsAtTheReplayBound) {
    Parsed parsed;
    ASSERT_FALSE(parsed.auxBase.empty());
    parsed.PathsTo(1);
    pathwork::QueryState& query = Access::State(parsed.flow).query;
    for (const char* name : {"g", "h"}) {
        int returnLine = 0;
        for (const auto& [id, function] : parsed.Tables().Functions()) {
            if (function.name == name) returnLine = function.endLine - 1;
        }
        ASSERT_GT(parsed.PathsTo(returnLine), 0) << name;
        bool bounded = false;
        for (int key = 0; key < Access::State(parsed.flow).paths.PathCount(); ++key) {
            // Each replay up to the bound lists the loop's pass once more.
            std::vector<std::size_t> sizes;
            for (int limit : {39, 40, 41}) {
                query.loopReplayLimit = limit;
                sizes.push_back(Records(parsed.flow, returnLine, key).size());
                if (!query.replayBoundMet) break;
                EXPECT_EQ(query.loopReplays, limit) << name;
            }
            if (!query.replayBoundMet) continue;
            bounded = true;
            EXPECT_GT(sizes[1], sizes[0]) << name;
            EXPECT_EQ(sizes[2] - sizes[1], sizes[1] - sizes[0]) << name;
        }
        EXPECT_TRUE(bounded) << name;
    }
}

// A loop's exit is the step that leaves it through its head, from whichever line the
// body's walk ended on: the last line of the body (a), the line after a nested if (b), or a
// line of a loop that a break may leave too (c). The counted loops replay until n is 5; the
// loop whose condition stays true replays up to the bound on the path that leaves through
// the head, and not at all on the path that leaves through the break.
const char* const kLoopExits =
    "int a(void)\n"
    "{\n"
    "    int n = 0;\n"
    "    while (n < 5)\n"
    "    {\n"
    "        n++;\n"
    "    }\n"
    "    if (n == 5)\n"
    "    {\n"
    "        return 1;\n"
    "    }\n"
    "    return 0;\n"
    "}\n"
    "int b(int x)\n"
    "{\n"
    "    int n = 0;\n"
    "    while (n < 5)\n"
    "    {\n"
    "        if (x)\n"
    "        {\n"
    "            x--;\n"
    "        }\n"
    "        n++;\n"
    "    }\n"
    "    if (n == 5)\n"
    "    {\n"
    "        return 1;\n"
    "    }\n"
    "    return 0;\n"
    "}\n"
    "int c(int x)\n"
    "{\n"
    "    while (1)\n"
    "    {\n"
    "        if (x)\n"
    "        {\n"
    "            break;\n"
    "        }\n"
    "    }\n"
    "    return x;\n"
    "}\n";

TEST(UltimateConditions, ALoopIsLeftThroughItsHeadFromWhereverItsBodyEnds) {
    flow_testing::ParsedSources sources;
    ASSERT_FALSE(sources.Parse("src/loops.c", kLoopExits).empty());
    const std::string source = sources.Source("src/loops.c");
    const std::string prog = sources.Prog();
    CControlFlow flow;
    Access::LoadSourceTables(flow, source.c_str(), nullptr, prog.c_str());
    pathwork::QueryState& query = Access::State(flow).query;
    query.loopReplayLimit = 40;
    std::map<std::string, FunctionInfo> functions;
    for (const auto& [id, function] : Access::Tables(flow).Functions()) functions[function.name] = function;
    for (const char* name : {"a", "b"}) {
        const FunctionInfo& function = functions[name];
        // The if (n == 5) five lines before the function's end, its return three.
        const int ifLine = function.endLine - 5;
        const int returnLine = function.endLine - 3;
        WhileData loop;
        for (const WhileData& record : Access::Tables(flow).whileList) {
            if (record.beginLine > function.bodyStartLine && record.endLine < function.endLine) loop = record;
        }
        ASSERT_GT(flow.GetAllUltiPathToSpecLine(nullptr, source.c_str(), prog.c_str(), returnLine), 0) << name;
        int throughBody = 0;
        for (int key = 0; key < Access::State(flow).paths.PathCount(); ++key) {
            // The paths that skip the loop read its condition as left while true.
            const std::vector<DstNode> nodes = PathNodes(flow, key);
            if (std::none_of(nodes.begin(), nodes.end(), [&](const DstNode& n) { return n.line == loop.startLine + 1; })) {
                continue;
            }
            ++throughBody;
            const std::vector<SmtLineInfo> records = OnLine(Records(flow, returnLine, key), ifLine + 1);
            EXPECT_EQ(Show(records), Show(SmtLineInfo{ifLine + 1, 8, "(1.000000)"})) << name << " path " << key;
            EXPECT_EQ(query.loopReplays, 4) << name << " path " << key;
        }
        EXPECT_GT(throughBody, 0) << name;
    }
    const FunctionInfo& endless = functions["c"];
    ASSERT_GT(flow.GetAllUltiPathToSpecLine(nullptr, source.c_str(), prog.c_str(), endless.endLine - 1), 0);
    bool bounded = false, broken = false;
    for (int key = 0; key < Access::State(flow).paths.PathCount(); ++key) {
        Records(flow, endless.endLine - 1, key);
        bounded = bounded || query.replayBoundMet;
        broken = broken || query.loopReplays == 0;
    }
    EXPECT_TRUE(bounded) << "the path through the head replays";
    EXPECT_TRUE(broken) << "the path through the break does not";
}

TEST(UltimateConditions, HandOverOfTheRecords) {
    Parsed parsed;
    ASSERT_FALSE(parsed.auxBase.empty());
    parsed.PathsTo(1);
    const IfData positive = parsed.If("y>0");
    ASSERT_GT(parsed.PathsTo(positive.startLine + 1), 0);
    int count = 77;
    int codes[2] = {-1, -1};
    int lines[2] = {-1, -1};
    char text[] = "";
    EXPECT_EQ(parsed.flow.GetSpecPathUltimateConStr(1, 100000, count, codes, lines, text), nullptr);
    EXPECT_EQ(count, 77);
    EXPECT_EQ(codes[0], -1);
    // A capacity of one: every text comes back, one code and one line are written.
    const std::vector<SmtLineInfo> all = Records(parsed.flow, positive.startLine + 1, 0);
    ASSERT_GE(all.size(), 2u);
    count = 1;
    char** texts = parsed.flow.GetSpecPathUltimateConStr(positive.startLine + 1, 0, count, codes, lines, nullptr);
    EXPECT_EQ(count, static_cast<int>(all.size()));
    EXPECT_EQ(codes[0], all[0].code);
    EXPECT_EQ(lines[0], all[0].line);
    EXPECT_EQ(codes[1], -1);
    EXPECT_EQ(std::string(texts[count - 1]), all.back().text);
    CControlFlow::FreeConStrArray(texts, count);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
