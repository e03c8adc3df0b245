// The ultimate value of an expression: leaves, single-operand and structural operators,
// the computed flag, the target mode and the indirection list, on hand-made tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/expr/exp_parser.h"
#include "flow/query/ultimate_fixture.h"

namespace KELVO_TEST_UNIT {

namespace {

using Access = CControlFlowAccess;
using flow_testing::Assigned;
using flow_testing::UltimateValue;
using flow_testing::ValueWalk;
using flow_testing::Variable;

// One row: the records in order of assignment, the expression, the expected text and flag, and the
// target mode, which a row may omit.
struct Case {
    std::vector<Assigned> records;
    const char* expression;
    UltimateValue expected;
    bool targetMode = false;
};

// x (1) a scalar, p (2) a pointer, a (3) an array, q (4) a pointer to pointer.
const std::vector<Variable> kVariables = {
    {1, "x", {}, ""}, {2, "p", {}, " *"}, {3, "a", {"3"}, ""}, {4, "q", {}, "**"}};

// Each case gets its own ValueWalk, so no record or query state passes from one row to the next,
// and a failing row does not stop the rows after it.
void CheckCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        ValueWalk walk(kVariables, c.records);
        EXPECT_EQ(walk.Ulti(c.expression, c.targetMode), c.expected) << c.expression;
    }
}

// Literals and folded results are written with six decimals, and the flag is true where the whole
// result is a number. With x recorded as 5, x*2 becomes 5*2 and gives 10.000000. A recorded value
// that does not fold is inserted as written, so y+1 keeps its plain 1, while the literal in the
// unfolded x*2 turns into 2.000000.
TEST(UltimateValue, LeavesAndTheComputedFlag) {
    CheckCases({
        {{}, "3+4", {"7.000000", true}},
        {{}, "x", {"x", false}},
        {{}, "42", {"42.000000", true}},
        {{}, "'A'", {"65.000000", true}},
        {{{1, "x", "5"}}, "x*2", {"10.000000", true}},
        {{{1, "x", "5"}}, "x", {"5.000000", true}},
        // A record of an element does not replace the name; the last whole record wins.
        {{{1, "x[1]", "5"}}, "x*2", {"x*2.000000", false}},
        {{{1, "x", "5"}, {1, "x[1]", "6"}, {1, "x", "7"}}, "x+1", {"8.000000", true}},
        {{{1, "x", "y+1"}}, "x", {"y+1", false}},
        // In target mode a whole-expression name stays; a name inside is replaced.
        {{{1, "x", "5"}}, "x", {"x", false}, true},
        {{{1, "x", "5"}}, "x+1", {"6.000000", true}, true},
        // A string literal keeps its text; no number comes of it.
        {{}, "\"s\"", {"\"s\"", false}},
    });
}

// Operators fold once their operands are numbers and are otherwise written back as text. A comma
// yields its last operand, so (1,2)+1 is 2+1 and gives 3.000000. A conditional with a known
// condition yields the chosen branch: x is 1, so x?2:3 gives 2.000000. The operand of an unfolded
// cast keeps its plain form, hence (long)5 without decimals. The empty text of a call leaves only
// the rest of a sum, hence +1.000000 for f(2)+1.
TEST(UltimateValue, SingleOperandAndStructuralOperators) {
    CheckCases({
        {{}, "-x", {"-x", false}},
        {{{1, "x", "5"}}, "-x", {"-5.000000", true}},
        {{}, "!0", {"1.000000", true}},
        {{}, "!x", {"!x", false}},
        {{}, "&x", {"&x", false}},
        {{}, "x++", {"x++", false}},
        {{}, "--x", {"--x", false}},
        {{}, "sizeof x", {"sizeof x", false}},
        {{}, "sizeof(x)/sizeof(x[0])", {"sizeof x/sizeof(x[0])", false}},
        {{}, "a?b:c", {"a?b:c", false}},
        {{{1, "x", "1"}}, "x?2:3", {"2.000000", true}},
        {{}, "a=b", {"a=b", false}},
        {{}, "a,b", {"a,b", false}},
        {{}, "1,2", {"2.000000", true}},
        {{}, "(1,2)+1", {"3.000000", true}},
        {{}, "~5", {"-6.000000", true}},
        {{}, "~5+1", {"-5.000000", true}},
        {{}, "~x", {"~x", false}},
        {{{1, "x", "0"}}, "~x", {"-1.000000", true}},
        {{}, "{}", {"{}", false}},
        {{}, "(1+2)*3", {"9.000000", true}},
        // A cast is never folded: its type name clears the flag.
        {{}, "(int)3", {"(int)3", false}},
        {{{1, "x", "5"}}, "(long)x", {"(long)5", false}},
        {{}, "(unsigned char)1+2", {"(unsigned char)1+2.000000", false}},
        // A call gives an empty text.
        {{}, "f(2)", {"", false}},
        {{}, "f(2)+1", {"+1.000000", false}},
        // Member access and dereference without a value keep their text and are no number.
        {{}, "s.m", {"s.m", false}},
        {{{1, "x", "5"}}, "*p+x", {"*p+5.000000", false}},
        {{}, "r->m>0", {"r->m>0.000000", false}},
    });
}

