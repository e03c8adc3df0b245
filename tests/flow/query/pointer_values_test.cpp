// Pointer values in ultimate values: the lookup of the object a dereference reaches (an
// assignment of the dereference text or of the element, or an element of a whole
// initialiser), the base name and offsets of dereference chains, the dereference handler
// with its indirection list and target mode, and the two pointer helpers.
#include <gtest/gtest.h>

#include <memory>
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

// arr (1) one dimension, p (2) and q (3) pointers, pp (4) a pointer to a pointer, m (5)
// two dimensions, i (6) a scalar.
const std::vector<Variable> kPointers = {{1, "arr", {"3"}, ""},   {2, "p", {}, "*"},      {3, "q", {}, " *"},
                                         {4, "pp", {}, "**"},     {5, "m", {"2", "2"}, ""}, {6, "i", {}, ""}};

TEST(PointerValues, TheObjectADereferenceReaches) {
    struct Case {
        std::vector<Assigned> records;
        const char* text;
        const char* address;
        Texts offsets;
        std::string expected;
        int found;
    };
    const std::vector<Case> cases = {
        // The bare base's whole initialiser gives element 0; its own record is no match.
        {{{1, "arr", "{4, 5}"}}, "*arr", "arr", {}, "4", 1},
        {{{1, "arr", "{4, 5}"}, {1, "arr[1]", "9"}}, "*(arr@1)", "arr", {"1"}, "9", 1},
        {{{1, "arr[1]", "9"}, {1, "arr", "{4, 5}"}}, "*(arr@1)", "arr", {"1"}, "9", 1},
        {{{1, "arr", "{4, 5}"}}, "*(arr@1)", "arr", {"1"}, "5", 1},
        // An index that is no constant selects nothing.
        {{{1, "arr", "{4, 5}"}}, "*(arr@i)", "arr", {"i"}, "*(arr@i)", 0},
        // Spacing does not matter for a direct match.
        {{{2, "* p", "7"}}, "*p", "p", {}, "7", 1},
        // A pointer's own value is not the value of the object it points to.
        {{{2, "p", "buf"}}, "*p", "p", {}, "*p", 0},
        // A subscripted address operand adds its indexes before the offsets.
        {{{5, "m", "{{1, 2}, {3, 4}}"}}, "*(m[1]@1)", "m[1]", {"1"}, "4", 1},
        {{{5, "m[1][0]", "8"}}, "*m[1]", "m[1]", {"0"}, "8", 1},
        // No base name (an address expression): nothing is looked up.
        {{{1, "arr", "{4, 5}"}}, "*&x", "&x", {}, "*&x", 0},
        {{}, "*p", "p", {}, "*p", 0},
    };
    for (const Case& c : cases) {
        ValueWalk walk(kPointers, c.records);
        int found = 0;
        EXPECT_EQ(Access::GetPointerUltimateStr(walk.flow, c.text, c.address, c.offsets, found), c.expected) << c.text;
        EXPECT_EQ(found, c.found) << c.text;
    }
}

TEST(PointerValues, BaseNamesAndOffsetsOfDereferenceChains) {
    struct Case {
        const char* text;
        std::string base;
        Texts offsets;
    };
    CControlFlow flow;
    for (const Case& c : {Case{"*p", "p", {}}, Case{"*(*(p@1)@2)", "p", {"1", "2"}}, Case{"**pp", "", {}},
                          Case{"*((p@k))", "p", {"k"}}, Case{"p", "p", {}}, Case{"*(p+1)", "", {}},
                          Case{"a+b", "", {}}}) {
        ParsedTree tree(flow, c.text);
        ASSERT_NE(tree.Root(), nullptr) << c.text;
        EXPECT_EQ(Access::GetUltimateAddrOperand(flow, tree.Root()), c.base) << c.text;
        EXPECT_EQ(Access::GetOffsetList(flow, tree.Root()), c.offsets) << c.text;
    }
    EXPECT_EQ(Access::GetUltimateAddrOperand(flow, nullptr), "");
    EXPECT_TRUE(Access::GetOffsetList(flow, nullptr).empty());
}

// A chain of `levels` dereferences in offset form, *(...*(p@1)...@1), built by hand: the
// expression parser itself stops well before such depths.
struct OffsetChain {
    explicit OffsetChain(int levels) {
        nodNew* inner = Add(kExpLeaf, "p");
        for (int i = 0; i < levels; ++i) {
            nodNew* at = Add(kExpAtOperator, "");
            LinkLeft(at, inner);
            LinkRight(at, Add(kExpLeaf, "1"));
            nodNew* paren = Add(kExpParen, "");
            LinkRight(paren, at);
            inner = Add(kExpDeref, "");
            LinkRight(inner, paren);
        }
        root = inner;
    }
    nodNew* Add(int kind, const std::string& text) {
        nodes.push_back(std::make_unique<nodNew>());
        nodes.back()->kind = kind;
        nodes.back()->text2 = text;
        return nodes.back().get();
    }
    std::vector<std::unique_ptr<nodNew>> nodes;
    nodNew* root = nullptr;
};

TEST(PointerValues, ChainsPastTheWalkBoundAreNotFollowed) {
    CControlFlow flow;
    OffsetChain deep(1200);
    EXPECT_EQ(Access::GetUltimateAddrOperand(flow, deep.root), "");
    EXPECT_TRUE(Access::GetOffsetList(flow, deep.root).empty());
    OffsetChain within(900);
    EXPECT_EQ(Access::GetUltimateAddrOperand(flow, within.root), "p");
    EXPECT_EQ(Access::GetOffsetList(flow, within.root), Texts(900, "1"));
}

