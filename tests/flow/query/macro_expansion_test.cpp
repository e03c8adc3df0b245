// The text-level macro expander: joining parts, replacing parameters in a body ("#" and
// "__VA_ARGS__" included), reading the argument list of a use, and the parameter list of a
// function from the parameter table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/control_flow_access.h"

namespace KELVO_TEST_UNIT {

namespace {

using Access = CControlFlowAccess;
using Texts = std::vector<std::string>;

struct UseResult {
    bool empty = false;
    std::string emptyRest;
    Texts arguments;
    std::string rest;
};

// Reads TEXT from its first token as a macro name, as `probe macro --use` does.
UseResult ReadUse(const std::string& text, int wanted) {
    CControlFlow flow;
    BrenStream stream(text);
    const TokenRange name = Access::get_token(flow, stream.begin(), stream.end(), false);
    UseResult result;
    result.empty = Access::IfEmptyParmMacroUse(flow, name, stream.end(), result.emptyRest);
    result.arguments = Access::GetActualParmList(flow, name, stream.end(), wanted, result.rest, 0);
    return result;
}

TEST(MacroExpansion, CombinTwoStrPartPutsOneBlankBetweenWords) {
    struct Case {
        const char* first;
        const char* second;
        const char* joined;
    };
    const Case cases[] = {
        {"int", "*p", "int *p"}, {"x=", "1", "x=1"},   {"x", "", "x"},       {"", "y", "y"},
        {"a", "b", "a b"},       {"a_", "_b", "a_ _b"}, {"f(", "x", "f(x"},   {"1", "2", "1 2"},
        {"a ", "b", "a b"},      {"a", "+b", "a+b"},
    };
    CControlFlow flow;
    for (const Case& c : cases) {
        EXPECT_EQ(Access::CombinTwoStrPart(flow, c.first, c.second), c.joined) << c.first << " | " << c.second;
    }
}

TEST(MacroExpansion, BodiesWithParametersReplaced) {
    struct Case {
        const char* body;
        Texts formals;
        Texts actuals;
        const char* expanded;
    };
    const Case cases[] = {
        // The blank before a replaced parameter stays with the text before it; the one
        // after it goes.
        {"a + b", {"a", "b"}, {"x", "y*2"}, "x+ y*2"},
        {"#a", {"a"}, {"hello"}, "\"hello\""},
        {"#a", {"a"}, {"\"hi\""}, "\"\\\"hi\\\"\""},
        {"#a", {"a"}, {"\"open"}, "\"\\\"open"},
        {"f(__VA_ARGS__)", {"fmt", "..."}, {"x", "1", "2"}, "f(1,2)"},
        {"f(__VA_ARGS__)", {"fmt", "..."}, {"x"}, "f()"},
        {"a #b", {"a", "b"}, {"x", "y"}, "x\"y\""},
        {"(a)*(a)", {"a"}, {"n+1"}, "(n+1)*(n+1)"},
        {"ab + a", {"a"}, {"z"}, "ab + z"},
        {"int a", {"a"}, {"v"}, "int v"},
        {"no params here", {}, {}, "no params here"},
        {"", {"a"}, {"x"}, ""},
        // A formal without an actual is replaced by nothing.
        {"a+b+c", {"a", "b", "c"}, {"1"}, "1++"},
        // "__VA_ARGS__" with no "..." formal stays as text and the scan goes on.
        {"g(__VA_ARGS__) + a", {"a"}, {"7"}, "g(__VA_ARGS__) + 7"},
        {"__VA_ARGS__", {}, {"1"}, "__VA_ARGS__"},
        // "#" before "__VA_ARGS__" is dropped and nothing is quoted.
        {"#__VA_ARGS__", {"..."}, {"p", "q"}, "p,q"},
    };
    CControlFlow flow;
    for (const Case& c : cases) {
        EXPECT_EQ(Access::GetPosterReplaceMacroVal(flow, c.body, c.actuals, c.formals), c.expanded) << c.body;
    }
}

TEST(MacroExpansion, ArgumentListsOfUses) {
    struct Case {
        const char* use;
        int wanted;
        Texts arguments;
        const char* rest;
    };
    const Case cases[] = {
        // Arguments keep the blanks before their separator, not those after it.
        {"M ( a , (b,c) ) tail", 1, {"a ", "(b,c) "}, "tail"},
        {"M(x)", 1, {"x"}, ""},
        {"M(f(1, 2), [3])  ; next", 2, {"f(1, 2)", "[3]"}, "; next"},
        {"M(a)(b)", 1, {"a"}, "(b)"},
        {"M(a) x", 0, {}, ""},
        {"M", 1, {}, ""},
        {"M x", 1, {}, ""},
        // After an empty list a following "(" starts a new one.
        {"M()(1,2) z", 1, {"1", "2"}, "z"},
        {"M() z", 1, {}, "z"},
        // An unclosed list, or "()" at the very end, stops at the end with what was read.
        {"M(a, b", 1, {"a"}, ""},
        {"M(a, (b", 3, {"a"}, ""},
        {"M()", 1, {}, ""},
        {"M(", 1, {}, ""},
    };
    for (const Case& c : cases) {
        const UseResult result = ReadUse(c.use, c.wanted);
        EXPECT_EQ(result.arguments, c.arguments) << c.use;
        EXPECT_EQ(result.rest, c.rest) << c.use;
    }
}

TEST(MacroExpansion, UsesWithAnEmptyArgumentList) {
    struct Case {
        const char* use;
        bool empty;
        const char* rest;
    };
    const Case cases[] = {
        {"M() + 1", true, "+ 1"}, {"M ( ) x", true, "x"}, {"M()", true, ""},  {"M(a)", false, ""},
        {"M x", false, ""},       {"M", false, ""},        {"M(", false, ""}, {"M( )", true, ""},
    };
    for (const Case& c : cases) {
        const UseResult result = ReadUse(c.use, 1);
        EXPECT_EQ(result.empty, c.empty) << c.use;
        EXPECT_EQ(result.emptyRest, c.rest) << c.use;
    }
}

TEST(MacroExpansion, TextsLongerThanOneStreamBlockAreReadWhole) {
    const std::string longArgument(BrenStream::kBlockSize + 500, 'q');
    const UseResult result = ReadUse("M(" + longArgument + ", 2) after", 1);
    EXPECT_TRUE(result.arguments == (Texts{longArgument, "2"}));
    EXPECT_EQ(result.rest, "after");
    CControlFlow flow;
    const std::string blanks(BrenStream::kBlockSize, ' ');
    const std::string expanded = Access::GetPosterReplaceMacroVal(flow, "x" + blanks + "a", Texts{longArgument}, Texts{"a"});
    EXPECT_TRUE(expanded == "x" + blanks + longArgument) << expanded.size();
}

TEST(MacroExpansion, FunParamListOfTheParameterTable) {
    CControlFlow flow;
    pathwork::FlowState& state = Access::State(flow);
    auto parameter = [](int id, int funSeq, const std::string& name) {
        VariantData variable;
        variable.id = id;
        variable.funSeq = funSeq;
        variable.kind = 2;
        variable.name = name;
        return variable;
    };
    state.parameters.emplace(3, parameter(11, 3, "a"));
    state.parameters.emplace(3, parameter(12, 3, "b"));
    state.parameters.emplace(3, parameter(13, 3, "a"));
    state.parameters.emplace(4, parameter(14, 4, "c"));
    EXPECT_EQ(flow.GetFunParamList(3), (std::map<std::string, int>{{"a", 11}, {"b", 12}}));
    EXPECT_TRUE(flow.GetFunParamList(5).empty());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
