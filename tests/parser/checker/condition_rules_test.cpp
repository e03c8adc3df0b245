// The rules of the conditions of while, do, if, else-if and for: a single variable of no
// boolean type (1140), an assignment (1085), a bitwise and (1088) or or (1089), a tree
// deeper than three levels (1312), a while condition on several variables (1072) and a for
// step that assigns what the condition does not use (1322). One table of conditions runs
// through every construct; the lines each rule goes to are checked on multi-line heads.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "checker_test_util.h"
#include "statement_test_text.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckedText;
using checker_test::CheckerRun;
using checker_test::FunctionBody;

// File-scope declarations on lines 1 to 5; the function head on line 6, its '{' on 7 and
// its statements from line 8.
const char* kDeclarations = "int i ;\nint n ;\nint j ;\nbool ok ;\nint a [ 4 ] ;\n";

std::string InFunction(const std::string& statements) { return kDeclarations + FunctionBody(statements); }

struct Construct {
    const char* name;
    std::string (*text)(const std::string& condition);
    int conditionLine;  // the line the condition stands on
    bool depthRule;     // whether the construct judges the depth (1312)
    bool variablesRule; // whether the construct judges the variables it names (1072)
    bool clauseText;    // the rule text is the clause inside its outer parentheses
};

// A condition written in parentheses of its own, without them.
std::string WithoutParentheses(const std::string& condition) {
    if (condition.size() > 4 && condition.rfind("( ", 0) == 0 && condition.substr(condition.size() - 2) == " )") {
        return condition.substr(2, condition.size() - 4);
    }
    return condition;
}

const Construct kConstructs[] = {
    {"while", [](const std::string& c) { return "    while ( " + c + " )\n    {\n        j = 1 ;\n    }\n"; }, 8,
     true, true, false},
    {"do", [](const std::string& c) { return "    do\n    {\n        j = 1 ;\n    }\n    while ( " + c + " ) ;\n"; },
     12, true, false, false},
    {"if", [](const std::string& c) { return "    if ( " + c + " )\n    {\n        j = 1 ;\n    }\n"; }, 8, true,
     false, false},
    {"else if",
     [](const std::string& c) {
         return "    if ( ok )\n    {\n        j = 1 ;\n    }\n    else if ( " + c +
                " )\n    {\n        j = 2 ;\n    }\n    else\n    {\n        j = 3 ;\n    }\n";
     },
     12, false, false, false},
    {"for", [](const std::string& c) { return "    for ( i = 0 ; " + c + " ; i ++ )\n    {\n        j = 1 ;\n    }\n"; },
     8, true, false, true},
};

TEST(CheckerConditionRules, EveryConstructJudgesItsCondition) {
    struct Case {
        const char* condition;
        std::set<int> rules;  // of 1140, 1085, 1088, 1089, 1312, 1072 before the construct's exceptions
    } cases[] = {
        {"i", {1140}},
        {"( i )", {1140}},
        {"ok", {}},
        {"1", {}},
        {"a [ 0 ]", {}},
        {"( i = n )", {1085, 1072}},
        {"i & n", {1088, 1072}},
        {"i | n", {1089, 1072}},
        {"i < n", {1072}},
        {"i < 4", {}},
        {"i + n * ( j - 2 ) > 0", {1312, 1072}},
        {"i + n * j > 0", {1072}},
    };
    for (const Construct& construct : kConstructs) {
        for (const Case& c : cases) {
            CheckerRun run;
            const std::string label = std::string(construct.name) + ": " + c.condition;
            ASSERT_EQ(run.Run("c.cpp", InFunction(construct.text(c.condition))), 1) << label;
            for (rules::RuleId rule :
                 {rules::kNonBooleanCondition, rules::kAssignmentInCondition, rules::kBitwiseAndInCondition,
                  rules::kBitwiseOrInCondition, rules::kConditionTooDeep, rules::kSeveralVariablesInWhileCondition}) {
                bool expected = c.rules.count(rule.Number()) != 0;
                if (rule == rules::kConditionTooDeep && !construct.depthRule) expected = false;
                if (rule == rules::kSeveralVariablesInWhileCondition && !construct.variablesRule) expected = false;
                const auto found = run.ViolationsOf(rule);
                ASSERT_EQ(found.size(), expected ? 1u : 0u) << label << " rule " << rule;
                if (!expected) continue;
                EXPECT_EQ(found[0].line, construct.conditionLine) << label << " rule " << rule;
                EXPECT_EQ(found[0].kind, 39) << label << " rule " << rule;
                if (rule == rules::kSeveralVariablesInWhileCondition) {
                    // The names in the order of their variable ids (i before n before j).
                    const std::string names = std::string(c.condition).find('j') != std::string::npos ? "i,n,j" : "i,n";
                    EXPECT_EQ(found[0].message, names) << label;
                } else {
                    const std::string text = construct.clauseText ? WithoutParentheses(c.condition) : c.condition;
                    EXPECT_EQ(found[0].message, CheckedText(text)) << label << " rule " << rule;
                }
            }
        }
    }
}

