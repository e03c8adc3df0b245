// The expression dispatcher: every node kind reaches its handler (seen in the rebuilt text
// and the operator-kind trail), the literal spelling rules, the dispatcher's own rules, the
// per-expression state, the operator statistics of the .qk 205 record and the nesting bound.
#include <gtest/gtest.h>

#include <algorithm>

#include "parser/checker/expression_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;
using expr_test::kFileC;
using expr_test::kFileCpp;

// Parses short expressions, hands the trees to the checker's CheckExpression and compares the
// returned text and the state the checker has gathered: operator-kind trail, violations, flags,
// depth and operator counts. The third argument decides what survives a call. With 0 a new
// top-level expression begins, so the trail and the greatest depth start over, while operator
// totals and bitwise flags carry on. With 100 the call adds to the running expression instead.
// Tests that need a blank state therefore build a new ExpressionRun, and tests of carry-over reuse
// one.
struct DispatchCase {
    const char* source;
    int rootKind;            // what the parser builds, so the case covers that kind
    const char* text;        // what the handler of that kind rebuilds
    std::vector<int> trail;  // the kinds its handlers append to the operator-kind trail
};

TEST(ExpressionDispatch, EveryKindReachesItsHandler) {
    // Trails list parents before children, and ?: logs its kind once for each of its three
    // operands. In "x=a[i]?f(y):-z" the assignment gives 35, then 33 comes before a[i] (1), 33
    // before f(y) (0) and 33 before -z, which adds nothing: 35, 33, 1, 33, 0, 33. The text is a
    // normalised spelling: "sizeof x" comes back as "sizeof(x)", and "new (buf) int" loses its
    // buffer.
    const DispatchCase cases[] = {
        {"f(a,b)", 0, "f(a,b)", {0, 46}},
        {"a[i]", 1, "a[i]", {1}},
        {"(a)", 2, "(a)", {}},
        {"s.a", 3, "s.a", {}},
        {"p->a", 4, "p->a", {}},
        {"-x", 5, "-x", {}},
        {"+x", 6, "+x", {}},
        {"(int)x", 7, "(int)x", {7}},
        {"++i", 8, "++i", {}},
        {"i--", 9, "i--", {}},
        {"*p", 10, "*p", {}},
        {"&x", 11, "&x", {}},
        {"!x", 12, "!x", {}},
        {"~x", 13, "~x", {}},
        {"sizeof(x)", 14, "sizeof(x)", {14}},
        {"sizeof x", 14, "sizeof(x)", {14}},
        {"a/b", 15, "a/b", {15}},
        {"a*b", 16, "a*b", {16}},
        {"a+b", 18, "a+b", {18}},
        {"a-b", 19, "a-b", {19}},
        {"a<<b", 20, "a<<b", {20}},
        {"a>>b", 21, "a>>b", {21}},
        {"a>b", 22, "a>b", {22}},
        {"a>=b", 23, "a>=b", {23}},
        {"a<b", 24, "a<b", {24}},
        {"a<=b", 25, "a<=b", {25}},
        {"a==b", 26, "a==b", {26}},
        {"a!=b", 27, "a!=b", {27}},
        {"a&b", 28, "a&b", {28}},
        {"a^b", 29, "a^b", {29}},
        {"a|b", 30, "a|b", {30}},
        {"a&&b", 31, "a&&b", {31, 31}},
        {"a||b", 32, "a||b", {32, 32}},
        {"c?a:b", 33, "c?a:b", {33, 33, 33}},
        {"a=b", 35, "a=b", {35}},
        {"a/=b", 36, "a/=b", {36}},
        {"a*=b", 37, "a*=b", {37}},
        {"a%=b", 38, "a%=b", {38}},
        {"a+=b", 39, "a+=b", {39}},
        {"a-=b", 40, "a-=b", {40}},
        {"a<<=b", 41, "a<<=b", {41}},
        {"a>>=b", 42, "a>>=b", {42}},
        {"a&=b", 43, "a&=b", {43}},
        {"a^=b", 44, "a^=b", {44}},
        {"a|=b", 45, "a|=b", {45}},
        {"a,b", 46, "a,b", {46}},
        {"x", 100, "x", {}},
        {"new int", 101, "new int", {}},
        {"::x", 102, "::x", {}},
        {"A::x", 102, "A::x", {}},
        {"cin>>x", 103, "cin>>x", {}},
        {"cout<<x", 104, "cout<<x", {}},
        {"pair<int,int>(1,2)", 105, "pair< int , int >(1,2)", {46}},
        {"a%b", 110, "a%b", {110}},
        {"new (buf) int", 113, "new int", {}},
        {"a@b", 109, "", {}},
        {"a=b+c*d", 35, "a=b+c*d", {35, 18, 16}},
        {"x=a[i]?f(y):-z", 35, "x=a[i]?f(y):-z", {35, 33, 1, 33, 0, 33}},
    };
    for (const DispatchCase& c : cases) {
        // The file kind is C++ because the table holds new, :: and stream nodes, which are
        // findings of rule 1110 in a C file.
        ExpressionRun run(kFileCpp);
        nodNew* root = run.Parse(c.source);
        ASSERT_NE(root, nullptr) << c.source;
        // A source that parses to another kind could pass without touching the handler its row is
        // meant to cover. ASSERT leaves the test at once, so the rows after a mismatch are not
        // run.
        ASSERT_EQ(root->kind, c.rootKind) << c.source;
        EXPECT_EQ(run.checker.Expressions().CheckExpression(root, root, 0, 0), c.text) << c.source;
        EXPECT_EQ(run.checker.GetOperatorKindTrail(), c.trail) << c.source;
    }
}