TEST(UltimateValue, AParenthesisedNameIsNeverFoldedToANumber) {
    // The parenthesis handler hands a single leaf on without looking it up and without
    // clearing the flag; a text that still holds a name is returned as it is.
    CheckCases({
        {{}, "(x)", {"x", false}},
        {{{1, "x", "5"}}, "(x)", {"x", false}},
        {{}, "(x)+1", {"x+1.000000", false}},
        {{}, "(3)", {"3.000000", true}},
    });
}

// With a known x, a compound assignment yields the value it would store: 7%3 is 1, 7-2 is 5 and
// 5+1 is 6. Without one, += keeps its own spelling, unlike the other two.
TEST(UltimateValue, RemainderAndSubtractionAssignmentsWriteTheirPlainOperator) {
    CheckCases({
        {{}, "x%=3", {"x%3.000000", false}},
        {{}, "x-=2", {"x-2.000000", false}},
        {{}, "x+=2", {"x+=2.000000", false}},
        {{{1, "x", "7"}}, "x%=3", {"1.000000", true}},
        {{{1, "x", "7"}}, "x-=2", {"5.000000", true}},
        {{{1, "x", "5"}}, "x+=1", {"6.000000", true}},
    });
}

TEST(UltimateValue, PointerAndArrayVariablesGiveOffsetForms) {
    CheckCases({
        {{{2, "p", "buf"}}, "p+1", {"buf@1.000000", false}},
        {{{2, "p", "buf"}}, "1+p", {"buf@1.000000", false}},
        {{{2, "p", "buf"}}, "p-2", {"buf@2.000000", false}},
        {{{3, "a", "{1, 2, 3}"}}, "a+1", {"{1, 2, 3}@1.000000", false}},
        // A name without records has no indirection.
        {{}, "p+1", {"p+1.000000", false}},
        // An offset form walked again: its base and the offset re-evaluated with the operand.
        {{}, "b@1+2", {"b@3.000000", false}},
    });
}

TEST(UltimateValue, IndirectionListCountsDimensionsAndPointerMarks) {
    struct Counted {
        int variable;
        const char* name;
        std::size_t levels;
    };
    for (const Counted& c : {Counted{1, "x", 0}, Counted{2, "p", 1}, Counted{3, "a", 1}, Counted{4, "q", 2}}) {
        ValueWalk walk(kVariables, {{c.variable, c.name, "v"}});
        walk.Ulti(std::string(c.name) + "==0");
        // The name is listed once per level: a has one dimension and appears once, q has the
        // prefix ** and appears twice, x has neither and leaves the list empty.
        EXPECT_EQ(walk.State().query.indirectionList, std::vector<std::string>(c.levels, c.name)) << c.name;
        // The target mode leaves the list alone.
        walk.Ulti(std::string(c.name) + "==0", true);
        // Empty because each walk clears the list before it starts, so the entries of the first
        // walk are gone as well.
        EXPECT_TRUE(walk.State().query.indirectionList.empty()) << c.name;
    }
}

TEST(UltimateValue, TheCalleeDecidesTheFlagOfACall) {
    for (const bool evaluable : {false, true}) {
        ValueWalk walk({}, {});
        if (evaluable) walk.State().specialSymbols["f"] = 1;
        const std::string text = "f(2)";
        BrenStream stream(text);
        CExpBinTreeParser parser(Access::get_token(walk.flow, stream.begin(), stream.end(), false), stream.end(), 1);
        parser.SetMode(37);
        parser.Parse();
        // Stops the test here, since the walk below is handed this root.
        ASSERT_NE(parser.GetRoot(), nullptr);
        // The tree is walked directly with the flag preset to true, so a false afterwards can only
        // come from the call itself. The text is empty in both rounds; an entry for f in
        // specialSymbols changes only the flag.
        walk.State().query.valueComputed = true;
        EXPECT_EQ(Access::GetUltiInfoFromExpBinTree(walk.flow, parser.GetRoot(), parser.GetRoot(), 1), "");
        EXPECT_EQ(walk.State().query.valueComputed, evaluable);
    }
}

// Leftovers are planted in the query state first, and the walk of p must drop them. The list then
// holds p once, for its single pointer mark. The walk of 1 names no variable, so an empty list
// afterwards shows that p was cleared too.
TEST(UltimateValue, EveryWalkStartsWithEmptyListsAndNoOpenChains) {
    ValueWalk walk(kVariables, {{2, "p", "buf"}});
    walk.State().query.indexListStack = {{{"1", true, 1}}};
    walk.State().query.openMemberChains = 3;
    walk.Ulti("p");
    EXPECT_TRUE(walk.State().query.indexListStack.empty());
    EXPECT_EQ(walk.State().query.openMemberChains, 0);
    EXPECT_EQ(walk.State().query.indirectionList, std::vector<std::string>{"p"});
    walk.Ulti("1");
    EXPECT_TRUE(walk.State().query.indirectionList.empty());
}

