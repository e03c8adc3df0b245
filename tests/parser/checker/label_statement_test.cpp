// Labels: the label table and its .qk records, the label's entry among the function's
// names, chains of labels, a label that jumps to itself and a label spelt like a case.
#include <gtest/gtest.h>

#include <string>

#include "checker_test_util.h"
#include "statement_test_text.h"
#include "model/loader/flow_data_loader.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;
using iterator = BrenStream::iterator;

constexpr auto Body = checker_test::FunctionBody;

TEST(CheckerLabel, RecordsLineBlockAndNameAndTheFunctionsName) {
    CheckerRun run;
    // 3 while, 4 '{', 5 the label, 6 its statement.
    ASSERT_EQ(run.Run("l.c", Body("    while ( x )\n    {\nagain :\n        x = 1 ;\n    }\n")), 1);
    const auto& labels = run.checker.GetLabelTable();
    ASSERT_EQ(labels.size(), 1u);
    LabelData expected{5, 4, "again"};
    EXPECT_EQ(labels.begin()->first, "again");
    EXPECT_EQ(labels.begin()->second, expected);
    // The label's statement was checked as the next statement: the walk reached the end.
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 8);

    // The function's own name table holds the label as a label name.
    const auto& names = run.checker.GetScopeNameTable().at(1);
    auto found = names.find("again");
    ASSERT_NE(found, names.end());
    EXPECT_EQ(found->second.nameKind, 5);
    EXPECT_EQ(found->second.line, 5);
}

TEST(CheckerLabel, ChainsGiveOneRuleWithTheLastNameAndOneRecord) {
    struct Case {
        const char* labels;
        const char* last;  // empty: no 1094
        int statementLine;
    } cases[] = {
        {"a :\n", "", 4},
        {"a :\nb :\n", "b", 5},
        {"a :\nb :\nc :\n", "c", 6},
        {"a : b :\n", "b", 4},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("l.c", Body(std::string(c.labels) + "    x = 1 ;\n")), 1) << c.labels;
        auto chains = run.ViolationsOf(rules::kSeveralLabelsOnStatement);
        const std::string last = c.last;
        // A chain draws one violation, not one for each extra label: a, b, c gives a single one
        // that names c.
        ASSERT_EQ(chains.size(), last.empty() ? 0u : 1u) << c.labels;
        if (!chains.empty()) {
            EXPECT_EQ(chains[0].message, last) << c.labels;
            EXPECT_EQ(chains[0].line, c.statementLine) << c.labels;
            EXPECT_EQ(chains[0].kind, 39) << c.labels;
        }
        // Only the first label of a chain is recorded.
        const auto& labels = run.checker.GetLabelTable();
        ASSERT_EQ(labels.size(), 1u) << c.labels;
        EXPECT_EQ(labels.begin()->first, "a") << c.labels;
        EXPECT_EQ(labels.begin()->second.labelLine, 3) << c.labels;
        // The closing brace stands one line below the statement, so this value also shows that the
        // walk went on past the whole chain.
        EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, c.statementLine + 1) << c.labels;
    }
}

TEST(CheckerLabel, AGotoToItselfIsFound) {
    struct Case {
        const char* statements;
        bool selfJump;
    } cases[] = {
        {"spin :\n    goto spin ;\n", true},
        {"spin :\n    goto other ;\nother :\n    x = 1 ;\n", false},
        // In a chain the goto is compared with the first label.
        {"spin :\nrest :\n    goto spin ;\n", true},
        {"spin :\nrest :\n    goto rest ;\n", false},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("l.c", Body(c.statements)), 1) << c.statements;
        auto self = run.ViolationsOf(rules::kEndlessLoop);
        ASSERT_EQ(self.size(), c.selfJump ? 1u : 0u) << c.statements;
        if (!self.empty()) {
            EXPECT_EQ(self[0].message, "spin") << c.statements;
        }
        // The goto after the label still went through the goto check.
        EXPECT_FALSE(run.ViolationsOf(rules::kGotoStatement).empty()) << c.statements;
        EXPECT_FALSE(run.checker.GetGotoTable().empty()) << c.statements;
    }
}

