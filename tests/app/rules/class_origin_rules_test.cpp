#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/rules/rule_engine.h"
#include "class_tables.h"
#include "rules_test_folder.h"

namespace KELVO_TEST_UNIT {

using namespace class_rules_testing;
using app::rules::FriendDefinitionMap;
using app::rules::kPrivateAccess;
using app::rules::kProtectedAccess;
using app::rules::kPublicAccess;
using Names = std::set<std::string>;

constexpr int kClass = 1;

const char* const kTemplateHeader = "[Standard Template Library]";
const char* const kFrameworkHeader = "[Microsoft Foundation Class Library Version 6.0]";
const char* const kUserHeader = "[User Defined Class Library]";

TEST(ClassLibraries, SectionsFillTheNameSets) {
    struct Case {
        std::string text;
        Names stl;
        Names mfc;
    };
    const std::string t = kTemplateHeader, f = kFrameworkHeader, u = kUserHeader;
    const std::vector<Case> cases{
        // Once the template-library header is read, every later name is one of its names.
        {t + "\nvector\n" + f + "\nCString\n", {"vector", "CString"}, {}},
        {f + "\nCString\r\nCWnd\n" + t + "\nvector\n", {"vector"}, {"CString", "CWnd"}},
        // Names before the first header, the user section and what follows it are not read.
        {"stray\n" + t + "\nlist\n" + u + "\nMine\n" + f + "\nCWnd\n", {"list"}, {}},
        // A header with text around it is still the header; names stay as written.
        {"-- " + f + " --\n CObject \n\n", {}, {" CObject ", ""}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        rules_testing::TestFolder folder;
        folder.Write("Cppclass.dat", c.text);
        CRuleEngine engine;
        RuleEngineInputs inputs;
        inputs.appFolder = folder.Path();
        engine.Fill(inputs);
        engine.LoadClassLibraries();
        EXPECT_EQ(engine.StlClassNames(), c.stl) << c.text;
        EXPECT_EQ(engine.MfcClassNames(), c.mfc) << c.text;
    }
}

// The sets only grow: a later read adds, and a missing file keeps what was read.
TEST(ClassLibraries, SetsOnlyGrow) {
    rules_testing::TestFolder folder;
    const std::string file = folder.Write("Cppclass.dat", std::string(kTemplateHeader) + "\nvector\n");
    CRuleEngine engine;
    RuleEngineInputs inputs;
    inputs.appFolder = folder.Path();
    engine.Fill(inputs);
    engine.LoadClassLibraries();
    folder.Write("Cppclass.dat", std::string(kTemplateHeader) + "\nlist\n");
    engine.LoadClassLibraries();
    platform::RemoveFile(file);
    engine.LoadClassLibraries();
    EXPECT_EQ(engine.StlClassNames(), (Names{"list", "vector"}));
}

// The shipped list puts the framework section first: its names go to the framework set,
// the template-library names to theirs.
TEST(ClassLibraries, ShippedListFillsBothSets) {
    CRuleEngine engine;
    RuleEngineInputs inputs;
    inputs.appFolder = rules_testing::ShippedDataFolder();
    engine.Fill(inputs);
    engine.LoadClassLibraries();
    EXPECT_TRUE(engine.StlClassNames().contains("vector"));
    EXPECT_TRUE(engine.StlClassNames().contains("basic_string"));
    EXPECT_FALSE(engine.StlClassNames().contains(kFrameworkHeader));
    EXPECT_FALSE(engine.StlClassNames().contains(kUserHeader));
}

TEST(UnimplementedMethods, DeclaredMethodsWithoutADefinition) {
    ClassTables tables;
    tables.Class(kClass, "Box");
    tables.Declare(kClass, 1, "f", kPublicAccess, {}, 3);
    tables.Declare(kClass, 2, "f", kPublicAccess, {}, 4);  // declared twice: reported once
    tables.Declare(kClass, 3, "f", kPublicAccess, {"int", "char"}, 5);
    tables.Declare(kClass, 4, "Pure", kPublicAccess).intCol18 = 3;
    tables.Declare(kClass, 5, "Friend", kPublicAccess).intCol30 = 1;
    tables.Declare(kClass, 6, "Flagged", kPublicAccess).intCol24 = 1;
    // Defined with compatible parameter types: "const int" is int once the qualifier goes.
    tables.Declare(kClass, 7, "Size", kPublicAccess, {"int"});
    tables.Define(kClass, 1, "Size", kPublicAccess, {"int"});
    // A definition of another overload does not implement this one.
    tables.Declare(kClass, 8, "Put", kPublicAccess, {"int"});
    tables.Define(kClass, 2, "Put", kPublicAccess, {"int", "int"});
    // A function outside the class does not implement the method.
    tables.Declare(kClass, 9, "Get", kPublicAccess);
    tables.Define(0, 3, "Get", 0);
    EXPECT_EQ(Summary(tables.Engine().CheckUnimplementedMethods(kClass, "Box")),
              (std::vector<Finding>{{0, 1080, "声明的方法Get()没有实现"},
                                    {0, 1080, "声明的方法Put(int)没有实现"},
                                    {0, 1080, "声明的方法f()没有实现"},
                                    {0, 1080, "声明的方法f(int,char)没有实现"}}));
    EXPECT_TRUE(tables.Engine().CheckUnimplementedMethods(9, "Box").empty());
}

// Methods are tied to their class by class id; a function with a class id of 0 or less is
// outside every class. Long names keep their whole text.
TEST(FreeFunctionNames, FreeFunctionsNamedLikeAMethod) {
    ClassTables tables;
    tables.Class(1, "Box");
    tables.Class(2, "Bag");
    const std::string longName = "InitialiseEverythingThatTheBoxNeedsBeforeUse";
    tables.Method(1, 1, "Box", kPublicAccess);
    tables.Method(1, 2, "Init", kPublicAccess);
    tables.Method(1, 3, longName, kPublicAccess);
    tables.Method(2, 4, "Init", kPublicAccess);
    tables.Define(0, 5, "Box", 0, {}, 30);
    tables.Define(-1, 6, "Init", 0, {}, 40);
    tables.Define(0, 7, longName, 0, {}, 50);
    tables.Define(0, 8, "Other", 0, {}, 60);
    CRuleEngine engine = tables.Engine();
    EXPECT_EQ(Summary(engine.CheckFreeFunctionNames(1, "Box")),
              (std::vector<Finding>{{30, 1082, "类外函数<Box>与方法同名"},
                                    {40, 1082, "类外函数<Init>与方法同名"},
                                    {50, 1082, "类外函数<" + longName + ">与方法同名"}}));
    EXPECT_EQ(Summary(engine.CheckFreeFunctionNames(2, "Bag")),
              (std::vector<Finding>{{40, 1082, "类外函数<Init>与方法同名"}}));
    EXPECT_TRUE(engine.CheckFreeFunctionNames(9, "Box").empty());
}

TEST(MemberNameOfExpr, PicksTheMemberNextToTheObject) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a.b", "b"},   {"p->q->r", "q"}, {"x.f(1)", "f"},   {"a.m[2]", "m"}, {"a.b.c", "b"},
        {"f(a.b)", ""}, {"a", ""},        {"a = b.c", ""},   {"", ""},        {"a.", ""},
        {"(((", ""},    {"v[1].w", "w"},  {"o.g()(3)", "g"},
    };
    for (const auto& [expression, member] : cases) {
        EXPECT_EQ(CRuleEngine::GetMemberNameOfExpr(expression), member) << expression;
    }
}

