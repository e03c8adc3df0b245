// Logical operators: the logical-expression records of chains of && and ||, their
// condition parts and formulas, the two ways past each left operand, rules 1112 and 1162,
// the path taken inside a library-call argument, the chains that an operator starts of its
// own although a completed && or || left the trail entry before it, rule 1068 for an
// assignment inside a logical expression, and the three tables in the files of a run.
#include <gtest/gtest.h>

#include <sstream>

#include "model/loader/flow_data_loader.h"
#include "parser/checker/checker_test_util.h"
#include "parser/checker/operator_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;
using expr_test::kFileC;
using operator_test::Declare;
using operator_test::TextsOf;
using operator_test::Uses;
using operator_test::Variable;

// The line handed to ExpressionRun. Findings of rule 1162 are expected on it, while the records
// and the findings of rule 1068 carry lines of the checked text, counted from 1. No source here
// runs past its third line, so a 5 cannot be mistaken for one of those.
constexpr int kLine = 5;

// Serves both the parts held by one record and the table of the whole run, and keeps their order,
// since the tests compare the order in which the parts were made.
std::vector<std::string> PartTexts(const std::vector<ConditionPartData>& parts) {
    std::vector<std::string> texts;
    for (const ConditionPartData& part : parts) texts.push_back(part.partText);
    return texts;
}

// Drops the key, which is the line an entry is filed under. That line is also the entry's first
// field, so the comparisons lose nothing.
std::vector<LogicOpData> LogicOps(const ExpressionRun& run) {
    std::vector<LogicOpData> ops;
    for (const auto& [key, op] : run.checker.GetLogicOpTable()) ops.push_back(op);
    return ops;
}

// The state that no logical expression may leave behind.
void ExpectNoOpenChain(ExpressionRun& run, const std::string& source) {
    // Some tests send several expressions through one run. An entry left on either stack would
    // still be there when the next expression starts.
    EXPECT_TRUE(run.checker.GetLogicalOperandStack().empty()) << source;
    EXPECT_TRUE(run.checker.GetOperandStack().empty()) << source;
}

// Follows one expression through all it leaves behind: the returned text, the record, the
// condition parts, the operator entries, the trail and the variable uses. Its operands stand on
// three lines, so that each line number checked below can come from one operand only.
TEST(LogicalOperators, WorkedExample) {
    ExpressionRun run(kFileC, kLine);
    // The variables are declared because the uses are counted further down, one for each of the
    // three names.
    Declare(run, {Variable(1, "a", "int"), Variable(2, "b", "int"), Variable(3, "c", "int")});
    // This depth comes back in intCol18 of every part below. It must be set before the check, as
    // the parts are made during it.
    run.checker.SetNestingDepthForWalk(2);
    // a and the '&&' on line 1, b on line 2, c on line 3.
    EXPECT_EQ(run.Check("(a &&\nb) ||\nc"), "(a&&b)||c");

    const auto& table = run.checker.GetLogicExpTable();
    ASSERT_EQ(table.size(), 1u);
    const LogicExpData& record = table[0];
    // The inner '&&' joins C1 and C2 to (C1&C2), and the '||' then wraps that together with C3.
    // The formula has single signs and labels, while tailText keeps the source's own operators and
    // operands.
    EXPECT_EQ(record.exprText, "((C1&C2)|C3)");
    EXPECT_EQ(record.tailText, "(a&&b)||c");
    // The record spans the whole chain: it starts on the line of a and ends on the line of c.
    EXPECT_EQ(record.intCol6, 1);
    EXPECT_EQ(record.intCol12, 3);
    EXPECT_EQ(record.intCol24, -1);
    EXPECT_EQ(record.intCol32, -1);
    EXPECT_EQ(record.nestCount, 0);
    // The number of distinct condition parts, here the same as the number of operands because none
    // is repeated.
    EXPECT_EQ(record.intCol18, 3);
    EXPECT_EQ(PartTexts(record.parts), (std::vector<std::string>{"a", "b", "c"}));

    const auto& parts = run.checker.GetConditionPartTable();
    ASSERT_EQ(parts.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const ConditionPartData& part = parts[static_cast<std::size_t>(k)];
        EXPECT_EQ(part.intCol0, k + 1);
        EXPECT_EQ(part.intCol6, k + 1);  // each operand's own line
        EXPECT_EQ(part.intCol18, 2);
        // The number of the record the parts belong to, counted from 1. It is the same for all
        // three, since the '&&' and the '||' form one chain and so one record.
        EXPECT_EQ(part.intCol24, 1);
        EXPECT_EQ(part.opText, "C" + std::to_string(k + 1));
        EXPECT_EQ(part.spareInt1, 0);
        EXPECT_EQ(part.spareInt2, 0);
        EXPECT_EQ(part.intCol12, -1);
    }
    EXPECT_EQ(run.checker.GetConditionPartNumber(), 3);

    // The '&&' first (its right operand b on line 2), then the '||' (c on line 3), all
    // under the line of a.
    const std::vector<LogicOpData> expected{
        {1, 2, true, 524}, {1, 2, false, 523}, {1, 3, false, 523}, {1, 3, true, 524}};
    // Each operator files two entries with the line of its right operand as their target. The
    // outcome of the left operand that makes C evaluate the right one comes first: true with code
    // 524 for the '&&', false with code 523 for the '||'.
    EXPECT_EQ(LogicOps(run), expected);
    EXPECT_EQ(run.checker.GetLogicOpTable().count(1), 4u);

    // Each logical operator shows up twice, and the pairs nest as the operators do, so a completed
    // inner operator still has an entry standing in the trail when the walk goes on to what
    // follows it.
    EXPECT_EQ(run.checker.GetOperatorKindTrail(), (std::vector<int>{32, 31, 31, 32}));
    const std::vector<VarUseData> uses = Uses(run);
    ASSERT_EQ(uses.size(), 3u);
    // A use carries the operator directly around it: a and b stand under the '&&', c under the
    // '||'.
    EXPECT_EQ(uses[0].spareText1, "&&");
    EXPECT_EQ(uses[1].spareText1, "&&");
    EXPECT_EQ(uses[2].spareText1, "||");
    // The parentheses around a && b keep rule 1112 quiet. Without them the same chain is reported,
    // as the table of ChainsPartsAndOperandRules shows.
    EXPECT_TRUE(TextsOf(run, rules::kNonBooleanLogicalOperand).empty());
    ExpectNoOpenChain(run, "(a && b) || c");
}

