// Which function a called name denotes: by name in C, by argument types in C++ (defaulted
// parameters, template parameters, namespaces, using directives, base-class members), and
// the declaration fallback.
#include <gtest/gtest.h>

#include "parser/checker/call_test_util.h"
#include "parser/checker/operator_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using namespace call_test;
using expr_test::ExpressionRun;
using expr_test::kFileC;
using expr_test::kFileCpp;
using operator_test::Declare;
using operator_test::Variable;

// The line numbers that the tests give to definitions, declarations, scopes and directives are
// below this one, so the expression stands after all of them.
constexpr int kLine = 50;

// Variable numbers 1 to 3 are taken here; a test that declares more variables goes on from 4. As
// arguments the three have the types int, char * and double.
void DeclareArguments(ExpressionRun& run) {
    Declare(run, {Variable(1, "i", "int"), Variable(2, "p", "char", "*"), Variable(3, "d", "double")});
}

// The result of ResolveCallTarget is one signed number: a positive value is the number of a
// definition, a negative one is minus the number of a declaration, and 0 means that nothing was
// found. The tests below rely on this too.
TEST(FunctionResolution, CFilesResolveByNameAlone) {
    struct Case {
        int fileKind;
        const char* call;
        int expected;
    } cases[] = {
        {kFileC, "f(i)", 2},         // the first definition of the name, whatever the types
        {kFileC, "f(p, p, p)", 2},
        {kFileC, "g(1)", -7},        // declared only: the first declaration
        {kFileC, "h(1)", 0},         // neither defined nor declared
        {102, "f(i)", 0},            // a header resolves nothing
    };
    for (const Case& c : cases) {
        ExpressionRun run(c.fileKind, kLine);
        DeclareArguments(run);
        // Definition 3 would fit f(i) exactly, yet 2 is expected, which proves that C ignores the
        // types. The unrelated k in front shows that the name is compared and the first entry not
        // simply taken.
        run.checker.SetFunNameTable({Definition(1, "k", {}), Definition(2, "f", {"double"}),
                                     Definition(3, "f", {"int"})});
        run.checker.AddFunctionDecl(Declaration(7, "g", {"int"}, 3));
        run.checker.AddFunctionDecl(Declaration(8, "g", {"int"}, 4));
        EXPECT_EQ(run.checker.Calls().ResolveCallTarget(run.Parse(c.call)), c.expected) << c.call;
    }
}

// With two parameters, the arguments must number from 2 minus the defaults up to 2, and a variadic
// list lifts only the upper bound. One default thus accepts one argument but not none, and two
// defaults still refuse three arguments. A type name that the checker does not know passes for
// int.
TEST(FunctionResolution, ParameterTypeTestCountsDefaultedParameters) {
    struct Case {
        std::vector<std::string> args;
        int defaults;
        bool expected;
        bool variadic = false;
    } cases[] = {
        {{"int"}, 1, true},
        {{}, 1, false},
        {{"int", "int"}, 0, true},
        {{"int"}, 0, false},
        {{"int", "int", "int"}, 2, false},
        {{"", "qk_unknown_type"}, 0, true},
        // (int, int, ...): the arguments past the two take any type; the two still count.
        {{"int", "int", "int"}, 0, true, true},
        {{"int", "int", "char *", "double"}, 0, true, true},
        {{"int"}, 0, false, true},
    };
    for (const Case& c : cases) {
        CRuleChecker checker;
        const std::vector<std::string> params{"int", "int"};
        EXPECT_EQ(checker.Declarations().ParamTypesMatch(params, c.defaults, c.variadic, c.args), c.expected)
            << c.args.size();
        // Both tests must agree on each case; the empty last argument means that no template
        // parameters are in play.
        EXPECT_EQ(checker.Calls().ParamTypesMatchStrict(params, c.defaults, c.variadic, c.args, {}), c.expected)
            << c.args.size();
    }
}

