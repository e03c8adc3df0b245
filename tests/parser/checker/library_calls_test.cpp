// The C library call check: the rules its callee names draw, the program-ending, stream,
// use and library-call records, the resolution of the callee, and exit(0) through the
// writer and back through the loader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "parser/checker/operator_test_util.h"
#include "parser/writer/aux_file_writer.h"
#include "tests/parser/writer/qk_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;
using operator_test::Declare;
using operator_test::TextsOf;
using operator_test::Uses;
using operator_test::Variable;

// Parses call expressions, hands them to CheckLibCall as if inside a function body, and compares
// the returned text with the records left in the checker's tables: program ends, library calls,
// function uses and variable uses. These constants describe the position of the call, and their
// values all differ, so a record field filled from the wrong one fails the comparison. Records
// pile up on a BodyRun from call to call, so the two tests with rows of cases build a fresh one
// for each row. The last test sends the tables through the writer's files and back through the
// loader.
constexpr int kFunction = 3;
constexpr int kLine = 12;
constexpr int kStatementLine = 11;
constexpr int kDepth = 2;
constexpr int kBlockLine = 10;

// Checks inside the body of function 3 ("work"): brace depth 2, the innermost block opened
// at line 10, the statement at line 11, the current line 12.
class BodyRun : public ExpressionRun {
public:
    // The base class gets the current line; the rest of the position is set here, because no walk
    // runs to fill it in. It must be complete before the first call, since the records copy it.
    explicit BodyRun(int fileKind = expr_test::kFileC) : ExpressionRun(fileKind, kLine) {
        checker.SetCurrentFunction(kFunction, "work");
        checker.SetFunctionIndexForWalk(kFunction);
        checker.SetNestingDepthForWalk(kDepth);
        checker.PushBlockLineForWalk(kBlockLine);
        checker.Statements().SetControlStatementLine(kStatementLine);
        // Literals of printable characters draw no rule of their own.
        expr_test::AllowPrintableNameChars(checker);
    }

    // The call handler pushes an empty argument-text list around every call.
    std::string LibCall(const std::string& text) {
        nodNew* root = Parse(text);
        // Push and pop must stay paired around the check. The result is held by value, so it
        // outlives the popped list.
        checker.Expressions().PushArgumentTexts();
        std::string result = checker.Expressions().CheckLibCall(root, 0);
        checker.Expressions().PopArgumentTexts();
        return result;
    }

    std::vector<FunUseData> CallUses() const {
        std::vector<FunUseData> uses;
        // The order is the table's own. The tests index into the result by order of call, so the
        // first call must come out at index 0 with id 1.
        for (const auto& [key, use] : checker.GetFunctionUseTable()) uses.push_back(use);
        return uses;
    }
};

std::vector<int> RulesOf(const BodyRun& run) {
    std::vector<int> rules = run.RuleIds();
    return rules;
}

TEST(LibraryCalls, ExitZeroEndsTheProgramAndIsRecordedEverywhere) {
    BodyRun run;
    EXPECT_EQ(run.LibCall("exit(0)"), "exit(0)");

    // 1064 is the number of kAbortOrExitCall. The full list shows that nothing else was drawn; the
    // next check shows that the rule's text is the callee name without its arguments.
    EXPECT_EQ(RulesOf(run), std::vector<int>{1064});
    EXPECT_EQ(TextsOf(run, rules::kAbortOrExitCall), std::vector<std::string>{"exit"});
    const auto& exits = run.checker.GetLibCallLineTable();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits.begin()->first, kFunction);
    EXPECT_EQ(exits.begin()->second,
              (ExitData{.line = kLine, .braceDepth = kDepth, .callKind = 1, .ownerLine = kBlockLine, .name = "exit"}));

    const auto& libraryCalls = run.checker.GetLibCallTable();
    ASSERT_EQ(libraryCalls.size(), 1u);
    EXPECT_EQ(libraryCalls.begin()->first, kFunction);
    // The argument text keeps its parentheses here, "(0)", while the function use below keeps the
    // bare "0".
    EXPECT_EQ(libraryCalls.begin()->second, (LibCallData{kFunction, "exit", "(0)"}));

    const std::vector<FunUseData> uses = run.CallUses();
    ASSERT_EQ(uses.size(), 1u);
    // Only fields with an expected value of their own are set; the others are compared at their
    // defaults.
    FunUseData expected;
    expected.id = 1;
    expected.clientFunSeq = kFunction;
    expected.clientFunName = "work";
    expected.serverFunName = "exit";
    expected.intCol12 = kStatementLine;
    // Stays 1 although the checker's current line is 12; the statement line, 11, goes into
    // intCol12 instead.
    expected.callLine = 1;
    expected.intCol24 = 2;
    expected.serverFunSeq = -9999;  // neither a special name nor a variable
    expected.intCol42 = -1;
    expected.intCol36 = -1;
    expected.spareText2 = "0";
    expected.intCol48 = kDepth;
    expected.intCol54 = kBlockLine;
    EXPECT_EQ(uses[0], expected);
    EXPECT_EQ(run.checker.GetFunctionUseTable().begin()->first, 1);
}

