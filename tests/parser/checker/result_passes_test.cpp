// The passes after the walk: pending call arguments, rule 1027 for arguments passed where
// the callee writes through its parameter, rule 1360 for unused typedefs of the checked file and
// rule 1153 for tags declared but never defined.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

std::vector<std::string> Messages(const CheckerRun& run, rules::RuleId rule) {
    std::vector<std::string> out;
    for (const auto& v : run.ViolationsOf(rule)) out.push_back(v.message);
    return out;
}

VariantData Variable(int id, int kind, const char* name, const char* prefix = "") {
    VariantData v;
    v.id = id;
    v.kind = kind;
    v.name = name;
    v.prefix = prefix;
    return v;
}

VarUseData Use(int id, int variable, int useType) {
    VarUseData u;
    u.id = id;
    u.varId = variable;
    u.useType = useType;
    return u;
}

TEST(CheckerResultPasses, PendingArgumentsBecomeUsesOfTheirCaller) {
    CheckerRun run;
    // Function 1 calls function 2, defined further down, which writes its pointer parameter.
    ASSERT_EQ(run.Run("p.c", "void f ( )\n{\n}\nvoid g ( int * out , int count )\n{\n}\n"), 1);
    CRuleChecker& checker = run.checker;
    const int out = checker.FindMultiRecords(2, 0);
    const int count = checker.FindMultiRecords(2, 1);
    ASSERT_GT(out, 0);
    ASSERT_GT(count, 0);
    EXPECT_EQ(checker.FindMultiRecords(2, 2), 0);
    checker.AddVariableRecord(Variable(100, 3, "buf", "*"));
    checker.AddVariableRecord(Variable(101, 3, "n"));
    for (int id = 1; id <= 8; ++id) checker.AddVariableUse(1, Use(id, 101, 1));
    checker.AddVariableUse(2, Use(9, out, 0));
    EXPECT_TRUE(checker.FindVarUses(2, out));
    EXPECT_FALSE(checker.FindVarUses(2, count));

    CRuleChecker::PendingArgument first;
    first.useCount = 5;
    first.caller = 1;
    first.callee = 2;
    first.variable = 100;
    first.position = 0;
    first.line = 4;
    first.braceDepth = 1;
    first.blockLine = 2;
    first.statementLine = 4;
    first.text = "buf";
    CRuleChecker::PendingArgument second = first;
    second.useCount = 8;
    second.variable = 101;
    second.position = 1;
    second.text = "n";
    CRuleChecker::PendingArgument unknown = first;
    unknown.position = 2;  // the callee has no third parameter: dropped
    checker.Expressions().AddPendingArgument(first);
    checker.Expressions().AddPendingArgument(second);
    checker.Expressions().AddPendingArgument(unknown);

    checker.ResolvePendingArguments();

    const auto& uses = checker.GetVariableUseTable();
    ASSERT_EQ(uses.size(), 11u);
    std::vector<int> callerIds;
    const VarUseData* bufUse = nullptr;
    const VarUseData* nUse = nullptr;
    for (auto [it, last] = uses.equal_range(1); it != last; ++it) {
        callerIds.push_back(it->second.id);
        if (it->second.text2 == "buf") bufUse = &it->second;
        if (it->second.text2 == "n") nUse = &it->second;
    }
    // The first becomes use 6 and the later uses of every function move up; the second is
    // numbered 9 against the numbers already shifted.
    EXPECT_EQ(callerIds, (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 10, 6, 9}));
    ASSERT_EQ(uses.count(2), 1u);
    EXPECT_EQ(uses.find(2)->second.id, 11);
    ASSERT_NE(bufUse, nullptr);
    ASSERT_NE(nUse, nullptr);
    EXPECT_EQ(bufUse->varId, 100);
    EXPECT_EQ(bufUse->useType, 0);  // a pointer whose parameter the callee writes
    EXPECT_EQ(bufUse->varKind, 3);
    EXPECT_EQ(bufUse->useLine, 4);
    EXPECT_EQ(bufUse->intCol12Copy, 4);
    EXPECT_EQ(bufUse->intCol30, 1);
    EXPECT_EQ(bufUse->intCol36, 2);
    EXPECT_EQ(bufUse->funSeq, 1);
    EXPECT_EQ(bufUse->spareInt2, 1);
    EXPECT_EQ(nUse->useType, 1);  // a plain variable passed by value is read
}