TEST(PointerValues, DereferencesInTheWalk) {
    struct Case {
        std::vector<Assigned> records;
        const char* text;
        bool targetMode;
        UltimateValue expected;
    };
    const std::vector<Case> cases = {
        // p's value names the array; its whole initialiser gives the element. The name that
        // p stood for is no number, so the flag stays cleared.
        {{{2, "p", "arr"}, {1, "arr", "{4, 5, 6}"}}, "*p", false, {"4", false}},
        {{{2, "p", "arr"}, {1, "arr", "{4, 5, 6}"}}, "*(p+1)", false, {"5", false}},
        {{{2, "p", "arr"}, {1, "arr", "{4, 5, 6}"}}, "*(p+2)==6", false, {"6==6.000000", false}},
        // A dereference assigned through the same text.
        {{{2, "*p", "8"}}, "*p", false, {"8", false}},
        // Nothing known: the text as written.
        {{}, "*p>0", false, {"*p>0.000000", false}},
        // Only the outer dereference of **pp is looked up: pp's two pointer marks leave one
        // entry on the indirection list when the inner one has taken its own.
        {{{4, "pp", "x"}}, "**pp", false, {"**x", false}},
        // An assignment target at the root stays a dereference.
        {{{2, "p", "arr"}, {1, "arr", "{4, 5, 6}"}}, "*p", true, {"*arr", false}},
    };
    for (const Case& c : cases) {
        ValueWalk walk(kPointers, c.records);
        EXPECT_EQ(walk.Ulti(c.text, c.targetMode), c.expected) << c.text;
    }
}

TEST(PointerValues, ANonEmptyIndirectionListKeepsTheDereferenceUnresolved) {
    // pp's two pointer marks put two entries on the list; *pp takes one, so the rest keeps
    // the dereference of p from being looked up although p's records would give a value.
    const std::vector<Assigned> records = {{4, "pp", "p"}, {2, "p", "arr"}, {1, "arr", "{4, 5}"}};
    ValueWalk walk(kPointers, records);
    EXPECT_EQ(walk.Ulti("*pp"), (UltimateValue{"*p", false}));
    EXPECT_EQ(walk.Ulti("*p"), (UltimateValue{"4", false}));
}

TEST(PointerValues, PurePointerValuesAndNames) {
    struct Case {
        std::vector<Assigned> records;
        const char* name;
        int count;
        std::string expected;
        int found;
    };
    const std::vector<Case> cases = {
        {{{2, "p", "buf"}}, "p", 1, "buf", 1},
        {{{2, " p", "buf"}, {2, "p", "other"}}, "p", 1, "other", 1},
        // A record of an array under another target gives the whole initialiser, whose
        // element [0][0] stands for a dereference count equal to the dimension count.
        {{{5, "(m)", "{{1, 2}, {3, 4}}"}}, "m", 2, "1", 1},
        {{{5, "(m)", "{{1, 2}, {3, 4}}"}}, "m", 1, "", 0},
        {{{2, "*p", "3"}}, "p", 1, "", 0},
        {{}, "p", 1, "", 0},
    };
    for (const Case& c : cases) {
        ValueWalk walk(kPointers, c.records);
        int found = -1;
        EXPECT_EQ(Access::GetPurePointerVal(walk.flow, c.name, c.count, found), c.expected) << c.name << c.count;
        EXPECT_EQ(found, c.found) << c.name << c.count;
    }
    CControlFlow flow;
    int unused = 0;
    for (const auto& [text, name] : std::vector<std::pair<std::string, std::string>>{
             {"*(*pp)", "pp"}, {"*_p", ""}, {"", ""}, {"**", ""}, {"(*q)->m", "q"}, {"*_p+k", "k"}}) {
        EXPECT_EQ(Access::GetPureNameFromPointerStr(flow, text, unused), name) << text;
    }
}

// Through the pipeline: an assignment through a pointer is entered with its target in
// ultimate form (and its value as "%f"), and a later dereference of the same pointer on the
// path reads it back. An array name met as a leaf is replaced by its whole initialiser
// first, so its dereference has no base name left and stays as text.
TEST(PointerValues, DereferencesAlongAParsedPath) {
    flow_testing::ParsedSources sources;
    const std::string source = sources.Write("src/p.c",
                                             "int f(int *p)\n"
                                             "{\n"
                                             "    int arr[3] = {4, 5, 6};\n"
                                             "    *p = 8;\n"
                                             "    if (*p == 8 && *arr == 4)\n"
                                             "    {\n"
                                             "        return 1;\n"
                                             "    }\n"
                                             "    return 0;\n"
                                             "}\n");
    ASSERT_FALSE(sources.Parse("src/p.c", flow_testing::ReadFile(source)).empty());
    CControlFlow flow;
    flow.GetAllUltiPathToSpecLine(nullptr, source.c_str(), sources.Prog().c_str(), 1);
    const std::vector<IfData> ifs = Access::Tables(flow).ifList;
    ASSERT_EQ(ifs.size(), 1u);
    const int line = ifs[0].startLine + 1;
    ASSERT_EQ(flow.GetAllUltiPathToSpecLine(nullptr, source.c_str(), sources.Prog().c_str(), line), 1);
    int count = 8;
    int codes[8] = {};
    int lines[8] = {};
    char** texts = flow.GetSpecPathUltimateConStr(line, 0, count, codes, lines, nullptr);
    ASSERT_EQ(count, 1);
    // p's own name is no number, so its comparison stays unfolded.
    EXPECT_EQ(std::string(texts[0]), "(8.000000==8.000000&&*{ 4,5,6}==4.000000)");
    EXPECT_EQ(codes[0], 8);
    EXPECT_EQ(lines[0], ifs[0].startLine);
    CControlFlow::FreeConStrArray(texts, count);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