// A friend reads the class's private attributes through a variable of the class's type.
TEST(FriendFunctions, FriendsThatReadNoPrivateAttribute) {
    struct Case {
        int attributeAccess;
        std::string useText;
        int variableClass;
        std::vector<Finding> expected;
    };
    const std::vector<Case> cases{
        {kPrivateAccess, "obj.m", kClass, {}},
        {kPrivateAccess, "obj.Show()", kClass, {{0, 1407, "print"}}},  // calls a method only
        {kPublicAccess, "obj.m", kClass, {{0, 1407, "print"}}},
        {kProtectedAccess, "obj.m", kClass, {{0, 1407, "print"}}},
        {kPrivateAccess, "obj.m", 2, {{0, 1407, "print"}}},  // an object of another class
        {kPrivateAccess, "obj", kClass, {{0, 1407, "print"}}},
    };
    for (const Case& c : cases) {
        ClassTables tables;
        tables.Class(kClass, "Box");
        tables.Class(2, "Bag");
        tables.Attribute(kClass, 10, "m", "int", c.attributeAccess);
        tables.Define(0, 5, "print", 0);
        tables.Global(20, "obj", "Box").intCol90 = c.variableClass;
        tables.Use(5, 20, 1, 9, c.useText);
        FriendDefinitionMap friends{{700, 5}};
        EXPECT_EQ(Summary(tables.Engine().CheckFriendFunctions(kClass, "Box", friends)), c.expected) << c.useText;
    }
}

