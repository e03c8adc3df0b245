// The type module's questions that go through the expression parser.
#include <gtest/gtest.h>

#include <string>

#include "core/types/type_info.h"
#include "type_test_records.h"

namespace KELVO_TEST_UNIT {

namespace {

using type_test::Typedef;
using type_test::Variable;

// Dimensions that can be computed are replaced by their value: 2*8 gives 16, (1 << 4) + 1 gives
// 17, and 7 / 2 gives 3 by integer division. A negative result leaves empty brackets, and an
// expression with an unknown name such as M keeps its text. The base type is resolved as well:
// static WORD loses static and becomes unsigned short.
TEST(TypeInfoExpr, DeclaredTypeEvaluatesConstantDimensions) {
    CTypeInfo info;
    info.SetConstMap({{"N", 1}});
    info.SetTypedefList({Typedef("WORD", "unsigned short")});
    struct Case {
        VariantData variable;
        const char* expr;
        const char* type;
    };
    const Case cases[] = {
        {Variable("int", "", {"10"}, 3), "", "int (*)[10]"},
        {Variable("int", "", {"2*8"}), "", "int[16]"},
        {Variable("int", "", {"(1 << 4) + 1", "-1"}), "", "int[17][]"},
        {Variable("int", "", {"0x10", "3"}), "a[i]", "int[0x10]"},
        {Variable("char", "", {"N + 1"}), "", "char[1]"},
        {Variable("char", "", {"M + 1"}), "", "char[M + 1]"},
        {Variable("char", "", {"\"ab\""}), "", "char[\"ab\"]"},
        {Variable("static WORD", "*", {"7 / 2"}), "", "unsigned short *[3]"},
        {Variable("int", "", {"1 / 0"}), "", "int[-2147483648]"},
    };
    for (const Case& c : cases) {
        info.SetCurVariant(c.variable);
        EXPECT_EQ(info.GetDeclaredType(c.expr), c.type) << c.variable.typeText << " " << c.expr;
    }
}

// Parentheses, casts and a leading sign are looked through to find a zero or NULL. Sums are not
// evaluated, so "0 + 0" is refused, and broken text such as "(" answers false.
TEST(TypeInfoExpr, NullPointerExpressions) {
    CTypeInfo info;
    const std::pair<const char*, bool> cases[] = {
        {"0", true},       {"NULL", true},          {"(void *)0", true}, {"-0", true},
        {"((0))", true},   {"(char *)NULL", true},  {"+0.0", true},      {"0 + 0", false},
        {"1", false},      {"p", false},            {"0L", false},       {"", false},
        {"(", false},      {"-", false},            {"f(0)", false},     {"(int)", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(info.IsNullPointerExpr(text), expected) << text;
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