struct NameCase {
    const char* call;
    std::vector<rules::RuleId> rules;
    int exitKind;  // 0: no program-ending record
    const char* argumentText;
};

TEST(LibraryCalls, TheCalleeNameDecidesTheRulesAndTheProgramEndRecord) {
    // The rule and the program-ending record do not depend on each other: _c_exit leaves a record
    // of kind 4 and no rule, abort draws the rule and leaves no record, and _exit does both.
    const NameCase cases[] = {
        {"_c_exit()", {}, 4, "()"},
        {"_exit(1)", {rules::kAbortOrExitCall}, 2, "(1)"},
        {"_cexit()", {rules::kAbortOrExitCall}, 3, "()"},
        {"abort()", {rules::kAbortOrExitCall}, 0, "()"},
        {"longjmp(env, 1)", {rules::kLongjmpCall, rules::kNonLocalJump}, 0, "(env,1)"},
        {"setjmp(env)", {rules::kSetjmpCall, rules::kNonLocalJump}, 0, "(env)"},
        {"ftell(fp)", {rules::kFilePositionCall}, 0, "(fp)"},
        {"fseek(fp, 0, 0)", {rules::kFilePositionCall}, 0, "(fp,0,0)"},
        {"Exit(0)", {}, 0, "(0)"},           // the comparison is case-sensitive
        {"malloc(4)", {rules::kListedLibraryCall}, 0, "(4)"},  // a configured library function
        {"gets(buf)", {}, 0, "(buf)"},       // console input decides first
        {"strlen(buf)", {}, 0, "(buf)"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.call);
        BodyRun run;
        // Both names are listed, so the gets row shows that being in this table is not enough to
        // draw the rule. The table has to be set before the call.
        run.checker.SetLibCallSpecTable({{"malloc", "malloc"}, {"gets", "gets"}});
        const std::string text = run.LibCall(c.call);
        std::vector<int> numbers;
        for (rules::RuleId rule : c.rules) numbers.push_back(rule.Number());
        // Vectors compare element by element, so a row with two rules, such as longjmp, must list
        // them in the order RuleIds gives. An empty row demands that no rule at all was drawn.
        EXPECT_EQ(RulesOf(run), numbers);
        for (rules::RuleId rule : c.rules) {
            EXPECT_EQ(TextsOf(run, rule), std::vector<std::string>{text.substr(0, text.find('('))});
        }
        const auto& exits = run.checker.GetLibCallLineTable();
        if (c.exitKind == 0) {
            EXPECT_TRUE(exits.empty());
        } else {
            ASSERT_EQ(exits.size(), 1u);
            EXPECT_EQ(exits.begin()->second.callKind, c.exitKind);
        }
        ASSERT_EQ(run.checker.GetLibCallTable().size(), 1u);
        EXPECT_EQ(run.checker.GetLibCallTable().begin()->second.callText, c.argumentText);
        // The returned text is rebuilt from the tree rather than copied from the source:
        // "fseek(fp, 0, 0)" comes back as "fseek(fp,0,0)".
        EXPECT_EQ(text, text.substr(0, text.find('(')) + c.argumentText);
    }
}

