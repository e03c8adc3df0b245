// Exception statements: try, catch, __try, __finally and throw records with their lines,
// their body blocks, the rules on thrown null pointers, escaping throws and catch-all
// clauses out of place, and the records that reach .qk for a C++ file.
#include <gtest/gtest.h>

#include <string>

#include "checker_test_util.h"
#include "statement_test_text.h"
#include "model/loader/flow_data_loader.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

constexpr auto Body = checker_test::FunctionBody;
// Gives the text an expression has in the throw records and messages, so expected values are made
// with it instead of being written out.
constexpr auto ExpressionText = checker_test::CheckedText;

TEST(CheckerException, TryAndCatchRecordsCarryTheirLines) {
    CheckerRun run;
    // 3 try, 4 '{', 5 x, 6 '}', 7 catch, 8 '{', 9 '}', 10 y: the token after the clause.
    const std::string body =
        "    try\n    {\n        x = 1 ;\n    }\n    catch ( const char * msg )\n    {\n    }\n    y = 2 ;\n";
    ASSERT_EQ(run.Run("t.cpp", Body(body)), 1);
    const auto& tries = run.checker.GetTryTable();
    ASSERT_EQ(tries.size(), 1u);
    // The number of the try, the lines of the keyword, the '{' and the '}', then 2, the line of
    // the '{' around it, here the function's. The table is keyed by the line of the keyword.
    TryData expectedTry{1, 3, 4, 6, 2, 1};
    EXPECT_EQ(tries.at(3), expectedTry);
    const auto& catches = run.checker.GetCatchTable();
    ASSERT_EQ(catches.size(), 1u);
    // Built in the same way: catch on 7, braces on 8 and 9, then 3, the line of the try it belongs
    // to, and 2, the enclosing '{'. The text is all that stands between the brackets, the
    // variable's name included.
    CatchData expectedCatch{1, 7, 8, 9, 3, 2, "const char * msg"};
    EXPECT_EQ(catches.at(7), expectedCatch);
    EXPECT_EQ(run.checker.GetLastTryLine(), 3);

    // Both blocks got a scope of their own; the try block's closes at the token after
    // its last clause.
    const auto& scopes = run.checker.GetScopeMap();
    // Scopes are keyed by the line of their '{', so 4 is the try block and 8 the catch block.
    ASSERT_EQ(scopes.count(4), 1u);
    EXPECT_EQ(scopes.at(4).kind, 10);
    EXPECT_EQ(scopes.at(4).spareInt1, 10);
    ASSERT_EQ(scopes.count(8), 1u);
    EXPECT_EQ(scopes.at(8).kind, 11);
    // The parent of the catch block is the try block and not the function, because the try's scope
    // stays open until its last clause is over. That is why both end at the same line, 10.
    EXPECT_EQ(scopes.at(8).parentKey, 4);
    EXPECT_EQ(scopes.at(8).spareInt1, 10);
    EXPECT_EQ(run.checker.GetNestingDepth(), 1);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 11);

    // Reads back what Run wrote for this file. Comparing whole maps shows that the records come
    // through writing and loading unchanged.
    CFlowDataLoader loader;
    loader.LoadFlowFile(run.checker.GetAuxBase());
    EXPECT_EQ(loader.InspectTables().tryMap, tries);
    EXPECT_EQ(loader.InspectTables().catchMap, catches);
}

// Lines: 3 outer try, 5 inner try, 8 its catch, 12 the outer catch, 15 __try, 18 __finally, 19 its
// '{', 22 the function's '}'. Numbers are given in the order of the keywords, so the outer try is
// 1, the inner 2 and __try 3.
TEST(CheckerException, NestedTriesAndSehTriesShareOneSequence) {
    CheckerRun run;
    const std::string body =
        "    try\n    {\n        try\n        {\n        }\n        catch ( int )\n        {\n        }\n    }\n"
        "    catch ( ... )\n    {\n    }\n    __try\n    {\n    }\n    __finally\n    {\n        x = 1 ;\n    }\n";
    ASSERT_EQ(run.Run("t.cpp", Body(body)), 1);
    const auto& tries = run.checker.GetTryTable();
    ASSERT_EQ(tries.size(), 3u);
    EXPECT_EQ(tries.at(3).ordinal, 1);
    EXPECT_EQ(tries.at(5).ordinal, 2);
    // The '{' of the outer try; for a try directly in the function this is the function's own '{'.
    EXPECT_EQ(tries.at(5).ownerLine, 4);
    EXPECT_EQ(tries.at(5).intCol36, 2);
    EXPECT_EQ(tries.at(15).ordinal, 3);
    EXPECT_EQ(tries.at(15).startLine, 16);
    EXPECT_EQ(tries.at(15).endLine, 17);
    EXPECT_EQ(run.checker.GetLastTryLine(), 15);
    // The inner clause belongs to the inner try.
    EXPECT_EQ(run.checker.GetCatchTable().at(8).tryBeginLine, 5);
    EXPECT_EQ(run.checker.GetCatchTable().at(8).catchText, "int");
    EXPECT_EQ(run.checker.GetCatchTable().at(12).tryBeginLine, 3);
    EXPECT_EQ(run.checker.GetCatchTable().at(12).catchText, "...");
    // The __finally block is walked in a scope of its own and adds no record.
    ASSERT_EQ(run.checker.GetScopeMap().count(19), 1u);
    EXPECT_EQ(run.checker.GetScopeMap().at(19).kind, 34);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 22);
    EXPECT_EQ(run.checker.GetNestingDepth(), 1);
}

