// Pointer-to-function declarations: the pointer's name, the variable record with its
// scope fields and storage flags, initialisers and default values, and where the walk
// goes on after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_test_util.h"
#include "statement_test_text.h"

namespace {

using checker_test::CheckerRun;
using checker_test::FunctionBody;

std::vector<VariantData> Named(const CRuleChecker& checker, const std::string& name) {
    std::vector<VariantData> found;
    for (const auto& [id, record] : checker.GetVariableTable()) {
        if (record.name == name) found.push_back(record);
    }
    return found;
}

TEST(FunctionPointerDecl, TheNameInTheDeclarator) {
    struct Case {
        const char* text;
        const char* name;
    } cases[] = {
        {"( * fp ) ( int )", "fp"},
        {"( __stdcall * cb ) ( void )", "cb"},
        {"( * * pp ) ( int )", "pp"},
        {"( * ) ( int )", ""},
        {"( )", ""},
        {"( * _f1 ) ( )", "_f1"},
        {"( * 1 ) ( )", ""},
        {"( *", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        BrenStream stream{std::string(c.text)};
        CRuleChecker checker;
        checker.SetCurrentLine(1);
        TokenRange first = checker.NextToken(stream.begin(), BrenStream::iterator(), 1);
        EXPECT_EQ(checker.FunctionPointerName(first, BrenStream::iterator()), c.name) << c.text;
        EXPECT_EQ(checker.GetCurrentLine(), 1) << c.text;
    }
}

TEST(FunctionPointerDecl, FileLevelStaticAndExternWordsBecomeFlags) {
    struct Case {
        const char* file;
        const char* text;
        bool isStatic;
        bool isExtern;
    } cases[] = {
        {"f.c", "static int ( * fp ) ( int ) ;\n", true, false},
        {"f.c", "extern int ( * fp ) ( int ) ;\n", false, true},
        {"f.c", "int ( * fp ) ( int ) ;\n", false, false},
        {"f.cpp", "static int ( * fp ) ( int ) ;\n", true, false},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run(c.file, std::string(c.text) + "int after ;\n"), 1) << c.text;
        auto found = Named(run.checker, "fp");
        ASSERT_EQ(found.size(), 1u) << c.text;
        const VariantData& fp = found[0];
        EXPECT_EQ(fp.isStatic, c.isStatic) << c.text;
        EXPECT_EQ(fp.isExtern, c.isExtern) << c.text;
        EXPECT_EQ(fp.typeText, "int") << c.text;
        EXPECT_EQ(fp.kind, 1) << c.text;         // file-level access
        EXPECT_EQ(fp.namespaceId, 0) << c.text;
        EXPECT_EQ(fp.funSeq, 0) << c.text;
        EXPECT_EQ(fp.ownerTypeId, -1) << c.text;
        EXPECT_EQ(fp.intCol18, 1) << c.text;
        EXPECT_EQ(fp.intCol36, -1) << c.text;
        EXPECT_EQ(fp.intCol72, 3) << c.text;
        EXPECT_EQ(fp.intCol90, -1) << c.text;   // no class type
        EXPECT_TRUE(fp.prefix.empty()) << c.text;
        EXPECT_TRUE(fp.defaultVal.empty()) << c.text;
        EXPECT_EQ(run.checker.GetVariableTable().count(fp.id), 1u) << c.text;
        // The walk went on after the ';' and the declaration context is file level.
        EXPECT_EQ(Named(run.checker, "after").size(), 1u) << c.text;
        EXPECT_EQ(run.checker.GetDeclarationMode(), 1) << c.text;
    }
}

TEST(FunctionPointerDecl, InitialiserKeepsTheWholeCall) {
    struct Case {
        const char* text;
        const char* initialiser;
    } cases[] = {
        {"int ( * fp ) ( int ) = pick ( a , b ) ;\n", "pick(a,b)"},
        {"int ( * fp ) ( int ) = handler ;\n", "handler"},
        {"int ( * fp ) ( int ) = ( handler ) ;\n", "(handler)"},
        {"int ( * fp ) ( int ) = first , second ;\n", "first"},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("i.c", std::string(c.text) + "int after ;\n"), 1) << c.text;
        auto found = Named(run.checker, "fp");
        ASSERT_EQ(found.size(), 1u) << c.text;
        EXPECT_EQ(found[0].defaultVal, c.initialiser) << c.text;
        EXPECT_EQ(Named(run.checker, "after").size(), 1u) << c.text;
    }
}

TEST(FunctionPointerDecl, ParameterWithADefaultValue) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.cpp", "void f ( int ( * cb ) ( int ) = handler , int n )\n{\n}\n"), 1);
    const auto& params = run.checker.GetParameterListMap().at(1);
    ASSERT_EQ(params.size(), 2u);
    const VariantData& cb = params[0];
    EXPECT_EQ(cb.name, "cb");
    EXPECT_EQ(cb.defaultVal, "handler");
    EXPECT_EQ(cb.kind, 2);
    EXPECT_EQ(cb.typeText, "int");
    EXPECT_EQ(cb.intCol72, 3);
    EXPECT_EQ(params[1].name, "n");
    // A parameter uses up no variable number.
    for (const auto& [id, record] : run.checker.GetVariableTable()) EXPECT_NE(record.name, "cb");
}

TEST(FunctionPointerDecl, MemberOfAClassTakesTheAccessAndTheClass) {
    CheckerRun run;
    ASSERT_EQ(run.Run("c.cpp", "class C\n{\npublic :\n    int ( * handler ) ( int ) ;\n} ;\n"), 1);
    auto found = Named(run.checker, "handler");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, 5);  // public
    EXPECT_GT(found[0].ownerTypeId, 0);
    EXPECT_EQ(found[0].namespaceId, -1);
    EXPECT_EQ(found[0].funSeq, 0);
}

// Truncated declarations end at the end of the text without a crash.
TEST(FunctionPointerDecl, DeclarationsCutOffAnywhere) {
    const std::string full =
        "static int ( __cdecl * fp ) ( int , char * ) = pick ( a , ( b ) ) , x ;\n"
        "void f ( int ( * cb ) ( int ) = ( handler ) , int n )\n{\n}\n";
    for (const char* file : {"c.c", "c.cpp"}) {
        for (std::size_t cut = 0; cut <= full.size(); ++cut) {
            CheckerRun run;
            const int result = run.Run(file, full.substr(0, cut));
            EXPECT_TRUE(result == 0 || result == 1) << cut;
        }
    }
}

}  // namespace
