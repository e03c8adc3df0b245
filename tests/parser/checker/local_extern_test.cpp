// Extern declarations inside a function body: typed and untyped ones get the extern flag
// on every record they make, an untyped one the type QK_EXTERN_UNKNOWN; they record no
// rule of a local declaration among statements, and the walk goes on after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_test_util.h"
#include "statement_test_text.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;
using checker_test::FunctionBody;

std::vector<VariantData> Records(const CRuleChecker& checker) {
    std::vector<VariantData> records;
    for (const auto& [id, record] : checker.GetVariableTable()) records.push_back(record);
    return records;
}

TEST(LocalExtern, EveryRecordOfTheStatementIsExtern) {
    struct Case {
        const char* file;
        const char* statement;
        std::vector<std::string> names;
        const char* type;
    } cases[] = {
        {"e.c", "    extern int x ;\n", {"x"}, "int"},
        {"e.c", "    extern int x , y , z ;\n", {"x", "y", "z"}, "int"},
        {"e.c", "    extern x ;\n", {"x"}, "QK_EXTERN_UNKNOWN"},
        {"e.c", "    extern x , y ;\n", {"x", "y"}, "QK_EXTERN_UNKNOWN"},
        {"e.cpp", "    extern x ;\n", {"x"}, "QK_EXTERN_UNKNOWN"},
        {"e.cpp", "    extern unsigned long n ;\n", {"n"}, "unsigned long"},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        // A local before the statement keeps its flag clear.
        ASSERT_EQ(run.Run(c.file, FunctionBody(std::string("    int before ;\n") + c.statement +
                                                "    while ( x )\n    {\n    }\n")),
                  1)
            << c.statement;
        std::vector<VariantData> records = Records(run.checker);
        ASSERT_EQ(records.size(), c.names.size() + 1) << c.statement;
        EXPECT_EQ(records[0].name, "before");
        EXPECT_FALSE(records[0].isExtern);
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const VariantData& r = records[i + 1];
            EXPECT_EQ(r.name, c.names[i]) << c.statement;
            EXPECT_TRUE(r.isExtern) << c.statement << r.name;
            EXPECT_EQ(r.typeText, c.type) << c.statement;
            EXPECT_EQ(r.funSeq, 1) << c.statement;
        }
        // The statement after it is checked in the normal way.
        ASSERT_EQ(run.checker.GetWhileTable().size(), 1u) << c.statement;
        EXPECT_EQ(run.checker.GetWhileTable()[0].beginLine, 5) << c.statement;
    }
}

TEST(LocalExtern, NoRulesOfALocalDeclaration) {
    struct Case {
        const char* file;
        const char* statements;
    } cases[] = {
        {"n.c", "    x = 1 ;\n    extern int late ;\n"},       // no 1315
        {"n.c", "    extern auto int a ;\n"},                   // no 1350
        {"n.c", "    x = 1 ;\n    extern int f ( int a ) ;\n"}, // no 1133, no 1315
        {"n.c", "    extern int * p ;\n"},                      // no mark spacing
        {"n.c", "    extern unsigned int g ( * q ) ;\n"},      // no 1090
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run(c.file, FunctionBody(c.statements)), 1) << c.statements;
        for (rules::RuleId rule :
             {rules::kDeclarationAfterStatement, rules::kAutoKeyword, rules::kLocalFunctionPrototype,
              rules::kFunctionPointer, rules::kBlankBeforePointerMark, rules::kBlankAfterPointerMark,
              rules::kNoBlankAfterPointerMark}) {
            EXPECT_TRUE(run.ViolationsOf(rule).empty()) << c.statements << rule;
        }
    }
}

TEST(LocalExtern, FirstStatementOfItsBlockLikeAnyDeclaration) {
    CheckerRun run;
    ASSERT_EQ(run.Run("b.c", FunctionBody("    extern int a ;\n    int b ;\n    b = a ;\n    int c ;\n")), 1);
    // b follows a declaration that opened the block; c follows an assignment.
    std::vector<std::string> texts;
    for (const auto& v : run.ViolationsOf(rules::kDeclarationAfterStatement)) texts.push_back(v.message);
    EXPECT_EQ(texts, std::vector<std::string>{"c"});
    const std::multimap<int, int> expected{{1, 3}, {1, 4}, {1, 6}};
    EXPECT_EQ(run.checker.GetLocalDeclTable(), expected);
}

TEST(LocalExtern, PointerToFunctionGoesThroughItsRecord) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", FunctionBody("    extern int ( * fp ) ( int ) ;\n    fp = 0 ;\n")), 1);
    std::vector<VariantData> records = Records(run.checker);
    ASSERT_EQ(records.size(), 1u);
    const VariantData& fp = records[0];
    EXPECT_EQ(fp.name, "fp");
    EXPECT_EQ(fp.kind, 3);
    EXPECT_EQ(fp.funSeq, 1);
    EXPECT_FALSE(fp.isStatic);
    EXPECT_TRUE(fp.isExtern);
    EXPECT_EQ(fp.typeText, "int");
    EXPECT_EQ(fp.intCol18, 3);
    EXPECT_EQ(fp.intCol30, 1);  // the function's scope
    // The assignment after it was walked: it is no statement without effect.
    EXPECT_TRUE(run.ViolationsOf(rules::kStatementWithoutEffect).empty());
}

TEST(LocalExtern, UntypedNameWithAParameterListMakesNoVariable) {
    CheckerRun run;
    ASSERT_EQ(run.Run("u.c", FunctionBody("    extern f ( int a ) ;\n    while ( x )\n    {\n    }\n")), 1);
    for (const VariantData& r : Records(run.checker)) {
        EXPECT_FALSE(r.isExtern) << r.name;
        EXPECT_NE(r.name, "f");
    }
    EXPECT_EQ(run.checker.GetWhileTable().size(), 1u);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