// An array bound counts as one level of indirection, so char[10] takes char * but not char * *. T
// stands for any type only when it is in the template map, and even then T * needs one level,
// which a plain double lacks.
TEST(FunctionResolution, StrictTestComparesIndirectionAndTakesTemplateParameters) {
    TemplateParamMap templateParams;
    templateParams["T"].text = "T";
    struct Case {
        const char* param;
        const char* arg;
        bool withTemplate;
        bool expected;
    } cases[] = {
        {"char[10]", "char *", false, true},   // one level each
        {"char[10]", "char * *", false, false},
        {"int *", "int", false, false},
        {"T", "double", true, true},
        {"T", "double", false, false},
        {"T *", "double", true, false},         // the indirection still counts
        {"int", "qk_unknown_type", false, true},
        {"int", "", false, true},
    };
    for (const Case& c : cases) {
        CRuleChecker checker;
        const TemplateParamMap params = c.withTemplate ? templateParams : TemplateParamMap{};
        EXPECT_EQ(checker.Calls().ParamTypesMatchStrict({c.param}, 0, false, {c.arg}, params), c.expected)
            << c.param << " <- " << c.arg;
    }
}

// The types decide first. For f(i, i) none fits, and the choice falls back to the number of
// arguments: definitions 1 and 2 take one, so only 3 is left.
TEST(FunctionResolution, OverloadsAreChosenByArgumentTypes) {
    struct Case {
        const char* call;
        int expected;
    } cases[] = {
        {"f(i)", 1},
        {"f(p)", 2},
        {"f(i, p)", 3},
        // No definition's types take two ints: the one taking two arguments is called.
        {"f(i, i)", 3},
    };
    for (const Case& c : cases) {
        ExpressionRun run(kFileCpp, kLine);
        DeclareArguments(run);
        run.checker.SetFunNameTable({Definition(1, "f", {"int"}), Definition(2, "f", {"char *"}),
                                     Definition(3, "f", {"int", "char *"})});
        // These records mark the definitions as already checked, the second value being the line
        // of acceptance. DefinitionStillBeingCheckedSpeaksThroughItsDeclaration covers a
        // definition that has none.
        for (int number : {1, 2, 3}) run.checker.AddFunctionRecord(Checked(number, number * 10), number);
        nodNew* call = run.Parse(c.call);
        EXPECT_EQ(run.checker.Calls().ResolveCallTarget(call), c.expected) << c.call;
        // Resolving a call must leave its tree alone: the bracketed argument list still hangs on
        // the right afterwards.
        EXPECT_EQ(call->right->kind, kExpParen) << c.call;
    }
}

// With two definitions that fit equally well, the two lookups differ on purpose in which they
// take, so they can't be replaced by one shared search without changing results.
TEST(FunctionResolution, FirstMatchForNamesLastMatchForCalls) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareArguments(run);
    run.checker.SetFunNameTable({Definition(1, "f", {"int"}), Definition(2, "f", {"int"})});
    run.checker.AddFunctionRecord(Checked(1, 10), 1);
    run.checker.AddFunctionRecord(Checked(2, 20), 2);
    // Both definitions take an int.
    EXPECT_EQ(run.checker.Calls().ResolveNameType({"int"}, "f"), 1);
    EXPECT_EQ(run.checker.Calls().ResolveCallTarget(run.Parse("f(i)")), 2);
}

// Definition 1 lies in namespace 4 and definition 2 in namespace 0. With namespace 4 open both are
// visible and the greater number wins, although a call would otherwise take the last match, 2.
// With it closed, definition 1 drops out, although a name lookup would otherwise take the first
// match.
TEST(FunctionResolution, VisibleNamespaceWithTheGreatestNumberWins) {
    for (bool namespaceOpen : {true, false}) {
        ExpressionRun run(kFileCpp, kLine);
        DeclareArguments(run);
        run.checker.SetFunNameTable({Definition(1, "f", {"int"}, 4), Definition(2, "f", {"int"}, 0)});
        run.checker.AddFunctionRecord(Checked(1, 10), 1);
        run.checker.AddFunctionRecord(Checked(2, 20), 2);
        if (namespaceOpen) run.checker.PushScope(Scope(kNamespaceBody, 4, 5, "N"));
        EXPECT_EQ(run.checker.Calls().ResolveCallTarget(run.Parse("f(i)")), namespaceOpen ? 1 : 2);
        EXPECT_EQ(run.checker.Calls().ResolveNameType({"int"}, "f"), namespaceOpen ? 1 : 2);
    }
}

