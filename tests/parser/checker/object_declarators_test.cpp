// Object declarators: C++ objects built with and without constructor arguments, their
// variable-use records and constructor call records; call-shaped declarators that are not
// objects; pointer-to-function and unnamed declarators; the small shared operations.
#include <gtest/gtest.h>

#include "tests/parser/checker/decl_list_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using decl_list_test::DeclFixture;

constexpr const char* kUndo = "quillmar_fun_decl_undo";

const VariantData* Named(const CRuleChecker& checker, const std::string& name) {
    for (const auto& [number, record] : checker.GetVariableTable()) {
        if (record.name == name) return &record;
    }
    return nullptr;
}

std::vector<VarUseData> UsesOf(const CRuleChecker& checker, const std::string& name) {
    std::vector<VarUseData> out;
    for (const auto& [key, use] : checker.GetVariableUseTable()) {
        if (use.text2 == name) out.push_back(use);
    }
    return out;
}

// class Foo { public: Foo(int a, int b = 0); }; as class 1 with its constructor declared
// (declaration number 7).
void AddFoo(CRuleChecker& checker, int params = 2, int defaults = 1) {
    ClassInfo foo;
    foo.classId = 1;
    foo.className = "Foo";
    checker.AddClassRecord(foo);
    FunDeclData constructor;
    constructor.id = 7;
    constructor.name = "Foo";
    constructor.classId = 1;
    constructor.intCol48 = defaults;
    constructor.paramTypes.assign(static_cast<std::size_t>(params), "int");
    checker.AddFunctionDecl(constructor);
}

TEST(CheckerObjectDecl, ObjectWithConstructorArgumentsInAFunctionBody) {
    DeclFixture f(101, 8);
    AddFoo(f.checker);
    const std::string result = f.Declare("Foo", "x ( 1 , 2 )");
    EXPECT_NE(result, kUndo);
    const VariantData* x = Named(f.checker, "x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->typeText, "Foo");
    EXPECT_EQ(x->intCol72, 1);
    EXPECT_EQ(x->kind, 3);
    EXPECT_EQ(x->intCol90, 1);
    EXPECT_EQ(x->spareText, result);
    EXPECT_FALSE(x->flagCol42);

    auto uses = UsesOf(f.checker, "x");
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].valueText, "qk_obj_with_constructor");
    EXPECT_EQ(uses[0].varId, x->id);
    EXPECT_EQ(uses[0].funSeq, 1);
    EXPECT_EQ(uses[0].spareInt2, 1);

    const auto& calls = f.checker.GetFunctionUseTable();
    ASSERT_EQ(calls.size(), 1u);
    const FunUseData& call = calls.begin()->second;
    EXPECT_EQ(call.serverFunName, "Foo");
    EXPECT_EQ(call.serverFunSeq, -7);
    EXPECT_EQ(call.clientFunSeq, 1);
    EXPECT_EQ(call.clientFunName, "f");
    EXPECT_EQ(call.textItems, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(call.intCol42, -1);
    EXPECT_EQ(call.intCol36, -1);
    EXPECT_EQ(f.checker.GetLastCallNumber(), call.id);
}

TEST(CheckerObjectDecl, CallShapedDeclaratorsThatAreNoObjects) {
    struct Case {
        int fileKind;
        const char* type;
        const char* text;
    } cases[] = {
        {101, "Foo", "y ( 1 , 2 , 3 )"},  // no constructor takes three
        {100, "Foo", "x ( 1 , 2 )"},      // a C file never takes it
        {102, "Foo", "x ( 1 , 2 )"},      // nor does a header
        {101, "int", "g ( Foo )"},        // no class type, and a type in the brackets
    };
    for (const Case& c : cases) {
        DeclFixture f(c.fileKind, 8);
        AddFoo(f.checker);
        EXPECT_EQ(f.Declare(c.type, c.text), kUndo) << c.text;
        EXPECT_TRUE(f.checker.GetVariableTable().empty()) << c.text;
        EXPECT_TRUE(f.checker.GetVariableUseTable().empty()) << c.text;
        EXPECT_TRUE(f.checker.GetFunctionUseTable().empty()) << c.text;
    }
}

TEST(CheckerObjectDecl, AtFileScopeTheObjectGetsNoUseRecord) {
    DeclFixture f(101, 36);
    AddFoo(f.checker);
    f.Declare("Foo", "x ( 1 , 2 )");
    const VariantData* x = Named(f.checker, "x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->kind, 1);
    EXPECT_TRUE(f.checker.GetVariableUseTable().empty());
}

TEST(CheckerObjectDecl, EmptyParenthesesWithADefaultedConstructor) {
    DeclFixture f(101, 8);
    AddFoo(f.checker, 1, 1);
    EXPECT_EQ(f.Declare("Foo", "z ( )"), kUndo);
    const VariantData* z = Named(f.checker, "z");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->spareText, kUndo);
    ASSERT_EQ(f.checker.GetFunctionUseTable().size(), 1u);
    EXPECT_TRUE(f.checker.GetFunctionUseTable().begin()->second.textItems.empty());
}