TEST(CheckerException, SehTryBeforeExceptLeavesTheClauseToTheWalk) {
    CheckerRun run;
    const std::string body =
        "    __try\n    {\n        x = 1 ;\n    }\n    __except ( 1 )\n    {\n        y = 2 ;\n    }\n    z = 3 ;\n";
    ASSERT_EQ(run.Run("t.cpp", Body(body)), 1);
    ASSERT_EQ(run.checker.GetTryTable().size(), 1u);
    TryData expected{1, 3, 4, 6, 2, 1};
    EXPECT_EQ(run.checker.GetTryTable().at(3), expected);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 12);
    EXPECT_EQ(run.checker.GetNestingDepth(), 1);
}

TEST(CheckerException, CatchAllMustBeTheLastClause) {
    struct Case {
        const char* name;
        const char* clauses;
        int line;  // 0: no 1368
    } cases[] = {
        {"all before int", "    catch ( ... )\n    {\n    }\n    catch ( int )\n    {\n    }\n", 6},
        {"int before all", "    catch ( int )\n    {\n    }\n    catch ( ... )\n    {\n    }\n", 0},
        {"all alone", "    catch ( ... )\n    {\n    }\n", 0},
        {"two alls before int",
         "    catch ( ... )\n    {\n    }\n    catch ( ... )\n    {\n    }\n    catch ( int )\n    {\n    }\n", 9},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("t.cpp", Body(std::string("    try\n    {\n    }\n") + c.clauses)), 1) << c.name;
        // The variable does not hide the namespace of the same name in its own initialiser: a name
        // before '::' is looked up without regard to variables.
        auto rules = run.ViolationsOf(rules::kCatchAllNotLast);
        ASSERT_EQ(rules.size(), c.line == 0 ? 0u : 1u) << c.name;
        if (!rules.empty()) {
            EXPECT_EQ(rules[0].line, c.line) << c.name;
            EXPECT_EQ(rules[0].message, "catch") << c.name;
        }
    }
}

TEST(CheckerException, ThrowingANullPointer) {
    struct Case {
        const char* expression;
        // Brackets do not matter, however deep: "( ( 0 ) )" counts like "0". The throw record is
        // made whether or not the rule finds something.
        bool rule;
    } cases[] = {{"0", true}, {"NULL", true}, {"( NULL )", true}, {"( ( 0 ) )", true}, {"1", false}, {"x", false}};
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("t.cpp", Body(std::string("    throw ") + c.expression + " ;\n    y = 1 ;\n")), 1)
            << c.expression;
        auto rules = run.ViolationsOf(rules::kThrowOfNull);
        const std::string text = ExpressionText(c.expression);
        ASSERT_EQ(rules.size(), c.rule ? 1u : 0u) << c.expression;
        if (!rules.empty()) {
            EXPECT_EQ(rules[0].line, 3) << c.expression;
            EXPECT_EQ(rules[0].message, text) << c.expression;
        }
        const auto& throws = run.checker.GetThrowTable();
        ASSERT_EQ(throws.size(), 1u) << c.expression;
        EXPECT_EQ(throws.at(3).throwText, text) << c.expression;
        EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 5) << c.expression;
    }
}

TEST(CheckerException, ThrowingAFrameworkExceptionOrAPointer) {
    struct Case {
        const char* name;
        const char* declaration;
        const char* expression;
        // Follows the type of the thrown variable, object or pointer alike, so an e declared as
        // CException * draws both rules.
        bool framework;  // 1339
        // A pointer is known either from the variable's declaration or from the '&' in the
        // expression, with or without brackets. "n + 1" is more than a variable and draws nothing.
        bool pointer;    // 1365
        // What the messages carry: the bare name, without '&' or brackets.
        const char* variable;
    } cases[] = {
        {"pointer to CException", "CException * e ;\n", "e", true, true, "e"},
        {"CException object", "CException e ;\n", "e", true, false, "e"},
        {"address of an int", "int n ;\n", "& n", false, true, "n"},
        {"address in parentheses", "int n ;\n", "( & n )", false, true, "n"},
        {"int pointer", "int * p ;\n", "p", false, true, "p"},
        {"plain int", "int n ;\n", "n", false, false, "n"},
        {"an expression", "int n ;\n", "n + 1", false, false, "n"},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        // The variable is declared at file scope; 4 '{', 5 the throw.
        const std::string text = std::string("class CException\n{\n} ;\n") + c.declaration +
                                 "void f ( )\n{\n    throw " + c.expression + " ;\n}\n";
        ASSERT_EQ(run.Run("t.cpp", text), 1) << c.name;
        auto framework = run.ViolationsOf(rules::kThrownCException);
        ASSERT_EQ(framework.size(), c.framework ? 1u : 0u) << c.name;
        auto pointer = run.ViolationsOf(rules::kThrowOfPointer);
        ASSERT_EQ(pointer.size(), c.pointer ? 1u : 0u) << c.name;
        for (const auto& v : framework) {
            EXPECT_EQ(v.message, c.variable) << c.name;
            EXPECT_EQ(v.line, 7) << c.name;
        }
        for (const auto& v : pointer) {
            EXPECT_EQ(v.message, c.variable) << c.name;
            EXPECT_EQ(v.line, 7) << c.name;
            EXPECT_EQ(v.kind, 39) << c.name;
        }
    }
}

