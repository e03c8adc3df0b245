// Subscripts and array elements in ultimate values: index texts of access texts and trees,
// one element cut out of a whole initialiser, the element lookup in the ultimate value
// table (string and token forms), the subscript handler's index records and its target
// mode, and declarations through the pipeline for the dimension lists and pointer marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/expr/exp_parser.h"
#include "flow/flow_fixture.h"
#include "flow/query/ultimate_fixture.h"

namespace KELVO_TEST_UNIT {

namespace {

using Access = CControlFlowAccess;
using flow_testing::Assigned;
using flow_testing::ParsedTree;
using flow_testing::UltimateValue;
using flow_testing::ValueWalk;
using flow_testing::Variable;
using Texts = std::vector<std::string>;

// a (1) one dimension, m (2) two, i (3) and n (4) scalars, b (5) one dimension.
const std::vector<Variable> kArrays = {
    {1, "a", {"3"}, ""}, {2, "m", {"2", "2"}, ""}, {3, "i", {}, ""}, {4, "n", {}, ""}, {5, "b", {"2"}, ""}};

TEST(ArrayElements, IndexTextsOfAccessTexts) {
    struct Case {
        const char* target;
        Texts indexes;
    };
    CControlFlow flow;
    for (const Case& c : {Case{"m[1][a[2]]", {"1", "a[2]"}}, Case{"m", {}}, Case{"a[1].m[2]", {"1"}},
                          Case{"a[ i + 1 ]", {" i + 1 "}}, Case{"a[1][2", {"1"}}, Case{"a[]", {""}},
                          Case{"s.a[3]", {"3"}}}) {
        EXPECT_EQ(Access::GetArrayElemIndexStr(flow, c.target), c.indexes) << c.target;
    }
}

TEST(ArrayElements, ElementsOfWholeInitialisers) {
    struct Case {
        const char* whole;
        Texts indexes;
        const char* element;
    };
    const Case cases[] = {
        {"{10, 20, 30}", {"1"}, "20"},
        {"{10, 20, 30}", {"5"}, ""},
        {"{10, 20, 30}", {"x"}, "10"},
        {"{10, 20, 30}", {}, "10"},
        {"{10, 20, 30}", {"2"}, "30"},
        {"{10, 20, 30}", {" 2.000000"}, "30"},
        {"{{1, 2}, {3, 4}}", {"1", "0"}, "3"},
        {"{{1, 2}, {3, 4}}", {"0", "1"}, "2"},
        {"{{1, 2}, {3, 4}}", {"1"}, "3"},
        {"{{1, 2}, {3, 4}}", {"1", "1"}, "4"},
        // A "," inside a call counts; a group in parentheses is taken whole.
        {"{f(1, 2), 3}", {"0"}, "f(1, 2)"},
        {"{f(1, 2), 3}", {"1"}, "2)"},
        {"{(1), 2}", {"0"}, "(1)"},
        {"{1, a + b , 3}", {"1"}, "a + b "},
        // A value that is no brace list, or a list the text ends in, gives nothing.
        {"7", {"0"}, ""},
        {"\"text\"", {}, ""},
        {"{1, 2", {"1"}, ""},
        {"", {"0"}, ""},
        {"{}", {}, ""},
    };
    CControlFlow flow;
    for (const Case& c : cases) {
        EXPECT_EQ(Access::GetSpecElemValFromWhole(flow, c.indexes, c.whole), c.element) << c.whole << " " << c.indexes.size();
    }
}

TEST(ArrayElements, StringFormLooksUpElementAndWholeAssignments) {
    struct Case {
        std::vector<pathwork::IndexRecord> indexes;  // the top index list, innermost first
        const char* access;
        const char* result;
        int found;
    };
    const Case cases[] = {
        {{{"1", true, 1}}, "a[1]", "9", 1},
        {{{"2", true, 2}}, "a[2]", "7", 1},
        {{{"2", true, 2}}, "a [ 2 ]", "7", 1},
        {{{"i", false, 0}}, "a[i]", "a[i]", 0},
        // The bare name matches its own whole record directly.
        {{}, "a", "{5, 6, 7}", 1},
    };
    for (const Case& c : cases) {
        ValueWalk walk(kArrays, {{1, "a", "{5, 6, 7}"}, {1, "a[1]", "9"}});
        walk.State().query.indexListStack = {c.indexes};
        int found = -1;
        EXPECT_EQ(Access::GetArrayUltimatStr(walk.flow, std::string("a"), std::string(c.access), found), c.result)
            << c.access;
        EXPECT_EQ(found, c.found) << c.access;
    }
    // A direct match wins over a whole initialiser recorded after it; a name without
    // records keeps the access text.
    ValueWalk walk(kArrays, {{1, "a[1]", "9"}, {1, "a", "{5, 6, 7}"}, {5, "b", ""}});
    walk.State().query.indexListStack = {{{"1", true, 1}}};
    int found = -1;
    EXPECT_EQ(Access::GetArrayUltimatStr(walk.flow, std::string("a"), std::string("a[1]"), found), "9");
    EXPECT_EQ(found, 1);
    EXPECT_EQ(Access::GetArrayUltimatStr(walk.flow, std::string("b"), std::string("b[1]"), found), "b[1]");
    EXPECT_EQ(found, 0);
    EXPECT_EQ(Access::GetArrayUltimatStr(walk.flow, std::string("z"), std::string("z[1]"), found), "z[1]");
    EXPECT_EQ(found, 0);
}

TEST(ArrayElements, TokenFormComparesIndexTexts) {
    struct Case {
        std::vector<Assigned> records;
        const char* access;
        const char* result;
        int found;
    };
    const Case cases[] = {
        // A non-constant index is left out of the index list.
        {{{2, "m[1]", "8"}}, "m[i][1]", "8", 1},
        {{{2, "m", "{{1, 2}, {3, 4}}"}}, "m[1][0]", "3", 1},
        {{{2, "m", "{{1, 2}, {3, 4}}"}}, "m[i][0]", "", 0},
        {{{2, "m", "{{1, 2}, {3, 4}}"}, {3, "i", "1"}}, "m[i][1] + 2", "4", 1},
        {{{1, "a[2]", "5"}}, "a[1+1]", "5", 1},
        {{{1, "a[2]", "5"}}, "a[]", "", 0},
        {{}, "a[1]", "", 0},
    };
    for (const Case& c : cases) {
        ValueWalk walk(kArrays, c.records);
        const std::string text = c.access;
        BrenStream stream(text);
        const TokenRange name = Access::get_token(walk.flow, stream.begin(), stream.end(), false);
        int found = -1;
        EXPECT_EQ(Access::GetArrayUltimatStr(walk.flow, name, stream.end(), found), c.result) << c.access;
        EXPECT_EQ(found, c.found) << c.access;
    }
}

TEST(ArrayElements, SubscriptsInUltimateValues) {
    struct Case {
        std::vector<Assigned> records;
        const char* expression;
        UltimateValue expected;
        bool targetMode = false;
    };
    const Case cases[] = {
        {{{1, "a", "{5, 6, 7}"}, {3, "i", "1"}}, "a[i]", {"6.000000", true}},
        {{{1, "a", "{5, 6, 7}"}, {3, "i", "1"}}, "a[i+1]*2", {"14.000000", true}},
        {{{1, "a", "{5, 6, 7}"}}, "a[n]", {"a[n]", false}},
        {{}, "a[1]", {"a[1]", false}},
        {{{2, "m", "{{1, 2}, {3, 4}}"}}, "m[1][0]+m[0][1]", {"5.000000", true}},
        // An index that is an element itself is resolved first.
        {{{1, "a", "{5, 6, 7}"}, {5, "b", "{2, 0}"}}, "a[b[0]]", {"7.000000", true}},
        {{{1, "a", "{5, 6, 7}"}, {5, "b", "{2, 0}"}}, "a[b[1]]+a[b[0]]", {"12.000000", true}},
        // In target mode a single subscript is only formed, its constant index as "%d".
        {{{1, "a", "{5, 6, 7}"}, {3, "i", "1"}}, "a[i]", {"a[1]", false}, true},
        {{{1, "a", "{5, 6, 7}"}}, "a[1+1]", {"a[2]", false}, true},
        {{{1, "a", "{5, 6, 7}"}, {5, "b", "{2, 0}"}}, "a[b[0]]", {"a[2]", false}, true},
        {{}, "a[]", {"a[]", false}},
        // A name index without a value is no number; the access stays.
        {{{1, "a", "{5, 6, 7}"}}, "a[n]+1", {"a[n]+1.000000", false}},
    };
    for (const Case& c : cases) {
        ValueWalk walk(kArrays, c.records);
        EXPECT_EQ(walk.Ulti(c.expression, c.targetMode), c.expected) << c.expression;
        EXPECT_TRUE(walk.State().query.indexListStack.empty()) << c.expression;
    }
}

TEST(ArrayElements, TheIndexRecordOfAComputedIndex) {
    ValueWalk walk(kArrays, {{3, "i", "2"}});
    ParsedTree tree(walk.flow, "a[i+1]");
    ASSERT_NE(tree.Root(), nullptr);
    // Under another subscript the node is not the outermost one: its record stays on the
    // list that the caller pushed.
    nodNew outer;
    outer.kind = kExpSubscript;
    walk.State().query.indexListStack = {{}};
    walk.State().query.valueComputed = true;
    EXPECT_EQ(Access::DealMidKHOper(walk.flow, tree.Root(), &outer, 1), "a[3]");
    EXPECT_TRUE(walk.State().query.valueComputed);
    ASSERT_EQ(walk.State().query.indexListStack.size(), 1u);
    EXPECT_EQ(walk.State().query.indexListStack.back(),
              (std::vector<pathwork::IndexRecord>{{"3.000000", true, 3}}));

    ParsedTree unknown(walk.flow, "a[n]");
    walk.State().query.indexListStack = {{}};
    EXPECT_EQ(Access::DealMidKHOper(walk.flow, unknown.Root(), &outer, 1), "a[n]");
    EXPECT_EQ(walk.State().query.indexListStack.back(), (std::vector<pathwork::IndexRecord>{{"n", false, 0}}));
}

TEST(ArrayElements, NamesIndexesAndOperandsOfTrees) {
    CControlFlow flow;
    struct Case {
        const char* expression;
        const char* name;
        Texts indexes;
    };
    for (const Case& c : {Case{"a[i][j]", "a", {"i", "j"}}, Case{"m[1+2]", "m", {"1+2"}}, Case{"f()[1]", "", {"1"}},
                          Case{"x", "x", {}}}) {
        ParsedTree tree(flow, c.expression);
        ASSERT_NE(tree.Root(), nullptr) << c.expression;
        EXPECT_EQ(Access::GetArrayNameFromExp(flow, tree.Root()), c.name) << c.expression;
        EXPECT_EQ(Access::GetElemIndexFromArrayExp(flow, tree.Root()), c.indexes) << c.expression;
    }
    EXPECT_EQ(Access::GetArrayWholeOperandStr(flow, std::string("m"), Texts{"1", "2"}), "m[1][2]");
    EXPECT_EQ(Access::GetArrayWholeOperandStr(flow, std::string("m"), Texts{}), "m");
    EXPECT_TRUE(Access::GetIfAllElemComputed(flow, Texts{"2", "3*4"}));
    EXPECT_FALSE(Access::GetIfAllElemComputed(flow, Texts{"2", "n"}));
    EXPECT_FALSE(Access::GetIfAllElemComputed(flow, Texts{"\"s\""}));
    EXPECT_TRUE(Access::GetIfAllElemComputed(flow, Texts{}));
    EXPECT_EQ(Access::GetArrayFirstDimBound(flow, std::string(" {1, 2, 3}")), 1);
    EXPECT_EQ(Access::GetArrayFirstDimBound(flow, std::string("7")), 0);
    EXPECT_EQ(Access::GetArrayFirstDimBound(flow, std::string()), 0);
}

TEST(ArrayElements, FlatOffsetsToIndexesRowByRow) {
    CControlFlow flow;
    struct Case {
        int offset;
        Texts bounds;
        std::vector<int> indexes;
    };
    for (const Case& c : {Case{5, {"2", "3"}, {1, 2}}, Case{0, {"2", "3"}, {0, 0}}, Case{7, {"4"}, {7}},
                          Case{23, {"2", "3", "4"}, {1, 2, 3}}, Case{4, {"2", "-1"}, {0, 4}}, Case{3, {}, {}}}) {
        EXPECT_EQ(Access::GetArrayElemIndexStrFromUltiIndex(flow, c.offset, c.bounds), c.indexes) << c.offset;
    }
}

// Declarations through the pipeline give the dimension lists and pointer marks that the
// walk reads.
TEST(ArrayElements, DeclaredArraysAndPointersThroughThePipeline) {
    flow_testing::ParsedSources sources;
    const std::string auxBase = sources.Parse("src/arrays.c",
                                              "int a[3] = {5, 6, 7};\n"
                                              "int m[2][2] = {{1, 2}, {3, 4}};\n"
                                              "int *p;\n"
                                              "char **pp;\n"
                                              "int f(int i)\n"
                                              "{\n"
                                              "    return a[i] + m[1][i] + *p;\n"
                                              "}\n");
    ASSERT_FALSE(auxBase.empty());
    CControlFlow flow;
    pathwork::FlowState& state = Access::State(flow);
    state.outputFolder = sources.Prog();
    Access::LoadLineQueryTables(flow, auxBase);
    std::map<std::string, int> ids;
    for (const auto& [id, variable] : state.variableMap) ids[variable.name] = id;
    ASSERT_EQ(ids.count("a") + ids.count("m") + ids.count("p") + ids.count("pp") + ids.count("i"), 5u);
    EXPECT_EQ(state.variableMap[ids["m"]].dimList.size(), 2u);
    auto assign = [&](const std::string& name, const std::string& target, const std::string& value) {
        VarUseData record;
        record.varId = ids[name];
        record.text2 = target;
        record.valueText = value;
        state.query.ultimateValues.emplace(name, record);
    };
    assign("a", "a", "{5, 6, 7}");
    assign("m", "m", "{{1, 2}, {3, 4}}");
    assign("i", "i", "1");
    assign("p", "p", "buf");
    assign("pp", "pp", "list");
    struct Case {
        const char* expression;
        UltimateValue expected;
    };
    for (const Case& c : {Case{"a[i]+m[1][i]", {"10.000000", true}}, Case{"m[i][0]*a[2]", {"21.000000", true}},
                          Case{"p+i", {"buf@1.000000", false}}, Case{"pp-1", {"list@1.000000", false}},
                          Case{"a+2", {"{5, 6, 7}@2.000000", false}}}) {
        const std::string text = Access::GetUltimateExpStr(flow, c.expression);
        EXPECT_EQ((UltimateValue{text, state.query.valueComputed}), c.expected) << c.expression;
    }
    Access::GetUltimateExpStr(flow, std::string("pp==0"));
    EXPECT_EQ(state.query.indirectionList, Texts(2, "pp"));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