TEST(CheckerObjectDecl, ALibraryClassTakesAnyNumberOfArguments) {
    DeclFixture f(101, 8);
    f.checker.SetLibraryClassNames({{"CString", "CString"}});
    f.Declare("CString", "s ( 1 , 2 , 3 )");
    ASSERT_NE(Named(f.checker, "s"), nullptr);
    // Not in the class table: no constructor to call.
    EXPECT_TRUE(f.checker.GetFunctionUseTable().empty());
}

TEST(CheckerObjectDecl, StorageWordsOfAnObjectBecomeFlags) {
    DeclFixture f(101, 8);
    AddFoo(f.checker);
    f.Declare("static const Foo", "f ( 1 )");
    const VariantData* object = Named(f.checker, "f");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->typeText, "Foo");
    EXPECT_TRUE(object->isStatic);
    EXPECT_TRUE(object->flagCol78);
}

TEST(CheckerObjectDecl, DefaultConstructedObjects) {
    struct Case {
        int fileKind;
        int scopeKind;
        std::size_t uses;
    } cases[] = {
        {101, 8, 1},
        {101, 36, 1},
        {100, 8, 0},
    };
    for (const Case& c : cases) {
        DeclFixture f(c.fileKind, c.scopeKind);
        AddFoo(f.checker);
        EXPECT_EQ(f.Declare("Foo", "w"), "w");
        ASSERT_NE(Named(f.checker, "w"), nullptr);
        auto uses = UsesOf(f.checker, "w");
        ASSERT_EQ(uses.size(), c.uses) << c.fileKind << " " << c.scopeKind;
        if (!uses.empty()) {
            EXPECT_EQ(uses[0].valueText, "qk_obj_default_constructor");
            EXPECT_EQ(uses[0].funSeq, c.scopeKind == 36 ? 0 : 1);
        }
    }
}

TEST(CheckerObjectDecl, ANewOfADerivedClassGivesTheVariableThatType) {
    DeclFixture f(101, 8);
    ClassInfo base;
    base.classId = 1;
    base.className = "Base";
    f.checker.AddClassRecord(base);
    ClassInfo derived;
    derived.classId = 2;
    derived.className = "Derived";
    derived.baseClasses["Base"] = 5;
    f.checker.AddClassRecord(derived);
    FunDeclData constructor;
    constructor.id = 3;
    constructor.name = "Derived";
    constructor.classId = 2;
    constructor.paramTypes = {"int"};
    f.checker.AddFunctionDecl(constructor);
    f.Declare("Base", "* p = new Derived ( 1 )");
    const VariantData* p = Named(f.checker, "p");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->typeText, "Derived");
    EXPECT_EQ(p->prefix, "*");
}

TEST(CheckerObjectDecl, ANewWithConstructorArgumentsRecordsTheCall) {
    DeclFixture f(101, 8);
    AddFoo(f.checker);
    f.Declare("Foo", "* p = new Foo ( 4 )");
    const auto& calls = f.checker.GetFunctionUseTable();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.begin()->second.serverFunName, "Foo");
    EXPECT_EQ(calls.begin()->second.serverFunSeq, -7);
    EXPECT_EQ(calls.begin()->second.textItems, (std::vector<std::string>{"4"}));
}

TEST(CheckerObjectDecl, PointerToFunctionDeclarator) {
    DeclFixture f(100, 8);
    EXPECT_EQ(f.Declare("int", "( * fp ) ( int , char * )"), "fp");
    const VariantData* fp = Named(f.checker, "fp");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fp->intCol72, 3);
    EXPECT_EQ(fp->prefix, "");
    ASSERT_EQ(fp->spareTextList.size(), 2u);
    EXPECT_EQ(fp->spareTextList, (std::vector<std::string>{"int", "char *"}));
}

TEST(CheckerObjectDecl, UnnamedDeclaratorGoesToTheDeclaratorList) {
    DeclFixture f(100, 8);
    f.checker.SetDeclarationMode(2);
    EXPECT_EQ(f.Declare("char", "*"), "*");
    const auto& list = f.checker.GetDeclaratorList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "oskavi_tempvar");
    EXPECT_EQ(list[0].prefix, "*");
    EXPECT_EQ(list[0].id, -1);
    EXPECT_TRUE(f.checker.GetVariableTable().empty());
}