TEST(UltimateValue, TextsThatGiveNoTreeOrAreTooDeepComeBackUnchanged) {
    const std::string deep = std::string(100000, '(') + "x" + std::string(100000, ')');
    const std::string chain = [] {
        std::string text = "1";
        for (int i = 0; i < 5000; ++i) text += "+1";
        return text;
    }();
    // Two texts are too deep, one through nested parentheses and one through 5000 chained
    // additions; the empty text and the lone parenthesis give no tree. The chain consists of
    // numbers only, yet it must come back unfolded with the flag false.
    for (const std::string& text : {deep, chain, std::string(), std::string(")")}) {
        ValueWalk walk({}, {});
        const UltimateValue value = walk.Ulti(text);
        // Compares inside EXPECT_TRUE and prints 20 characters, so a failure does not dump the
        // whole text, which for deep is 200001 characters long.
        EXPECT_TRUE(value.text == text) << text.substr(0, 20);
        EXPECT_FALSE(value.computed) << text.substr(0, 20);
    }
    // A long chain that the walk takes folds whole.
    std::string shorter = "1";
    // 990 additions to the leading 1 make 991, so the depth limit lies somewhere between this
    // chain and the one of 5000.
    for (int i = 0; i < 990; ++i) shorter += "+1";
    ValueWalk walk({}, {});
    EXPECT_EQ(walk.Ulti(shorter), (UltimateValue{"991.000000", true}));
}

TEST(UltimateValue, ConstantTextsAndTrimmedBlanks) {
    struct Constant {
        const char* text;
        int constant;
        double value;
    };
    CControlFlow flow;
    for (const Constant& c : {Constant{"2*3", 1, 6.0}, Constant{"x+1", 0, -1.0}, Constant{"\"s\"", 0, -1.0},
                              Constant{"", 0, -1.0}, Constant{"(7)", 1, 7.0}}) {
        // Starts at a value that is neither 0 nor 1, so a call that leaves it unwritten fails. The
        // flag is needed beside the result, because -1 is returned for a text that is not
        // constant.
        int constant = -5;
        EXPECT_DOUBLE_EQ(Access::GetConExpVal(flow, c.text, constant), c.value) << c.text;
        EXPECT_EQ(constant, c.constant) << c.text;
    }
    struct Trim {
        const char* text;
        const char* trimmed;
    };
    // Only blanks and tabs at the front are removed: a newline ends the trimming and stays, and so
    // does the trailing blank of the fourth text.
    for (const Trim& t : {Trim{"  **", "**"}, Trim{"   ", ""}, Trim{" \nmore", "\nmore"}, Trim{"\t* ", "* "},
                          Trim{"", ""}}) {
        EXPECT_EQ(Access::TrimLeadingBlanks(flow, t.text), t.trimmed) << t.text;
    }
}

TEST(UltimateValue, AddressOperandsFollowDimensionsThroughSubscriptsAndDereferences) {
    ValueWalk walk({{5, "m", {"2", "3", "4"}, ""}, {1, "x", {}, ""}}, {{5, "m", "{0}"}, {1, "x", "1"}});
    struct Operand {
        const char* text;
        int depth;
        bool address;
    };
    // The rows follow one count: an operand is an address while the depth plus the subscripts or
    // dereferences already applied stays below the number of dimensions. For m with three, m[1] at
    // depth 1 counts 2 and is an address, at depth 2 it counts 3 and is not. A scalar, an unknown
    // name and a sum such as m+1 are not addresses even at depth 0.
    for (const Operand& o : {Operand{"m", 1, true}, Operand{"m", 3, false}, Operand{"(m)", 2, true},
                             Operand{"m[1]", 1, true}, Operand{"m[1]", 2, false}, Operand{"*m", 1, true},
                             Operand{"*m", 2, false}, Operand{"x", 0, false}, Operand{"y", 0, false},
                             Operand{"m+1", 0, false}}) {
        BrenStream stream(o.text);
        CExpBinTreeParser parser(Access::get_token(walk.flow, stream.begin(), stream.end(), false), stream.end(), 1);
        parser.SetMode(37);
        parser.Parse();
        ASSERT_NE(parser.GetRoot(), nullptr) << o.text;
        EXPECT_EQ(Access::IfAddrOperand(walk.flow, parser.GetRoot(), parser.GetRoot(), o.depth), o.address)
            << o.text << " at depth " << o.depth;
    }
}

// The prefix comes back as stored, leading blank included, and an unknown number gives a default
// VariantData instead of an error.
TEST(UltimateValue, VariantBySeqOfAnUnknownNumberIsEmpty) {
    ValueWalk walk(kVariables, {});
    EXPECT_EQ(Access::GetVariantBySeq(walk.flow, 2).prefix, " *");
    EXPECT_EQ(Access::GetVariantBySeq(walk.flow, 99), VariantData{});
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
