// Conditions spread over several source lines, the line maps corrected for them, and the
// rule records made from the names the expression parser collects.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "reform_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using reform_test::Lines;
using reform_test::Reform;

TEST(ReformConditions, ConditionOverThreeLines) {
    const std::string text =
        "void f(void)\n"     // 1
        "{\n"                // 2
        "    if (a &&\n"     // 3
        "        b ||\n"     // 4
        "        c)\n"       // 5
        "        x = 1;\n"   // 6
        "}\n";               // 7
    auto r = Reform(text);
    ASSERT_EQ(r.result, 1) << r.ref;
    // The condition stands whole on the statement's lines, two line breaks after it keep
    // the body below it.
    const std::vector<std::string> lines = Lines(r.ref);
    ASSERT_GE(lines.size(), 7u) << r.ref;
    std::string condition;
    for (int i = 2; i < 7; ++i) condition += lines[i];
    EXPECT_EQ(condition, "if (a&&b||c)") << r.ref;
    // Every line the condition is printed on belongs to the statement's first source line;
    // the line after it takes the first line break that follows.
    const int conditionEnd =
        static_cast<int>(std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
                             return line.find("c)") != std::string::npos;
                         }) - lines.begin()) + 1;
    const auto& spans = r.lineInfo.at(1);
    EXPECT_EQ(spans.at(3).start, 3);
    EXPECT_EQ(spans.at(3).end, conditionEnd) << r.ref;
    EXPECT_EQ(spans.at(4).start, conditionEnd + 1);
    EXPECT_EQ(spans.at(4).end, conditionEnd + 1);
}

TEST(ReformConditions, OneLineConditionAddsNoLineBreak) {
    auto r = Reform("void f(void)\n{\n    while (a) {\n    }\n    x = 1;\n}\n");
    ASSERT_EQ(r.result, 1);
    const std::vector<std::string> lines = Lines(r.ref);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[2], "while (a) ");
    EXPECT_EQ(lines[3], "{");
    EXPECT_EQ(lines[4], "}");
    EXPECT_EQ(lines[5], "x=1;");
    EXPECT_EQ(r.lineInfo.at(1).at(5).start, 6);
}

// A condition keeps all of its text: one that calls what a call returns, and one the
// parser cannot read to its ')' (a name that a missing header would have defined between
// two string literals), which is copied as it stands. Both used to lose text and leave an
// opening brace inside the condition.
TEST(ReformConditions, ConditionsKeepTheirText) {
    struct Case {
        const char* statement;
        const char* condition;  // the condition's lines joined, blanks dropped
    } const cases[] = {
        {"while ((p = q = CALL_UTIL (strstr)(s, t)))", "while((p=q=CALL_UTIL(strstr)(s,t)))"},
        {"if (F (a)(b)(c))", "if(F(a)(b)(c))"},
        {"if (asprintf (&s, \"a %\" PRIx64 \" b\", x) == -1)", "if(asprintf(&s,\"a%\"PRIx64\"b\",x)==-1)"},
    };
    for (const Case& c : cases) {
        auto r = Reform(std::string("void f(void)\n{\n    ") + c.statement + "\n        x = 1;\n    y = 2;\n}\n");
        ASSERT_EQ(r.result, 1) << c.statement;
        const std::vector<std::string> lines = Lines(r.ref);
        std::string text;  // from the statement up to the '{' the reformatter puts before its body
        for (std::size_t i = 2; i < lines.size() && lines[i] != "{"; ++i) {
            for (char ch : lines[i]) {
                if (ch != ' ') text += ch;
            }
        }
        EXPECT_EQ(text, c.condition) << r.ref;
        EXPECT_EQ(std::count(r.ref.begin(), r.ref.end(), '{'), 2) << r.ref;
        EXPECT_NE(r.ref.find("y=2;"), std::string::npos) << r.ref;
    }
}

