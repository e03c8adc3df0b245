// Operators of C++ files resolved to operator functions of the file: the type tests, the
// parameter match of free and member operator functions, the operands each operator
// kind hands over, declarations, and the nodes that never resolve.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/checker/operator_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;
using expr_test::kFileC;
using expr_test::kFileCpp;
using operator_test::Declare;
using operator_test::Variable;

FunNameData OperatorDefinition(int number, const std::string& symbol, std::vector<std::string> types,
                               int classNumber = 0, const std::string& returnType = "X") {
    FunNameData d;
    d.ordinal = number;
    d.name = symbol;
    d.text2 = returnType;
    d.intCol6 = static_cast<int>(types.size());
    d.paramTypes = std::move(types);
    d.spareInt4 = classNumber;
    return d;
}

ScopeRecord ClassBody(int classNumber, const std::string& name) {
    ScopeRecord body;
    body.kind = 12;
    body.ownerId = classNumber;
    body.name = name;
    body.parentKey = 0;
    return body;
}

class OverloadRun : public ExpressionRun {
public:
    explicit OverloadRun(std::vector<FunNameData> definitions, int fileKind = kFileCpp) : ExpressionRun(fileKind) {
        checker.SetFunNameTable(std::move(definitions));
        Declare(*this, {Variable(1, "a", "X"), Variable(2, "b", "X"), Variable(3, "n", "int")});
    }
    // The resolved number of the parsed text's root (0 when none) and its operand texts.
    std::vector<std::string> Resolve(const std::string& text, int& resolved) {
        resolved = 0;
        return checker.Expressions().FindOperatorOverload(Parse(text), resolved);
    }
};

TEST(OperatorOverloads, TypesFitDirectlyOrAsAReference) {
    struct Case {
        const char* first;
        const char* second;
        bool compatible;
    };
    const Case cases[] = {
        {"X", "X", true},      {"X", "X &", true},  {"X &", "X", true},    {"int", "int &", true},
        {"X", "Y", false},     {"X", "Y &", false}, {"X &", "X &", true},  {"X", "XY", false},
        // A reference is no int, whatever the type module's pointer rules say.
        {"X &", "int", false}, {"int", "X &", false}, {"X&", "X", true},
    };
    ExpressionRun run(kFileCpp);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        EXPECT_EQ(run.checker.Expressions().IsTypeOrRefCompatible(c.first, c.second), c.compatible);
    }
}

TEST(OperatorOverloads, FreeAndMemberParameterLists) {
    ExpressionRun run(kFileCpp);
    CRuleChecker& c = run.checker;
    EXPECT_TRUE(c.Expressions().MatchOperatorParams({"X", "X"}, {"X &", "X &"}, "", 0));
    EXPECT_TRUE(c.Expressions().MatchOperatorParams({}, {}, "", -1));
    EXPECT_FALSE(c.Expressions().MatchOperatorParams({"X"}, {"X &", "X &"}, "", 0));
    EXPECT_FALSE(c.Expressions().MatchOperatorParams({"X", "Y"}, {"X &", "X &"}, "", 0));
    // Operands of built-in types take the built-in operator, whatever free operator fits them.
    EXPECT_FALSE(c.Expressions().MatchOperatorParams({"int", "int"}, {"int", "int"}, "", 0));
    EXPECT_TRUE(c.Expressions().MatchOperatorParams({"int", "X"}, {"int", "const X &"}, "", 0));
    // A member takes its object as the first operand, compared with the object text.
    EXPECT_TRUE(c.Expressions().MatchOperatorParams({"X", "int"}, {"int"}, "X", 1));
    EXPECT_FALSE(c.Expressions().MatchOperatorParams({"Y", "int"}, {"int"}, "X", 1));
    EXPECT_FALSE(c.Expressions().MatchOperatorParams({"X", "int"}, {"int", "int"}, "X", 1));
    EXPECT_TRUE(c.Expressions().MatchOperatorParams({"X"}, {}, "X &", 2));
}

