// Object and struct member values in ultimate values: the names of access chains, the
// member lists of struct and union types, one member cut out of a whole initialiser, the
// member lookup in the ultimate value table, the member-access handler in the walk, and
// struct and union declarations through the pipeline.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "flow/flow_fixture.h"
#include "flow/query/ultimate_fixture.h"

namespace KELVO_TEST_UNIT {

namespace {

using Access = CControlFlowAccess;
using flow_testing::Assigned;
using flow_testing::UltimateValue;
using flow_testing::ValueWalk;
using flow_testing::Variable;
using Texts = std::vector<std::string>;

VariantData Member(const std::string& name, const std::string& type) {
    VariantData member;
    member.name = name;
    member.typeText = type;
    return member;
}

StructData Struct(const std::string& name, std::vector<VariantData> members, std::vector<std::string> aliases = {}) {
    StructData record;
    record.typeName = name;
    record.members = std::move(members);
    record.aliasNames = std::move(aliases);
    return record;
}

UnionData Union(const std::string& name, std::vector<VariantData> members) {
    UnionData record;
    record.typeName = name;
    record.members = std::move(members);
    return record;
}

// struct S {int a; int b;}, struct T {int x; S in;}, union S {float f;} (a union that
// shares S's name), union U {int i; float f;}; s (1) of type S, t (2) of type T, u (3) of
// type union U, p (4) a pointer to S.
ValueWalk Members(const std::vector<Assigned>& records) {
    ValueWalk walk({{1, "s", {}, "", "struct S"}, {2, "t", {}, "", "struct T"}, {3, "u", {}, "", "union U"},
                    {4, "p", {}, "*", "struct S"}},
                   {});
    pathwork::QueryState& q = walk.State().query;
    q.structList = {Struct("struct S", {Member("a", "int"), Member("b", "int")}),
                    Struct("T", {Member("x", "int"), Member("in", "S")}, {"TT"})};
    q.unionList = {Union("union S", {Member("f", "float")}), Union("union U", {Member("i", "int"), Member("f", "float")})};
    for (const Assigned& record : records) walk.Assign(record);
    return walk;
}

TEST(MemberValues, NamesOfAccessChains) {
    CControlFlow flow;
    for (const auto& [access, names] : std::vector<std::pair<std::string, Texts>>{
             {"s.in.x", {"s", "in", "x"}}, {"p->x", {"p", "x"}}, {"(*p).x", {}}, {"s.a[1].x", {}}, {"f().x", {}},
             {"s", {"s"}}, {"", {}}, {"p->in.x", {"p", "in", "x"}}}) {
        EXPECT_EQ(Access::GetObjPropListStr(flow, access), names) << access;
    }
    EXPECT_EQ(Access::GetPureVarNameFromObjName(flow, " s.x"), "s");
    EXPECT_EQ(Access::GetPureVarNameFromObjName(flow, ""), "");
}

TEST(MemberValues, MemberListsOfStructAndUnionTypes) {
    ValueWalk walk = Members({});
    auto names = [&](const std::string& type) {
        Texts out;
        for (const VariantData& member : Access::GetDefinedPropList(walk.flow, type)) out.push_back(member.name);
        return out;
    };
    // A name that is both a struct and a union name gives the struct's members.
    EXPECT_EQ(names("S"), (Texts{"a", "b"}));
    EXPECT_EQ(names("struct S"), (Texts{"a", "b"}));
    EXPECT_EQ(names("struct T"), (Texts{"x", "in"}));
    EXPECT_EQ(names("TT"), (Texts{"x", "in"}));
    EXPECT_EQ(names("union U"), (Texts{"i", "f"}));
    EXPECT_EQ(names("U"), (Texts{"i", "f"}));
    EXPECT_EQ(names("V"), Texts{});
    EXPECT_EQ(names("int"), Texts{});
    EXPECT_EQ(names(""), Texts{});
}

TEST(MemberValues, MembersOfWholeInitialisers) {
    struct Case {
        std::vector<int> positions;
        const char* whole;
        std::string expected;
    };
    CControlFlow flow;
    for (const Case& c : {Case{{1}, "{1, 2}", "2"}, Case{{1, 1}, "{7, {1, 2}}", "2"}, Case{{1}, "{7, {1, 2}}", "1"},
                          Case{{0}, "{7, {1, 2}}", "7"}, Case{{3}, "{1, 2}", ""}, Case{{}, "{5}", "5"}}) {
        int found = 0;
        EXPECT_EQ(Access::GetSpecPropValFromWhole(flow, c.positions, c.whole, found), c.expected) << c.whole;
        EXPECT_EQ(found, 1) << c.whole;
    }
}

TEST(MemberValues, TheValueOfAMember) {
    struct Case {
        std::vector<Assigned> records;
        const char* access;
        std::string expected;
        int found;
    };
    const std::vector<Case> cases = {
        {{{1, "s", "{1, 2}"}}, "s.b", "2", 1},
        {{{1, "s", "{1, 2}"}}, "s.a", "1", 1},
        // A name that is no member leaves the access as it is.
        {{{1, "s", "{1, 2}"}}, "s.c", "s.c", 0},
        {{{2, "t", "{7, {1, 2}}"}}, "t.in.b", "2", 1},
        {{{2, "t", "{7, {1, 2}}"}}, "t.in", "1", 1},
        {{{2, "t", "{7, {1, 2}}"}}, "t.x", "7", 1},
        {{{3, "u", "{5}"}}, "u.i", "5", 1},
        // A member assignment wins over the whole initialiser, whatever the order.
        {{{1, "s", "{1, 2}"}, {1, "s.b", "9"}}, "s.b", "9", 1},
        {{{1, "s . b", "9"}, {1, "s", "{1, 2}"}}, "s.b", "9", 1},
        {{{4, "p->a", "3"}}, "p->a", "3", 1},
        // No record, or none with a whole value: found 0.
        {{}, "s.b", "s.b", 0},
        {{{1, "s.a", "4"}}, "s.b", "s.b", 0},
        {{{1, "s", ""}}, "s.b", "s.b", 0},
        // Not an access chain on a name.
        {{{1, "s", "{1, 2}"}}, "(s).b", "(s).b", 0},
    };
    for (const Case& c : cases) {
        ValueWalk walk = Members(c.records);
        int found = 0;
        EXPECT_EQ(Access::GetObjPropUltimatStr(walk.flow, c.access, found), c.expected) << c.access;
        EXPECT_EQ(found, c.found) << c.access;
    }
    // A base variable without a declaration (sequence number 0) leaves the access.
    ValueWalk walk = Members({});
    VarUseData record;
    record.text2 = "s";
    record.valueText = "{1, 2}";
    walk.State().query.ultimateValues.emplace("s", record);
    int found = 0;
    EXPECT_EQ(Access::GetObjPropUltimatStr(walk.flow, "s.b", found), "s.b");
}

TEST(MemberValues, MemberAccessesInTheWalk) {
    struct Case {
        std::vector<Assigned> records;
        const char* text;
        bool targetMode;
        UltimateValue expected;
    };
    const std::vector<Case> cases = {
        {{{1, "s", "{1, 2}"}}, "s.b", false, {"2.000000", true}},
        {{{1, "s", "{1, 2}"}}, "s.a+s.b==3", false, {"1.000000", true}},
        {{{2, "t", "{7, {1, 2}}"}}, "t.in.b*10", false, {"20.000000", true}},
        {{{4, "p->a", "3"}}, "p->a<4", false, {"1.000000", true}},
        // An inner access whose value is another object's name continues on that object.
        {{{2, "t.in", "s"}, {1, "s", "{1, 2}"}}, "t.in.b", false, {"2.000000", true}},
        // Unknown members keep their text and are no number.
        {{}, "s.b>0", false, {"s.b>0.000000", false}},
        {{{1, "s", "{1, 2}"}}, "s.c", false, {"s.c", false}},
        // An assignment target at the root stays the access.
        {{{1, "s", "{1, 2}"}}, "s.b", true, {"s.b", false}},
    };
    for (const Case& c : cases) {
        ValueWalk walk = Members(c.records);
        EXPECT_EQ(walk.Ulti(c.text, c.targetMode), c.expected) << c.text;
        EXPECT_EQ(walk.State().query.openMemberChains, 0) << c.text;
    }
}

TEST(MemberValues, VariablesBySequenceNumber) {
    ValueWalk walk = Members({});
    EXPECT_EQ(Access::GetVariantBySeq(walk.flow, 2).name, "t");
    EXPECT_EQ(Access::GetVariantBySeq(walk.flow, 99), VariantData{});
    EXPECT_EQ(Access::GetVariantBySeq(walk.flow, -1), VariantData{});
}

// Struct and union declarations through the pipeline give the member lists and the whole
// initialisers that the member lookup cuts.
TEST(MemberValues, DeclaredStructsAndUnionsThroughThePipeline) {
    flow_testing::ParsedSources sources;
    const std::string auxBase = sources.Parse("src/members.c",
                                              "struct S { int a; int b; };\n"
                                              "struct T { int x; struct S in; };\n"
                                              "union U { int i; float f; };\n"
                                              "int f(int k)\n"
                                              "{\n"
                                              "    struct S s = {1, 2};\n"
                                              "    struct T t = {7, {3, 4}};\n"
                                              "    union U u = {5};\n"
                                              "    return s.b + t.in.a + u.i + k;\n"
                                              "}\n");
    ASSERT_FALSE(auxBase.empty());
    CControlFlow flow;
    pathwork::FlowState& state = Access::State(flow);
    state.outputFolder = sources.Prog();
    Access::LoadLineQueryTables(flow, auxBase);
    std::map<std::string, VariantData> variables;
    for (const auto& [id, variable] : state.variableMap) {
        if (variable.kind == 3) variables[variable.name] = variable;
    }
    ASSERT_EQ(variables.size(), 3u);
    EXPECT_EQ(Access::GetDefinedPropList(flow, variables["t"].typeText).size(), 2u);
    EXPECT_EQ(Access::GetDefinedPropList(flow, variables["u"].typeText).size(), 2u);
    // Each declaration's own assignment record, entered as the path walk enters it.
    auto [first, last] = state.varUseMap.equal_range(1);
    for (auto it = first; it != last; ++it) {
        if (it->second.useType == 0) Access::EnterUltimateAssignment(flow, it->second);
    }
    struct Case {
        const char* expression;
        UltimateValue expected;
    };
    for (const Case& c : {Case{"s.b", {"2.000000", true}}, Case{"t.in.a+t.in.b", {"7.000000", true}},
                          Case{"t.x", {"7.000000", true}}, Case{"u.i==5", {"1.000000", true}},
                          Case{"s.b+k", {"2.000000+k", false}}}) {
        EXPECT_EQ((UltimateValue{Access::GetUltimateExpStr(flow, c.expression), state.query.valueComputed}), c.expected)
            << c.expression;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