// The entry finds friend declarations of the class and the functions that define them; a
// friend defined nowhere is reported with the empty text.
TEST(FriendFunctions, EntryTiesFriendsToTheirDefinitions) {
    ClassTables tables;
    tables.Class(kClass, "Box");
    tables.Method(kClass, 1, "Show", kPublicAccess);
    tables.Declare(kClass, 700, "Print", kPublicAccess).intCol30 = 1;
    tables.Declare(kClass, 701, "Dump", kPublicAccess).intCol30 = 1;
    tables.Define(0, 5, "Print", 0).intCol90 = 700;
    EXPECT_EQ(Summary(tables.Engine().CheckCppClass(kClass), {1407}),
              (std::vector<Finding>{{0, 1407, "Print"}, {0, 1407, ""}}));
    EXPECT_TRUE(tables.Engine().CheckFriendFunctions(9, "Box", {{700, 5}}).empty());
}

TEST(StaticMembers, StaticAttributesAndMethodsInLineOrder) {
    ClassTables tables;
    tables.Class(kClass, "Box");
    TypedefData alias;
    alias.name = "static long";
    alias.secondText = "counter_t";
    tables.inputs.typedefList.push_back(alias);
    tables.Attribute(kClass, 10, "plain", "int", kPrivateAccess, 2);
    tables.Attribute(kClass, 11, "word", "staticky int", kPrivateAccess, 3);
    tables.Attribute(kClass, 12, "shared", "static int", kPrivateAccess, 8);
    tables.Attribute(kClass, 13, "count", "counter_t", kPrivateAccess, 4);
    // As the parser files "static int made;": the word in the static flag, not the type text.
    tables.Attribute(kClass, 14, "made", "int", kPrivateAccess, 7).isStatic = true;
    tables.Declare(kClass, 1, "Make", kPublicAccess, {}, 6).isStatic = 1;
    tables.Declare(kClass, 2, "Each", kPublicAccess, {}, 8).isStatic = 1;
    tables.Declare(kClass, 3, "Run", kPublicAccess, {}, 5);
    EXPECT_EQ(Summary(tables.Engine().CheckStaticMembers(kClass, "Box")),
              (std::vector<Finding>{{4, 1244, "count"}, {6, 1244, "Make"}, {7, 1244, "made"}, {8, 1244, "shared"},
                                    {8, 1244, "Each"}}));
    EXPECT_TRUE(tables.Engine().CheckStaticMembers(9, "Box").empty());
}

TEST(NeedsInitialising, PointersArraysAndUnknownTypes) {
    rules_testing::TestFolder folder;
    folder.Write("Cppclass.dat", std::string(kFrameworkHeader) + "\nCString\n" + kTemplateHeader + "\nstring\n");
    struct Case {
        std::string type;
        std::string prefix;
        std::vector<std::string> dims;
        bool expected;
    };
    const std::vector<Case> cases{
        {"char", "*", {}, true},
        {"int", "", {"10"}, true},
        {"Widget", "", {}, true},
        {"int", "", {}, true},
        {"vector<int>", "", {}, false},
        {"std::multimap<int,int>", "", {}, false},
        {"Offset", "", {}, false},  // "set" anywhere in the name
        {"CString", "", {}, false},
        {"string", "", {}, false},
        {"Part", "", {}, false},  // a class of the file
        {"Part", "*", {}, true},
    };
    ClassTables tables;
    tables.inputs.appFolder = folder.Path();
    tables.Class(kClass, "Box");
    tables.Class(2, "Part");
    CRuleEngine engine = tables.Engine();
    VariantData library;
    library.typeText = "CString";
    EXPECT_TRUE(engine.NeedsInitialising(library));  // nothing read yet
    engine.CheckCppClass(kClass);
    for (const Case& c : cases) {
        VariantData attribute;
        attribute.typeText = c.type;
        attribute.prefix = c.prefix;
        attribute.dimList = c.dims;
        EXPECT_EQ(engine.NeedsInitialising(attribute), c.expected) << c.type << c.prefix;
    }
}

}  // namespace KELVO_TEST_UNIT
