// Rule 1385 on a project that srcparse parsed: the extern flag of a function declaration
// travels through the written .fde to the check, which reports a name declared extern twice
// in one file and one declared extern in two headers; declarations without extern are not
// its business.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsed_project.h"

namespace KELVO_TEST_UNIT {

using project_testing::ParsedProject;

TEST(WrittenExternDeclarations, RepeatedInAFileAndDeclaredInTwoHeaders) {
    ParsedProject project;
    project.Write("a.h", "extern int shared(void);\n");
    project.Write("b.h", "extern int shared(void);\n");
    project.Write("a.c",
                  "#include \"a.h\"\n"
                  "extern int twice(int);\n"
                  "extern int twice(int);\n"
                  "int plain(void);\n"
                  "int plain(void);\n"
                  "int a_func(void) { return shared() + twice(1) + plain(); }\n");
    project.Write("b.c", "#include \"b.h\"\nint b_func(void) { return shared(); }\n");
    project.Write("c.c",
                  "int shared(void) { return 3; }\nint twice(int x) { return x; }\n"
                  "int plain(void) { return 1; }\nint main(void) { return b_func() + a_func(); }\n");
    project.Load();

    std::vector<std::string> found;
    for (const std::string& line : project.RunProject().violations) {
        if (line.rfind("1385\t", 0) == 0) found.push_back(line);
    }
    const std::string a = project.Source("a.c");
    EXPECT_EQ(found, (std::vector<std::string>{
                         "1385\t" + a + "\t0\t0\t外部函数名称:twice;\r\n所在文件:" + a + ";\r\n        :" + a,
                         "1385\t" + a + "\t0\t0\t名称:shared;\r\n定义所在文件:" + project.Source("a.h") +
                             ";\r\n        :" + project.Source("b.h"),
                     }));
}

}  // namespace KELVO_TEST_UNIT
