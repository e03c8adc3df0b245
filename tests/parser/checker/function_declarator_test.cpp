// Function declarators without a body: the function-declaration record and its tables,
// the spacing, parameter and return-type rules, the parameter list, further declarators
// after a comma, and declarations cut off or nested beyond reason.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;
using iterator = BrenStream::iterator;

std::vector<std::string> Texts(const std::vector<ViolationEntry>& found) {
    std::vector<std::string> out;
    for (const auto& v : found) out.push_back(v.message);
    return out;
}

std::vector<std::string> Names(const std::vector<VariantData>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r.name);
    return out;
}

const FunDeclData& Only(const CRuleChecker& checker, const std::string& name) {
    const auto& table = checker.GetFunctionDeclTable();
    static const FunDeclData none{};
    auto found = table.find(name);
    return found == table.end() ? none : found->second;
}

// A checker walking one declaration inside a scope of the given kind (above the file
// scope), the way a class or struct body hands its member declarations over.
class DeclaratorWalk {
public:
    DeclaratorWalk(const std::string& text, int scopeKind, int fileKind = 101) : stream_(text) {
        checker.SetFileKindForWalk(fileKind);
        checker.SetCurrentLine(1);
        ScopeRecord file;
        file.kind = 36;
        file.parentKey = -1;
        checker.PushScope(file);
        if (scopeKind != 36) {
            ScopeRecord body;
            body.kind = scopeKind;
            body.key = 1;
            body.ownerId = 4;
            body.name = "A";
            checker.PushScope(body);
        }
    }
    // The token CheckDeclarator stopped at.
    std::string Run() {
        TokenRange first = checker.NextToken(stream_.begin(), iterator(), 1);
        TokenRange stop = checker.Declarations().CheckDeclarator(first, iterator());
        return stop.first.ptr == nullptr ? "<end>" : CTokenScanner::TokenText(stop);
    }
    std::vector<std::string> RulesOf(rules::RuleId rule) const {
        std::vector<std::string> out;
        for (const auto* map : {&checker.GetSecondViolationMap(), &checker.GetViolationMap()}) {
            for (const auto& [line, v] : *map) {
                if (v.ruleId == rule.Number()) out.push_back(v.message);
            }
        }
        return out;
    }
    CRuleChecker checker;

private:
    BrenStream stream_;
};

TEST(CheckerFunctionDeclarator, BlankBetweenNameAndParenthesisRecords1265) {
    struct Case {
        const char* file;
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"p.c", "int f (int a);\n", {"f ("}},
        {"p.c", "int f(int a);\n", {}},
        {"p.cpp", "int g  (void);\n", {"g  ("}},
        {"p.c", "static char *h (void);\n", {"h ("}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run(c.file, c.text), 1) << c.text;
        auto found = run.ViolationsOf(rules::kBlankBeforeCallParenthesis);
        EXPECT_EQ(Texts(found), c.expected) << c.text;
        for (const auto& v : found) {
            EXPECT_EQ(v.kind, 36) << c.text;  // at file scope
            EXPECT_EQ(v.line, 1) << c.text;
        }
    }
}

TEST(CheckerFunctionDeclarator, ParameterListRules1246And1106) {
    struct Case {
        const char* text;
        rules::RuleId rule;
        std::vector<std::string> expected;
    } cases[] = {
        {"void g();\n", rules::kEmptyParameterList, {"g"}},
        {"void g(void);\n", rules::kEmptyParameterList, {}},
        {"void g(int);\n", rules::kEmptyParameterList, {}},
        {"int f(int, char c);\n", rules::kNamedAndUnnamedParameters, {"f"}},
        {"int f(int, char);\n", rules::kNamedAndUnnamedParameters, {}},
        {"int f(int a, char c);\n", rules::kNamedAndUnnamedParameters, {}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("p.c", c.text), 1) << c.text;
        auto found = run.ViolationsOf(c.rule);
        EXPECT_EQ(Texts(found), c.expected) << c.text;
        for (const auto& v : found) EXPECT_EQ(v.line, 1) << c.text;
    }
}

