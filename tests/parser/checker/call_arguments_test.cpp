// Call arguments against parameters: argument counts and types against the definitions of
// the file, reads and writes of argument variables by what the callee does with the
// parameter, pending arguments, argument-pass records, use records and the callee list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/checker/operator_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;
using operator_test::Declare;
using operator_test::Has;
using operator_test::TextsOf;
using operator_test::Uses;
using operator_test::Variable;

// These tests put a checker into the state of a function body by hand, parse a call into a tree
// and pass it to the argument checks. Results are read from the checker's tables: rule findings,
// variable uses, function uses and pending arguments. A callee is given by the number of its
// definition, or by a negative number when it is only declared. A list for the argument texts must
// be pushed before a check runs; CallRun's helpers do so, and tests that call the checker directly
// push it themselves. kCaller is the number of the function whose body is being checked.
constexpr int kCaller = 2;

// The defaulted parameters lower the number of arguments required: two types with defaulted = 1
// accept one or two arguments. openList makes the count free.
FunNameData Definition(int number, const std::string& name, std::vector<std::string> types, int defaulted = 0,
                       bool openList = false) {
    FunNameData d;
    d.ordinal = number;
    d.name = name;
    d.text2 = "int";
    // Must be read before the next statement moves the types away; afterwards the vector's size
    // could no longer be relied on.
    d.intCol6 = static_cast<int>(types.size());
    d.paramTypes = std::move(types);
    d.intCol12 = defaulted;
    d.spareFlag = openList;
    return d;
}

// Overrides the kind and owner of an ordinary Variable, so that the checker sees a local of
// function 2. The kind 3 comes back as varKind in the recorded uses.
VariantData Local(int id, const std::string& name, const std::string& type, const std::string& prefix = "",
                  std::vector<std::string> dims = {}) {
    VariantData v = Variable(id, name, type, prefix, std::move(dims));
    v.kind = 3;
    v.funSeq = kCaller;  // a local of the calling function's body
    return v;
}

// Checks inside the body of function 2 ("caller"), with the definitions given.
class CallRun : public ExpressionRun {
public:
    explicit CallRun(std::vector<FunNameData> definitions, int fileKind = expr_test::kFileC)
        : ExpressionRun(fileKind, 5) {
        checker.SetFunNameTable(std::move(definitions));
        checker.SetCurrentFunction(kCaller, "caller");
        checker.SetFunctionIndexForWalk(kCaller);
        checker.SetNestingDepthForWalk(1);
        checker.PushBlockLineForWalk(4);
        checker.Statements().SetControlStatementLine(5);
    }

    // A call of definition `function` as the call handler makes it.
    std::string Call(const std::string& text, int function) {
        nodNew* root = Parse(text);
        // The call needs its own list on the stack, and the pop below keeps pushes and pops
        // balanced when a test makes several calls in one run.
        checker.Expressions().PushArgumentTexts();
        std::string result = checker.Expressions().CheckCallArgs(root, function, 0);
        checker.Expressions().PopArgumentTexts();
        return result;
    }
    // Goes the way of a function without a definition; the tests pass a negative number for it.
    std::string DeclCall(const std::string& text, int declaration) {
        nodNew* root = Parse(text);
        checker.Expressions().PushArgumentTexts();
        std::string result = checker.Expressions().CheckDeclCallArgs(root, declaration, 0);
        checker.Expressions().PopArgumentTexts();
        return result;
    }
    // Drops the table's keys and keeps its order, so tests can address a call by its index.
    std::vector<FunUseData> CallUses() const {
        std::vector<FunUseData> uses;
        for (const auto& [key, use] : checker.GetFunctionUseTable()) uses.push_back(use);
        return uses;
    }
};

// With two parameters and one default the range is 2 - 1 = 1 to 2 arguments, so g() and g(1, 2, 3)
// are reported. Without defaults g(1) is one short. An open list lifts both limits.
TEST(CallArguments, ArgumentCountsAgainstParametersAndDefaults) {
    struct CountCase {
        int defaulted;
        bool openList;
        const char* call;
        bool rule1010;
    };
    const CountCase cases[] = {
        {1, false, "g()", true},         {1, false, "g(1)", false},   {1, false, "g(1, 2)", false},
        {1, false, "g(1, 2, 3)", true},  {0, false, "g(1)", true},    {0, false, "g(1, 2)", false},
        {0, true, "g()", false},         {0, true, "g(1, 2, 3)", false},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.call);
        CallRun run({Definition(1, "g", {"int", "int"}, c.defaulted, c.openList)});
        run.Call(c.call, 1);
        EXPECT_EQ(Has(run, rules::kArgumentCountMismatch), c.rule1010);
        if (c.rule1010) {
            // The finding names the callee, not the counts.
            EXPECT_EQ(TextsOf(run, rules::kArgumentCountMismatch), std::vector<std::string>{"g"});
        }
        // The arguments are integers for int parameters, so a wrong count alone must not bring in
        // the type rule.
        EXPECT_FALSE(Has(run, rules::kArgumentTypeMismatch));
    }
}