// Class K derives from B, and f belongs to B. The access value stands only on the declaration, so
// MatchMemberDefinition needs that record to tell 5, which it accepts from a derived class, from 6
// and 7.
TEST(FunctionResolution, PublicMemberOfABaseClassServesTheDerivedClass) {
    for (int access : {5, 6, 7}) {
        ExpressionRun run(kFileCpp, kLine);
        DeclareArguments(run);
        run.checker.AddClassRecord(Class(1, "B"));
        run.checker.AddClassRecord(Class(2, "K", 0, {{"B", 5}}));
        run.checker.SetFunNameTable({Definition(1, "f", {"int"}, -1, 1)});
        run.checker.AddFunctionRecord(Checked(1, 10), 1);
        run.checker.AddFunctionDecl(Declaration(3, "f", {"int"}, 2, -1, 1, access));
        run.checker.PushScope(Scope(kClassBody, 2, 20, "K"));
        run.checker.PushScope(Scope(kFunctionBody, 30, 30));
        // The name is looked up in the bases whatever the member's access, as a compiler
        // looks it up before it checks the access.
        EXPECT_EQ(run.checker.Calls().ResolveCallTarget(run.Parse("f(i)")), 1) << access;
        EXPECT_EQ(run.checker.Calls().MatchMemberDefinition(1, 2, {"int"}), access == 5 ? 1 : 0) << access;
        // Asked for the class that owns the member, the access makes no difference, but the number
        // of arguments still does.
        EXPECT_EQ(run.checker.Calls().MatchMemberDefinition(1, 1, {"int"}), 1) << access;
        EXPECT_EQ(run.checker.Calls().MatchMemberDefinition(1, 1, {"int", "int"}), 0) << access;
    }
}

TEST(FunctionResolution, UsingDirectiveAfterTheChoiceRedirectsTheCall) {
    struct Case {
        std::vector<ScopeNameRecord> usings;
        int expected;
    } cases[] = {
        {{UsingDirective(20, "M")}, 2},
        {{UsingDirective(20, "::M")}, 2},
        {{UsingDirective(5, "M")}, 1},                               // before the acceptance line
        {{UsingDirective(20, "M"), UsingDeclaration(25, "M", "g")}, 1},  // a declaration ends the walk
        {{UsingDirective(20, "M"), UsingDirective(25, "Other")}, 2},
    };
    for (const Case& c : cases) {
        ExpressionRun run(kFileCpp, kLine);
        DeclareArguments(run);
        // The 3 must equal the namespace number of definition 2 below, as this links the name M to
        // that function.
        run.checker.AddNamespaceRecord(Namespace(3, "M", 2));
        run.checker.SetFunNameTable({Definition(1, "f", {"int"}), Definition(2, "f", {"char *"}, 3)});
        run.checker.AddFunctionRecord(Checked(1, 10), 1);
        run.checker.AddFunctionRecord(Checked(2, 12), 2);
        for (const ScopeNameRecord& use : c.usings) run.checker.AddScopeNameRecord(use);
        // Redirection does not look at the argument types.
        EXPECT_EQ(run.checker.Calls().ResolveCallTarget(run.Parse("f(i)")), c.expected) << c.usings.size();
    }
}

// There are no definitions here, so the answer is a declaration. Declaration 4 fits f(i) by type,
// yet 5 is taken, because the last candidate wins whatever its parameters. Declarations 6 and 7
// come later still but are no candidates.
TEST(FunctionResolution, DeclaredOnlyFunctionsFallBackToTheLastCandidateDeclaration) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareArguments(run);
    run.checker.AddFunctionDecl(Declaration(4, "f", {"int"}, 2));
    run.checker.AddFunctionDecl(Declaration(5, "f", {"char *"}, 3));
    run.checker.AddFunctionDecl(Declaration(6, "f", {"int"}, 4, -1, 9));  // a member: never taken
    run.checker.AddFunctionDecl(Declaration(7, "f", {"int"}, 5, 8));      // a namespace that is no candidate
    EXPECT_EQ(run.checker.Calls().ResolveCallTarget(run.Parse("f(i)")), -5);
    EXPECT_EQ(run.checker.Calls().ResolveNameType({"double"}, "f"), -5);
    EXPECT_EQ(run.checker.Calls().ResolveCallTarget(run.Parse("g(i)")), 0);
}