TEST(ExpressionDispatch, NullNodeGivesEmptyTextAndCountsNothing) {
    ExpressionRun run;
    EXPECT_EQ(run.checker.Expressions().CheckExpression(nullptr, nullptr, 0, 0), "");
    EXPECT_EQ(run.checker.GetTotalOperatorCount(), 0);
    EXPECT_TRUE(run.checker.GetDistinctOperatorSet().empty());
    EXPECT_TRUE(run.Violations().empty());
}

struct LiteralCase {
    const char* literal;
    // RuleIds walks a multimap keyed by rule id, so the ids arrive sorted and a rule recorded
    // twice appears twice. The list therefore fixes the number of findings as well as their ids.
    std::vector<int> rules;  // ascending
};

TEST(ExpressionDispatch, LiteralSpellingRules) {
    // Near misses sit beside the hits. "0x1F" breaks two rules, while "0X1F" and "0x1f" break one
    // each, which separates the case of the digits (1178) from the case of the x (1179). The d in
    // "0x1d" is a hex digit, but in "12d" it is a suffix (1277). "0" and "0.5" are not taken as
    // octal like "017", and '\0' passes where '\012' does not.
    const LiteralCase cases[] = {
        {"0x1F", {1178, 1179}}, {"0X1F", {1178}},       {"0x1f", {1179}},       {"017", {1248}},
        {"0", {}},              {"0.5", {}},            {"10", {}},             {"L\"abc\"", {1123}},
        {"L'a'", {1123}},       {"'\\012'", {1285}},    {"'\\0'", {}},          {"10u", {1277}},
        {"10l", {1277}},        {"10U", {}},            {"10L", {}},            {"0x1ful", {1179, 1277}},
        {"0x1d", {1179}},       {"12d", {1277}},        {"\"abc\"", {}},        {"x", {}},
    };
    for (const LiteralCase& c : cases) {
        ExpressionRun run;
        // Needed before Check: without character sets the literals would collect further findings,
        // and the exact comparison of ids would fail.
        expr_test::AllowPrintableNameChars(run.checker);
        run.Check(c.literal);
        EXPECT_EQ(run.RuleIds(), c.rules) << c.literal;
        for (const auto& [rule, entry] : run.Violations()) {
            EXPECT_EQ(entry.message, c.literal) << c.literal << " " << rule;
            EXPECT_EQ(entry.line, 5) << c.literal;
        }
    }
}