// (C++) An expanded pack ("t...") stands for any number of arguments, and a parameter pack
// ("T ...") takes any number: neither is counted short or long, and only arguments whose
// parameter is known are typed.
TEST(CallArguments, PacksAmongArgumentsAndParameters) {
    // The count rule still fires when the result is certain whatever the pack holds: g(n, n, n,
    // t...) already has three arguments for two parameters, and g() lacks the int in front of "T
    // ...".
    struct PackCase {
        std::vector<std::string> params;
        const char* call;
        bool rule1010;
        bool rule1051;
    };
    const PackCase cases[] = {
        {{"int", "int"}, "g(t...)", false, false},
        {{"int", "int"}, "g(n, t...)", false, false},
        {{"int", "int"}, "g(name, t...)", false, true},   // before the expansion: typed
        {{"int", "int"}, "g(t..., name)", false, false},  // after it: no known parameter
        {{"int", "int"}, "g(n, n, n, t...)", true, false},
        {{"int"}, "g(n, n, t...)", true, false},
        {{"int", "T ..."}, "g(n)", false, false},
        {{"int", "T ..."}, "g(n, name, 2.0, n)", false, false},
        {{"int", "T ..."}, "g(name, n)", false, true},
        {{"int", "T ..."}, "g()", true, false},
        {{"T ..."}, "g()", false, false},
        {{"const T & ..."}, "g(name, n)", false, false},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.call);
        // The file kind matters: packs are recognised only in C++, and the loop at the end of this
        // test repeats the idea with the default C kind.
        CallRun run({Definition(1, "g", c.params)}, expr_test::kFileCpp);
        // A double: a class type would take the argument through its own conversions.
        Declare(run, {Local(1, "name", "double"), Local(2, "n", "int"), Local(3, "t", "T ...")});
        run.Call(c.call, 1);
        EXPECT_EQ(Has(run, rules::kArgumentCountMismatch), c.rule1010);
        EXPECT_EQ(Has(run, rules::kArgumentTypeMismatch), c.rule1051);
    }
    // C keeps its counts: a list of two takes neither one nor three.
    for (const char* call : {"g(1)", "g(1, 2, 3)"}) {
        CallRun run({Definition(1, "g", {"int", "T ..."})});
        run.Call(call, 1);
        EXPECT_TRUE(Has(run, rules::kArgumentCountMismatch)) << call;
    }
}

// All calls share one run, so findings add up and each check must allow for the earlier calls. The
// single type finding at the end still stems from g(name, n); neither the void pointer nor the
// surplus third argument added another.
TEST(CallArguments, ArgumentTypesAgainstParameterTypes) {
    CallRun run({Definition(1, "g", {"int", "int"})});
    Declare(run, {Local(1, "name", "X"), Local(2, "n", "int"), Local(3, "raw", "void", "*")});

    run.Call("g(n, n)", 1);
    EXPECT_TRUE(run.RuleIds().empty());

    // Moves to a new line for each call, so that the calls are told apart by line.
    run.checker.SetCurrentLine(6);
    run.Call("g(name, n)", 1);
    EXPECT_EQ(TextsOf(run, rules::kArgumentTypeMismatch),
              std::vector<std::string>{"形参数据类型：int,实参数据类型：X"});

    run.checker.SetCurrentLine(7);
    run.Call("g(raw, n)", 1);
    EXPECT_EQ(TextsOf(run, rules::kVoidArgument), std::vector<std::string>{"void"});

    // Arguments past the parameters are counted, not typed.
    run.checker.SetCurrentLine(8);
    run.Call("g(n, n, name)", 1);
    EXPECT_EQ(TextsOf(run, rules::kArgumentTypeMismatch).size(), 1u);  // the pointer passes for an int
    EXPECT_EQ(TextsOf(run, rules::kArgumentCountMismatch), std::vector<std::string>{"g"});
}