// A call that resolves to a declaration has that declaration's return type, found by its
// number among the overloads of the name; a declaration added after an earlier question is
// found as well.
TEST(FunctionResolution, CallReturnTypeIsTheResolvedDeclarations) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareArguments(run);
    // Each overload has a return type of its own, so the text that comes back tells which
    // declaration was used.
    const std::pair<FunDeclData, const char*> overloads[] = {
        {Declaration(4, "f", {"int"}, 2), "long"},
        {Declaration(5, "f", {"char *"}, 3), "double"},
        {Declaration(6, "f", {"int"}, 4, -1, 9), "short"},
        {Declaration(7, "f", {"int"}, 5, 8), "char"},
    };
    // The pair is copied on each pass, because the array is const and the return type has to be
    // written into the declaration.
    for (auto [declaration, returnType] : overloads) {
        declaration.text2 = returnType;
        run.checker.AddFunctionDecl(declaration);
    }
    ASSERT_EQ(run.checker.Calls().ResolveCallTarget(run.Parse("f(i)")), -5);
    EXPECT_EQ(run.checker.Expressions().LiteralType(run.Parse("f(i)")), "double");

    // This declaration arrives after lookups have already been made, so an index kept from them
    // must be brought up to date. The later question about f checks that its answer survives the
    // addition.
    FunDeclData later = Declaration(8, "g", {"int"}, 6);
    later.text2 = "float";
    run.checker.AddFunctionDecl(later);
    ASSERT_EQ(run.checker.Calls().ResolveCallTarget(run.Parse("g(i)")), -8);
    EXPECT_EQ(run.checker.Expressions().LiteralType(run.Parse("g(i)")), "float");
    EXPECT_EQ(run.checker.Expressions().LiteralType(run.Parse("f(i)")), "double");
    EXPECT_EQ(run.checker.Expressions().LiteralType(run.Parse("h(i)")), "");
}

// Both passes expect definition 1, but by different routes: inside the body it fits by its types,
// outside it is the only definition of the name. InnermostFunctionScope tells the two apart, with
// -1 as start line when no function body is open.
TEST(FunctionResolution, RecursiveCallInsideTheOwnBody) {
    for (bool inBody : {true, false}) {
        ExpressionRun run(kFileCpp, kLine);
        DeclareArguments(run);
        run.checker.SetFunNameTable({Definition(1, "f", {"int"})});
        run.checker.SetCurrentFunction(1, "f");
        if (inBody) run.checker.PushScope(Scope(kFunctionBody, 1, 40));
        // Outside its body the definition is not known to take the arguments: the call
        // goes to the one definition of the name.
        EXPECT_EQ(run.checker.Calls().ResolveCallTarget(run.Parse("f(i)")), 1);
        EXPECT_EQ(run.checker.Calls().InnermostFunctionScope().startLine, inBody ? 40 : -1);
    }
}

TEST(FunctionResolution, DefinitionStillBeingCheckedSpeaksThroughItsDeclaration) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareArguments(run);
    run.checker.SetFunNameTable({Definition(1, "f", {"int"})});
    FunDeclData declaration = Declaration(2, "f", {"int"}, 7);
    run.checker.AddFunctionDecl(declaration);
    EXPECT_EQ(run.checker.Calls().MatchDefinitionLine(0, -1, 1, "f", {"int"}), 7);
    EXPECT_EQ(run.checker.Calls().MatchDefinitionLine(0, -1, 1, "f", {"char *"}), 0);
    EXPECT_EQ(run.checker.Calls().ResolveCallTarget(run.Parse("f(i)")), 1);
    // Out of range definition numbers name nothing.
    EXPECT_EQ(run.checker.Calls().MatchDefinitionLine(0, -1, 9, "f", {"int"}), 0);
    EXPECT_EQ(run.checker.Calls().MatchMemberDefinition(0, -1, {"int"}), 0);
}