TEST(CheckerFunctionDeclarator, ReturnTypeRules) {
    struct Case {
        const char* text;
        std::vector<std::pair<int, std::string>> expected;  // (rule, text) of the return-type rules
    } cases[] = {
        {"char h(void);\n", {{1125, "char"}}},
        {"unsigned char h(void);\n", {}},
        {"signed char h(void);\n", {}},
        {"int **p(void);\n", {{1199, "int * * p"}}},
        {"int ***q(void);\n", {{1122, "int * * *"}, {1199, "int * * * q"}}},
        {"void *v(void);\n", {{1164, "v"}}},
        {"f(int x);\n", {{1267, "f"}, {1209, "f"}}},
        {"static f(void);\n", {{1267, "f"}, {1209, "f"}}},
        {"extern f(void);\n", {{1267, "f"}}},
        {"int k(void);\n", {}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("p.c", c.text), 1) << c.text;
        std::vector<std::pair<int, std::string>> found;
        for (const auto& v : run.Violations()) {
            for (rules::RuleId rule :
                 {rules::kPlainChar, rules::kTooManyIndirections, rules::kDeclarationWithoutType, rules::kVoidPointer,
                  rules::kPrototypeWithoutReturnType, rules::kDoublePointer}) {
                if (v.ruleId == rule.Number()) found.emplace_back(v.ruleId, v.message);
            }
        }
        EXPECT_THAT(found, ::testing::UnorderedElementsAreArray(c.expected)) << c.text;
    }
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", "f(int x);\n"), 1);
    EXPECT_EQ(run.ViolationsOf(rules::kDeclarationWithoutType).at(0).kind, 36);
    EXPECT_EQ(run.ViolationsOf(rules::kPrototypeWithoutReturnType).at(0).kind, 39);
}

TEST(CheckerFunctionDeclarator, RecordFieldsAndTables) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.cpp", "int x;\nstatic int f(int, char *p);\nextern long f(int a = 1, int b = 2);\n"), 1);
    const auto& table = run.checker.GetFunctionDeclTable();
    ASSERT_EQ(table.count("f"), 2u);
    auto range = table.equal_range("f");
    const FunDeclData& first = range.first->second;
    const FunDeclData& second = std::next(range.first)->second;
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.intCol6, 2);
    EXPECT_EQ(first.intCol18, 1);   // not virtual
    EXPECT_EQ(first.classId, -1);   // no owner
    EXPECT_EQ(first.intCol42, 0);   // no access outside a class
    EXPECT_EQ(first.isStatic, 1);
    EXPECT_EQ(first.spareInt3, 0);
    EXPECT_EQ(first.spareInt1, 0);  // file scope
    EXPECT_EQ(first.spareInt2, 4);  // filed with -1, set when the file scope closed
    EXPECT_EQ(first.namespaceId, 0);
    EXPECT_EQ(first.text2, "int");
    EXPECT_EQ(first.paramTypes, (std::vector<std::string>{"int", "char *"}));
    EXPECT_EQ(Names(first.params), (std::vector<std::string>{"oskavi_tempvar", "p"}));
    EXPECT_EQ(first.intCol48, 0);
    EXPECT_EQ(second.id, 2);
    EXPECT_EQ(second.spareInt3, 1);  // extern
    EXPECT_EQ(second.isStatic, 0);
    EXPECT_EQ(second.text2, "long");
    EXPECT_EQ(second.intCol48, 2);   // two default values
    // The pending map keeps the first declaration of a name; the declarator name map has
    // one entry per first declarator.
    EXPECT_EQ(run.checker.GetPendingDeclarationMap().at("f").id, 1);
    auto [firstName, lastName] = run.checker.GetDeclaratorNameMap().equal_range(0);
    EXPECT_EQ(std::count_if(firstName, lastName, [](const auto& entry) { return entry.second == "f"; }), 2);
}

TEST(CheckerFunctionDeclarator, ParameterListsAreCutAtTheirOuterCommas) {
    struct Case {
        const char* file;
        const char* text;
        std::vector<std::string> names;
        std::vector<std::string> types;
    } cases[] = {
        {"p.c", "int f();\n", {}, {}},
        {"p.c", "int f(void);\n", {}, {}},
        {"p.c", "int f(void *p);\n", {"p"}, {"void *"}},
        {"p.c", "int f(int a, char *b);\n", {"a", "b"}, {"int", "char *"}},
        {"p.c", "int f(int (*pf)(int), char c);\n", {"qk_pointertofun", "c"}, {"pointer_to_fun", "char"}},
        {"p.c", "int f(int (*)(int, char *), int (*)(void));\n",
         {"qk_pointertofun", "qk_pointertofun"}, {"pointer_to_fun", "pointer_to_fun"}},
        {"p.c", "int f(int, ...);\n", {"oskavi_tempvar"}, {"int"}},
        {"p.cpp", "int f(map<int, int> m);\n", {"m"}, {"map < int , int >"}},
        {"p.c", "int f(int a, void);\n", {"a"}, {"int"}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run(c.file, c.text), 1) << c.text;
        const FunDeclData& f = Only(run.checker, "f");
        EXPECT_EQ(Names(f.params), c.names) << c.text;
        EXPECT_EQ(f.paramTypes, c.types) << c.text;
    }
}