// The number of arguments fits, so only the type rule could speak. An undeclared name gives it no
// type to compare, and it must stay silent rather than treat the unknown as a mismatch.
TEST(CallArguments, AnArgumentOfUnknownTypeDrawsNoTypeRule) {
    CallRun run({Definition(1, "g", {"int"})});
    run.Call("g(unknown_name)", 1);
    EXPECT_TRUE(run.RuleIds().empty());
}

TEST(CallArguments, TemplateParametersExemptOnlyTheCallOfAPlainName) {
    FunNameData templated = Definition(1, "g", {"T"});
    FunctionInfo record;
    record.id = 1;
    record.name = "g";
    // T has to be listed as a template parameter in the record whose id equals the definition's
    // number; the definition's own type list only holds the word "T".
    record.spareMapB = {{"T", TemplateParamData{}}};

    CallRun plain({templated});
    plain.checker.AddFunctionRecord(record, 1);
    plain.Call("g(1)", 1);
    EXPECT_FALSE(Has(plain, rules::kArgumentTypeMismatch));

    CallRun named({templated});
    named.checker.AddFunctionRecord(record, 1);
    // Only the argument list is parsed here. The callee's number and name are passed separately,
    // as for a call whose name was resolved beforehand, and on this path the type rule applies
    // despite the template parameter.
    nodNew* arguments = named.Parse("1");
    named.checker.Expressions().PushArgumentTexts();
    EXPECT_EQ(named.checker.Expressions().CheckNamedCallArgs(1, "g", arguments, 3, 4, 0), "g(1)");
    named.checker.Expressions().PopArgumentTexts();
    EXPECT_TRUE(Has(named, rules::kArgumentTypeMismatch));
}

// The definition in this test always says plain "int". Whether the parameter is a reference comes
// only from the prefix of its variable record.
struct ParameterCase {
    const char* label;
    std::string parameterPrefix;  // "&": a reference parameter
    bool calleeWrites;
    const char* call;
    int expectedUse;              // 0 write, 1 read
};

// f's parameter 20 is declared under f (number 1) and written there when calleeWrites.
void DeclareCallee(CallRun& run, const ParameterCase& c) {
    // The parameter has to be entered twice, as a variable and under function 1, for the check to
    // get from the callee to it. A write is then a use of variable 20 with useType 0, stored under
    // function 1; without one the parameter counts as only read.
    VariantData parameter = Variable(20, "v", "int", c.parameterPrefix);
    parameter.kind = 2;
    run.checker.AddVariableRecord(parameter);
    run.checker.AddFunctionVariable(1, parameter);
    if (c.calleeWrites) {
        VarUseData write;
        write.varId = 20;
        write.useType = 0;
        run.checker.AddVariableUse(1, write);
    }
}

// A value argument stays a read even when the callee writes its parameter, since only the copy
// changes. A reference, pointer, array or address lets the write reach the caller's variable, so
// x, p or arr gets use 0; if the callee does not write, it gets use 1.
TEST(CallArguments, AnArgumentIsWrittenWhenTheCalleeWritesWhatItReceives) {
    const ParameterCase cases[] = {
        {"reference written", "&", true, "f(x)", 0},
        {"reference only read", "&", false, "f(x)", 1},
        {"value written", "", true, "f(x)", 1},
        {"pointer written", "", true, "f(p)", 0},
        {"pointer read", "", false, "f(p)", 1},
        {"array written", "", true, "f(arr)", 0},
        {"address written", "", true, "f(&x)", 0},
        {"address read", "", false, "f(&x)", 1},
    };
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.label);
        CallRun run({Definition(1, "f", {"int"})});
        Declare(run, {Local(5, "x", "int"), Local(6, "p", "int", "*"), Local(7, "arr", "int", "", {"10"})});
        DeclareCallee(run, c);
        // Taken after DeclareCallee, because the callee's own write may already be in the table.
        // The call must then add exactly one use.
        const std::size_t before = run.checker.GetVariableUseTable().size();
        run.Call(c.call, 1);
        std::vector<VarUseData> callerUses;
        for (const auto& [function, use] : run.checker.GetVariableUseTable()) {
            // The table holds the uses of all functions, so the callee's write has to be filtered
            // out.
            if (function == kCaller) callerUses.push_back(use);
        }
        ASSERT_EQ(callerUses.size(), 1u);
        EXPECT_EQ(callerUses[0].useType, c.expectedUse);
        EXPECT_EQ(run.checker.GetVariableUseTable().size(), before + 1);
        // The callee's behaviour is known here, so nothing may be queued, and no operand may be
        // left behind to be recorded later.
        EXPECT_TRUE(run.checker.GetPendingArgumentMap().empty());
        EXPECT_TRUE(run.checker.GetOperandStack().empty());
    }
}

