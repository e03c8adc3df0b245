// Brace placement (rule 1303): a construct is reported when the source layout map lists
// its number under its construct code; the number is the construct's place among those of
// its kind. Catch clauses also get an entry of the brace-layout table (.qk 283).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "checker_test_util.h"
#include "platform/files.h"
#include "statement_test_text.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;
using checker_test::FunctionBody;

std::string Message(const std::string& word) {
    return "行号为格式化文件中的行号，对应源文件中存在" + word + "(...){..";
}

// Three ifs (lines 3, 7, 11) and three whiles (lines 15, 19, 23).
const char* kThreeOfEach =
    "    if ( a )\n    {\n        a = 1 ;\n    }\n"
    "    if ( a )\n    {\n        a = 1 ;\n    }\n"
    "    if ( a )\n    {\n        a = 1 ;\n    }\n"
    "    while ( a )\n    {\n        a = 1 ;\n    }\n"
    "    while ( a )\n    {\n        a = 1 ;\n    }\n"
    "    while ( a )\n    {\n        a = 1 ;\n    }\n";

TEST(CheckerBracePlacement, ConstructIsFoundByItsCodeAndNumber) {
    struct Case {
        const char* name;
        std::multimap<int, int> layout;
        std::vector<int> ifLines;     // lines of 1303 with the if message
        std::vector<int> whileLines;  // lines of 1303 with the while message
    } cases[] = {
        {"third if", {{1, 3}}, {11}, {}},
        {"third while is no third if", {{3, 3}}, {}, {23}},
        {"first and third if", {{1, 1}, {1, 3}}, {3, 11}, {}},
        {"number beyond the count", {{1, 4}, {3, 7}}, {}, {}},
        {"codes of other constructs", {{2, 1}, {4, 1}, {6, 1}, {9, 1}, {11, 1}}, {}, {}},
        {"empty map", {}, {}, {}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        run.checker.SetSourceLayoutMap(c.layout);
        ASSERT_EQ(run.Run("b.c", FunctionBody(kThreeOfEach)), 1) << c.name;
        std::vector<int> ifLines;
        std::vector<int> whileLines;
        for (const auto& v : run.ViolationsOf(rules::kBraceNotOnConstructLine)) {
            EXPECT_EQ(v.kind, 36) << c.name;
            if (v.message == Message("if")) {
                ifLines.push_back(v.line);
            } else if (v.message == Message("while")) {
                whileLines.push_back(v.line);
            } else {
                ADD_FAILURE() << c.name << ": " << v.message;
            }
        }
        EXPECT_EQ(ifLines, c.ifLines) << c.name;
        EXPECT_EQ(whileLines, c.whileLines) << c.name;
        EXPECT_TRUE(run.checker.GetBraceLayoutTable().empty()) << c.name;
    }
}

TEST(CheckerBracePlacement, EachConstructKindComparesItsOwnCount) {
    struct Case {
        const char* name;
        int code;
        int number;
        const char* word;
        const char* body;  // statements of a function body (the function is number 1)
        std::vector<int> lines;  // where 1303 is recorded
    } cases[] = {
        // An else if compares the count its if left: the pair is reported together.
        {"else if", 1, 1, "if", "    if ( a )\n    {\n    }\n    else if ( b )\n    {\n    }\n", {3, 6}},
        // The branch's '{' has been read when an else is judged.
        {"else", 2, 1, "else", "    if ( a )\n    {\n    }\n    else\n    {\n        a = 1 ;\n    }\n", {7}},
        {"second while", 3, 2, "while",
         "    while ( a )\n    {\n        a = 1 ;\n    }\n    while ( b )\n    {\n        a = 1 ;\n    }\n", {7}},
        {"for", 4, 1, "for", "    for ( i = 0 ; i < 4 ; i ++ )\n    {\n        a = 1 ;\n    }\n", {4}},
        // The label counter moves on twice per label: the second label is number 3.
        {"second case", 5, 3, "case",
         "    switch ( a )\n    {\n    case 1 :\n        break ;\n    case 2 :\n        break ;\n"
         "    default :\n        break ;\n    }\n",
         {8}},
        {"do", 6, 1, "do", "    do\n    {\n        a = 1 ;\n    }\n    while ( a ) ;\n", {4}},
        {"function", 8, 1, "fun", "    a = 1 ;\n", {2}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        run.checker.SetSourceLayoutMap({{c.code, c.number}});
        ASSERT_EQ(run.Run("b.c", FunctionBody(c.body)), 1) << c.name;
        std::vector<int> lines;
        for (const auto& v : run.ViolationsOf(rules::kBraceNotOnConstructLine)) {
            lines.push_back(v.line);
            EXPECT_EQ(v.kind, 36) << c.name;
            EXPECT_EQ(v.message, Message(c.word)) << c.name;
        }
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_TRUE(run.checker.GetBraceLayoutTable().empty()) << c.name;

        // One number further on, nothing of this kind is reported.
        CheckerRun other;
        other.checker.SetSourceLayoutMap({{c.code, c.number + 1}});
        ASSERT_EQ(other.Run("b.c", FunctionBody(c.body)), 1) << c.name;
        EXPECT_TRUE(other.ViolationsOf(rules::kBraceNotOnConstructLine).empty()) << c.name;
    }
}

// 1 head, 2 '{', 3 try, 4 '{', 6 '}', 7 catch, 8 '{', 10 '}', 11 catch, 12 '{', 14 '}'.
const char* kTwoCatches =
    "void f ( )\n{\n    try\n    {\n        g ( ) ;\n    }\n"
    "    catch ( int e )\n    {\n        g ( ) ;\n    }\n"
    "    catch ( ... )\n    {\n        g ( ) ;\n    }\n}\n";

TEST(CheckerBracePlacement, CatchClauseIsListedForTheQkFile) {
    CheckerRun run;
    run.checker.SetSourceLayoutMap({{11, 2}});
    ASSERT_EQ(run.Run("c.cpp", kTwoCatches), 1);
    const auto found = run.ViolationsOf(rules::kBraceNotOnConstructLine);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 12);
    EXPECT_EQ(found[0].kind, 36);
    EXPECT_EQ(found[0].message, Message("catch"));
    const std::map<int, std::string> expected{{12, "对应源文件件中的catch(...){.."}};
    EXPECT_EQ(run.checker.GetBraceLayoutTable(), expected);

    // The writer's record 283: ordinal 1, the line, the text.
    ASSERT_TRUE(run.checker.GetHandedOver());
    const auto qk = platform::ReadFile(run.checker.GetAuxBase() + ".qk");
    ASSERT_TRUE(qk.has_value());
    EXPECT_NE(qk->find("   283     1    12 对应源文件件中的catch(...){.."), std::string::npos);
}

TEST(CheckerBracePlacement, CatchClauseNotInTheMapIsNotListed) {
    CheckerRun run;
    run.checker.SetSourceLayoutMap({{11, 3}, {1, 2}});
    ASSERT_EQ(run.Run("c.cpp", kTwoCatches), 1);
    EXPECT_TRUE(run.ViolationsOf(rules::kBraceNotOnConstructLine).empty());
    EXPECT_TRUE(run.checker.GetBraceLayoutTable().empty());
    const auto qk = platform::ReadFile(run.checker.GetAuxBase() + ".qk");
    ASSERT_TRUE(qk.has_value());
    EXPECT_EQ(qk->find("   283"), std::string::npos);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