TEST(CheckerObjectDecl, ConstructorArity) {
    struct Case {
        int params, defaults;
        const char* text;
        bool accepted;
    } cases[] = {
        {2, 1, "x ( 1 , 2 )", true},
        {2, 1, "x ( 1 )", true},
        {2, 1, "x ( )", false},
        {2, 1, "x ( 1 , 2 , 3 )", false},
        {0, 0, "x ( )", true},
    };
    for (const Case& c : cases) {
        DeclFixture f(101, 8);
        AddFoo(f.checker, c.params, c.defaults);
        BrenStream stream{std::string(c.text)};
        const TokenRange first = f.checker.NextToken(stream.begin(), BrenStream::iterator(), 0);
        CExpBinTreeParser parser(first, BrenStream::iterator(), 1);
        parser.fileKind = 101;
        parser.SetOutStream(nullptr);
        parser.SetMode(37);
        parser.Parse();
        ASSERT_NE(parser.GetRoot(), nullptr) << c.text;
        EXPECT_EQ(f.checker.VariableDeclarators().HasConstructorForArgs(parser.GetRoot(), "Foo"), c.accepted) << c.text;
        // A class the table does not hold accepts anything.
        EXPECT_TRUE(f.checker.VariableDeclarators().HasConstructorForArgs(parser.GetRoot(), "Bar")) << c.text;
    }
}

TEST(CheckerObjectDecl, SmallSharedOperations) {
    EXPECT_EQ(VariableDeclaratorChecker::ReverseTexts({"a", "b", "c"}), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_TRUE(VariableDeclaratorChecker::ReverseTexts({}).empty());
    CRuleChecker checker;
    EXPECT_EQ(checker.VariableDeclarators().ClassNumberByName("Foo"), 0);
    AddFoo(checker);
    EXPECT_EQ(checker.VariableDeclarators().ClassNumberByName("Foo"), 1);
    EXPECT_EQ(checker.VariableDeclarators().ClassNumberByName("Fo"), 0);
}

}  // namespace

// int x(1); in a body of a C++ file: brackets that hold an expression initialise the
// variable, and the calls in them count; brackets that may hold parameters declare a function.
// Above the declarator are a local `local`, a parameter-like local `p` and a function `h`
// of namespace ns; Foo is a class.
TEST(CheckerObjectDecl, DirectInitialisationOfAVariable) {
    struct Case {
        const char* text;
        bool filed;
    } cases[] = {
        {"x ( 1 )", true},
        {"x ( 1 , 2 )", true},
        {"x ( 'a' + 1 )", true},
        {"x ( Foo )", false},          // a type: a function declaration
        {"x ( int )", false},
        {"x ( int a = 1 )", false},    // a defaulted parameter
        {"x ( Foo y )", false},
        {"x ( )", false},
        {"x ( Foo ( local ) )", false},  // a parenthesised parameter name, even of a name in sight
        {"x ( ns :: Foo )", false},    // a qualified class name
        {"x ( unknown )", false},      // a name the checker cannot place stays a parameter's type
        {"x ( local )", true},         // a name in sight is no type
        {"x ( new Foo ( 1 ) )", true},
        {"x ( * this )", true},
        {"x ( this )", true},
        {"x ( & unknown )", true},     // a prefix "&" or "*" starts no declaration
        {"x ( * unknown )", true},
        {"x ( unknown . first )", true},  // a member access is no declarator
        {"x ( unknown -> first )", true},
        {"x ( ( int ) unknown )", true},
        {"x ( std :: move ( unknown ) )", true},  // a function of the standard library
        {"x ( ns :: h ( ) )", true},   // a function of the file, qualified
        {"x ( ns :: unknown ( p ) )", false},
    };
    for (const Case& c : cases) {
        DeclFixture f(101, 8);
        AddFoo(f.checker);
        FunDeclData h;
        h.id = 9;
        h.name = "h";
        f.checker.AddFunctionDecl(h);
        f.Declare("int", "local , p");
        f.checker.SetCurrentLine(DeclFixture::kScopeKey + 1);  // below the scope and the locals
        const std::size_t before = f.checker.GetVariableTable().size();
        const std::string result = f.Declare("int", c.text);
        EXPECT_EQ(result != kUndo, c.filed) << c.text;
        EXPECT_EQ(f.checker.GetVariableTable().size() > before, c.filed) << c.text;
    }
}

// An object of a class is built from one expression by the copy or move constructor every
// class has, whichever constructors the class declares; more arguments need a declared
// constructor that takes them, and a type in the brackets declares a function.
TEST(CheckerObjectDecl, ObjectOfAClassBuiltFromOneExpression) {
    struct Case {
        const char* text;
        bool filed;
    } cases[] = {
        {"x ( local )", true},
        {"x ( std :: move ( local ) )", true},
        {"x ( local . first )", true},
        {"x ( local , local )", false},  // Foo() only: no constructor takes two
        {"x ( Foo )", false},
        {"x ( Foo y )", false},
        {"x ( unknown )", false},
    };
    for (const Case& c : cases) {
        DeclFixture f(101, 8);
        AddFoo(f.checker, 0, 0);
        f.Declare("Foo", "local");
        f.checker.SetCurrentLine(DeclFixture::kScopeKey + 1);  // below the scope and the locals
        const std::size_t before = f.checker.GetVariableTable().size();
        const std::string result = f.Declare("Foo", c.text);
        EXPECT_EQ(result != kUndo, c.filed) << c.text;
        EXPECT_EQ(f.checker.GetVariableTable().size() > before, c.filed) << c.text;
    }
}

}  // namespace KELVO_TEST_UNIT