TEST(LogicalOperators, ConditionLimitOfAndExpressions) {
    struct Case {
        const char* source;
        int limit;
        const char* formula;
        std::vector<std::string> findings;
    };
    // The limit is the highest number of conditions still accepted: a && b && c && d has four, so
    // it is reported at 3 and not at 4. The chain made of '||' alone stays unreported even at 0,
    // but one '&&' beside a '||' is enough for the rule to count all the operands, as (a || b) &&
    // c does with three against 2.
    const Case cases[] = {
        {"a && b && c && d", 3, "(((C1&C2)&C3)&C4)", {"a&&b&&c&&d"}},
        {"a && b && c && d", 4, "(((C1&C2)&C3)&C4)", {}},
        {"a || b || c || d", 0, "(((C1|C2)|C3)|C4)", {}},
        {"(a || b) && c", 2, "((C1|C2)&C3)", {"(a||b)&&c"}},
        {"(a || b) && c", 3, "((C1|C2)&C3)", {}},
        // A repeated operand counts each time it stands in the formula.
        {"a && a && a", 2, "((C1&C1)&C1)", {"a&&a&&a"}},
    };
    for (const Case& c : cases) {
        ExpressionRun run(kFileC, kLine);
        run.checker.SetLogicOpLimit(c.limit);
        run.Check(c.source);
        const auto& table = run.checker.GetLogicExpTable();
        ASSERT_EQ(table.size(), 1u) << c.source;
        EXPECT_EQ(table[0].exprText, c.formula) << c.source;
        EXPECT_EQ(TextsOf(run, rules::kTooManyLogicalConditions), c.findings) << c.source << " limit " << c.limit;
        if (!c.findings.empty()) {
            EXPECT_EQ(run.Violations().find(1162)->second.line, kLine) << c.source;
        }
        ExpectNoOpenChain(run, c.source);
    }
}

// What one completed chain must file: its formula (exprText), its text without blanks (tailText)
// and its condition parts. Operands with the same text share one part and one label, so a && a
// gives (C1&C1) and the single part a. An operand whose text begins with a digit, such as 0==x,
// stands in the formula as written and makes no part.
struct ExpectedRecord {
    const char* formula;
    const char* text;
    std::vector<std::string> parts;
};