// Nothing is recorded about the parameters of function 1, so it is not yet known whether it writes
// them. Only the variable y is queued; the literal 1 is not. Positions count from 0, which makes
// y, the second argument, position 1.
TEST(CallArguments, ACalleeDefinedLaterQueuesItsVariableArguments) {
    CallRun run({Definition(1, "f", {"int", "int"})});
    Declare(run, {Local(5, "x", "int"), Local(6, "y", "int")});
    run.Call("f(1, y)", 1);
    // No use may be recorded yet, because read or write is still undecided.
    EXPECT_TRUE(Uses(run).empty());
    const auto& pending = run.checker.GetPendingArgumentMap();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.begin()->first, kCaller);
    const auto& record = pending.begin()->second;
    EXPECT_EQ(record.caller, kCaller);
    EXPECT_EQ(record.callee, 1);
    EXPECT_EQ(record.variable, 6);
    EXPECT_EQ(record.position, 1);
    EXPECT_EQ(record.line, 1);
    EXPECT_EQ(record.braceDepth, 1);
    EXPECT_EQ(record.blockLine, 4);
    EXPECT_EQ(record.statementLine, 5);
    EXPECT_EQ(record.text, "y");
    EXPECT_EQ(record.useCount, 0);
}

// The use record is compared as a whole, so a field not set below must keep its default value, and
// any new field that the checker fills will fail this test.
TEST(CallArguments, TheUseRecordOfACallOfADefinition) {
    CallRun run({Definition(1, "g", {"int", "int"})});
    Declare(run, {Local(5, "x", "int")});
    run.checker.Expressions().PushArgumentTexts();
    // Whatever an earlier step left in the top list is replaced by the call's own texts.
    run.checker.Expressions().PushArgumentTexts();
    nodNew* root = run.Parse("g(x + 1, 2)");
    EXPECT_EQ(run.checker.Expressions().CheckCallArgs(root, 1, 0), "g(x+1,2)");
    EXPECT_EQ(run.checker.GetArgumentTextStack().back(), (std::vector<std::string>{"x+1", "2"}));
    const std::vector<FunUseData> uses = run.CallUses();
    ASSERT_EQ(uses.size(), 1u);
    FunUseData expected;
    expected.id = 1;
    expected.clientFunSeq = kCaller;
    expected.clientFunName = "caller";
    expected.serverFunName = "g";
    expected.intCol12 = 5;
    expected.callLine = 1;
    expected.intCol24 = 2;
    expected.serverFunSeq = 1;
    expected.intCol42 = -1;
    expected.intCol36 = -1;
    expected.textItems = {"x+1", "2"};
    expected.intCol48 = 1;
    expected.intCol54 = 4;
    // The source texts are the printer's; compare them through the printer's own output.
    CExpBinTreeParser printer;
    // Below the root, the call node's right child joins the two arguments: its left side is x + 1,
    // its right side is 2. The expected source text puts ";" between them.
    expected.spareText2 = printer.ExpTreeToString(root->right->right->left, root->right->right) + ";" +
                          printer.ExpTreeToString(root->right->right->right, root->right->right);
    EXPECT_EQ(uses[0], expected);
}

TEST(CallArguments, AFunctionCallingItselfDrawsRule1100AtTheCallsLine) {
    CallRun run({Definition(1, "g", {"int"}), Definition(2, "caller", {"int"})});
    nodNew* root = run.Parse("1 +\n g(3)");
    // Makes sure the right operand is the call before its line and arguments are used.
    ASSERT_EQ(root->right->kind, kExpCall);
    run.checker.Expressions().PushArgumentTexts();
    run.checker.Expressions().CheckCallArgs(root->right, kCaller, 1);
    run.checker.Expressions().PopArgumentTexts();
    const auto all = run.Violations();
    ASSERT_EQ(all.count(1100), 1u);
    EXPECT_EQ(all.find(1100)->second.message, "g");
    EXPECT_EQ(all.find(1100)->second.line, root->right->firstLine);
    EXPECT_EQ(root->right->firstLine, 2);

    // A call of another function from the same line adds nothing.
    run.Call("g(3)", 1);
    EXPECT_EQ(run.Violations().count(1100), 1u);
}

