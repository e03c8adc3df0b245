// Declarator lists of declaration statements: the texts and records of plain, array,
// pointer and initialised declarators, rule 1259, the variable-use record of a
// definition, rule 1063 on a cast initialiser and the checker flags of BOOL and bool.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/parser/checker/checker_test_util.h"
#include "tests/parser/checker/decl_list_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using decl_list_test::DeclFixture;

// The expression check prints a brace list with the blanks it was given; the
// comparison leaves blanks out.
std::string NoBlanks(std::string text) {
    // Only the blank character is removed, tabs and line breaks stay. Blanks inside string
    // literals go as well, so expected texts must be written without them.
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// Walks the table by number and returns the first record of that name, or null when there is none,
// which is why callers assert on the result before using it. The pointer leads into the checker's
// own table and is valid only while that checker lives.
const VariantData* Named(const CRuleChecker& checker, const std::string& name) {
    for (const auto& [number, record] : checker.GetVariableTable()) {
        if (record.name == name) return &record;
    }
    return nullptr;
}

// Shows how the returned text and the filed record differ. Constant sizes are computed ("3 + 1"
// becomes 4, "2 * 4" becomes 8), a name such as n stays as text, and an empty pair of brackets is
// filed as "-1". Pointer marks go to the prefix; the text keeps them only when there is an
// initialiser, so "* * pp" gives "pp" but "* p = 0" gives "*p=0".
TEST(CheckerDeclList, TextsAndRecordsOfDeclarators) {
    struct Case {
        const char* type;
        const char* text;
        const char* result;
        const char* name;  // the record of the last declarator
        const char* typeText;
        const char* marks;
        std::vector<std::string> dims;
        int form;
    } cases[] = {
        {"int", "a", "a", "a", "int", "", {}, 1},
        {"int", "a [ 2 ] [ n ]", "a[2][n]", "a", "int", "", {"2", "n"}, 1},
        {"int", "b [ ]", "b[]", "b", "int", "", {"-1"}, 1},
        {"int", "c [ 3 + 1 ]", "c[4]", "c", "int", "", {"4"}, 1},
        {"int", "( * p ) [ 4 ]", "p[4]", "p", "int", "*", {"4"}, 2},
        {"unsigned long", "* * pp", "pp", "pp", "unsigned long", "**", {}, 1},
        {"int", "* p = 0", "*p=0", "p", "int", "*", {}, 1},
        {"char", "s [ ] = \"abc\"", "s[]=\"abc\"", "s", "char", "", {"-1"}, 1},
        {"int", "a [ 2 * 4 ] = { 0 }", "a[8]={0}", "a", "int", "", {"8"}, 1},
        {"int", "m [ 2 ] [ 3 ] = { 0 }", "m[2][3]={0}", "m", "int", "", {"2", "3"}, 1},
        {"static const int", "k = 5", "k=5", "k", "int", "", {}, 1},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps records and violations of earlier cases out; the
        // lookup by name and the check that no violation exists depend on that.
        DeclFixture f(100, 36);
        EXPECT_EQ(NoBlanks(f.Declare(c.type, c.text)), c.result) << c.text;
        const VariantData* record = Named(f.checker, c.name);
        ASSERT_NE(record, nullptr) << c.text;
        EXPECT_EQ(record->typeText, c.typeText) << c.text;
        EXPECT_EQ(record->prefix, c.marks) << c.text;
        EXPECT_EQ(record->dimList, c.dims) << c.text;
        // The form is 1 for plain, array and simple pointer declarators and 2 for the
        // parenthesised pointer to an array. The function pointer test further down expects 3.
        EXPECT_EQ(record->intCol72, c.form) << c.text;
        EXPECT_EQ(record->kind, 1) << c.text;
        EXPECT_EQ(record->intCol90, -1) << c.text;
        EXPECT_EQ(record->intCol36, -1) << c.text;
        // The record's id must equal its table key, and the declarator just checked must hold the
        // highest one.
        EXPECT_EQ(record->id, f.checker.GetVariableTable().rbegin()->first) << c.text;
        EXPECT_TRUE(f.ViolationsOf(rules::kSeveralDeclarators).empty()) << c.text;
    }
}

// The storage words and const leave the type text, which is "int" in each case, and survive only
// as flags. The pair with and without "= 5" shows that the initialiser has no influence on this.
TEST(CheckerDeclList, StorageWordsBecomeFlags) {
    struct Case {
        const char* type;
        const char* text;
        bool isConst, isStatic, isExtern;
    } cases[] = {
        {"static const int", "k = 5", true, true, false},
        {"static const int", "k", true, true, false},
        {"extern int", "k", false, false, true},
        {"int", "k = 5", false, false, false},
    };
    for (const Case& c : cases) {
        DeclFixture f(100, 36);
        f.Declare(c.type, c.text);
        const VariantData* record = Named(f.checker, "k");
        ASSERT_NE(record, nullptr) << c.type << " " << c.text;
        EXPECT_EQ(record->typeText, "int") << c.type << " " << c.text;
        EXPECT_EQ(record->flagCol78, c.isConst) << c.type << " " << c.text;
        EXPECT_EQ(record->isStatic, c.isStatic) << c.type << " " << c.text;
        EXPECT_EQ(record->isExtern, c.isExtern) << c.type << " " << c.text;
    }
}

// A list gives one violation for the whole declaration, with the same joined text that the call
// returns, not one for each declarator.
TEST(CheckerDeclList, ListsOfTwoOrMoreRecord1259WithTheJoinedTexts) {
    struct Case {
        int scopeKind;
        const char* text;
        const char* joined;
        int kind;
    } cases[] = {
        {36, "a , b", "a,b", 36},
        {36, "a = 1 , * p = 0 , c [ 2 ]", "a=1,*p=0,c[2]", 36},
        {8, "i , j , k", "i,j,k", 39},
    };
    for (const Case& c : cases) {
        DeclFixture f(100, c.scopeKind);
        EXPECT_EQ(f.Declare("int", c.text), c.joined) << c.text;
        auto found = f.ViolationsOf(rules::kSeveralDeclarators);
        ASSERT_EQ(found.size(), 1u) << c.text;
        EXPECT_EQ(found[0].message, c.joined) << c.text;
        EXPECT_EQ(found[0].kind, c.kind) << c.text;
    }
}

TEST(CheckerDeclList, AnEmptyFirstTextAddsNoLeadingComma) {
    // A call-shaped declarator of a C file files nothing and gives the marker text; a
    // bare mark gives its marks. Neither breaks the joining.
    DeclFixture f(100, 8);
    EXPECT_EQ(f.Declare("int", "g ( 1 ) , x"), "quillmar_fun_decl_undo,x");
    // Only x is filed. The call-shaped g ( 1 ) adds its marker to the joined text but no variable
    // record.
    EXPECT_EQ(f.checker.GetVariableTable().size(), 1u);
}

// The same two definitions are made in three kinds of scope. At file scope they are filed with
// kind 1 and function number 0; inside function 1 they get kind 3 and function number 1. The
// namespace id separates the two inner scopes: -1 for kind 8, 0 for kind 51.
TEST(CheckerDeclList, LocalsAndFileVariablesAreFiledByScope) {
    struct Case {
        int scopeKind;
        int kind;
        int funSeq;
        int namespaceId;
        int useKey;  // the variable-use table's key of the definition's use
    } cases[] = {
        {36, 1, 0, 0, 0},
        {8, 3, 1, -1, 1},
        {51, 3, 1, 0, 1},
    };
    for (const Case& c : cases) {
        DeclFixture f(100, c.scopeKind);
        // The second initialiser names the first variable, so the use records can be told apart by
        // their values, "a=1" and "b=a".
        f.Declare("int", "a = 1 , b = a");
        const VariantData* a = Named(f.checker, "a");
        const VariantData* b = Named(f.checker, "b");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->kind, c.kind) << c.scopeKind;
        EXPECT_EQ(a->funSeq, c.funSeq) << c.scopeKind;
        EXPECT_EQ(a->namespaceId, c.namespaceId) << c.scopeKind;
        EXPECT_EQ(b->id, a->id + 1) << c.scopeKind;
        // Both numbers under the scope's key, one use record for each definition.
        auto [first, last] = f.checker.GetDeclaredNameMap().equal_range(f.ScopeKey());
        // The map is keyed by scope, not by name, so both variables are expected under one key:
        // that of the scope on top of the stack.
        EXPECT_EQ(std::distance(first, last), 2) << c.scopeKind;
        const auto& uses = f.checker.GetVariableUseTable();
        ASSERT_EQ(uses.size(), 2u) << c.scopeKind;
        std::vector<std::string> values;
        for (const auto& [key, use] : uses) {
            // Uses are filed by function number, 0 at file scope and 1 inside the function. Both
            // definitions therefore share one key, and the expected order of the values is the
            // order in which they were declared.
            EXPECT_EQ(key, c.useKey) << c.scopeKind;
            EXPECT_EQ(use.spareInt2, 1);
            EXPECT_EQ(use.useType, 0);
            EXPECT_EQ(use.intCol36, f.ScopeKey());
            values.push_back(use.text2 + "=" + use.valueText);
        }
        EXPECT_EQ(values, (std::vector<std::string>{"a=1", "b=a"})) << c.scopeKind;
        EXPECT_EQ(uses.begin()->second.id, 1);
        EXPECT_EQ(uses.begin()->second.varId, a->id);
    }
}