// A source, the records it makes and the operands that rule 1112 names. The rule takes names,
// calls, member and array accesses, constants and anything in parentheses without a finding. It
// reports a bare comparison, a negation, or an unbracketed '&&' under a '||': x > 0 && y names
// x>0, and a && b || c names a&&b.
struct ChainCase {
    const char* source;
    std::vector<ExpectedRecord> records;  // in order of completion
    std::vector<std::string> rule1112;
};

TEST(LogicalOperators, ChainsPartsAndOperandRules) {
    // A chain nested in a comparison, an index or the like is a record of its own and completes
    // before the one around it. For (a && b) == (c || d) && e the records are a&&b, then c||d,
    // each labelled from C1 again, and last the outer chain, in which the whole comparison is the
    // single part C1 and e is C2.
    const ChainCase cases[] = {
        {"a || b", {{"(C1|C2)", "a||b", {"a", "b"}}}, {}},
        {"x > 0 && y", {{"(C1&C2)", "x>0&&y", {"x>0", "y"}}}, {"x>0"}},
        {"f(x) && s.m && p->m && v[1] && (x) && 7", {{"(((((C1&C2)&C3)&C4)&C5)&7)", "f(x)&&s.m&&p->m&&v[1]&&(x)&&7",
                                                    {"f(x)", "s.m", "p->m", "v[1]", "x"}}}, {}},
        {"a && b || c", {{"((C1&C2)|C3)", "a&&b||c", {"a", "b", "c"}}}, {"a&&b"}},
        {"(a && b) || c", {{"((C1&C2)|C3)", "(a&&b)||c", {"a", "b", "c"}}}, {}},
        {"a || b || c", {{"((C1|C2)|C3)", "a||b||c", {"a", "b", "c"}}}, {}},
        {"a || b && c", {{"(C1|(C2&C3))", "a||b&&c", {"a", "b", "c"}}}, {"b&&c"}},
        {"a && a", {{"(C1&C1)", "a&&a", {"a"}}}, {}},
        {"!a || b", {{"(!C1|C2)", "!a||b", {"a", "b"}}}, {"!a"}},
        {"a || !a", {{"(C1|!C1)", "a||!a", {"a"}}}, {"!a"}},
        {"!!(a) && a", {{"(!!C1&C1)", "!!(a)&&a", {"a"}}}, {"!!(a)"}},
        {"0 == x && y", {{"(0==x&C1)", "0==x&&y", {"y"}}}, {"0==x"}},
        {"x || 0", {{"(C1|0)", "x||0", {"x"}}}, {}},
        // No operand is a condition part: the record has none.
        {"0 || 1", {{"(0|1)", "0||1", {}}}, {}},
        // The '!' around a joined operator is not in its label.
        {"a || !(b && c)", {{"(C1|(C2&C3))", "a||!(b&&c)", {"a", "b", "c"}}}, {"!(b&&c)"}},
        // A joined operator whose text begins with a digit stands by its formula, and the
        // next operand still gets a part of its own.
        {"0 && b || c", {{"((0&C1)|C2)", "0&&b||c", {"b", "c"}}}, {"0&&b"}},
        {"a || (b == (c && d))",
         {{"(C1&C2)", "c&&d", {"c", "d"}}, {"(C1|C2)", "a||(b==(c&&d))", {"a", "b==(c&&d)"}}},
         {}},
        {"a || x[c && d]", {{"(C1&C2)", "c&&d", {"c", "d"}}, {"(C1|C2)", "a||x[c&&d]", {"a", "x[c&&d]"}}}, {}},
        // A completed && leaves its mark right before the '||': the '||' starts its own chain.
        {"(a && b) == (c || d)", {{"(C1&C2)", "a&&b", {"a", "b"}}, {"(C1|C2)", "c||d", {"c", "d"}}}, {}},
        {"(a && b) , (c || d)", {{"(C1&C2)", "a&&b", {"a", "b"}}, {"(C1|C2)", "c||d", {"c", "d"}}}, {}},
        // ... and joins no open chain that does not enclose it directly.
        {"(a && b) == (c || d) && e",
         {{"(C1&C2)", "a&&b", {"a", "b"}},
          {"(C1|C2)", "c||d", {"c", "d"}},
          {"(C1&C2)", "(a&&b)==(c||d)&&e", {"(a&&b)==(c||d)", "e"}}},
         {"(a&&b)==(c||d)"}},
    };
    for (const ChainCase& c : cases) {
        ExpressionRun run(kFileC, kLine);
        // The longest chain in the table has six operands, so with this limit rule 1162 has
        // nothing to report.
        run.checker.SetLogicOpLimit(100);
        run.Check(c.source);
        const auto& table = run.checker.GetLogicExpTable();
        // Must stop the test on a mismatch, because the loop below indexes the expected records by
        // the position in the table.
        ASSERT_EQ(table.size(), c.records.size()) << c.source;
        std::size_t partCount = 0;
        for (std::size_t k = 0; k < table.size(); ++k) {
            EXPECT_EQ(table[k].exprText, c.records[k].formula) << c.source << " record " << k;
            EXPECT_EQ(table[k].tailText, c.records[k].text) << c.source << " record " << k;
            EXPECT_EQ(PartTexts(table[k].parts), c.records[k].parts) << c.source << " record " << k;
            // Counts the parts and not the operands: 1 for a && a, 0 for 0 || 1.
            EXPECT_EQ(table[k].intCol18, static_cast<int>(c.records[k].parts.size())) << c.source;
            EXPECT_EQ(table[k].nestCount, 0) << c.source;
            partCount += c.records[k].parts.size();
        }
        // The table of the run holds the parts of all records together. For a || (b == (c && d))
        // that is two of the inner chain and two of the outer one, four in all.
        EXPECT_EQ(run.checker.GetConditionPartTable().size(), partCount) << c.source;
        EXPECT_EQ(TextsOf(run, rules::kNonBooleanLogicalOperand), c.rule1112) << c.source;
        ExpectNoOpenChain(run, c.source);
    }
}

