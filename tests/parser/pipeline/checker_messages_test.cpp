// A checker message that names a line names it as the source writes it: the reformatter puts
// every brace on a line of its own, so a formatted line lies further down than its source line.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/rules/rule_registry.h"
#include "parser/pipeline/pipeline.h"
#include "pipeline_test_util.h"

namespace KELVO_TEST_UNIT {

using pipeline_test::LoadRun;

struct MessageCase {
    const char* name;
    const char* text;
    rules::RuleId rule;
    std::vector<std::pair<int, std::string>> findings;  // (source line, message)
};

const MessageCase kMessageCases[] = {
    // The goto of line 3 leaves its loop for the label of line 6 (formatted line 9).
    {"goto out of a loop", "int f(int n) {\n  int r = 0;\n  while (n > 0) { goto out; }\n  r = 1;\n  { n = 2; }\nout:\n  return r;\n}\n",
     rules::kGotoLabelOutsideBlock, {{3, "第6行的goto"}}},
    // Only a goto right in a loop's body is judged: one in an if of the body, or in a plain
    // block, draws nothing, as the rule's text says.
    {"goto in an if of a loop", "int f(int n) {\n  while (n > 0) {\n    if (n == 3) { goto out; }\n    n = n - 1;\n  }\nout:\n  return n;\n}\n",
     rules::kGotoLabelOutsideBlock, {}},
    {"goto in a plain block", "int f(int n) {\n  { goto out; }\n  n = 1;\nout:\n  return n;\n}\n",
     rules::kGotoLabelOutsideBlock, {}},
};

TEST(CheckerMessages, LinesInMessagesAreSourceLines) {
    for (const MessageCase& c : kMessageCases) {
        SCOPED_TRACE(c.name);
        LoadRun run;
        const std::string source = run.Write("src/m.c", c.text);
        Pipeline pipeline;
        ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
        std::vector<std::pair<int, std::string>> found;
        for (const ViolationEntry& entry : pipeline.GetLaterStageViolations()) {
            if (entry.ruleId == c.rule.Number()) found.emplace_back(entry.sourceLine, entry.message);
        }
        EXPECT_EQ(found, c.findings);
    }
}

}  // namespace KELVO_TEST_UNIT