TEST(OperatorOverloads, EachOperatorKindHandsOverItsOperands) {
    struct Case {
        const char* text;
        FunNameData definition;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"a + b", OperatorDefinition(1, "+", {"X &", "X &"}), {"a", "b"}},
        {"a == b", OperatorDefinition(1, "==", {"X", "X"}), {"a", "b"}},
        {"a += n", OperatorDefinition(1, "+=", {"int"}, 4), {"a", "n"}},
        {"a++", OperatorDefinition(1, "++", {"X &", "int"}), {"a", "1"}},
        {"++a", OperatorDefinition(1, "++", {"X &"}), {"a"}},
        {"-a", OperatorDefinition(1, "-", {"X"}), {"a"}},
        {"!a", OperatorDefinition(1, "!", {}, 4), {"a"}},
        // A member operator's object is of its class, whatever its result's type.
        {"a == b", OperatorDefinition(1, "==", {"const X &"}, 4, "bool"), {"a", "b"}},
        {"a[n]", OperatorDefinition(1, "[]", {"int"}, 4, "int"), {"a", "n"}},
        {"*a", OperatorDefinition(1, "*", {}, 4, "int"), {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OverloadRun run({c.definition});
        // A member's class X, open as the body it is defined in.
        if (c.definition.spareInt4 > 0) run.checker.PushScope(ClassBody(c.definition.spareInt4, "X"));
        int resolved = 0;
        EXPECT_EQ(run.Resolve(c.text, resolved), c.texts);
        EXPECT_EQ(resolved, 1);
    }
}

TEST(OperatorOverloads, AMemberOperatorTakesOnlyAnObjectOfItsClass) {
    // An int operand (an array's element, a number) and an operand of a pointer type go to
    // the built-in operators.
    const char* const texts[] = {"n[1]", "n == n", "*p"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        OverloadRun run({OperatorDefinition(1, "[]", {"int"}, 4, "int"), OperatorDefinition(2, "==", {"int"}, 4, "bool"),
                         OperatorDefinition(3, "*", {}, 4, "X")});
        Declare(run, {Variable(4, "p", "X", "*")});
        run.checker.PushScope(ClassBody(4, "X"));
        int resolved = 0;
        run.Resolve(text, resolved);
        EXPECT_EQ(resolved, 0);
    }
}

TEST(OperatorOverloads, TheFirstMatchingDefinitionWins) {
    OverloadRun run({OperatorDefinition(1, "+", {"X"}), OperatorDefinition(2, "+", {"X", "X"}),
                     OperatorDefinition(3, "+", {"X &", "X &"})});
    int resolved = 0;
    run.Resolve("a + b", resolved);
    EXPECT_EQ(resolved, 2);
    run.Resolve("a - b", resolved);
    EXPECT_EQ(resolved, 0);
    // Operators on ints stay operators: no call of an operator function taking X.
    run.Resolve("n + n", resolved);
    EXPECT_EQ(resolved, 0);
}

TEST(OperatorOverloads, ADeclarationResolvesToMinusItsNumber) {
    OverloadRun run({});
    FunDeclData free;
    free.id = 7;
    free.name = " -";  // the declaration check's spelling of "operator -"
    free.classId = -1;
    free.paramTypes = {"X &"};
    run.checker.AddFunctionDecl(free);
    ClassInfo owner;
    owner.classId = 4;
    owner.className = "X";
    run.checker.AddClassRecord(owner);
    FunDeclData member;
    member.id = 8;
    member.name = " *";
    member.classId = 4;
    member.paramTypes = {"int"};
    run.checker.AddFunctionDecl(member);

    int resolved = 0;
    EXPECT_EQ(run.Resolve("-a", resolved), std::vector<std::string>{"a"});
    EXPECT_EQ(resolved, -7);
    run.Resolve("a * n", resolved);
    EXPECT_EQ(resolved, -8);
    run.Resolve("n * n", resolved);
    EXPECT_EQ(resolved, 0);
}

TEST(OperatorOverloads, NodesThatAreNoOperatorsNeverResolve) {
    // Definitions whose names equal what the parser writes in other nodes' operator text.
    OverloadRun run({OperatorDefinition(1, "fun", {}), OperatorDefinition(2, "()", {}),
                     OperatorDefinition(3, "@", {}), OperatorDefinition(4, ".", {"X"}),
                     OperatorDefinition(5, "sizeof", {"X"}), OperatorDefinition(6, "*", {"X"})});
    // ("*a" of a class object is its operator function's: a unary operator like "-a".)
    for (const char* text : {"g()", "(a)", "a", "a.m", "sizeof a", "(int) n", "n ? a : b"}) {
        SCOPED_TRACE(text);
        int resolved = 0;
        EXPECT_TRUE(run.Resolve(text, resolved).empty());
        EXPECT_EQ(resolved, 0);
    }
}

TEST(OperatorOverloads, CFilesCollectNothing) {
    OverloadRun run({OperatorDefinition(1, "+", {"X", "X"})}, kFileC);
    int resolved = 0;
    EXPECT_TRUE(run.Resolve("a + b", resolved).empty());
    EXPECT_EQ(resolved, 0);
}

TEST(OperatorOverloads, TheDispatcherRecordsAResolvedOperatorAsACall) {
    OverloadRun run({OperatorDefinition(1, "+", {"X &", "X &"})});
    run.Check("a + b");
    run.checker.SetCurrentLine(6);
    run.Check("n + n");
    const auto& uses = run.checker.GetFunctionUseTable();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses.begin()->second.serverFunSeq, 1);
    EXPECT_EQ(uses.begin()->second.serverFunName, "+");
    EXPECT_EQ(uses.begin()->second.textItems, (std::vector<std::string>{"a", "b"}));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