// Each operator adds its two entries; a chain's operators are finished inside out.
TEST(LogicalOperators, OperatorEntriesOfAChain) {
    ExpressionRun run(kFileC, kLine);
    run.Check("a ||\nb ||\nc");
    const std::vector<LogicOpData> expected{
        {1, 2, false, 523}, {1, 2, true, 524}, {1, 3, false, 523}, {1, 3, true, 524}};
    EXPECT_EQ(LogicOps(run), expected);

    ExpressionRun right(kFileC, kLine);
    right.Check("a &&\n(b\n|| c)");
    // The '||' files its entries under the line of b, the '&&' under the line of a.
    const auto& table = right.checker.GetLogicOpTable();
    // The counts are asserted first because the checks below dereference what they find and step
    // on to a second entry.
    ASSERT_EQ(table.count(2), 2u);
    ASSERT_EQ(table.count(1), 2u);
    EXPECT_EQ(table.find(2)->second, (LogicOpData{2, 3, false, 523}));
    EXPECT_EQ(table.find(1)->second, (LogicOpData{1, 2, true, 524}));
    // The false way leads to the last line of the right operand instead. The two targets differ
    // only when that operand covers more than one line, which is why this source is broken inside
    // the parentheses.
    EXPECT_EQ(std::next(table.find(1))->second, (LogicOpData{1, 3, false, 523}));
}

// Two expressions in one run: the part numbers and the record numbers go on from one to the next,
// while the labels start from C1 again in each chain. A label is therefore unique only within its
// record.
TEST(LogicalOperators, PartsRunThroughTheFile) {
    ExpressionRun run(kFileC, kLine);
    run.checker.SetNestingDepthForWalk(1);
    run.Check("a || (b == (c && d))");
    run.checker.SetNestingDepthForWalk(3);
    // The line break puts x below its '!', so the part must take the line of the operand itself,
    // 2, and not that of the negation, 1. The part's text is the plain x, and the '!' appears only
    // in the formula.
    run.Check("!(\nx) ||\ny");
    const auto& parts = run.checker.GetConditionPartTable();
    ASSERT_EQ(parts.size(), 6u);
    struct Expected {
        const char* text;
        const char* label;
        int expression;
        int line;
        int depth;
    };
    // a is made before the inner chain completes and carries the number that the inner
    // record takes; the comparison is made after it.
    const Expected expected[] = {{"a", "C1", 1, 1, 1},         {"c", "C1", 1, 1, 1}, {"d", "C2", 1, 1, 1},
                                {"b==(c&&d)", "C2", 2, 1, 1}, {"x", "C1", 3, 2, 3}, {"y", "C2", 3, 3, 3}};
    for (std::size_t k = 0; k < parts.size(); ++k) {
        EXPECT_EQ(parts[k].intCol0, static_cast<int>(k) + 1);
        EXPECT_EQ(parts[k].partText, expected[k].text);
        EXPECT_EQ(parts[k].opText, expected[k].label) << expected[k].text;
        EXPECT_EQ(parts[k].intCol24, expected[k].expression) << expected[k].text;
        EXPECT_EQ(parts[k].intCol6, expected[k].line) << expected[k].text;
        EXPECT_EQ(parts[k].intCol18, expected[k].depth) << expected[k].text;
    }
    ASSERT_EQ(run.checker.GetLogicExpTable().size(), 3u);
    EXPECT_EQ(run.checker.GetLogicExpTable()[2].exprText, "(!C1|C2)");
}