// The initialiser is kept as the text "NULL", and a pointer initialised with it must not count as
// a type mismatch.
TEST(CheckerDeclList, NullPointerInitialiserDrawsNoLiteralTypeRule) {
    DeclFixture f(100, 36);
    EXPECT_EQ(f.Declare("int", "* p = NULL"), "*p=NULL");
    const VariantData* p = Named(f.checker, "p");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->prefix, "*");
    EXPECT_EQ(p->intCol90, -1);
    EXPECT_TRUE(p->flagCol42);
    EXPECT_EQ(p->defaultVal, "NULL");
    EXPECT_TRUE(f.ViolationsOf(rules::kMismatchedAssignedType).empty());
}

// The pointer marks of the declarator take part in the comparison: a string literal is reported
// for a plain int but accepted for char with a '*'.
TEST(CheckerDeclList, LiteralTypeRule1298ComparesInitialiserAndDeclarator) {
    struct Case {
        const char* type;
        const char* text;
        bool reported;
    } cases[] = {
        {"int", "n = \"text\"", true},
        {"int", "n = 5", false},
        {"char", "* s = \"text\"", false},
    };
    for (const Case& c : cases) {
        DeclFixture f(100, 8);
        f.Declare(c.type, c.text);
        EXPECT_EQ(f.ViolationsOf(rules::kMismatchedAssignedType).size(), c.reported ? 1u : 0u) << c.text;
    }
}

