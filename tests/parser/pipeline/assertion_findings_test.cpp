// An assertion's condition is used by the assertion: "assert (r != 2);" compares, and the
// comparison is what the assertion tests, so the statement draws neither the comparison whose
// result goes unused (1087) nor the statement without effect (1118), with assert taken from
// the built-in standard header of C or C++ or named with no header at all. A comparison
// that stands alone as a statement still draws both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/rules/rule_registry.h"
#include "parser/pipeline/pipeline.h"
#include "pipeline_test_util.h"

namespace KELVO_TEST_UNIT {

using pipeline_test::LoadRun;

struct AssertionCase {
    const char* name;
    const char* file;
    const char* text;
    std::vector<int> comparisonLines;  // source lines of 1087, in order
    std::vector<int> noEffectLines;    // source lines of 1118, in order
};

const AssertionCase kCases[] = {
    {"assert.h in C", "a.c", "#include <assert.h>\nint f(int r) {\n  assert (r != 2);\n  return r;\n}\n", {}, {}},
    {"cassert in C++", "a.cc", "#include <cassert>\nint f(int r) {\n  assert (r != 2);\n  return r;\n}\n", {}, {}},
    {"assert.h in C++", "a.cc", "#include <assert.h>\nint f(int r) {\n  assert(r == 3 && r > 0);\n  return r;\n}\n", {},
     {}},
    {"no header", "a.c", "int f(int r) {\n  assert ((r < 2));\n  return r;\n}\n", {}, {}},
    {"a comparison as a statement", "a.c",
     "#include <assert.h>\nint f(int r) {\n  assert (r != 2);\n  r == 4;\n  return r;\n}\n", {4}, {4}},
};

std::vector<int> LinesOf(const Pipeline& pipeline, rules::RuleId rule) {
    std::vector<int> lines;
    for (const ViolationEntry& entry : pipeline.GetLaterStageViolations()) {
        if (entry.ruleId == rule.Number()) lines.push_back(entry.sourceLine);
    }
    return lines;
}

TEST(AssertionFindings, TheConditionOfAnAssertionIsUsed) {
    for (const AssertionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        LoadRun run;
        const std::string source = run.Write(std::string("src/") + c.file, c.text);
        Pipeline pipeline;
        ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
        EXPECT_EQ(LinesOf(pipeline, rules::kUnusedComparison), c.comparisonLines);
        EXPECT_EQ(LinesOf(pipeline, rules::kStatementWithoutEffect), c.noEffectLines);
    }
}

}  // namespace KELVO_TEST_UNIT