// With the defer flag set, the expression check returns its text but files nothing for the logical
// operators: no record, part, operator entry, use or finding.
TEST(LogicalOperators, InsideACheckedLibraryArgument) {
    ExpressionRun run(kFileC, kLine);
    Declare(run, {Variable(1, "a", "int"), Variable(2, "b", "int")});
    run.checker.SetDeferUseFlag(true);
    // The blanks around the '&&' stay in this mode, whereas the normal path returns a&&b.
    EXPECT_EQ(run.Check("a && b"), "a && b");
    // No trail entry either.
    EXPECT_TRUE(run.checker.GetOperatorKindTrail().empty());
    EXPECT_EQ(run.Check("x > 0 || (y && z)"), "x>0 || (y && z)");
    // The comparison still adds its entry to the trail and loses its blanks. Only the '||' and the
    // '&&' leave no mark.
    EXPECT_EQ(run.checker.GetOperatorKindTrail(), std::vector<int>{kExpGreater});
    run.checker.SetDeferUseFlag(false);
    EXPECT_TRUE(run.checker.GetLogicExpTable().empty());
    EXPECT_TRUE(run.checker.GetConditionPartTable().empty());
    EXPECT_TRUE(run.checker.GetLogicOpTable().empty());
    EXPECT_EQ(run.checker.GetConditionPartNumber(), 0);
    // a and b are declared above, so it is the flag that keeps this list empty and not unknown
    // names.
    EXPECT_TRUE(Uses(run).empty());
    EXPECT_TRUE(TextsOf(run, rules::kNonBooleanLogicalOperand).empty());
    EXPECT_TRUE(TextsOf(run, rules::kTooManyLogicalConditions).empty());
    ExpectNoOpenChain(run, "deferred");
}

// Conditions without any logical operator, and an operator missing an operand, read no
// record that is not there.
TEST(LogicalOperators, NoChainAndMissingOperands) {
    // All five sources share this run, so the empty tables checked after the loop speak for each
    // of them.
    ExpressionRun run(kFileC, kLine);
    for (const char* source : {"a", "!a", "(a)", "a == b", "a = b"}) {
        run.Check(source);
        ExpectNoOpenChain(run, source);
    }
    EXPECT_TRUE(run.checker.GetLogicExpTable().empty());
    EXPECT_TRUE(run.checker.GetConditionPartTable().empty());

    // The tree is built by hand to get an '&&' with a left operand and no right one. The returned
    // text shows that a leaf is spelled from text2.
    nodNew leaf;
    leaf.kind = kExpLeaf;
    leaf.text = "@";
    leaf.text2 = "a";
    leaf.firstLine = leaf.endLine = 1;
    nodNew andNode;
    andNode.kind = kExpLogAnd;
    andNode.text = "&&";
    andNode.firstLine = andNode.endLine = 1;
    LinkLeft(&andNode, &leaf);
    // The missing operand adds nothing to the text or to the formula, which becomes (C1&). The
    // chain is still closed and filed with its one part, and both stacks end up empty.
    EXPECT_EQ(run.checker.Expressions().CheckExpression(&andNode, &andNode, 0, static_cast<std::string*>(nullptr)), "a&&");
    ExpectNoOpenChain(run, "a && <none>");
    ASSERT_EQ(run.checker.GetLogicExpTable().size(), 1u);
    EXPECT_EQ(run.checker.GetLogicExpTable()[0].exprText, "(C1&)");
    EXPECT_EQ(PartTexts(run.checker.GetConditionPartTable()), std::vector<std::string>{"a"});
}

