// A case label without its ':' fails the file it is in, with the analysis error, and the
// next file of the same process is parsed as usual.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pipeline_test_util.h"

namespace {

using pipeline_test::kError;
using pipeline_test::kProgress;
using pipeline_test::Message;
using pipeline_test::Pipeline;

TEST(PipelineCaseLabel, MalformedLabelFailsOnlyItsFile) {
    Pipeline run;
    const std::string bad = run.Write("src/bad.c", "void f(int x)\n{\n    switch (x) {\n    case 1; x = 2;\n    }\n}\n");
    const std::string good = run.Write("src/good.c", "void f(int x)\n{\n    switch (x) {\n    case 1: x = 2; break;\n    }\n}\n");
    EXPECT_EQ(run.Parse(bad), 0);
    const std::vector<Message> failed = {{kProgress, 1, 0}, {kProgress, 2, 0}, {kProgress, 3, 0}, {kError, 5, 0}};
    EXPECT_EQ(run.StageMessages(), failed);
    EXPECT_FALSE(run.Exists(run.Prog() + "/auxfiles/bad.qk"));
    EXPECT_EQ(run.Parse(good), 1);
    EXPECT_TRUE(run.Exists(run.Prog() + "/auxfiles/good.qk"));
}

}  // namespace