TEST(ExpressionDispatch, LiteralRulesTakeTheKindOfTheScope) {
    // At file scope every literal rule is a file-scope finding (kind 36).
    ExpressionRun fileLevel;
    // The ExpressionRun constructor has already pushed a scope of kind 36, so nothing more is
    // needed to be at file scope. The source gives three findings: 1178 and 1179 from 0x1F, and
    // 1248 from 017.
    fileLevel.Check("a = 0x1F + 017");
    ASSERT_EQ(fileLevel.checker.GetSecondViolationMap().size(), 3u);
    EXPECT_TRUE(fileLevel.checker.GetViolationMap().empty());

    // Inside a function body they are ordinary findings.
    ExpressionRun inBody;
    ScopeRecord body;
    body.kind = 8;
    body.startLine = 3;
    // The scope must be on the stack before Check, since the innermost scope decides which of the
    // two maps receives a finding.
    inBody.checker.PushScope(body);
    inBody.Check("a = 0x1F + 017");
    EXPECT_TRUE(inBody.checker.GetSecondViolationMap().empty());
    ASSERT_EQ(inBody.checker.GetViolationMap().size(), 3u);
    for (const auto& [line, entry] : inBody.checker.GetViolationMap()) EXPECT_EQ(entry.kind, 39);
}

struct RuleCase {
    const char* source;
    int fileKind;
    std::vector<int> rules;
};

TEST(ExpressionDispatch, RulesOfTheDispatcher) {
    // Order matters for 1323: the outer operator has to be "!", so "!~x" is a finding and "~!x" is
    // not. "a << b" shows that the shift operator alone does not raise 1110; it takes cout or cin
    // on the left.
    const RuleCase cases[] = {
        {"!!x", kFileC, {1323}},          {"!~x", kFileC, {1323}},         {"!x", kFileC, {}},
        {"~!x", kFileC, {}},              {"-x", kFileC, {1096}},          {"y = +x", kFileC, {1096}},
        {"a = new int", kFileC, {1110}},  {"a = new int", kFileCpp, {}},   {"::x", kFileC, {1110}},
        {"cout << x", kFileC, {1110}},    {"cin >> x", kFileC, {1110}},    {"a << b", kFileC, {}},
        {"new (buf) int", kFileC, {1110}}, {"pair<int,int>(1,2)", kFileC, {1110}},
    };
    for (const RuleCase& c : cases) {
        // The kind set here steers only the checker. Parse uses C++ settings throughout, so both
        // "a = new int" rows give the same kind of tree and differ only in the verdict.
        ExpressionRun run(c.fileKind);
        run.Check(c.source);
        EXPECT_EQ(run.RuleIds(), c.rules) << c.source << " in " << c.fileKind;
    }
}

TEST(ExpressionDispatch, RuleTextsAndKinds) {
    ExpressionRun negation;
    negation.Check("-x");
    auto sign = negation.Violations();
    ASSERT_EQ(sign.count(1096), 1u);
    EXPECT_EQ(sign.find(1096)->second.message, "-x");
    // The sign rule keeps kind 39 even at file scope, unlike the literal rules and 1110, which
    // become kind 36 there.
    EXPECT_EQ(sign.find(1096)->second.kind, 39);

    ExpressionRun cFile(kFileC);
    cFile.Check("a = new int");
    ASSERT_EQ(cFile.checker.GetSecondViolationMap().size(), 1u);
    const ViolationEntry& cppOnly = cFile.checker.GetSecondViolationMap().begin()->second;
    EXPECT_EQ(cppOnly.ruleId, 1110);
    EXPECT_EQ(cppOnly.kind, 36);
    // The message holds the text of the offending node, not of the whole assignment.
    EXPECT_EQ(cppOnly.message, "new int");

    ExpressionRun doubled;
    doubled.Check("!!x");
    auto notNot = doubled.Violations();
    ASSERT_EQ(notNot.count(1323), 1u);
    EXPECT_EQ(notNot.find(1323)->second.message, "");
}