// A pointer-to-function parameter whose declarator nests another one used to close the
// list at its inner ')' and stand in two records: one record, and the list goes on.
TEST(CheckerFunctionDeclarator, NestedPointerToFunctionParameterIsOneParameter) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", "void f(void (*(*g)(int))(char), int n);\nint k(void);\n"), 1);
    const FunDeclData& f = Only(run.checker, "f");
    EXPECT_EQ(Names(f.params), (std::vector<std::string>{"qk_pointertofun", "n"}));
    // The declaration ended at its ';': the next one is filed as a declaration of its own.
    EXPECT_EQ(run.checker.GetFunctionDeclTable().count("k"), 1u);
}

TEST(CheckerFunctionDeclarator, FurtherDeclaratorsAfterTheFirst) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", "int f(int), *g(char), x;\nvoid h(void), i();\nint y;\n"), 1);
    const auto& table = run.checker.GetFunctionDeclTable();
    const FunDeclData& f = Only(run.checker, "f");
    const FunDeclData& g = Only(run.checker, "g");
    EXPECT_EQ(g.text2, "int");  // the first declarator's return type
    EXPECT_EQ(g.id, f.id);
    EXPECT_EQ(g.paramTypes, std::vector<std::string>{"char"});
    EXPECT_EQ(f.paramTypes, std::vector<std::string>{"int"});
    EXPECT_EQ(f.classId, -1);
    EXPECT_EQ(g.classId, 0);
    EXPECT_EQ(table.count("x"), 0u);  // a variable is passed over
    ASSERT_EQ(table.count("i"), 1u);
    // The empty list of a further declarator draws no 1246; the declarator name map only
    // holds first declarators.
    EXPECT_TRUE(run.ViolationsOf(rules::kEmptyParameterList).empty());
    auto [firstName, lastName] = run.checker.GetDeclaratorNameMap().equal_range(0);
    std::vector<std::string> declared;
    for (auto it = firstName; it != lastName; ++it) {
        if (it->second != "x" && it->second != "y") declared.push_back(it->second);
    }
    EXPECT_EQ(declared, (std::vector<std::string>{"f", "h"}));
    // The declarations after them are read as usual.
    EXPECT_EQ(run.checker.GetVariableTable().size(), 1u);
}