TEST(LibraryCalls, TwoExitsOnOneLineGiveOneViolationAndTwoRecords) {
    BodyRun run;
    run.LibCall("exit(1)");
    run.LibCall("exit(2)");
    EXPECT_EQ(TextsOf(run, rules::kAbortOrExitCall).size(), 1u);
    // The function number is the key here and in the library call table, so both records sit under
    // key 3 and neither may replace the other.
    EXPECT_EQ(run.checker.GetLibCallLineTable().size(), 2u);
    EXPECT_EQ(run.checker.GetLibCallTable().size(), 2u);
    EXPECT_EQ(run.CallUses().size(), 2u);
    EXPECT_EQ(run.CallUses()[1].id, 2);
}

TEST(LibraryCalls, ConsoleFunctionsUseTheStandardStreams) {
    struct StreamCase {
        const char* call;
        int variable;
        int useKind;
        // The arguments' source texts joined by semicolons, without parentheses; a call without
        // arguments gives an empty text.
        const char* sourceTexts;
    };
    const StreamCase cases[] = {
        {"printf(\"%d\", n)", -2, 4, "\"%d\";n"},
        {"puts(s)", -2, 4, "s"},
        {"getchar()", -1, 3, ""},
        {"scanf(\"%d\", p)", -1, 3, "\"%d\";p"},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.call);
        BodyRun run;
        const std::string callee = std::string(c.call).substr(0, std::string(c.call).find('('));
        run.LibCall(c.call);
        EXPECT_TRUE(run.RuleIds().empty());
        const std::vector<VarUseData> uses = Uses(run);
        ASSERT_EQ(uses.size(), 1u);
        VarUseData expected;
        expected.id = 1;
        expected.varId = c.variable;
        // The stream's negative number fills both the variable number and its kind, as no declared
        // variable stands behind it.
        expected.varKind = c.variable;
        expected.useLine = kLine;
        expected.intCol30 = kDepth;
        expected.intCol12 = kLine;  // the current line, not the statement line
        // Differs from the use of a declared variable as callee, tested below, which carries the
        // statement line in this field.
        expected.intCol12Copy = -1;
        expected.useType = c.useKind;
        expected.intCol36 = kBlockLine;
        expected.funSeq = kFunction;
        expected.spareInt2 = 1;
        expected.text2 = callee;
        EXPECT_EQ(uses[0], expected);
        EXPECT_TRUE(run.checker.GetUseList().empty());  // stream records stay out of the use list
        EXPECT_EQ(run.CallUses().at(0).spareText2, c.sourceTexts);
    }
}

TEST(LibraryCalls, TheCalleeResolvesToASpecialNameAVariableOrNothing) {
    BodyRun run;
    FunNameData special;
    special.ordinal = 5;
    special.name = "strlen";
    special.text2 = "size_t";
    run.checker.SetSpecialNameTable({{"strlen", special}});
    VariantData pointer = Variable(7, "handler", "int", "*");
    pointer.kind = 3;
    // Ties the variable to the function being checked. Its kind, 3, is expected back as the
    // varKind of the use.
    pointer.funSeq = kFunction;
    Declare(run, {pointer});

    run.LibCall("strlen(s)");
    run.LibCall("handler(1)");
    run.LibCall("unknown(1)");
    const std::vector<FunUseData> calls = run.CallUses();
    ASSERT_EQ(calls.size(), 3u);
    // A special name gives 10000 plus its ordinal, here 5, and the variable below gives 20000 plus
    // its number, here 7, so the ranges tell the two apart.
    EXPECT_EQ(calls[0].serverFunSeq, 10005);
    EXPECT_EQ(calls[1].serverFunSeq, 20007);
    EXPECT_EQ(calls[2].serverFunSeq, -9999);

    // A call through a variable reads it, in the table and in the use list.
    const std::vector<VarUseData> uses = Uses(run);
    // Only the call through handler counts: strlen(s) and unknown(1) add no variable use.
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].varId, 7);
    EXPECT_EQ(uses[0].varKind, 3);
    EXPECT_EQ(uses[0].useType, 1);
    EXPECT_EQ(uses[0].useLine, kLine);
    EXPECT_EQ(uses[0].intCol12Copy, kStatementLine);  // no assignment line: the statement line
    EXPECT_EQ(uses[0].text2, "handler");
    ASSERT_EQ(run.checker.GetUseList().size(), 1u);
    EXPECT_EQ(run.checker.GetUseList()[0], uses[0]);
}