TEST(ExpressionDispatch, BitwiseFlagsOutliveTheExpression) {
    ExpressionRun run;
    // The logical operators must not set the bitwise flags, although they share their characters.
    run.Check("a && b");
    EXPECT_FALSE(run.checker.Statements().GetBitwiseAndSeen());
    EXPECT_FALSE(run.checker.Statements().GetBitwiseOrSeen());
    run.Check("(a & 1) == 0");
    EXPECT_TRUE(run.checker.Statements().GetBitwiseAndSeen());
    EXPECT_FALSE(run.checker.Statements().GetBitwiseOrSeen());
    run.Check("x = 1");  // another expression leaves them set
    EXPECT_TRUE(run.checker.Statements().GetBitwiseAndSeen());
    run.Check("a | b");
    EXPECT_TRUE(run.checker.Statements().GetBitwiseOrSeen());
    // This call is what clears the flags; a new top-level expression does not. It also puts the
    // greatest depth back to 0.
    run.checker.Statements().ResetConditionState();
    EXPECT_FALSE(run.checker.Statements().GetBitwiseAndSeen());
    EXPECT_FALSE(run.checker.Statements().GetBitwiseOrSeen());
    EXPECT_EQ(run.checker.Statements().GetGreatestDepth(), 0);
}

TEST(ExpressionDispatch, GreatestDepthIsTheDeepestCall) {
    // The root is at depth 0 and parentheses count as a level. In "a && (b || (c && d))" the outer
    // && is 0, the parentheses 1, || 2, the inner parentheses 3, the inner && 4 and its operands
    // 5.
    struct Case {
        const char* source;
        int depth;
    } cases[] = {{"x", 0}, {"a + b", 1}, {"a && (b || (c && d))", 5}, {"a = b + c * d", 3}};
    for (const Case& c : cases) {
        ExpressionRun run;
        run.Check(c.source);
        EXPECT_EQ(run.checker.Statements().GetGreatestDepth(), c.depth) << c.source;
    }
    // A top-level expression starts again from 0.
    ExpressionRun run;
    run.Check("a && (b || (c && d))");
    run.Check("a");
    EXPECT_EQ(run.checker.Statements().GetGreatestDepth(), 0);
    // A check outside the walk raises it to its depth and resets nothing.
    nodNew* root = run.Parse("a + b");
    run.checker.Expressions().CheckExpression(root, root, 100, 0);
    EXPECT_EQ(run.checker.Statements().GetGreatestDepth(), 101);
    // The preceding Check("a") left the trail empty, so the 18 of this sum stands alone.
    EXPECT_EQ(run.checker.GetOperatorKindTrail(), std::vector<int>{18});
}

TEST(ExpressionDispatch, TrailStartsAgainWithEachTopLevelExpression) {
    ExpressionRun run;
    run.Check("a + b");
    run.Check("c - d");
    EXPECT_EQ(run.checker.GetOperatorKindTrail(), std::vector<int>{19});
    // A depth-100 check appends to the trail of the running expression.
    nodNew* extra = run.Parse("e * f");
    run.checker.Expressions().CheckExpression(extra, extra, 100, 0);
    EXPECT_EQ(run.checker.GetOperatorKindTrail(), (std::vector<int>{19, 16}));
}

TEST(ExpressionDispatch, OperatorStatisticsGrowOverTheFile) {
    ExpressionRun run;
    run.Check("a = b + c * d");
    EXPECT_EQ(run.checker.GetTotalOperatorCount(), 3);
    EXPECT_EQ(run.checker.GetDistinctOperatorSet(), (std::map<std::string, int>{{"*", 1}, {"+", 1}, {"=", 1}}));
    run.Check("x + y");
    EXPECT_EQ(run.checker.GetTotalOperatorCount(), 4);
    // The total rises with the second "+", but the set holds each spelling once and stays at
    // three.
    EXPECT_EQ(run.checker.GetDistinctOperatorSet().size(), 3u);
    // A call counts its node and the callee it names; the argument checks take the
    // arguments out of the call's parentheses, which are no operator of their own.
    run.Check("f(x)");
    // Four so far, plus one for the call node ("fun") and one for the callee name ("f"). The same
    // two entries take the distinct set from three to five.
    EXPECT_EQ(run.checker.GetTotalOperatorCount(), 6);
    const auto& distinct = run.checker.GetDistinctOperatorSet();
    EXPECT_EQ(distinct.count("fun"), 1u);
    EXPECT_EQ(distinct.count("f"), 1u);
    EXPECT_EQ(distinct.count("()"), 0u);
    EXPECT_EQ(distinct.size(), 5u);
    // Leaves are operands, never operators.
    run.Check("z");
    EXPECT_EQ(run.checker.GetTotalOperatorCount(), 6);
}