TEST(CheckerConditionRules, NamesTheLookupDoesNotFindAreNoBooleans) {
    for (const Construct& construct : kConstructs) {
        CheckerRun run;
        ASSERT_EQ(run.Run("c.cpp", InFunction(construct.text("unknown"))), 1) << construct.name;
        const auto found = run.ViolationsOf(rules::kNonBooleanCondition);
        ASSERT_EQ(found.size(), 1u) << construct.name;
        EXPECT_EQ(found[0].message, "unknown") << construct.name;
    }
}

TEST(CheckerConditionRules, WhileRulesGoToTheirOwnLines) {
    CheckerRun run;
    // 8 while, 9 the condition's first line, 10 its last line and ')', 11 '{'.
    ASSERT_EQ(run.Run("c.cpp", InFunction("    while\n    ( ( i &\n    n ) )\n    {\n        j = 1 ;\n    }\n"
                                          "    while\n    ( ( i\n    ) )\n    {\n        j = 1 ;\n    }\n")),
              1);
    const auto variables = run.ViolationsOf(rules::kSeveralVariablesInWhileCondition);
    ASSERT_EQ(variables.size(), 1u);
    EXPECT_EQ(variables[0].line, 8);  // the begin line
    EXPECT_EQ(variables[0].message, "i,n");
    const auto bitwise = run.ViolationsOf(rules::kBitwiseAndInCondition);
    ASSERT_EQ(bitwise.size(), 1u);
    EXPECT_EQ(bitwise[0].line, 9);  // the condition's first line
    const auto boolean = run.ViolationsOf(rules::kNonBooleanCondition);
    ASSERT_EQ(boolean.size(), 1u);
    EXPECT_EQ(boolean[0].line, 16);  // where the parse of the second condition ended
}

TEST(CheckerConditionRules, DoRulesGoToTheConditionsFirstLine) {
    CheckerRun run;
    // 8 do, 9 '{', 11 '}', 12 while ( with the condition's first token, 13 its rest.
    ASSERT_EQ(run.Run("c.cpp", InFunction("    do\n    {\n        j = 1 ;\n    }\n    while ( ( i\n    ) ) ;\n"
                                          "    do\n    {\n        j = 1 ;\n    }\n    while ( i = n |\n    j ) ;\n")),
              1);
    const auto boolean = run.ViolationsOf(rules::kNonBooleanCondition);
    ASSERT_EQ(boolean.size(), 1u);
    EXPECT_EQ(boolean[0].line, 12);
    for (rules::RuleId rule : {rules::kAssignmentInCondition, rules::kBitwiseOrInCondition}) {
        const auto found = run.ViolationsOf(rule);
        ASSERT_EQ(found.size(), 1u) << rule;
        EXPECT_EQ(found[0].line, 18) << rule;
        EXPECT_EQ(found[0].message, CheckedText("i = n | j")) << rule;
    }
    // A do has no rule on the variables of its condition.
    EXPECT_TRUE(run.ViolationsOf(rules::kSeveralVariablesInWhileCondition).empty());
}