TEST(LogicalOperators, CountAndFindHelpers) {
    EXPECT_EQ(ExpressionChecker::CountLogicalOperators(""), 0);
    EXPECT_EQ(ExpressionChecker::CountLogicalOperators("((C1&C2)|C3)"), 2);
    // Each single '&' and '|' counts, so an operand left in the formula with its own '&&' adds
    // two: 2 + 1 = 3. In a formula of labels each sign is one operator.
    EXPECT_EQ(ExpressionChecker::CountLogicalOperators("(0==x&&y|C1)"), 3);
    std::vector<ConditionPartData> parts(2);
    parts[0].partText = "a";
    parts[0].opText = "C1";
    parts[1].partText = "b";
    parts[1].opText = "C2";
    EXPECT_EQ(ExpressionChecker::FindConditionLabel(parts, "b"), "C2");
    // An empty label means that no part has this text; an empty list gives the same answer.
    EXPECT_EQ(ExpressionChecker::FindConditionLabel(parts, "c"), "");
    EXPECT_EQ(ExpressionChecker::FindConditionLabel({}, "a"), "");
}

TEST(LogicalOperators, AssignmentInsideALogicalExpression) {
    struct Case {
        const char* source;
        std::vector<std::string> findings;
    };
    // An assignment counts at whatever depth it stands inside an operand, also behind a comparison
    // or in a call argument. An assignment that has the logical expression on its own right side
    // does not. The finding's text is "=" for the compound += too.
    const Case cases[] = {
        {"a && (b = c)", {"="}},
        {"(b = c) || a", {"="}},
        {"a || (x == (b += c))", {"="}},
        {"a || f(b = c)", {"="}},
        {"b = (a && c)", {}},
        {"b = c", {}},
        {"b = (c == a)", {}},
    };
    for (const Case& c : cases) {
        ExpressionRun run(kFileC, kLine);
        run.Check(c.source);
        EXPECT_EQ(TextsOf(run, rules::kAssignmentInLogicalOperand), c.findings) << c.source;
        ExpectNoOpenChain(run, c.source);
    }

    ExpressionRun lines(kFileC, kLine);
    lines.Check("a &&\n(b\n= c)");
    const auto violations = lines.Violations();
    ASSERT_EQ(violations.count(1068), 1u);
    // Rule 1068 reports the line of the '=' itself, which is the third line here, and not the line
    // given to the run.
    EXPECT_EQ(violations.find(1068)->second.line, 3);

    // Only the program's run records it; inside a library argument there is no chain.
    ExpressionRun quiet(kFileC, kLine);
    quiet.checker.SetRunModeForWalk(0);
    quiet.Check("a && (b = c)");
    EXPECT_TRUE(TextsOf(quiet, rules::kAssignmentInLogicalOperand).empty());
    ExpressionRun deferred(kFileC, kLine);
    deferred.checker.SetDeferUseFlag(true);
    deferred.Check("a && (b = c)");
    EXPECT_TRUE(TextsOf(deferred, rules::kAssignmentInLogicalOperand).empty());
}

// Reads the operator entries back from the .qk file, whose fields are six characters wide. The
// record type is at 0, the two lines at 12 and 18, the code at 24. The flag is not read but
// derived from the code, 524 meaning true. A file that cannot be read gives an empty list, so the
// comparisons that expect entries fail.
std::vector<LogicOpData> QkLogicOps(const std::string& qkPath) {
    auto text = platform::ReadFile(qkPath);
    std::vector<LogicOpData> ops;
    std::istringstream lines(text ? *text : std::string());
    for (std::string line; std::getline(lines, line);) {
        // Thirty characters are what the last field needs, 24 + 6. Shorter lines are passed over
        // before substr and stoi touch them.
        if (line.compare(0, 6, "   005") != 0 || line.size() < 30) continue;
        LogicOpData op;
        op.fromLine = std::stoi(line.substr(12, 6));
        op.toLine = std::stoi(line.substr(18, 6));
        op.edgeCode = std::stoi(line.substr(24, 6));
        op.flag = op.edgeCode == 524;
        ops.push_back(op);
    }
    return ops;
}