TEST(ExpressionDispatch, UnknownKindStillCountsAndRecordsNothing) {
    ExpressionRun run(kFileC);
    EXPECT_EQ(run.Check("a @ b"), "");
    EXPECT_EQ(run.checker.GetTotalOperatorCount(), 1);
    // An unhandled kind is entered under "$", so it still weighs in the statistics although its
    // text is empty.
    EXPECT_EQ(run.checker.GetDistinctOperatorSet().count("$"), 1u);
    EXPECT_TRUE(run.Violations().empty());
}

// A chain of unary minus nodes of the given height, owned by the caller.
nodNew* MinusChain(int height) {
    // Built from the leaf upwards in a loop, so a great height costs no recursion here. The result
    // has one leaf and height - 1 minus nodes: height 3 gives "--x". A height of 1 or less gives
    // the bare leaf.
    nodNew* top = new nodNew;
    top->kind = kExpLeaf;
    top->text2 = "x";
    for (int i = 1; i < height; ++i) {
        nodNew* node = new nodNew;
        node->kind = kExpNegate;
        node->text = "-";
        LinkRight(node, top);
        top = node;
    }
    return top;
}

TEST(ExpressionDispatch, DeepTreesEndCleanly) {
    {
        // Within the bound the whole tree is walked.
        ExpressionRun run;
        nodNew* root = MinusChain(ExpressionChecker::kMaxExpressionNesting);
        const std::string text = run.checker.Expressions().CheckExpression(root, root, 0, 0);
        // Each node contributes one character, so the length equals the height and shows that no
        // level was skipped.
        EXPECT_EQ(text.size(), static_cast<std::size_t>(ExpressionChecker::kMaxExpressionNesting));
        EXPECT_EQ(text.back(), 'x');
        EXPECT_FALSE(run.checker.GetParseFailed());
        EXPECT_EQ(run.checker.GetTotalOperatorCount(), ExpressionChecker::kMaxExpressionNesting - 1);
        // The chain did not come from Parse, so the run does not own it and the test has to free
        // it.
        DeleteSubtree(root);
    }
    {
        // Past it the walk stops and the file fails, whatever the height.
        ExpressionRun run;
        nodNew* root = MinusChain(20000);
        const std::string text = run.checker.Expressions().CheckExpression(root, root, 0, 0);
        EXPECT_TRUE(run.checker.GetParseFailed());
        EXPECT_EQ(text.find('x'), std::string::npos);
        // The nodes inside the bound are all minus signs here and each counts once. The first node
        // past the bound is turned away before it is counted.
        EXPECT_EQ(run.checker.GetTotalOperatorCount(), ExpressionChecker::kMaxExpressionNesting);
        // The nesting count came back down: a later expression is walked normally.
        nodNew* small = run.Parse("a + b");
        EXPECT_EQ(run.checker.Expressions().CheckExpression(small, small, 0, 0), "a+b");
        DeleteSubtree(root);
    }
}

TEST(ExpressionDispatch, ParserTreesOfLongChainsAreWalkedOrFailCleanly) {
    // A long left-leaning sum as the parser builds it, below and above the bound.
    for (int terms : {500, 3000}) {
        std::string source = "a";
        // A sum of n terms is n levels high along its left side: "a+a+a" has two plus nodes above
        // the leftmost leaf. That is why the number of terms can be compared directly with the
        // nesting bound below.
        for (int i = 1; i < terms; ++i) source += "+a";
        ExpressionRun run;
        nodNew* root = run.Parse(source);
        ASSERT_NE(root, nullptr) << terms;
        const std::string text = run.checker.Expressions().CheckExpression(root, root, 0, 0);
        if (terms < ExpressionChecker::kMaxExpressionNesting) {
            EXPECT_EQ(text, source);
            EXPECT_FALSE(run.checker.GetParseFailed());
        } else {
            // Only the failure flag is checked past the bound; the partial text is left open.
            EXPECT_TRUE(run.checker.GetParseFailed());
        }
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