TEST(CheckerConditionRules, ForStepAssigningWhatTheConditionDoesNotUse) {
    struct Case {
        const char* head;
        std::vector<int> lines;  // of rule 1322; one line per variable at most
    } cases[] = {
        {"for ( i = 0 ; i < n ; i ++ )", {}},
        {"for ( i = 0 ; i < n ; n -- )", {}},
        {"for ( i = 0 ; i < n ; j ++ )", {8}},
        {"for ( i = 0 ; i < n ; i += j )", {}},
        {"for ( i = 0 ; i < n ; j = i )", {8}},
        {"for ( i = 0 ; ok ; i ++ )", {8}},
        {"for ( ; ; i ++ )", {8}},
        {"for ( i = 0 ; ; i ++ )", {8}},
        {"for ( i = 0 ; i < n ; )", {}},
        {"for ( i = 0 ;\n          i < n ;\n          j ++ )", {10}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("c.cpp", InFunction(std::string("    ") + c.head + "\n    {\n        ok = true ;\n    }\n")), 1)
            << c.head;
        std::vector<int> lines;
        for (const auto& v : run.ViolationsOf(rules::kForStepVariableNotInCondition)) {
            lines.push_back(v.line);
            EXPECT_EQ(v.message, "for") << c.head;
            EXPECT_EQ(v.kind, 39) << c.head;
        }
        EXPECT_EQ(lines, c.lines) << c.head;
    }
}

TEST(CheckerConditionRules, ForStepRuleLooksAtEachLoopsOwnHead) {
    CheckerRun run;
    // The first head's condition uses j; the second head has no condition, so its step
    // assigns j unused.
    ASSERT_EQ(run.Run("c.cpp", InFunction("    for ( i = 0 ; j < n ; j ++ )\n    {\n    }\n"
                                          "    for ( ; ; j ++ )\n    {\n        break ;\n    }\n")),
              1);
    const auto found = run.ViolationsOf(rules::kForStepVariableNotInCondition);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 11);
}

TEST(CheckerConditionRules, OnlyTheConditionOfAForHeadJudgesAnAssignment) {
    CheckerRun run;
    ASSERT_EQ(run.Run("c.cpp", InFunction("    for ( i = 0 ; ( j = n ) ; i ++ )\n    {\n    }\n"
                                          "    for ( i = 0 ; i < n ; i = i + 1 )\n    {\n    }\n")),
              1);
    const auto found = run.ViolationsOf(rules::kAssignmentInCondition);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 8);
    EXPECT_EQ(found[0].message, CheckedText("j = n"));
}

TEST(CheckerConditionRules, FlagsOfOneConditionDoNotReachTheNext) {
    CheckerRun run;
    // The assignment statement before the loop sets the assignment flag; the bitwise
    // condition of the first loop sets its flag; neither may reach the next condition.
    ASSERT_EQ(run.Run("c.cpp", InFunction("    j = 1 ;\n    while ( i < 4 )\n    {\n    }\n"
                                          "    while ( i & 4 )\n    {\n    }\n    do\n    {\n    }\n    while ( i > 4 ) ;\n"
                                          "    if ( i < 4 )\n    {\n    }\n")),
              1);
    EXPECT_TRUE(run.ViolationsOf(rules::kAssignmentInCondition).empty());
    const auto bitwise = run.ViolationsOf(rules::kBitwiseAndInCondition);
    ASSERT_EQ(bitwise.size(), 1u);
    EXPECT_EQ(bitwise[0].line, 12);
}

TEST(CheckerConditionRules, SwitchExpressionTakesNoConditionRule) {
    CheckerRun run;
    ASSERT_EQ(run.Run("c.cpp", InFunction("    switch ( ( i = n & j ) )\n    {\n    case 1 :\n        break ;\n"
                                          "    default :\n        break ;\n    }\n")),
              1);
    for (rules::RuleId rule :
         {rules::kNonBooleanCondition, rules::kAssignmentInCondition, rules::kBitwiseAndInCondition,
          rules::kBitwiseOrInCondition, rules::kConditionTooDeep, rules::kSeveralVariablesInWhileCondition})
        EXPECT_TRUE(run.ViolationsOf(rule).empty()) << rule;
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
