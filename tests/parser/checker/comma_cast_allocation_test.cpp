// The comma operator outside argument lists, and casts: of literals, of casts, of volatile
// variables, to pointer types, of pointers, to the type the operand has, of an object to
// its base class, and the free cast of an allocation call.
#include <gtest/gtest.h>

#include "parser/checker/operator_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;
using expr_test::kFileC;
using expr_test::kFileCpp;
using operator_test::Declare;
using operator_test::TextsOf;
using operator_test::Uses;
using operator_test::Variable;

constexpr int kLine = 5;

void DeclareOperands(ExpressionRun& run) {
    Declare(run, {Variable(1, "i", "int"), Variable(2, "p", "int", "*"), Variable(3, "buf", "char", "", {"8"}),
                  Variable(4, "v", "volatile int"), Variable(5, "d", "D"), Variable(6, "x", "int")});
}

struct RuleCase {
    const char* source;
    rules::RuleId rule;
    std::vector<std::string> texts;
};

TEST(CommaCastAllocation, CommaOutsideAnArgumentList) {
    const RuleCase cases[] = {
        {"f(a, b)", rules::kCommaOperator, {}},
        {"f((a, b), c)", rules::kCommaOperator, {}},
        {"f(a, b, c)", rules::kCommaOperator, {}},
        {"x = (a, b)", rules::kCommaOperator, {""}},
        {"a, b", rules::kCommaOperator, {""}},
        {"a, b, c", rules::kCommaOperator, {""}},
    };
    for (const RuleCase& c : cases) {
        for (int mode : {1, 0}) {
            ExpressionRun run(kFileC, kLine);
            run.checker.SetRunModeForWalk(mode);
            run.Check(c.source);
            EXPECT_EQ(TextsOf(run, c.rule), mode == 1 ? c.texts : std::vector<std::string>{}) << c.source << mode;
        }
    }
}

TEST(CommaCastAllocation, CommaTextAndTypeRulesOfItsOperands) {
    // The whole-expression type pass does not look inside a comma; the comma hands its
    // operands to it: the left one in run mode 1 only, the right one always.
    struct Case {
        const char* source;
        int mode;
        bool boolOperand;  // 1356 from flag + i
    } cases[] = {
        {"x = (flag + i, 0)", 1, true},
        {"x = (0, flag + i)", 1, true},
        {"x = (flag + i, 0)", 0, false},
        {"x = (0, flag + i)", 0, true},
    };
    for (const Case& c : cases) {
        ExpressionRun run(kFileC, kLine);
        DeclareOperands(run);
        run.checker.AddVariableRecord(Variable(7, "flag", "bool"));
        run.checker.SetRunModeForWalk(c.mode);
        run.Check(c.source);
        EXPECT_EQ(TextsOf(run, rules::kBooleanArithmeticOperand).size(), c.boolOperand ? 1u : 0u) << c.source << " mode " << c.mode;
    }
    ExpressionRun run(kFileC, kLine);
    EXPECT_EQ(run.Check("f(a, b, c)"), "f(a,b,c)");
}

TEST(CommaCastAllocation, CastRules) {
    const RuleCase cases[] = {
        {"(int)5", rules::kCastOfLiteral, {"5"}},
        {"(char)'a'", rules::kCastOfLiteral, {"'a'"}},
        {"(char *)\"s\"", rules::kCastOfLiteral, {"\"s\""}},
        {"(float).5", rules::kCastOfLiteral, {"0.5"}},
        {"(int)(5)", rules::kCastOfLiteral, {"5"}},
        {"(int)i", rules::kCastOfLiteral, {}},
        {"(int)(int)x", rules::kCastOfCast, {"(int)x"}},
        {"(int)x", rules::kCastOfCast, {}},
        {"(int)i", rules::kRedundantCast, {"int"}},
        {"(long)i", rules::kRedundantCast, {}},
        // sizeof gives a size_t: a cast to int converts it, one to unsigned long does not.
        {"(int)sizeof(i)", rules::kRedundantCast, {}},
        {"(int)(sizeof i)", rules::kRedundantCast, {}},
        {"(unsigned long)sizeof(i)", rules::kRedundantCast, {"unsigned long"}},
        {"(char *)buf", rules::kCastToPointer, {"char *"}},
        {"(int)p", rules::kCastOfPointer, {"p"}},
        {"(int)i", rules::kCastOfPointer, {}},
        // The result of an allocation call is cast freely.
        {"(char *)malloc(10)", rules::kCastToPointer, {}},
        {"(int *)calloc(1, 4)", rules::kCastToPointer, {}},
        {"(char *)getbuf(10)", rules::kCastToPointer, {"char *"}},
        {"(int)::v", rules::kCastOfVolatile, {"(int)::v"}},
        {"(int)::x", rules::kCastOfVolatile, {}},
    };
    for (const RuleCase& c : cases) {
        ExpressionRun run(kFileCpp, kLine);
        DeclareOperands(run);
        run.Check(c.source);
        EXPECT_EQ(TextsOf(run, c.rule), c.texts) << c.source << " rule " << c.rule;
    }
}

TEST(CommaCastAllocation, CastOfAnObjectToItsBase) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareOperands(run);
    ClassInfo base;
    base.classId = 1;
    base.className = "B";
    ClassInfo derived;
    derived.classId = 2;
    derived.className = "D";
    derived.baseClasses = {{"B", 5}};
    run.checker.AddClassRecord(base);
    run.checker.AddClassRecord(derived);
    run.Check("(B)d");
    EXPECT_EQ(TextsOf(run, rules::kRedundantCast), std::vector<std::string>{"B"});
}

TEST(CommaCastAllocation, CastTextsAndTheReadOfTheOperand) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareOperands(run);
    EXPECT_EQ(run.Check("((int))x"), "((int))x");
    EXPECT_EQ(run.Check("(int)::i"), "(int)::i");
    const std::vector<VarUseData> uses = Uses(run);
    // Both operands are read through their cast: `x` under the doubled brackets, then `::i`.
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].varId, 6);
    EXPECT_EQ(uses[1].varId, 1);
    for (const VarUseData& use : uses) {
        EXPECT_EQ(use.useType, 1);
        EXPECT_EQ(use.spareText1, "cast");
    }
    EXPECT_TRUE(run.checker.GetOperandStack().empty());
}

TEST(CommaCastAllocation, AllocationCalls) {
    ExpressionRun run(kFileC, kLine);
    for (const char* name : {"malloc", "calloc", "realloc", "alloca", "_alloca"}) {
        EXPECT_TRUE(ExpressionChecker::IsAllocCall(run.Parse(std::string(name) + "(n)"))) << name;
    }
    EXPECT_FALSE(ExpressionChecker::IsAllocCall(run.Parse("Malloc(n)")));
    EXPECT_FALSE(ExpressionChecker::IsAllocCall(run.Parse("malloc")));
    EXPECT_FALSE(ExpressionChecker::IsAllocCall(nullptr));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
