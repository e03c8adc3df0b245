// A C++ shift or bitwise operator with an operand of class type (a stream, a message
// builder, the value a call returns) or a string literal is a call of the class's operator
// function: the rules on built-in operands (a signed operand shifted, 1113; a signed operand
// of a bitwise operator, 1144; a boolean right operand, 1253) do not apply to it, and the
// call may write, so its statement has an effect (1118). Built-in shifts keep every rule, in
// C++ as in C.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/pipeline/pipeline.h"
#include "pipeline_test_util.h"
#include "rule_findings_text.h"
#include "support/rule_names.h"

namespace KELVO_TEST_UNIT {

namespace {

using pipeline_test::LoadRun;

// The findings of the operand and effect rules as "rule:text", in the order recorded.
std::vector<std::string> OperatorFindings(const std::vector<ViolationEntry>& all) {
    return pipeline_test::FindingsOf(all, {rules::kShiftOfSignedOperand, rules::kBitwiseOnSignedOperand,
                                           rules::kBooleanRightBitwiseOperand, rules::kStatementWithoutEffect});
}

// Classes whose << and >> are operator functions, and a function returning one.
constexpr const char* kStreams =
    "struct Stream { Stream &operator<<(const char *s); Stream &operator<<(int v); Stream &operator>>(int &v); };\n"
    "struct Message { Message &operator<<(int v); };\n"
    "Stream &out();\n";

struct OperatorCase {
    const char* name;
    const char* file;  // its extension decides the language
    std::string text;
    std::vector<std::string> findings;
};

std::string Body(const char* lines) { return std::string("int f(int x, bool b) {\n") + lines + "  return x;\n}\n"; }

TEST(OperatorCall, StreamOperatorsOnClassesAreCallsBuiltInShiftsKeepTheirRules) {
    const OperatorCase cases[] = {
        {"a stream variable and a string literal", "a.cc",
         std::string(kStreams) + "void g(Stream &os, int x) {\n  os << \"a\" << x;\n}\n", {}},
        {"a stream through a pointer", "a.cc", std::string(kStreams) + "void g(Stream *ps, int x) {\n  *ps << x;\n}\n",
         {}},
        {"a temporary and a call's result", "a.cc",
         std::string(kStreams) + "void g(int x) {\n  Message() << x;\n  out() << \"b\";\n}\n", {}},
        {"a stream read into a variable", "a.cc", std::string(kStreams) + "void g(Stream &os, int x) {\n  os >> x;\n}\n",
         {}},
        {"a boolean written to a stream", "a.cc", std::string(kStreams) + "void g(Stream &os, bool b) {\n  os << b;\n}\n",
         {}},
        {"C++: built-in shifts and bitwise operators", "a.cc",
         Body("  int y = x << 2;\n  y = (y | 3) ^ b;\n  x >> 1;\n"),
         {"1113:x", "1144:x", "1144:y", "1253:b", "1144:x", "1118:x>>1"}},
        {"C: built-in shifts and bitwise operators", "a.c",
         "#include <stdbool.h>\n" + Body("  int y = x << 2;\n  y = (y | 3) ^ b;\n  x >> 1;\n"),
         {"1113:x", "1144:x", "1144:y", "1253:b", "1144:x", "1118:x>>1"}},
    };
    LoadRun run;
    for (const OperatorCase& c : cases) {
        const std::string source = run.Write(std::string("src/") + c.file, c.text);
        Pipeline pipeline;
        ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1) << c.name;
        EXPECT_EQ(OperatorFindings(pipeline.GetLaterStageViolations()), c.findings) << c.name;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