// The start line comes from the namespace record for 2, from the open scope for 7, and is -1 for
// 8, which has neither. Candidates are the file level as 0, the open namespace 7, and 5 through
// the directive. Namespace 2 is closed and has no directive, so it is left out.
TEST(FunctionResolution, NamespaceStartLinesAndCandidates) {
    ExpressionRun run(kFileCpp, kLine);
    run.checker.AddNamespaceRecord(Namespace(2, "A", 3));
    run.checker.AddNamespaceRecord(Namespace(5, "B", 9));
    run.checker.PushScope(Scope(kNamespaceBody, 7, 30, "C"));  // still open: no record yet
    run.checker.AddScopeNameRecord(UsingDirective(12, "B"));
    EXPECT_EQ(run.checker.Calls().NamespaceStartLine(2), 3);
    EXPECT_EQ(run.checker.Calls().NamespaceStartLine(7), 30);
    EXPECT_EQ(run.checker.Calls().NamespaceStartLine(8), -1);
    EXPECT_EQ(run.checker.Calls().NamespaceCandidates(), (std::set<int>{0, 5, 7}));
}

// Operator functions are named by their symbol ("()", "*", "[]"); a call whose callee is
// no plain name must not resolve to one of them nor add a call edge.
TEST(FunctionResolution, CalleesThatAreNoNameResolveToNothing) {
    for (int fileKind : {kFileC, kFileCpp}) {
        ExpressionRun run(fileKind, kLine);
        DeclareArguments(run);
        Declare(run, {Variable(4, "fp", "int", "*"), Variable(5, "table", "int", "*", {"4"})});
        // The table is filled with the very symbols that the three callees have at the top of
        // their trees: * for (*fp), [] for table[i] and () for (fp). A lookup that took the symbol
        // for a name would find one of these.
        run.checker.SetFunNameTable({Definition(1, "()", {"int"}), Definition(2, "*", {"int"}),
                                     Definition(3, "[]", {"int"}), Definition(4, "", {"int"})});
        for (int number : {1, 2, 3, 4}) run.checker.AddFunctionRecord(Checked(number, number), number);
        run.checker.AddFunctionDecl(Declaration(6, "", {"int"}, 1));
        run.checker.AddFunctionDecl(Declaration(7, "()", {"int"}, 1));
        for (const char* source : {"(*fp)(i)", "table[i](i)", "(fp)(i)"}) {
            EXPECT_EQ(run.checker.Calls().ResolveCallTarget(run.Parse(source)), 0) << source << " " << fileKind;
            // Resolving alone records nothing for the loops below to look at; the full check is
            // what could add a use or a callee.
            run.Check(source);
        }
        for (const auto& [number, use] : run.checker.GetFunctionUseTable()) {
            EXPECT_TRUE(use.serverFunSeq < -6 || use.serverFunSeq > 4) << use.serverFunName << " " << fileKind;
        }
        EXPECT_EQ(run.checker.GetCalleeListText(), "") << fileKind;
    }
}

TEST(FunctionResolution, ArgumentTypesInSourceOrder) {
    ExpressionRun run(kFileCpp, kLine);
    DeclareArguments(run);
    nodNew* call = run.Parse("f(i, p, d)");
    // The first right leads from the call to its brackets, the second to the expression inside
    // them. That is the node ArgumentTypes expects, not the call itself.
    const std::vector<std::string> types = run.checker.Calls().ArgumentTypes(call->right->right);
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0], "int");
    EXPECT_EQ(types[2], "double");
    // A null node stands for a call without arguments and gives an empty list. A single expression
    // with no comma counts as one argument.
    EXPECT_TRUE(run.checker.Calls().ArgumentTypes(nullptr).empty());
    EXPECT_EQ(run.checker.Calls().ArgumentTypes(run.Parse("i")).size(), 1u);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