TEST(CheckerLabel, ALabelSpeltLikeACaseInsideACase) {
    struct Case {
        const char* name;
        int scopeKind;
        // True needs both a name that goes on after "case" and a scope of kind 5: "caseA" draws
        // the rule in kind 5 but not in 51, and "case" alone does not.
        bool rule;
    } cases[] = {
        {"caseA", 5, true}, {"cases1", 5, true}, {"case", 5, false}, {"caseA", 51, false}, {"Acase", 5, false},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(c.name) + " :\n    x = 1 ;\n";
        BrenStream stream{text};
        CRuleChecker checker;
        checker.SetCurrentLine(1);
        ScopeRecord scope;
        scope.kind = c.scopeKind;
        scope.key = 1;
        // No walk runs here, so the scope that the label is checked against has to be pushed by
        // hand before the call.
        checker.PushScope(scope);
        TokenRange first = checker.NextToken(stream.begin(), iterator(), 1);
        TokenRange statement = checker.Statements().CheckLabel(first, iterator());
        EXPECT_TRUE(CTokenScanner::IsWordAt(statement, "x")) << c.name;
        EXPECT_EQ(checker.GetCurrentLine(), 2) << c.name;
        int found = 0;
        for (const auto& [line, v] : checker.GetViolationMap()) {
            if (v.ruleId != 1324) continue;
            ++found;
            EXPECT_EQ(v.message, c.name);
            EXPECT_EQ(line, 1);
        }
        EXPECT_EQ(found, c.rule ? 1 : 0) << c.name;
    }
}

TEST(CheckerLabel, SameNameInTwoFunctionsGivesTwoRecordsInFunctionOrder) {
    CheckerRun run;
    const std::string text = Body("done :\n    x = 1 ;\n") + "\nvoid g ( )\n{\ndone :\n    x = 2 ;\n}\n";
    ASSERT_EQ(run.Run("l.c", text), 1);
    const auto& labels = run.checker.GetLabelTable();
    ASSERT_EQ(labels.count("done"), 2u);
    auto [first, last] = labels.equal_range("done");
    EXPECT_EQ(first->second.labelLine, 3);
    EXPECT_EQ(std::next(first)->second.labelLine, 9);

    CFlowDataLoader loader;
    loader.LoadFlowFile(run.checker.GetAuxBase());
    EXPECT_EQ(loader.GetLabelMap(), labels);
    // The .qk records carry consecutive ordinals in that order.
    auto qk = platform::ReadFile(run.checker.GetAuxBase() + ".qk");
    ASSERT_TRUE(qk.has_value());
    std::vector<std::string> records;
    std::size_t at = 0;
    while ((at = qk->find("019", at)) != std::string::npos) {
        // find also hits "019" inside a longer number, so a hit counts only at the start of the
        // text or after a line break or blank. The 21 characters are "019" and three fields of
        // six: ordinal, label line, block line.
        if (at == 0 || (*qk)[at - 1] == '\n' || (*qk)[at - 1] == ' ') records.push_back(qk->substr(at, 21));
        at += 3;
    }
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], "019     1     3     2");
    EXPECT_EQ(records[1], "019     2     9     8");
}

TEST(CheckerLabel, ALabelAtTheEndOfTheTextEndsTheWalk) {
    for (const char* tail : {"a", "a :", "a :\nb :", "a :\nb"}) {
        BrenStream stream{tail};
        CRuleChecker checker;
        checker.SetCurrentLine(1);
        TokenRange first = checker.NextToken(stream.begin(), iterator(), 1);
        TokenRange after = checker.Statements().CheckLabel(first, iterator());
        // A null pointer means that no token is left, so TokenText is called only when there is
        // one.
        const std::string rest = after.first.ptr == nullptr ? "" : CTokenScanner::TokenText(after);
        EXPECT_TRUE(rest.empty() || rest == "b") << tail;
        // One record is expected even for "a", where the text ends before a colon.
        EXPECT_EQ(checker.GetLabelTable().size(), 1u) << tail;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
