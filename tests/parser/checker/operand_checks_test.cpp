// The operand check that statement and declaration checks run after walking an expression:
// the variable of the operand is read, with the read rules that go with it.
#include <gtest/gtest.h>

#include <string>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

int ReadsOf(const CRuleChecker& checker, const std::string& name) {
    int reads = 0;
    for (const auto& [key, use] : checker.GetVariableUseTable()) {
        const VariantData* variable = nullptr;
        auto found = checker.GetVariableTable().find(use.varId);
        if (found != checker.GetVariableTable().end()) variable = &found->second;
        if (variable != nullptr && variable->name == name && use.useType == 1) ++reads;
    }
    return reads;
}

// A file-level variable handed over by a return, an initialiser and a switch is
// read once in each, and each read inside a function draws 1101 on its line.
TEST(CheckerOperandCheck, HandedOverOperandsAreReadWithTheirRules) {
    struct Case {
        const char* body;
        int line;  // of the read
    } const cases[] = {
        {"return g;\n", 4},
        {"int x = g;\nreturn x;\n", 4},
        {"switch (g)\n{\ndefault:\nbreak;\n}\nreturn 0;\n", 4},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("c.c", std::string("int g;\nint f(void)\n{\n") + c.body + "}\n"), 1) << c.body;
        EXPECT_EQ(ReadsOf(run.checker, "g"), 1) << c.body;
        const auto rules = run.ViolationsOf(rules::kGlobalVariableInFunction);
        ASSERT_EQ(rules.size(), 1u) << c.body;
        EXPECT_EQ(rules[0].line, c.line) << c.body;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
