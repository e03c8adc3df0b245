// The statements along a stored path (assignments and branch conditions), the condition
// texts of the statement records, whether a path assigns a variable, and the loop that
// encloses a line: on hand-made tables and hand-made paths.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "flow/control_flow_access.h"
#include "flow/paths/path_graph.h"
#include "flow/paths/path_store.h"

namespace KELVO_TEST_UNIT {

namespace {

using Access = CControlFlowAccess;

struct Node {
    int line = 0;
    // In these tests 2 links a node to the one before it in line order, so assignments on the
    // lines between them count, while 3 is a jump that skips those lines.
    int linkCode = 3;
    // As the cases below use it, 1 stands for an if, 42 an else-if, 3 a while, 6 a do, 4 a for and
    // 5 a case. The kind of the following node then tells whether the branch was taken: 48 after
    // an if, 47 after an else-if.
    int nodeType = -1;
};

// Stores one path under key 0: a start node on `startLine` (link code 3, node type -1),
// then the nodes in order. Lines may repeat, as after a back edge.
void StorePath(CControlFlow& flow, int startLine, const std::vector<Node>& nodes) {
    std::vector<pathwork::LineEdge> edges;
    // Edge i must keep index i, because the loop that adds the nodes passes i as the edge index.
    // Keying by the real line numbers could reorder edges when a path jumps backwards or repeats a
    // line.
    const int firstKey = 100000000;  // one from line per edge keeps the edges in path order
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        edges.push_back({firstKey + static_cast<int>(i), nodes[i].line, nodes[i].linkCode, nodes[i].nodeType});
    }
    auto graph = std::make_shared<const pathwork::PathGraph>(edges, startLine);
    pathwork::PathStore store(graph);
    std::uint32_t last = store.AddNode(graph->StartEdge(), pathwork::PathStore::kNoParent);
    // Each node takes the previous one as its parent, so the last node alone identifies the whole
    // path.
    for (std::size_t i = 0; i < nodes.size(); ++i) last = store.AddNode(static_cast<std::uint32_t>(i), last);
    // The length counts the start node too, hence one more than the nodes given.
    store.AddPath(last, static_cast<int>(nodes.size() + 1));
    Access::State(flow).paths = std::move(store);
}

// Enters one assignment under its line. Several may share a line, and they are expected back in
// the order they were entered; the value text is joined to the target as in "i=0".
void Assign(CControlFlow& flow, int line, const std::string& target, const std::string& value, int varId = 1) {
    VarUseData use;
    use.useLine = line;
    use.text2 = target;
    use.valueText = value;
    use.varId = varId;
    Access::State(flow).assignments.emplace(line, use);
}

// The two lines serve different lookups: nodes of a path carry the start line (11 for the first
// if), while the lookups by block and the links from else-if and else records use the begin line
// (10).
IfData If(int begin, int start, const std::string& condition) {
    IfData record;
    record.beginLine = begin;
    record.startLine = start;
    record.condText = condition;
    return record;
}

// The owning line may be that of an if or of an earlier else-if, so a chain of branches is a
// linked list walked back towards its if.
ElseIfData ElseIf(int begin, int start, const std::string& condition, int owningIf) {
    ElseIfData record;
    record.beginLine = begin;
    record.startLine = start;
    record.condText = condition;
    record.ifBeginLine = owningIf;
    return record;
}

// A file with one of each statement that has a condition.
pathwork::FileTables Statements() {
    pathwork::FileTables tables;
    tables.ifList = {If(10, 11, "a > 0")};
    tables.elseIfList = {ElseIf(15, 16, "b", 10)};
    ElseData otherwise;
    otherwise.beginLine = 20;
    otherwise.startLine = 21;
    otherwise.prevBeginLine = 10;
    tables.elseList = {otherwise};
    WhileData loop;
    loop.beginLine = 30;
    loop.startLine = 31;
    loop.endLine = 36;
    loop.condText = "n < 9";
    tables.whileList = {loop};
    DoData again;
    again.beginLine = 40;
    again.startLine = 41;
    again.endLine = 45;
    again.condText = "more()";
    tables.doList = {again};
    ForData count;
    count.beginLine = 50;
    count.condLine = 50;
    count.incrLine = 52;
    count.startLine = 53;
    count.endLine = 58;
    count.condText = "i < n";
    tables.forMap = {{52, count}};
    SwitchData choice;
    choice.beginLine = 60;
    choice.condText = "x";
    tables.switchList = {choice};
    CaseData three;
    three.beginLine = 62;
    three.startLine = 63;
    // The case finds its switch through this begin line; the two texts "x" and "3" then combine
    // into "x==3".
    three.switchBeginLine = 60;
    three.caseText = "3";
    tables.caseList = {three};
    return tables;
}

struct Records {
    std::vector<SmtLineInfo> list;
    bool null = false;
};

// The count goes in as the capacity of the two number arrays and comes back as the number of
// records. It can come back larger than the capacity, so paths read through this helper must give
// at most 1000 records, or the loop would index past the vectors.
Records ConditionRecords(CControlFlow& flow, int line, int key = 0) {
    int count = 1000;
    std::vector<int> codes(1000), lines(1000);
    char** texts = flow.GetSpecPathConStrAndAssignStr(line, key, count, codes.data(), lines.data());
    Records records;
    records.null = texts == nullptr;
    // A null result leaves the count at 1000, so the pointer has to be tested before any text is
    // read.
    for (int i = 0; texts && i < count; ++i) {
        records.list.push_back({lines[static_cast<std::size_t>(i)], codes[static_cast<std::size_t>(i)], texts[i]});
    }
    CControlFlow::FreeConStrArray(texts, count);
    return records;
}

TEST(PathConditions, BranchRecordsAlongAPath) {
    struct Case {
        const char* name;
        std::vector<Node> nodes;  // after a start node on line 1
        // Each expected record is line, code, text. The codes here are 8 for if and else-if, 5 for
        // while, 6 for do, 4 for for and 7 for case; they differ from the node kinds.
        std::vector<SmtLineInfo> records;
    };
    // A condition is judged from a node and its successor. In the while case the first node on 31
    // is followed by kind 3, giving "n < 9"; the node on 32 starts no loop and gives nothing; the
    // second node on 31 is followed by kind -1, giving the negated text.
    const std::vector<Case> cases = {
        {"an if whose next node is the then-branch's first", {{11, 3, 1}, {12, 2, 48}}, {{11, 8, "a > 0"}}},
        {"an if left by any other kind", {{11, 3, 1}, {19, 3, -1}}, {{11, 8, "!(a > 0)"}}},
        {"kind 1 after an if is not the taken branch", {{11, 3, 1}, {12, 2, 1}}, {{11, 8, "!(a > 0)"}}},
        {"an else-if taken", {{16, 3, 42}, {17, 2, 47}}, {{16, 8, "b"}}},
        {"an else-if left", {{16, 3, 42}, {17, 2, 48}}, {{16, 8, "!(b)"}}},
        {"a while entered and left", {{31, 3, 3}, {32, 2, 3}, {31, 3, 3}, {37, 3, -1}},
         {{31, 5, "n < 9"}, {31, 5, "!(n < 9)"}}},
        {"a do", {{41, 3, 6}, {42, 2, 6}}, {{41, 6, "more()"}}},
        {"a for condition part", {{51, 3, 4}, {52, 2, 4}}, {{51, 4, "i < n"}}},
        {"a case label", {{63, 3, 5}, {64, 2, -1}}, {{63, 7, "x==3"}}},
        {"a kind without a condition gives nothing", {{11, 3, 9}, {12, 2, 48}}, {}},
        {"a branch kind on a line without a record gives nothing", {{12, 3, 1}, {13, 2, 48}}, {}},
        {"the last node contributes nothing", {{11, 3, 1}}, {}},
    };
    for (const Case& c : cases) {
        CControlFlow flow;
        Access::InstallTables(flow, Statements());
        StorePath(flow, 1, c.nodes);
        // The line argument 1000 lies above every line in the tables, so it hides no record.
        EXPECT_EQ(ConditionRecords(flow, 1000).list, c.records) << c.name;
    }
}

TEST(PathConditions, AssignmentRecordsAlongAPath) {
    struct Case {
        const char* name;
        std::vector<Node> nodes;
        int line;
        std::vector<SmtLineInfo> records;
    };
    // Assignments on lines 5, 52 (the for loop's increment part, 52 up to 53) and 70.
    const std::vector<Case> cases = {
        {"between nodes linked in line order, below the line argument", {{8, 2}}, 6, {{5, 3, "i=0"}}},
        {"not at or above the line argument", {{8, 2}}, 5, {}},
        {"not between nodes linked by a jump", {{8, 3}}, 100, {}},
        {"on a node's own line, in table order", {{70, 3}, {71, 3}}, 100, {{70, 3, "p=q"}, {70, 3, "r=s+1"}}},
        {"back from the loop's end to its head: the increment lines again",
         {{51, 3, 4}, {58, 3, 4}, {51, 3, 4}}, 100, {{51, 4, "i < n"}, {52, 3, "i=i+1"}}},
        {"a backward jump from a node of another kind lists nothing more", {{58, 3, 1}, {51, 3, 4}}, 100, {}},
    };
    for (const Case& c : cases) {
        CControlFlow flow;
        Access::InstallTables(flow, Statements());
        Assign(flow, 70, "p", "q");
        Assign(flow, 70, "r", "s+1");
        Assign(flow, 5, "i", "0");
        Assign(flow, 52, "i", "i+1");
        StorePath(flow, 1, c.nodes);
        EXPECT_EQ(ConditionRecords(flow, c.line).list, c.records) << c.name;
    }
}

TEST(PathConditions, ConditionTextLookups) {
    CControlFlow flow;
    pathwork::FileTables tables = Statements();
    // An else-if chain: 70 if a, 72 else if b, 74 else if c; an else after 74.
    tables.ifList.push_back(If(70, 71, "a"));
    tables.elseIfList.push_back(ElseIf(72, 73, "b", 70));
    // This one names 72, not the if on 70, so its full condition needs two steps back: 74 to 72 to
    // 70.
    tables.elseIfList.push_back(ElseIf(74, 75, "c", 72));
    ElseData last;
    last.beginLine = 76;
    last.prevBeginLine = 74;
    tables.elseList.push_back(last);
    Access::InstallTables(flow, tables);
    struct Case {
        int line;
        std::string withoutType;
    };
    const std::vector<Case> cases = {
        {20, "!(a > 0)"}, {15, "b&&(!(a > 0))"}, {72, "b&&(!(a))"}, {30, "n < 9"}, {40, "more()"},
        {62, "x==3"},     {50, "i < n"},         {76, "!(a||b||c)"}, {99, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Access::GetSpecBlockConWithoutType(flow, c.line), c.withoutType) << c.line;
    EXPECT_EQ(Access::GetSpecIfCon(flow, 72), "a||b");
    EXPECT_EQ(Access::GetSpecIfCon(flow, 10), "a > 0");
    EXPECT_EQ(Access::GetSpecIfCon(flow, 99), "");
    EXPECT_EQ(Access::GetSpecBlockCon(flow, 11, 1), "a > 0");
    EXPECT_EQ(Access::GetSpecBlockCon(flow, 10, 0), "a > 0");
    EXPECT_EQ(Access::GetSpecBlockConWithType(flow, 52, 4), "");  // the increment line is past the condition
    EXPECT_EQ(Access::GetSpecBlockConWithType(flow, 11, 7), "");
}

TEST(PathConditions, OwningIfChainsThatComeBackEnd) {
    struct Case {
        const char* name;
        std::vector<ElseIfData> elseIfs;
        int line;
        std::string text;
    };
    // An owner that is missing or already visited contributes empty text, which is why the results
    // begin with "||". Starting at 80 in the second case, the walk goes to 82 and stops on meeting
    // 80 again, giving "||c||b".
    const std::vector<Case> cases = {
        {"an else-if owned by its own line", {ElseIf(80, 81, "b", 80)}, 80, "||b"},
        {"two that name each other", {ElseIf(80, 81, "b", 82), ElseIf(82, 83, "c", 80)}, 80, "||c||b"},
        {"the last else-if of a line decides", {ElseIf(80, 81, "b", 90), ElseIf(80, 85, "c", 91)}, 80, "||c"},
    };
    for (const Case& c : cases) {
        CControlFlow flow;
        pathwork::FileTables tables;
        tables.elseIfList = c.elseIfs;
        Access::InstallTables(flow, tables);
        EXPECT_EQ(Access::GetSpecIfCon(flow, c.line), c.text) << c.name;
    }
    // A chain as long as the tables allow needs no stack.
    CControlFlow flow;
    pathwork::FileTables tables;
    tables.ifList = {If(1, 2, "a")};
    for (int line = 2; line <= 20000; ++line) tables.elseIfList.push_back(ElseIf(line, line, "b", line - 1));
    Access::InstallTables(flow, tables);
    // The if gives one character and each of the 19999 else-ifs adds the three of "||b", 59998 in
    // all.
    EXPECT_EQ(Access::GetSpecIfCon(flow, 20000).size(), 1 + 3 * 19999u);
}

TEST(PathConditions, ResultArraysAndBuffers) {
    CControlFlow flow;
    pathwork::FileTables tables = Statements();
    const std::string longCondition(5000, 'c');
    tables.ifList.push_back(If(90, 91, longCondition));
    Access::InstallTables(flow, tables);
    Assign(flow, 5, "i", "0");
    StorePath(flow, 1, {{8, 2}, {91, 3, 1}, {92, 2, 48}});

    // An unstored key: null, and nothing touched.
    int count = 7;
    // The -1 values are markers that show which entries a call has written.
    int codes[4] = {-1, -1, -1, -1};
    int lines[4] = {-1, -1, -1, -1};
    EXPECT_EQ(flow.GetSpecPathConStrAndAssignStr(100, 1, count, codes, lines), nullptr);
    EXPECT_EQ(flow.GetSpecPathConStrAndAssignStr(100, -1, count, codes, lines), nullptr);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(codes[0], -1);
    EXPECT_EQ(lines[0], -1);

    // A capacity below the count: all texts, only capacity codes and lines.
    count = 1;
    char** texts = flow.GetSpecPathConStrAndAssignStr(100, 0, count, codes, lines);
    ASSERT_NE(texts, nullptr);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(codes[0], 3);
    EXPECT_EQ(lines[0], 5);
    EXPECT_EQ(codes[1], -1);
    EXPECT_EQ(lines[1], -1);
    EXPECT_STREQ(texts[0], "i=0");
    EXPECT_EQ(std::strlen(texts[1]), longCondition.size());  // a long condition comes back whole
    EXPECT_EQ(std::string(texts[1]), longCondition);
    // The count is now 2, the number of texts in the array, not the capacity of 1 that was passed
    // in.
    CControlFlow::FreeConStrArray(texts, count);

    // A path of one node: no records, an empty array.
    StorePath(flow, 1, {});
    // The new path replaces the earlier one. Its start node is also its last node, so even the
    // capacity of 4 leaves nothing to write and both number arrays may be null.
    count = 4;
    texts = flow.GetSpecPathConStrAndAssignStr(100, 0, count, nullptr, nullptr);
    EXPECT_NE(texts, nullptr);
    EXPECT_EQ(count, 0);
    // With no texts inside, only the array itself has to be released.
    delete[] texts;
}

TEST(PathQueries, VariableAssignedAlongAPath) {
    struct Case {
        const char* name;
        std::vector<Node> nodes;  // after a start node on line 3
        int line;
        int variable;
        bool assigned;
    };
    // Variable 7 is assigned on line 5, variable 8 on line 3 and on line 9.
    const std::vector<Case> cases = {
        {"between nodes linked in line order, line argument 6", {{8, 2}}, 6, 7, true},
        {"line argument above that", {{8, 2}}, 100, 7, true},
        {"line argument 5", {{8, 2}}, 5, 7, false},
        {"line argument 4", {{8, 2}}, 4, 7, false},
        {"linked by a jump", {{8, 3}}, 100, 7, false},
        {"on the start node's line", {{8, 3}}, 0, 8, true},
        {"on the last node's line only", {{4, 3}, {9, 3}}, 100, 8 + 100, false},
        {"the last node's line is not read", {{6, 3}, {9, 3}}, 100, 9, false},
        {"another variable", {{8, 2}}, 100, 6, false},
    };
    for (const Case& c : cases) {
        CControlFlow flow;
        Assign(flow, 5, "v", "1", 7);
        Assign(flow, 3, "w", "2", 8);
        // Variable 9 is assigned only here, on the line of the last node in the case that looks
        // for it, so that case expects false.
        Assign(flow, 9, "x", "3", 9);
        StorePath(flow, 3, c.nodes);
        EXPECT_EQ(flow.IfPathHaveSpecVarAssign(c.line, 0, 0, c.variable), c.assigned) << c.name;
    }
    CControlFlow flow;
    EXPECT_FALSE(flow.IfPathHaveSpecVarAssign(100, 0, 0, 7));  // no stored path
}

TEST(PathQueries, NodeIndexAndEnclosingLoop) {
    FlowPath nodes(3);
    nodes[0].line = 4;
    nodes[1].line = 9;
    nodes[2].line = 9;
    CControlFlow flow;
    EXPECT_EQ(Access::GetNodeIndexByLine(flow, nodes, 9), 1);
    EXPECT_EQ(Access::GetNodeIndexByLine(flow, nodes, 5), -1);

    pathwork::FileTables tables = Statements();  // while 31..36, do 40..45, for 53..58
    WhileData inner;                             // a while inside the for, listed second
    inner.startLine = 54;
    inner.endLine = 57;
    tables.whileList.push_back(inner);
    Access::InstallTables(flow, tables);
    struct Case {
        int line;
        int loopStart;
        bool inLoop;
        bool loopStartLine;
    };
    const std::vector<Case> cases = {
        {30, -1, false, false}, {31, -1, false, true},  {32, 31, true, false}, {36, -1, true, false},
        {37, -1, false, false}, {40, -1, false, true},  {41, 40, true, false}, {44, 40, true, false},
        {45, -1, true, false},  {46, -1, false, false}, {53, -1, false, true}, {54, 53, true, true},
        {55, 54, true, false},  {58, -1, true, false},  {59, -1, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Access::GetAnceLoopStartLineByLine(flow, c.line), c.loopStart) << c.line;
        EXPECT_EQ(Access::IfInLoopBlock(flow, c.line), c.inLoop) << c.line;
        EXPECT_EQ(Access::IfLoopBlockStartLine(flow, c.line), c.loopStartLine) << c.line;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