TEST(CheckerFunctionDeclarator, MemberDeclarationsOfAClassBody) {
    struct Case {
        const char* text;
        const char* name;
        int virtualKind;
        int constFlag;
        bool pure;
        const char* stop;
    } cases[] = {
        {"virtual void v ( ) = 0 ;", "v", 3, 0, true, ";"},
        {"virtual void v ( ) ;", "v", 2, 0, false, ";"},
        {"void c ( ) const ;", "c", 1, 1, false, ";"},
        // The qualifiers stand before "= 0" in C++; the older order is read too.
        {"void c ( ) const = 0 ;", "c", 3, 1, true, ";"},
        {"virtual int g ( int x ) const noexcept override = 0 ;", "g", 3, 1, true, ";"},
        {"virtual void v ( ) = 0 const ;", "v", 3, 1, true, ";"},
        {"~ A ( ) ;", "~A", 1, 0, false, ";"},
    };
    for (const Case& c : cases) {
        DeclaratorWalk walk(c.text, 12);
        EXPECT_EQ(walk.Run(), c.stop) << c.text;
        const FunDeclData& record = Only(walk.checker, c.name);
        EXPECT_EQ(record.name, c.name) << c.text;
        EXPECT_EQ(record.intCol18, c.virtualKind) << c.text;
        EXPECT_EQ(record.intCol36, c.constFlag) << c.text;
        EXPECT_EQ(record.intCol42, 8) << c.text;  // the access kind in force
        EXPECT_EQ(record.classId, 0) << c.text;   // the class counter
        EXPECT_EQ(walk.checker.GetPureVirtualFlag(), c.pure) << c.text;
        // The parameter scope is closed again, the mode restored.
        EXPECT_EQ(walk.checker.GetScopeStack().size(), 2u) << c.text;
        EXPECT_EQ(walk.checker.GetDeclarationMode(), 1) << c.text;
    }
    DeclaratorWalk destructor("~ A ( ) ;", 12);
    destructor.Run();
    EXPECT_EQ(destructor.RulesOf(rules::kDeclarationWithoutType), std::vector<std::string>{"A"});

    // Constructors, destructors and conversion functions of the class declare no return
    // type; any other member without one does.
    const struct {
        const char* text;
        std::vector<std::string> withoutReturnType;
    } typeless[] = {
        {"A ( ) ;", {}},
        {"A ( int n ) ;", {}},
        {"~ A ( ) ;", {}},
        {"virtual ~ A ( ) ;", {}},
        {"operator int ( ) const ;", {}},
        {"f ( int x ) ;", {"f"}},
    };
    for (const auto& c : typeless) {
        DeclaratorWalk walk(c.text, 12);
        walk.Run();
        EXPECT_EQ(walk.RulesOf(rules::kPrototypeWithoutReturnType), c.withoutReturnType) << c.text;
    }

    DeclaratorWalk pair("virtual void a ( ) , b ( ) = 0 ;", 12);
    EXPECT_EQ(pair.Run(), ";");
    EXPECT_EQ(Only(pair.checker, "a").intCol18, 2);
    EXPECT_EQ(Only(pair.checker, "b").intCol18, 3);
    EXPECT_TRUE(pair.checker.GetPureVirtualFlag());
}

TEST(CheckerFunctionDeclarator, OperatorNamesInCpp) {
    struct Case {
        const char* text;
        const char* name;
    } cases[] = {
        {"bool operator == ( const A & ) ;", " =="},
        {"bool operator==(const A &);", " =="},
        {"int operator ( ) ( int ) ;", " ( )"},
        {"A & operator += ( int ) ;", " +="},
    };
    for (const Case& c : cases) {
        DeclaratorWalk walk(c.text, 12);
        EXPECT_EQ(walk.Run(), ";") << c.text;
        ASSERT_EQ(walk.checker.GetFunctionDeclTable().count(c.name), 1u) << c.text;
        EXPECT_EQ(Only(walk.checker, c.name).params.size(), 1u) << c.text;
    }
}

// Declarations cut off anywhere end the walk at the end of the text; none crashes or
// loops.
TEST(CheckerFunctionDeclarator, DeclarationsCutOffAtTheEndOfTheText) {
    const char* texts[] = {
        "int f (int a",  "int f (",          "int f(int), *", "int f(int), g(",  "int f(int) =",
        "int f(int) const", "int f(void", "int f(int (*pf)(int", "int f(int (*", "int f(map<int",
        "__declspec(", "__declspec", "int operator", "int operator +", "int f(int), *g(char) =",
    };
    for (const char* text : texts) {
        for (const char* file : {"p.c", "p.cpp"}) {
            CheckerRun run;
            run.Run(file, text);
            SUCCEED();
        }
        for (int kind : {36, 12}) {
            DeclaratorWalk walk(text, kind);
            EXPECT_EQ(walk.Run(), "<end>") << text;
        }
    }
}

// Parentheses nested without end inside one parameter list fail the file instead of
// exhausting the walk.
TEST(CheckerFunctionDeclarator, DeeplyNestedDeclaratorsFailTheFile) {
    std::string nested = "void f(void ";
    for (int i = 0; i < 5000; ++i) nested += "(*";
    nested += "p";
    for (int i = 0; i < 5000; ++i) nested += ")(int)";
    nested += ");\n";
    CheckerRun run;
    EXPECT_EQ(run.Run("p.c", nested), 0);
    EXPECT_TRUE(run.checker.GetParseFailed());

    // A few levels are ordinary.
    CheckerRun shallow;
    ASSERT_EQ(shallow.Run("p.c", "void f(void (*(*(*p)(int))(int))(int));\n"), 1);
    EXPECT_EQ(Names(Only(shallow.checker, "f").params), std::vector<std::string>{"qk_pointertofun"});
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