TEST(CheckerDeclList, PointerToFunctionDefinitionDraws1090) {
    DeclFixture f(100, 36);
    // The initialiser names a function, so a declaration of handler is filed before the list is
    // checked.
    FunDeclData handler;
    handler.id = 4;
    handler.name = "handler";
    handler.intCol6 = 0;
    handler.spareInt2 = -1;
    f.checker.AddFunctionDecl(handler);
    f.Declare("int", "( * fp ) ( int , char * ) = handler");
    const VariantData* fp = Named(f.checker, "fp");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fp->intCol72, 3);
    // One entry for each parameter in the declarator's list, here int and char *.
    EXPECT_EQ(fp->spareTextList.size(), 2u);
    auto found = f.ViolationsOf(rules::kFunctionPointer);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message, "fp");
}

TEST(CheckerDeclList, CastInitialiserOfTheDeclaredTypeRecords1063) {
    struct Case {
        const char* text;
        std::size_t found;
    } cases[] = {
        {"x = ( int ) 5", 1},
        {"x = ( int ) 1.5", 0},
        {"x = ( int ) 5 , z = ( int ) 6", 1},  // once a line
    };
    for (const Case& c : cases) {
        DeclFixture f(100, 8);
        f.Declare("int", c.text);
        auto found = f.ViolationsOf(rules::kRedundantCast);
        ASSERT_EQ(found.size(), c.found) << c.text;
        // The case that expects no violation ends here, since found[0] would read past the end of
        // an empty vector.
        if (found.empty()) continue;
        EXPECT_EQ(found[0].message, "int") << c.text;
        EXPECT_EQ(found[0].kind, 39) << c.text;
    }
}