// A condition without its parentheses, where a missing header's macro would have supplied
// them (binutils' "else if bfd_link_executable (&link_info)"), ends with its first bracketed
// group, or before the body when it has none, and is written within parentheses. Its body is
// read as a body, the function ends at its own '}' and the next function is read; the
// condition used to be copied through to the end of the file, leaving the function without
// an end.
TEST(ReformConditions, ConditionWithoutParenthesesEndsBeforeItsBody) {
    struct Case {
        const char* statement;
        const char* condition;  // as written in the .ref, blanks dropped
    } const cases[] = {
        {"if CHECK (&info)\n        y = 2;", "if(CHECK(&info))"},
        {"if (a)\n        x = 1;\n    else if CHECK (&info)\n        {\n            y = 2;\n        }", "if(CHECK(&info))"},
        {"while CHECK (&info)\n        y = 2;", "while(CHECK(&info))"},
        {"switch KIND (&info)\n        {\n        case 1:\n            y = 2;\n        }", "switch(KIND(&info))"},
        {"do\n        y = 2;\n    while CHECK (&info);", "while(CHECK(&info))"},
        {"if CHECKED {\n        y = 2;\n    }", "if(CHECKED)"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("void f(void)\n{\n    ") + c.statement + "\n}\nint g(int c)\n{\n    return c;\n}\n";
        auto r = Reform(text);
        ASSERT_EQ(r.result, 1) << c.statement;
        EXPECT_EQ(r.passOvers, 0) << r.ref;
        std::string compact;
        for (char ch : r.ref) {
            if (ch != ' ') compact += ch;
        }
        EXPECT_NE(compact.find(c.condition), std::string::npos) << r.ref;
        EXPECT_NE(compact.find("\ny=2;"), std::string::npos) << r.ref;
        ASSERT_EQ(r.functions.size(), 2u) << r.ref;
        const FunNameData& f = reform_test::Function(r, "f");
        const FunNameData& g = reform_test::Function(r, "g");
        // The listed lines are the source's.
        const std::vector<std::string> lines = Lines(text);
        ASSERT_GT(f.spareInt2, 0) << r.ref;
        ASSERT_LE(f.spareInt2, static_cast<int>(lines.size())) << r.ref;
        EXPECT_EQ(lines[f.spareInt2 - 1], "}") << r.ref;
        EXPECT_LT(f.spareInt2, g.spareInt1) << r.ref;
        EXPECT_GT(g.spareInt2, g.spareInt1) << r.ref;
    }
}

// The rule ids of the violations, in map order, with their lines and texts.
std::vector<std::tuple<int, int, std::string>> Rules(const CSrcReformer::ViolationMap& map) {
    std::vector<std::tuple<int, int, std::string>> list;
    for (const auto& [line, v] : map) list.emplace_back(v.line, v.ruleId, v.message);
    return list;
}

TEST(ReformConditions, ViolationRecordsOfExpressions) {
    // An operator written without blanks is collected by the parser in name set 0.
    auto r = Reform("void f(void)\n{\n    if (a==b) x = 1;\n}\n");
    ASSERT_EQ(r.result, 1);
    auto rules = Rules(r.violations);
    ASSERT_FALSE(rules.empty()) << r.ref;
    for (const auto& [line, id, text] : rules) {
        EXPECT_EQ(line, 3);
        EXPECT_FALSE(text.empty());
    }
    EXPECT_EQ(std::get<1>(rules.front()), 1261);
    EXPECT_TRUE(r.violations36.empty());
    for (const auto& [line, v] : r.violations) {
        EXPECT_EQ(v.kind, 39);
        EXPECT_EQ(v.scopeId, -1);
        // Placed at the source line of the condition (the file name is the include table's,
        // which this reformatter alone was not given).
        EXPECT_EQ(v.sourceLine, 3);
        EXPECT_EQ(v.reserved, 0);
        EXPECT_TRUE(v.extraText.empty());
    }
}

TEST(ReformConditions, OneViolationPerLineAndRule) {
    auto r = Reform("void f(void)\n{\n    if (a==b || c==d) x = 1;\n}\n");
    ASSERT_EQ(r.result, 1);
    std::map<std::pair<int, int>, int> counts;
    for (const auto& [line, v] : r.violations) ++counts[{v.line, v.ruleId}];
    ASSERT_TRUE(counts.count({3, 1261})) << r.ref;
    for (const auto& [key, count] : counts) EXPECT_EQ(count, 1) << key.first << " " << key.second;
    // The first name of the set wins.
    for (const auto& [line, v] : r.violations) {
        if (v.ruleId == 1261) {
            EXPECT_THAT(v.message, ::testing::HasSubstr("a"));
        }
    }
}

TEST(ReformConditions, UnarySpacingIsReportedOutsideDeclarations) {
    // A blank after a unary operator (name set 1) is rule 1262 in a condition or an
    // expression statement, not in a declaration.
    auto cond = Reform("void f(void)\n{\n    if (- a) x = 1;\n}\n");
    auto decl = Reform("void f(void)\n{\n    int v = - a;\n}\n");
    auto has1262 = [](const reform_test::Reformed& r) {
        for (const auto& [line, v] : r.violations) {
            if (v.ruleId == 1262) return true;
        }
        return false;
    };
    EXPECT_TRUE(has1262(cond)) << cond.ref;
    EXPECT_FALSE(has1262(decl)) << decl.ref;
}

TEST(ReformConditions, ViolationsReachTheVioFile) {
    auto r = Reform("void f(void)\n{\n    if (a==b) x = 1;\n}\n");
    ASSERT_EQ(r.result, 1);
    ASSERT_FALSE(r.violations.empty());
    // One record 001 per violation of the first map, with its rule id.
    EXPECT_THAT(r.vio, ::testing::HasSubstr("001"));
    EXPECT_THAT(r.vio, ::testing::HasSubstr("1261"));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