TEST(LogicalOperators, TablesReachTheirFiles) {
    checker_test::CheckerRun run;
    const std::string text =
        "int f(int a, int b, int c)\n"
        "{\n"
        "    if ( ( a && b ) || c )\n"
        "    {\n"
        "        return 1;\n"
        "    }\n"
        "    return 0;\n"
        "}\n";
    ASSERT_EQ(run.Run("l.c", text), 1);
    // Asserted before anything is loaded, as the rest of the test reads the files this run leaves
    // under its base path.
    ASSERT_TRUE(run.checker.GetHandedOver());
    ASSERT_EQ(run.checker.GetLogicExpTable().size(), 1u);

    CFlowDataLoader loader;
    loader.LoadLgeFile(run.checker.GetAuxBase());
    loader.LoadConFile(run.checker.GetAuxBase());
    const std::vector<LogicExpData> lge = loader.GetLgeList();
    ASSERT_EQ(lge.size(), 1u);
    EXPECT_EQ(lge[0].ordinal, 1);
    EXPECT_EQ(lge[0].intCol6, 3);
    EXPECT_EQ(lge[0].intCol12, 3);
    EXPECT_EQ(lge[0].intCol18, 3);
    EXPECT_EQ(lge[0].intCol24, -1);
    EXPECT_EQ(lge[0].intCol32, -1);
    EXPECT_EQ(lge[0].exprText, "((C1&C2)|C3)");
    EXPECT_EQ(lge[0].tailText, "(a&&b)||c");

    const std::vector<ConditionPartData> con = loader.GetConList();
    ASSERT_EQ(con.size(), 3u);
    const char* texts[] = {"a", "b", "c"};
    for (std::size_t k = 0; k < con.size(); ++k) {
        EXPECT_EQ(con[k].intCol0, static_cast<int>(k) + 1);
        EXPECT_EQ(con[k].intCol6, 3);
        EXPECT_EQ(con[k].intCol12, -1);
        // Compared with the table in memory and not with a fixed number, because here the walk
        // sets the depth itself.
        EXPECT_EQ(con[k].intCol18, run.checker.GetConditionPartTable()[k].intCol18);
        EXPECT_EQ(con[k].intCol24, 1);
        EXPECT_EQ(con[k].opText, "C" + std::to_string(k + 1));
        EXPECT_EQ(con[k].partText, texts[k]);
    }

    // With all lines equal, only the order and the codes tell the operators apart: the '&&' with
    // true first, then the '||' with false first.
    const std::vector<LogicOpData> expected{
        {3, 3, true, 524}, {3, 3, false, 523}, {3, 3, false, 523}, {3, 3, true, 524}};
    EXPECT_EQ(QkLogicOps(run.checker.GetAuxBase() + ".qk"), expected);
}

// A formula wider than its column reads back whole.
TEST(LogicalOperators, LongFormulaReadsBackWhole) {
    checker_test::CheckerRun run;
    std::string chain = "a";
    // Gives 61 operands and 60 operators. Each operator adds five characters to the formula, two
    // parentheses, one '&' and one C1, so it is 60 * 5 + 2 = 302 long.
    for (int k = 0; k < 60; ++k) chain += " && a";
    const std::string text = "int f(int a)\n{\n    if ( " + chain + " )\n    {\n        return 1;\n    }\n    return 0;\n}\n";
    ASSERT_EQ(run.Run("long.c", text), 1);
    ASSERT_EQ(run.checker.GetLogicExpTable().size(), 1u);
    const LogicExpData& made = run.checker.GetLogicExpTable()[0];
    // Makes sure the fixture is really long enough; a short formula would pass the comparisons
    // below without testing anything.
    ASSERT_GT(made.exprText.size(), 220u);

    CFlowDataLoader loader;
    loader.LoadLgeFile(run.checker.GetAuxBase());
    const std::vector<LogicExpData> lge = loader.GetLgeList();
    ASSERT_EQ(lge.size(), 1u);
    EXPECT_EQ(lge[0].exprText, made.exprText);
    EXPECT_EQ(lge[0].tailText, made.tailText);
    // All 61 operands are the same a, so there is one condition part.
    EXPECT_EQ(lge[0].intCol18, 1);
    // Two entries for each of the 60 operators.
    EXPECT_EQ(QkLogicOps(run.checker.GetAuxBase() + ".qk").size(), 120u);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
