// Directive kinds: every directive word maps to its number, the pragma word can be
// replaced, and only #if, #ifdef and #ifndef open a group with a condition.
#include <gtest/gtest.h>

#include "parser/preprocess/directive_kind.h"

namespace KELVO_TEST_UNIT {

namespace {

using preprocess::ConditionKind;
using preprocess::ConditionKindOf;
using preprocess::DirectiveKind;
using preprocess::DirectiveKindOf;

TEST(DirectiveKind, EveryWordHasItsNumber) {
    const struct {
        const char* word;
        int number;
    } cases[] = {
        {"define", 1}, {"error", 2},  {"include", 3}, {"if", 4},     {"else", 5},   {"elif", 6},  {"endif", 7},
        {"ifdef", 8},  {"ifndef", 9}, {"undef", 10},  {"line", 11},  {"pragma", 12}, {"ident", -1},
        {"", -1},      {"If", -1},    {"ifdefx", -1}, {"#if", -1},   {"elseif", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(static_cast<int>(DirectiveKindOf(c.word)), c.number) << c.word;
}

TEST(DirectiveKind, PragmaWordCanBeReplaced) {
    EXPECT_EQ(DirectiveKindOf("pargma", "pargma"), DirectiveKind::kPragma);
    EXPECT_EQ(DirectiveKindOf("pragma", "pargma"), DirectiveKind::kNone);
    // The pragma word never hides a directive word.
    EXPECT_EQ(DirectiveKindOf("define", "define"), DirectiveKind::kDefine);
}

TEST(DirectiveKind, OnlyIfWordsOpenAGroupWithACondition) {
    for (int n = -1; n <= 12; ++n) {
        const auto kind = static_cast<DirectiveKind>(n);
        ConditionKind want = preprocess::kNoCondition;
        if (kind == DirectiveKind::kIf) want = preprocess::kIfCondition;
        if (kind == DirectiveKind::kIfdef) want = preprocess::kIfdefCondition;
        if (kind == DirectiveKind::kIfndef) want = preprocess::kIfndefCondition;
        EXPECT_EQ(ConditionKindOf(kind), want) << n;
    }
    EXPECT_EQ(static_cast<int>(preprocess::kIfCondition), 1);
    EXPECT_EQ(static_cast<int>(preprocess::kIfdefCondition), 2);
    EXPECT_EQ(static_cast<int>(preprocess::kIfndefCondition), 3);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
