// Function lookups: by name at the current line, by argument types, and by number.
#include <gtest/gtest.h>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

// Checks how the checker resolves a function name to a record. Each lookup test fills a fresh
// checker by hand with listed definitions, declarations or special names, sets the current line or
// owner class where the lookup depends on them, and then queries it through Declarations(). The
// ordinal of the result tells which source answered: a listed entry gives its own number, a
// declaration its negated id. The last test runs a real text instead, so that the function table
// is filled by the walk.
FunNameData Listed(const char* name, const char* owner = "") {
    FunNameData entry;
    entry.name = name;
    entry.spareText3 = owner;
    return entry;
}

// A spareInt2 of -1 marks the declaration's scope as still open, which a lookup by line requires;
// a test that needs a closed one overwrites it with an end line.
FunDeclData Declared(int id, int line, const char* name) {
    FunDeclData decl;
    decl.id = id;
    decl.intCol6 = line;
    decl.spareInt2 = -1;
    decl.name = name;
    decl.text2 = "int";
    decl.paramTypes = {"char *"};
    return decl;
}

TEST(CheckerFunctionLookup, DefinitionOfTheSameOwnerClassIsFoundWhereverItStands) {
    CRuleChecker checker;
    FunNameData defined = Listed("f", "A");
    defined.ordinal = 4;
    // The entry of owner B stands first under the same name, so a lookup that ignored the owner
    // would not return 4.
    checker.SetFunNameTable({Listed("f", "B"), defined});
    checker.AddFunctionDecl(Declared(7, 3, "f"));
    checker.SetCurrentLine(1);
    checker.SetOwnerClassName("A");
    EXPECT_EQ(checker.Declarations().FindFunctionDecl("f").ordinal, 4);
    // Under another owner name the definitions do not fit; the declaration of line 3 is
    // not yet met at line 1.
    checker.SetOwnerClassName("C");
    // An ordinal of 0 is the "nothing found" answer of this lookup, whereas the lookup by argument
    // types answers -1.
    EXPECT_EQ(checker.Declarations().FindFunctionDecl("f").ordinal, 0);
}

TEST(CheckerFunctionLookup, NearestEarlierDeclaration) {
    struct Case {
        int line;
        int expected;
    } cases[] = {{15, -1}, {25, -2}, {10, 0}, {21, -2}};
    for (const Case& c : cases) {
        CRuleChecker checker;
        checker.AddFunctionDecl(Declared(1, 10, "f"));
        checker.AddFunctionDecl(Declared(2, 20, "f"));
        FunDeclData closed = Declared(3, 12, "f");
        closed.spareInt2 = 30;  // its scope has closed: not considered
        checker.AddFunctionDecl(closed);
        checker.SetCurrentLine(c.line);
        FunNameData found = checker.Declarations().FindFunctionDecl("f");
        EXPECT_EQ(found.ordinal, c.expected) << c.line;
        if (c.expected != 0) {
            EXPECT_EQ(found.name, "f");
            EXPECT_EQ(found.text2, "int");
            EXPECT_EQ(found.paramTypes, std::vector<std::string>{"char *"});
        }
    }
}

TEST(CheckerFunctionLookup, SpecialNameTableTakesPrecedenceOverDeclarationsOnly) {
    FunNameData special = Listed("f");
    special.ordinal = 900;
    for (bool defined : {false, true}) {
        CRuleChecker checker;
        checker.SetSpecialNameTable({{"f", special}});
        FunNameData definition = Listed("f");
        definition.ordinal = 2;
        if (defined) checker.SetFunNameTable({definition});
        checker.AddFunctionDecl(Declared(1, 3, "f"));
        checker.SetCurrentLine(5);
        EXPECT_EQ(checker.Declarations().FindFunctionDecl("f").ordinal, defined ? 2 : 900);
    }
}

TEST(CheckerFunctionLookup, ByArgumentTypes) {
    CRuleChecker checker;
    auto entry = [](int ordinal, int owner, int next, std::vector<std::string> params) {
        FunNameData e;
        e.ordinal = ordinal;
        e.name = "put";
        e.spareInt4 = owner;
        e.spareInt5 = next;
        e.paramTypes = std::move(params);
        return e;
    };
    checker.SetFunNameTable({entry(1, -1, 0, {"int"}), entry(2, 3, -1, {"char *"}), entry(3, 3, -1, {"double"})});
    // Owner -1: the argument types are not looked at.
    EXPECT_EQ(checker.Declarations().FindFunctionDeclByArgs("put", {"double", "char"}, 0, -1).ordinal, 1);
    // Owner 3: the overload whose parameter accepts the argument.
    EXPECT_EQ(checker.Declarations().FindFunctionDeclByArgs("put", {"double"}, -1, 3).ordinal, 3);
    // An unknown argument type rules no overload out, so the first entry of owner 3 in list order
    // is taken.
    EXPECT_EQ(checker.Declarations().FindFunctionDeclByArgs("put", {"qk_unknown_type"}, -1, 3).ordinal, 2);
    EXPECT_EQ(checker.Declarations().FindFunctionDeclByArgs("put", {"double", "double"}, -1, 3).ordinal, -1);
    // The third argument has to agree with the entry's spareInt5; both overloads of owner 3 hold
    // -1, so 5 finds neither.
    EXPECT_EQ(checker.Declarations().FindFunctionDeclByArgs("put", {"double"}, 5, 3).ordinal, -1);
    EXPECT_EQ(checker.Declarations().FindFunctionDeclByArgs("get", {}, 0, -1).ordinal, -1);
}

TEST(CheckerFunctionLookup, ParameterTypesAgainstArguments) {
    CRuleChecker checker;
    struct Case {
        std::vector<std::string> params;
        // Number of parameters that a call may leave out: two parameters with one default accept a
        // single argument.
        int defaults;
        std::vector<std::string> args;
        bool expected;
        bool variadic = false;
    } cases[] = {
        {{"int", "int"}, 0, {"int", "int"}, true},
        {{"int", "int"}, 1, {"int"}, true},
        {{"int", "int"}, 0, {"int"}, false},
        {{"int"}, 0, {"int", "int"}, false},
        {{"int"}, 0, {""}, true},
        {{"char *"}, 0, {"char *"}, true},
        {{"char *"}, 0, {"double"}, false},
        {{}, 0, {}, true},
        // A variadic list: any arguments past its own parameters, which still count.
        {{"int"}, 0, {"int", "double", "char *"}, true, true},
        {{"int"}, 0, {"int"}, true, true},
        {{"int", "int"}, 0, {"int"}, false, true},
        {{"char *"}, 0, {"double", "int"}, false, true},
        {{}, 0, {"int", "int"}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checker.Declarations().ParamTypesMatch(c.params, c.defaults, c.variadic, c.args), c.expected)
            << c.args.size() << (c.variadic ? " variadic" : "");
    }
}

TEST(CheckerFunctionLookup, FunctionRecordByNumber) {
    checker_test::CheckerRun run;
    ASSERT_EQ(run.Run("n.c", "void f ( )\n{\n}\nvoid g ( )\n{\n}\n"), 1);
    // Functions are numbered from 1, so with two definitions both 0 and 3 are out of range and
    // give a record with id -1.
    EXPECT_EQ(run.checker.Declarations().GetFunctionRecord(0).id, -1);
    EXPECT_EQ(run.checker.Declarations().GetFunctionRecord(2).name, "g");
    EXPECT_EQ(run.checker.Declarations().GetFunctionRecord(3).id, -1);
    EXPECT_TRUE(run.checker.Declarations().GetFunctionRecord(3).name.empty());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
