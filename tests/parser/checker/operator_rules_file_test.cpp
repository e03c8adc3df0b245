// Operator, assignment and type rules met by whole C functions through a file run: the
// declarations of the function give the operands their types and sizes.
#include <gtest/gtest.h>

#include <algorithm>

#include "parser/checker/checker_test_util.h"

namespace {

using checker_test::CheckerRun;

std::vector<std::string> MessagesOf(const CheckerRun& run, int rule) {
    std::vector<std::string> texts;
    for (const ViolationEntry& v : run.ViolationsOf(rule)) texts.push_back(v.message);
    return texts;
}

struct FileCase {
    const char* body;  // statements of a function that declares the operands below
    int rule;
    std::vector<std::string> texts;
};

TEST(OperatorRulesFile, RulesOfStatementsInAFunction) {
    const FileCase cases[] = {
        {"a[10] = 0;", 1032, {"定义大小：10,实际索引值：10"}},
        {"a[9] = 0;", 1032, {}},
        {"x = b ? i : n;", 1098, {"?...:"}},
        {"i++;", 1015, {"i++"}},
        {"i++;", 1242, {}},
        {"n = i++;", 1015, {"i++"}},
        {"n = i++;", 1242, {"i++"}},
        {"p = (char *)buf;", 1126, {"char *"}},
        {"p = (char *)malloc(10);", 1126, {}},
        // Assignments between types of different rank.
        {"i = d;", 1298, {"int,double"}},
        {"d = i;", 1298, {"double,int"}},
        {"i = n;", 1298, {}},
        {"i += d;", 1257, {"int,double"}},
        {"x = i / 0.5;", 1074, {}},
        {"x = i / 0;", 1074, {"/0"}},
    };
    for (const FileCase& c : cases) {
        CheckerRun run;
        const std::string text = std::string("void f(void)\n{\n") +
                                 "    int a[10];\n    int i;\n    int n;\n    int b;\n    double d;\n"
                                 "    double x;\n    char buf[8];\n    char *p;\n    " +
                                 c.body + "\n}\n";
        ASSERT_EQ(run.Run("t.c", text), 1) << c.body;
        EXPECT_EQ(MessagesOf(run, c.rule), c.texts) << c.body << " rule " << c.rule;
    }
}

}  // namespace