TEST(CheckerResultPasses, ArgumentsWhereTheCalleeReturnsItsParameter) {
    CRuleChecker checker;
    checker.AddParameterList(3, {Variable(30, 2, "p"), Variable(31, 2, "q")});
    checker.AddReturnedVariable(31);
    auto call = [](int callee, int line, std::vector<std::string> args) {
        FunUseData use;
        use.serverFunSeq = callee;
        use.callLine = line;
        use.textItems = std::move(args);
        return use;
    };
    checker.AddFunctionUse(1, call(3, 10, {"a", "b", "c"}));  // b sits at the returned parameter
    checker.AddFunctionUse(2, call(10000, 11, {"a", "b"}));   // no definition of the file
    checker.AddFunctionUse(3, call(0, 12, {"a", "b"}));
    checker.AddFunctionUse(4, call(7, 13, {"a", "b"}));       // no parameter list: none
    checker.CheckArgsOfReturnedParams();
    std::vector<std::pair<int, std::string>> found;
    for (const auto& [line, v] : checker.GetViolationMap()) found.emplace_back(v.line, v.message);
    EXPECT_EQ(found, (std::vector<std::pair<int, std::string>>{{10, "b"}}));
    EXPECT_FALSE(checker.IsReturnedParam(3, 3));
    EXPECT_TRUE(checker.IsReturnedParam(3, 2));
}

// The walk itself marks the parameters a callee writes through: p of put and p[0] of fill,
// not p of same, which only returns it.
TEST(CheckerResultPasses, ArgumentsAtParametersTheCalleeWritesThrough) {
    CheckerRun run;
    ASSERT_EQ(run.Run("w.c", "int put ( int * p , int v )\n{\n* p = v ;\nreturn v ;\n}\n"
                             "int * same ( int * p )\n{\nreturn p ;\n}\n"
                             "int fill ( int n , int p [ ] )\n{\np [ 0 ] = n ;\nreturn 0 ;\n}\n"
                             "int main ( void )\n{\nint a = 0 ;\nint b [ 2 ] ;\nput ( & a , 3 ) ;\n"
                             "fill ( a , b ) ;\nreturn * same ( & a ) ;\n}\n"),
              1);
    std::vector<std::pair<int, std::string>> found;
    for (const auto& v : run.ViolationsOf(rules::kArgumentWrittenByCallee)) found.emplace_back(v.line, v.message);
    EXPECT_EQ(found, (std::vector<std::pair<int, std::string>>{{19, "&a"}, {20, "b"}}));
}

TEST(CheckerResultPasses, UnusedTypedefsOfTheCheckedFile) {
    CheckerRun run;
    // Lines 1 and 2 come from a header, 3 to 6 from the checked file.
    run.checker.SetLineMap({{1, SourceLineEntry{1, 1, 2}}, {2, SourceLineEntry{2, 2, 2}}, {3, SourceLineEntry{1, 3, 1}},
                            {4, SourceLineEntry{2, 4, 1}}, {5, SourceLineEntry{3, 5, 1}}, {6, SourceLineEntry{4, 6, 1}}});
    run.checker.SetLineFileMap({{1, "/src/u.c"}, {2, "/inc/u.h"}});
    ASSERT_EQ(run.Run("u.c", "typedef int HeaderType ;\nint h ;\ntypedef int Used ;\ntypedef int Unused ;\n"
                             "typedef Unused Chained ;\nUsed u ;\n"),
              1);
    auto found = run.ViolationsOf(rules::kUnusedTypedef);
    std::vector<std::string> names;
    for (const auto& v : found) names.push_back(v.message);
    EXPECT_EQ(names, (std::vector<std::string>{"Unused", "Chained"}));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, 4);
    EXPECT_EQ(found[0].kind, 36);
}

TEST(CheckerResultPasses, TagsDeclaredButNeverDefined) {
    struct Case {
        const char* text;
        std::vector<std::string> rule1153;
    } cases[] = {
        {"struct S ;\n", {"S"}},
        // Both names carry the line of the first, and a line keeps one finding per rule.
        {"static struct S , T ;\n", {"S"}},
        {"struct S ;\nstruct T ;\n", {"S", "T"}},
        {"struct S ;\nstruct S { int a ; } ;\n", {}},
        {"union U ;\n", {"U"}},
        {"union U ;\nunion U { int a ; } ;\n", {}},
        {"enum E ;\n", {}},
        {"extern struct S s ;\n", {}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("a.c", c.text), 1) << c.text;
        EXPECT_EQ(Messages(run, rules::kUndefinedAggregateType), c.rule1153) << c.text;
    }
    // A definition in an included header counts.
    CheckerRun run;
    StructData header;
    header.typeName = "S";
    run.checker.SetSysStructTable({{"S", header}});
    ASSERT_EQ(run.Run("a.c", "struct S ;\n"), 1);
    EXPECT_TRUE(Messages(run, rules::kUndefinedAggregateType).empty());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