TEST(LibraryCalls, TheOperandStackLeavesAsDeepAsItCame) {
    BodyRun run;
    Declare(run, {Variable(1, "a", "int"), Variable(2, "b", "int"), Variable(3, "buf", "char", "", {"10"})});
    // A record from an enclosing expression. The check may neither pop it nor leave anything on
    // top of it.
    run.checker.GetOperandStack().push_back(CRuleChecker::OperandRecord{.varId = 9, .text = "outer"});
    // One run serves all the calls, so an operand too many or too few shows up at the call that
    // caused it.
    for (const char* call : {"strcpy(buf, a)", "memset(buf, a, b)", "atoi(buf)", "rand()", "f(a + b, (b))"}) {
        SCOPED_TRACE(call);
        run.LibCall(call);
        ASSERT_EQ(run.checker.GetOperandStack().size(), 1u);
        EXPECT_EQ(run.checker.GetOperandStack().back().text, "outer");
    }
}

TEST(LibraryCalls, AnArgumentPartThatIsACastDrawsRule1090) {
    BodyRun run;
    nodNew* callee = run.Parse("g");
    nodNew* cast = run.Parse("(int) x");
    ASSERT_EQ(cast->kind, kExpCast);
    // Built by hand so that the right side is the cast node itself, with no parenthesised list
    // around it. LibCall only takes text to parse, so the push and pop are repeated here.
    nodNew call;
    call.kind = kExpCall;
    call.firstLine = 1;
    call.endLine = 1;
    call.left = callee;
    call.right = cast;
    run.checker.Expressions().PushArgumentTexts();
    const std::string text = run.checker.Expressions().CheckLibCall(&call, 0);
    run.checker.Expressions().PopArgumentTexts();
    // This rule's text is the whole returned call, unlike the rules above, which carry just the
    // callee name.
    EXPECT_EQ(TextsOf(run, rules::kFunctionPointer), std::vector<std::string>{text});
    EXPECT_EQ(text.substr(0, 1), "g");
    EXPECT_EQ(run.checker.GetLibCallTable().begin()->second.callText, text.substr(1));
    EXPECT_EQ(run.CallUses().at(0).spareText2, "");  // no parenthesised list: no source texts
}

TEST(LibraryCalls, ExitZeroReachesQkRecord041AndTheOfuFile) {
    BodyRun run;
    run.LibCall("exit(0)");
    qk_test::ScratchFolder folder;
    FileTables tables;
    CAuxFileWriter writer;
    // Only these two tables are filled, so what the loader finds in its maps for them can come
    // from this one call alone.
    tables.libCallTable = run.checker.GetLibCallTable();
    tables.exitCallTable = run.checker.GetLibCallLineTable();
    tables.fileKind = 100;
    // The .qk file has to be created before the statement records are appended to it. Each step is
    // asserted, as loading after a failed write would only give misleading results.
    ASSERT_TRUE(writer.CreateQkFile(tables, folder.Base()));
    ASSERT_TRUE(writer.AppendStatementRecords(tables, folder.Base()));
    ASSERT_TRUE(writer.WriteEntityFiles(tables, folder.Base()));

    CFlowDataLoader loader;
    // The same file kind as the writer was given; it and the base path are set before LoadAll
    // runs.
    loader.SetFileKind(100);
    loader.SetAuxBasePath(folder.Base());
    loader.LoadAll(folder.Base());
    const std::multimap<int, ExitData> exits = loader.GetKind41Map();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits.begin()->second.callKind, 1);
    EXPECT_EQ(exits.begin()->second.line, kLine);
    EXPECT_EQ(exits.begin()->second.name, "exit");
    const std::multimap<int, LibCallData> calls = loader.InspectRecordTables().libCallMap;
    ASSERT_EQ(calls.size(), 1u);
    // The whole record must survive the trip, with the parentheses of its argument text.
    EXPECT_EQ(calls.begin()->second, (LibCallData{kFunction, "exit", "(0)"}));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