// The list drops the second call of c and gives "3,5", but the use table does not merge calls:
// three defined and two declared ones make five records. Index 3 is therefore the first call of h.
TEST(CallArguments, TheCalleeListNamesEachCalledFunctionOnceInOrder) {
    CallRun run({Definition(1, "a", {}), Definition(2, "caller", {}), Definition(3, "c", {}),
                 Definition(4, "d", {}), Definition(5, "e", {})});
    run.Call("c()", 3);
    run.Call("e()", 5);
    run.Call("c()", 3);
    EXPECT_EQ(run.checker.GetCalleeListText(), "3,5");
    // A declared-only function joins as minus its declaration number, with no rule.
    EXPECT_EQ(run.DeclCall("h(1, 2, 3)", -4), "h(1,2,3)");
    run.DeclCall("h()", -4);
    EXPECT_EQ(run.checker.GetCalleeListText(), "3,5,-4");
    EXPECT_TRUE(run.RuleIds().empty());
    EXPECT_EQ(run.CallUses().size(), 5u);
    EXPECT_EQ(run.CallUses()[3].serverFunSeq, -4);
}

// The walk's depth is 1 and so is the position of b, which means the second record alone could not
// tell the two apart. The first record, with position 0 at the same depth, shows that intCol30
// holds the position.
TEST(CallArguments, ArgumentPassRecordsKeepThePositionInTheBraceDepthField) {
    CallRun run({});
    Declare(run, {Local(5, "a", "int"), Local(6, "b", "int")});
    run.DeclCall("h(a, b)", -1);
    const std::vector<VarUseData> uses = Uses(run);
    ASSERT_EQ(uses.size(), 2u);
    VarUseData second;
    second.id = 2;
    second.varId = 6;
    second.varKind = 3;
    second.useLine = 1;
    second.intCol30 = 1;
    second.intCol12 = 5;
    second.intCol12Copy = 1;
    second.useType = 9;
    second.intCol36 = 4;
    second.funSeq = kCaller;
    second.spareInt2 = 1;
    second.text2 = "b";
    EXPECT_EQ(uses[1], second);
    EXPECT_EQ(uses[0].intCol30, 0);
    // A passed argument is recorded straight away in the use table and must not wait in this list
    // as well.
    EXPECT_TRUE(run.checker.GetUseList().empty());
    EXPECT_EQ(run.CallUses().at(0).textItems, (std::vector<std::string>{"a", "b"}));
}

// The arguments are passed before the call is checked, so the same two texts could be collected
// twice. Four texts for two parameters would draw the count rule; the test expects two texts and
// no finding.
TEST(CallArguments, AQualifiedCallWhoseArgumentsWerePassedAlreadyCountsThemOnce) {
    CallRun run({Definition(1, "f", {"int", "int"})});
    nodNew* content = run.Parse("1, 2");
    // The list has to exist before RecordArgPasses, and the same list must still be on top when
    // the call is checked, so there is no pop in between.
    run.checker.Expressions().PushArgumentTexts();
    // The resolver passes the arguments first, then hands the call over.
    run.checker.Expressions().RecordArgPasses(ExpressionChecker::CollectCallArguments(content), -200);
    EXPECT_EQ(run.checker.Expressions().CheckNamedCallArgs(1, "f", content, 3, 4, 0), "f(1,2)");
    run.checker.Expressions().PopArgumentTexts();
    EXPECT_FALSE(Has(run, rules::kArgumentCountMismatch));
    const std::vector<FunUseData> uses = run.CallUses();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].textItems, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(uses[0].spareText2, "1,2");
    EXPECT_EQ(uses[0].callLine, 3);
    // callLine takes the 3 passed in unchanged, while this field is one more than the 4 passed
    // after it.
    EXPECT_EQ(uses[0].intCol24, 5);
}

// The loop appends a1 to a1999 to a0, giving 2000 arguments, enough to make a recursive walk
// costly in stack. The last argument comes first in the result, so callers that need source order
// must read it from the back. A null tree, as for an empty argument list, gives an empty vector.
TEST(CallArguments, ArgumentsAreCollectedLastFirstWithoutRecursion) {
    ExpressionRun run;
    std::string text = "a0";
    for (int i = 1; i < 2000; ++i) text += ", a" + std::to_string(i);
    const std::vector<nodNew*> arguments = ExpressionChecker::CollectCallArguments(run.Parse(text));
    ASSERT_EQ(arguments.size(), 2000u);
    EXPECT_EQ(arguments.front()->text2, "a1999");
    EXPECT_EQ(arguments.back()->text2, "a0");
    EXPECT_TRUE(ExpressionChecker::CollectCallArguments(nullptr).empty());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
