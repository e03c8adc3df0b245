// Pointer-to-function declarations: the pointer's name, the variable record with its
// scope fields and storage flags, initialisers and default values, and where the walk
// goes on after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_test_util.h"
#include "statement_test_text.h"

namespace KELVO_TEST_UNIT {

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
        EXPECT_EQ(checker.Declarations().FunctionPointerName(first, BrenStream::iterator()), c.name) << c.text;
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

// A pointer to a function that returns a pointer to a function (or to an array), nested up
// to three deep, is read where it stands as the plain pointer to a function is: one record
// of that name with the plain one's scope fields and form, and the walk goes on after it.
TEST(FunctionPointerDecl, PointersReturnedByFunctionsAreReadAsThePlainOne) {
    struct Case {
        const char* file;
        const char* plain;   // the text around "( * fp ) ( int )"
        const char* nested;  // the same with a nested declarator
    } cases[] = {
        {"f.c", "void ( * fp ) ( int ) ;\n", "void ( * ( * fp ) ( int ) ) ( void ) ;\n"},
        {"f.c", "static void ( * fp ) ( int ) = 0 ;\n", "static void ( * ( * fp ) ( int ) ) ( void ) = 0 ;\n"},
        {"f.c", "extern int ( * fp ) ( int ) ;\n", "extern int ( * ( * ( * fp ) ( int ) ) ( long ) ) ( char ) ;\n"},
        {"f.c", "int ( * fp ) ( int ) ;\n", "int ( * ( * fp ) ( int ) ) [ 3 ] ;\n"},
        {"f.c", "int ( * fp ) ( int ) ;\n", "int ( * ( * fp ) [ 2 ] ) ( int ) ;\n"},
        {"f.c", "int ( * fp ) ( int ) ;\n", "int ( * * fp ) ( int ) ;\n"},
        {"f.c", "struct vfs { int i ; void ( * fp ) ( int ) ; } ;\n",
         "struct vfs { int i ; void ( * ( * fp ) ( struct vfs * , const char * z ) ) ( void ) ; } ;\n"},
        {"f.c", "union u { int i ; void ( * fp ) ( int ) ; } ;\n",
         "union u { int i ; void ( * ( * ( * fp ) ( int ) ) ( long ) ) ( char ) ; } ;\n"},
        {"f.c", "void g ( )\n{\n    void ( * fp ) ( int ) ;\n}\n",
         "void g ( )\n{\n    void ( * ( * fp ) ( int ) ) ( void ) ;\n}\n"},
        {"f.cpp", "void ( * fp ) ( int ) ;\n", "void ( * ( * fp ) ( int ) ) ( void ) ;\n"},
        {"f.cpp", "struct vfs { int i ; void ( * fp ) ( int ) ; } ;\n",
         "struct vfs { int i ; void ( * ( * fp ) ( int ) ) ( void ) ; } ;\n"},
    };
    for (const Case& c : cases) {
        CheckerRun plain;
        ASSERT_EQ(plain.Run(c.file, std::string(c.plain) + "int after ;\n"), 1) << c.plain;
        CheckerRun nested;
        ASSERT_EQ(nested.Run(c.file, std::string(c.nested) + "int after ;\n"), 1) << c.nested;
        const auto expected = Named(plain.checker, "fp");
        const auto found = Named(nested.checker, "fp");
        ASSERT_EQ(expected.size(), 1u) << c.plain;
        ASSERT_EQ(found.size(), 1u) << c.nested;
        EXPECT_EQ(found[0].kind, expected[0].kind) << c.nested;
        EXPECT_EQ(found[0].typeText, expected[0].typeText) << c.nested;
        EXPECT_EQ(found[0].intCol72, expected[0].intCol72) << c.nested;
        EXPECT_EQ(found[0].isStatic, expected[0].isStatic) << c.nested;
        EXPECT_EQ(found[0].isExtern, expected[0].isExtern) << c.nested;
        EXPECT_EQ(found[0].ownerTypeId, expected[0].ownerTypeId) << c.nested;
        EXPECT_EQ(found[0].funSeq, expected[0].funSeq) << c.nested;
        EXPECT_EQ(Named(nested.checker, "after").size(), 1u) << c.nested;
        EXPECT_EQ(nested.checker.GetPassOverCount(), 0) << c.nested;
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
    struct Case {
        const char* text;
        const char* initialiser;
    } cases[] = {
        {"void f ( int ( * cb ) ( int ) = handler , int n )\n{\n}\n", "handler"},
        {"void f ( int ( * cb ) ( int ) = pick ( a , b ) , int n )\n{\n}\n", "pick(a,b)"},
        {"void f ( int ( * cb ) ( int ) , int n )\n{\n}\n", ""},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("p.cpp", c.text), 1) << c.text;
        const auto& params = run.checker.GetParameterListMap().at(1);
        ASSERT_EQ(params.size(), 2u) << c.text;
        const VariantData& cb = params[0];
        EXPECT_EQ(cb.name, "cb") << c.text;
        EXPECT_EQ(cb.defaultVal, c.initialiser) << c.text;
        EXPECT_EQ(cb.kind, 2) << c.text;
        EXPECT_EQ(cb.typeText, "int") << c.text;
        EXPECT_EQ(cb.intCol72, 3) << c.text;
        EXPECT_TRUE(cb.prefix.empty()) << c.text;
        EXPECT_EQ(params[1].name, "n") << c.text;
    }
}

// The scope fields of a record, by the kind of the scope it is declared in.
TEST(FunctionPointerDecl, ScopeFieldsByTheKindOfTheScope) {
    struct Case {
        int scopeKind;
        int key;
        int namespaceId;
        int funSeq;
        int access;
        int owner;
    } cases[] = {
        {8, 20, -1, 4, 3, -1},    // function body
        {12, 20, -1, 0, 8, 0},    // class: the current access (none) and the class counter
        {22, 20, -1, 0, 8, 33},   // struct: the struct's number
        {25, 20, -1, 0, 10, 33},  // union
        {36, 0, 0, 0, 1, -1},     // file
        {102, 20, 33, 0, 1, -1},  // namespace: its number
        {51, 20, 0, 4, 3, -1},    // a block
        {8, -1, 0, 0, 0, 0},      // a negative key sets none of them
    };
    for (const Case& c : cases) {
        BrenStream stream{std::string("( * fp ) ( int ) ;\nnext")};
        CRuleChecker checker;
        checker.SetFileKindForWalk(100);
        checker.SetCurrentLine(7);
        checker.SetCurrentFunction(4, "f");
        checker.SetNestingDepthForWalk(2);
        checker.SetDeclarationMode(3);
        checker.SetDeclaredTypeText("extern int");
        ScopeRecord scope;
        scope.kind = c.scopeKind;
        scope.key = c.key;
        scope.ownerId = 33;
        checker.PushScope(scope);
        TokenRange open = checker.NextToken(stream.begin(), BrenStream::iterator(), 1);
        TokenRange after = checker.Declarations().CheckStorageClass(open, BrenStream::iterator());
        EXPECT_EQ(CTokenScanner::TokenText(after), "next") << c.scopeKind;
        EXPECT_EQ(checker.GetCurrentLine(), 8) << c.scopeKind;
        ASSERT_EQ(checker.GetVariableTable().size(), 1u) << c.scopeKind;
        const VariantData& fp = checker.GetVariableTable().begin()->second;
        EXPECT_EQ(fp.id, 1) << c.scopeKind;
        EXPECT_EQ(fp.namespaceId, c.namespaceId) << c.scopeKind;
        EXPECT_EQ(fp.funSeq, c.funSeq) << c.scopeKind;
        EXPECT_EQ(fp.kind, c.access) << c.scopeKind;
        EXPECT_EQ(fp.ownerTypeId, c.owner) << c.scopeKind;
        EXPECT_EQ(fp.intCol30, c.key < 0 ? 0 : c.key) << c.scopeKind;
        EXPECT_EQ(fp.intCol18, 7) << c.scopeKind;
        EXPECT_EQ(fp.intCol24, 2) << c.scopeKind;
        EXPECT_EQ(fp.intCol36, -1) << c.scopeKind;
        EXPECT_EQ(fp.intCol90, -1) << c.scopeKind;  // a C file
        EXPECT_TRUE(fp.isExtern) << c.scopeKind;
        EXPECT_FALSE(fp.isStatic) << c.scopeKind;
        EXPECT_EQ(fp.typeText, "int") << c.scopeKind;
        EXPECT_EQ(checker.GetDeclarationMode(), c.scopeKind == 36 ? 1 : 3) << c.scopeKind;
    }
}

// In a parameter list the record goes to the parameter list, not the variable table.
TEST(FunctionPointerDecl, DeclarationInAParameterListIsAParameter) {
    BrenStream stream{std::string("( * fp ) ( int ) ;")};
    CRuleChecker checker;
    checker.SetCurrentLine(3);
    checker.SetDeclarationMode(2);
    checker.SetDeclaredTypeText("int");
    TokenRange open = checker.NextToken(stream.begin(), BrenStream::iterator(), 1);
    checker.Declarations().CheckStorageClass(open, BrenStream::iterator());
    EXPECT_TRUE(checker.GetVariableTable().empty());
    ASSERT_EQ(checker.GetDeclaratorList().size(), 1u);
    EXPECT_EQ(checker.GetDeclaratorList()[0].name, "fp");
    EXPECT_EQ(checker.GetDeclaratorList()[0].kind, 2);
}

// No name, or no parameter list: nothing is built and the walk gets the token back.
TEST(FunctionPointerDecl, NothingIsBuiltWithoutNameOrParameterList) {
    struct Case {
        const char* text;
        const char* result;
    } cases[] = {
        {"( * ) ( int ) ;", "("},
        {"( * fp ) ;", ";"},
        {"( * fp ) ( int ) x", "x"},
    };
    for (const Case& c : cases) {
        BrenStream stream{std::string(c.text)};
        CRuleChecker checker;
        checker.SetCurrentLine(1);
        checker.SetDeclarationMode(3);
        TokenRange open = checker.NextToken(stream.begin(), BrenStream::iterator(), 1);
        TokenRange after = checker.Declarations().CheckStorageClass(open, BrenStream::iterator());
        EXPECT_EQ(CTokenScanner::TokenText(after), c.result) << c.text;
        EXPECT_TRUE(checker.GetVariableTable().empty()) << c.text;
    }
}

// An array of pointers to functions whose name stands in brackets of its own, as
// binutils' nm.c writes it: the declaration is passed over and the walk goes on to the
// function after it (it used to stand still on the declaration for ever).
TEST(FunctionPointerDecl, ArrayNameInBracketsLetsTheWalkGoOn) {
    CheckerRun run;
    const int result = run.Run("c.c",
                               "static int (*(sorters[2][2])) (const void *, const void *) =\n"
                               "{\n{ a, b },\n{ c, d }\n};\n"
                               "int after (void)\n{\nreturn 0;\n}\n");
    ASSERT_EQ(result, 1);
    EXPECT_EQ(run.checker.GetFunctionIndex(), 1);
}

// File-level pointer-to-function declarators in brackets of their own, and one with no
// name at all: each walk ends, and where the declaration is C the function after it is
// checked. Each of these used to keep the walk on one token for ever.
TEST(FunctionPointerDecl, BracketedDeclaratorsNeverStallTheWalk) {
    struct Case {
        const char* declaration;
        bool valid;
    } const cases[] = {
        {"int (*(x))(int);", true},
        {"int (**(pp))(void);", true},
        {"extern int (*(a[3]))(void), b;", true},
        {"static int (*(s[2]))(void) = {0, 0};", true},
        {"static int (*((x)))(int);", true},
        {"static int (*)(int);", false},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        const int result = run.Run("c.c", std::string(c.declaration) + "\nint after (void)\n{\nreturn 0;\n}\n");
        if (!c.valid) {
            EXPECT_TRUE(result == 0 || result == 1) << c.declaration;
            continue;
        }
        EXPECT_EQ(result, 1) << c.declaration;
        EXPECT_EQ(run.checker.GetFunctionIndex(), 1) << c.declaration;
    }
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

}  // namespace KELVO_TEST_UNIT