TEST(CheckerException, ThrowRecordsNameTheirTryAndBlock) {
    CheckerRun run;
    // 3 throw before any try; 4 try, 5 '{', 6 throw inside; 10 throw after the try.
    const std::string body =
        "    throw 1 ;\n    try\n    {\n        throw 2 ;\n    }\n    catch ( int )\n    {\n    }\n"
        "    while ( x )\n    {\n        throw ;\n    }\n";
    ASSERT_EQ(run.Run("t.cpp", Body(body)), 1);
    const auto& throws = run.checker.GetThrowTable();
    ASSERT_EQ(throws.size(), 3u);
    // Starts with the number of the throw and has its line in third place. The two numbers before
    // the text are the line of the '{' around it and the line of its try: 2 and 0 here, as no try
    // has come yet, 5 and 4 for the second.
    ThrowData first{1, 0, 3, 1, 2, 0, ExpressionText("1")};
    ThrowData second{2, 0, 6, 2, 5, 4, ExpressionText("2")};
    ThrowData third{3, 0, 13, 2, 12, 4, ""};
    EXPECT_EQ(throws.at(3), first);
    EXPECT_EQ(throws.at(6), second);
    EXPECT_EQ(throws.at(13), third);
    // The try has a clause, so its throw is not reported; the two throws outside it draw nothing
    // either.
    EXPECT_TRUE(run.ViolationsOf(rules::kThrowWithoutCatch).empty());
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 15);

    CFlowDataLoader loader;
    loader.LoadFlowFile(run.checker.GetAuxBase());
    EXPECT_EQ(loader.InspectTables().throwMap, throws);
}

// Whether a throw escapes can be told only once its block has closed and the next token is a catch
// or not. Both throws of the block are then reported, each on its own line, 5 and 6; the same
// block with a catch behind it gives none.
TEST(CheckerException, ThrowsOfATryWithoutHandlerEscape) {
    const std::string block = "    try\n    {\n        throw 1 ;\n        throw 2 ;\n    }\n";
    CheckerRun escaping;
    ASSERT_EQ(escaping.Run("t.cpp", Body(block + "    x = 1 ;\n")), 1);
    auto rules = escaping.ViolationsOf(rules::kThrowWithoutCatch);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].line, 5);
    EXPECT_EQ(rules[1].line, 6);
    EXPECT_EQ(rules[0].message, "throw");

    CheckerRun handled;
    ASSERT_EQ(handled.Run("t.cpp", Body(block + "    catch ( int )\n    {\n    }\n")), 1);
    EXPECT_TRUE(handled.ViolationsOf(rules::kThrowWithoutCatch).empty());
}

TEST(CheckerException, ACFileWritesNoExceptionRecords) {
    CheckerRun run;
    ASSERT_EQ(run.Run("t.c", Body("    try\n    {\n        throw 0 ;\n    }\n    catch ( int )\n    {\n    }\n")), 1);
    // The walk records them; only a C++ file hands them over.
    EXPECT_EQ(run.checker.GetTryTable().size(), 1u);
    EXPECT_EQ(run.checker.GetThrowTable().size(), 1u);
    CFlowDataLoader loader;
    loader.LoadFlowFile(run.checker.GetAuxBase());
    EXPECT_TRUE(loader.InspectTables().tryMap.empty());
    EXPECT_TRUE(loader.InspectTables().throwMap.empty());
    EXPECT_TRUE(loader.InspectTables().catchMap.empty());
}

TEST(CheckerException, CutOffAtTheEndOfTheTextEndsTheWalkCleanly) {
    for (const char* tail : {"    try", "    try\n    {\n", "    try\n    {\n    }\n    catch", "    catch ( int",
                             "    try { } catch ( int ) {", "    throw", "    throw x", "    __try { } __finally"}) {
        CheckerRun run;
        // Built by hand, since Body would add the closing '}' and the text would not end at the
        // cut.
        run.Run("cut.cpp", std::string("void f ( )\n{\n") + tail);
        // Upper limits, because scopes open at the cut may stay on the stack: the function, a try
        // block and a catch block inside it make 3.
        EXPECT_LE(run.checker.GetTryTable().size(), 1u) << tail;
        EXPECT_LE(run.checker.GetNestingDepth(), 3) << tail;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