// The type word is matched by its exact spelling: BOOL raises the first flag, bool the second, and
// Bool neither.
TEST(CheckerDeclList, BoolTypesSetTheCheckerFlags) {
    struct Case {
        const char* type;
        bool flag1, flag2;
    } cases[] = {
        {"BOOL", true, false},
        {"bool", false, true},
        {"Bool", false, false},
    };
    for (const Case& c : cases) {
        // The declarator registers nothing, the flag is set all the same.
        DeclFixture f(100, 8);
        f.Declare(c.type, "f ( 1 )");
        EXPECT_TRUE(f.checker.GetVariableTable().empty()) << c.type;
        EXPECT_EQ(f.checker.GetCheckerFlag1(), c.flag1) << c.type;
        EXPECT_EQ(f.checker.GetCheckerFlag2(), c.flag2) << c.type;
    }
}

TEST(CheckerDeclList, ScopeNameEntryOnlyWhereTheScopeHasNames) {
    DeclFixture f(100, 8);
    // Gives the scope a first name entry. This is the only difference from the second fixture
    // below, where declaring v leaves the scope name table empty.
    f.checker.AddDeclName(f.ScopeKey(), DeclNameData{"marker", 5, 0, 1, "", ""});
    f.Declare("int", "v , w");
    const auto& table = f.checker.GetScopeNameTable();
    auto names = table.find(f.ScopeKey());
    ASSERT_NE(names, table.end());
    EXPECT_EQ(names->second.count("v"), 1u);
    EXPECT_EQ(names->second.count("w"), 1u);
    // Variables are entered with name kind 1; the declaration handler tests expect 3 for a
    // function.
    EXPECT_EQ(names->second.find("v")->second.nameKind, 1);

    DeclFixture g(100, 8);
    g.Declare("int", "v");
    EXPECT_TRUE(g.checker.GetScopeNameTable().empty());
}

// The file-scope handler hands its list over; the run checks the initialisers too.
TEST(CheckerDeclList, FileScopeDefinitionsThroughTheRun) {
    // This goes through a complete file run instead of the fixture, so the file-scope handler has
    // to find the list and pass it on itself.
    checker_test::CheckerRun run;
    ASSERT_EQ(run.Run("m.c", "int m [ 2 ] [ 2 ] = { 1 , 2 , 3 , 4 } , k = 1 ;\n"), 1);
    // The four values for a 2 by 2 array stand in one flat list without inner braces. That gives
    // one violation for the whole initialiser, not one for each element.
    EXPECT_EQ(run.ViolationsOf(rules::kUnbracedAggregateElement).size(), 1u);
    auto joined = run.ViolationsOf(rules::kSeveralDeclarators);
    ASSERT_EQ(joined.size(), 1u);
    // Only the start of the message is compared, so the test does not depend on how the brace list
    // after "=" is printed.
    EXPECT_EQ(joined[0].message.substr(0, 8), "m[2][2]=");
    const VariantData* m = Named(run.checker, "m");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->dimList, (std::vector<std::string>{"2", "2"}));
    EXPECT_EQ(m->kind, 1);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
