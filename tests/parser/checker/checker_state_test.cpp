// The checker's state by lifetime: a field set for one construct comes back after it
// (ScopedValue), the walked function's state is kept while a class defined in its body
// walks methods of its own (FunctionStack), and the enclosing function's walk goes on
// after such a class as if the class had not been there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_test_util.h"
#include "parser/checker/state/function_state.h"
#include "parser/checker/state/scoped_value.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

TEST(CheckerScopedValue, SetsTheFieldForItsScopeAndGivesItBack) {
    struct Case {
        const char* name;
        bool end;   // End() called inside the scope
        bool keep;  // Keep() called inside the scope
        int inside;
        int after;
    };
    const std::vector<Case> cases = {
        {"restores on leaving", false, false, 5, 1},
        {"restores at End", true, false, 5, 1},
        {"Keep leaves the set value", false, true, 5, 5},
    };
    for (const Case& c : cases) {
        int field = 1;
        bool restoredAtEnd = false;
        {
            ScopedValue<int> guard(field, 5);
            EXPECT_EQ(field, c.inside) << c.name;
            if (c.end) {
                guard.End();
                restoredAtEnd = field == 1;
                field = 7;  // a later change stays: the guard did its work
            }
            if (c.keep) guard.Keep();
        }
        EXPECT_EQ(field, c.end ? 7 : c.after) << c.name;
        if (c.end) {
            EXPECT_TRUE(restoredAtEnd) << c.name;
        }
    }
}

TEST(CheckerScopedValue, AnAfterValueReplacesWhatTheFieldHeld) {
    bool inLoop = true;  // an enclosing loop's body
    {
        ScopedValue<bool> guard(inLoop, true, false);
        EXPECT_TRUE(inLoop);
    }
    EXPECT_FALSE(inLoop);

    // A container moves out and back whole.
    std::vector<int> stack = {1, 2, 3};
    {
        ScopedValue<std::vector<int>> guard(stack, {});
        EXPECT_TRUE(stack.empty());
        stack.push_back(9);
    }
    EXPECT_EQ(stack, (std::vector<int>{1, 2, 3}));
}

TEST(CheckerFunctionStack, NestedGivesTheEnclosingFunctionBackUnlessKept) {
    for (const bool keep : {false, true}) {
        FunctionStack functions;
        functions.Current().functionIndex = 3;
        functions.Current().currentFunctionName = "outer";
        functions.Current().inLoopFlag = true;
        functions.Current().loopJumpMap[10] = LoopJumpEntry{12, 0, "while"};
        {
            FunctionStack::Nested nested(functions);
            // The nested construct goes on from the enclosing state and changes it.
            EXPECT_EQ(functions.Current().currentFunctionName, "outer");
            functions.Current().functionIndex = 4;
            functions.Current().currentFunctionName = "method";
            functions.Current().inLoopFlag = false;
            functions.Current().StartBody();
            if (keep) nested.Keep();
        }
        const FunctionState& after = functions.Current();
        EXPECT_EQ(after.functionIndex, keep ? 4 : 3) << keep;
        EXPECT_EQ(after.currentFunctionName, keep ? "method" : "outer") << keep;
        EXPECT_EQ(after.inLoopFlag, !keep) << keep;
        EXPECT_EQ(after.loopJumpMap.size(), keep ? 0U : 1U) << keep;
    }
}

TEST(CheckerFunctionStack, StartBodyKeepsWhatTheHeadSet) {
    FunctionState state;
    state.functionIndex = 2;
    state.currentFunctionName = "f";
    state.nestingDepth = 1;
    state.breakCountAtStart = 4;
    state.callNumberText = "1,2";
    state.StartBody();
    EXPECT_EQ(state.functionIndex, 2);
    EXPECT_EQ(state.currentFunctionName, "f");
    EXPECT_EQ(state.nestingDepth, 1);
    EXPECT_EQ(state.breakCountAtStart, 0);
    EXPECT_TRUE(state.callNumberText.empty());
}

const VariantData* VariableNamed(const CRuleChecker& checker, const std::string& name) {
    for (const auto& [id, record] : checker.GetVariableTable()) {
        if (record.name == name) return &record;
    }
    return nullptr;
}

int FunctionNumber(const CRuleChecker& checker, const std::string& name) {
    for (const auto& [id, record] : checker.GetFunctionTable()) {
        if (record.name == name) return id;
    }
    return 0;
}

TEST(CheckerLocalClass, TheEnclosingFunctionGoesOnAfterAClassWithMethods) {
    struct Case {
        const char* name;
        const char* keyword;
    };
    for (const Case& c : {Case{"class", "class"}, Case{"struct", "struct"}}) {
        const std::string text = std::string("int outer ( int a )\n{\nwhile ( a )\n{\n") + c.keyword +
                                 " Local\n{\npublic :\nint get ( int b )\n{\nwhile ( b )\n{\nb -- ;\n}\n"
                                 "return b ;\n}\n} ;\nint after = a ;\nthrow after ;\n}\nreturn 0 ;\n}\n";
        CheckerRun run;
        ASSERT_EQ(run.Run("c.cpp", text, 1, 0), 1) << c.name;
        const int outer = FunctionNumber(run.checker, "outer");
        const int method = FunctionNumber(run.checker, "get");
        ASSERT_GT(outer, 0) << c.name;
        ASSERT_GT(method, 0) << c.name;
        EXPECT_NE(outer, method) << c.name;
        // The variable after the class is the enclosing function's, not the method's.
        const VariantData* after = VariableNamed(run.checker, "after");
        ASSERT_NE(after, nullptr) << c.name;
        EXPECT_EQ(after->funSeq, outer) << c.name;
        // The throw stands in the enclosing loop's body still, though the method's own
        // loop ended inside the class.
        std::vector<int> throwLines;
        for (const auto& v : run.ViolationsOf(rules::kThrowInLoop)) throwLines.push_back(v.line);
        EXPECT_EQ(throwLines, std::vector<int>{18}) << c.name;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
