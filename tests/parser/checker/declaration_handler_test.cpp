// The declaration handler: dispatch by classification, function numbering and scopes,
// the function's name in its enclosing scope, and progress to the loading window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;
using checker_test::Message;

// The third value of each message is the function's number. The variable a and the prototype of g
// send no message and use up no number, which is why g2 is function 2 and the run ends with three
// messages numbered 1 to 3.
TEST(CheckerDeclaration, OneProgressMessagePerFunctionAfterItsBody) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", "int a ;\nvoid f ( )\n{\n}\nint g ( int ) ;\nvoid g2 ( )\n{\n}\nvoid h ( )\n{\n}\n"),
              1);
    EXPECT_THAT(run.Messages(), ::testing::ElementsAre(Message{platform::WM_ANLY_PROGRESS, 5, 1},
                                                       Message{platform::WM_ANLY_PROGRESS, 5, 2},
                                                       Message{platform::WM_ANLY_PROGRESS, 5, 3}));
    EXPECT_EQ(run.checker.GetFunctionIndex(), 3);
    ASSERT_EQ(run.checker.GetFunctionTable().size(), 3u);
    EXPECT_EQ(run.checker.GetFunctionTable().at(2).name, "g2");
}

// The same source is run as C and as C++. In the C file the body inside the struct gets no
// function number and no message; in the C++ file it counts as one function.
TEST(CheckerDeclaration, FunctionBodyInsideAStructOfACFileIsSkipped) {
    struct Case {
        const char* source;
        int functions;
    } cases[] = {{"s.c", 0}, {"s.cpp", 1}};
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run(c.source, "struct S\n{\n    int f ( )\n    {\n        return 1 ;\n    }\n} ;\nint x ;\n"), 1);
        EXPECT_EQ(run.checker.GetFunctionIndex(), c.functions) << c.source;
        EXPECT_EQ(run.Messages().size(), static_cast<std::size_t>(c.functions)) << c.source;
        EXPECT_EQ(run.checker.GetFlowHeader2(), 9) << c.source;  // the walk reached the end
    }
}

// Two entries are expected for one function: its name in the file scope, key 0, and its own scope
// under key 2, the line on which the definition begins.
TEST(CheckerDeclaration, FreeFunctionNameIsDeclaredInItsEnclosingScope) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", "int x ;\nvoid f ( )\n{\n}\n"), 1);
    const auto& fileNames = run.checker.GetScopeNameTable().at(0);
    auto found = fileNames.find("f");
    ASSERT_NE(found, fileNames.end());
    // Name kind 3 marks a function; variables are entered with 1 in the declarator list tests.
    EXPECT_EQ(found->second.nameKind, 3);
    EXPECT_EQ(found->second.line, 2);
    // The function's own scope has its entry, keyed by its first line.
    EXPECT_EQ(run.checker.GetScopeNameTable().count(2), 1u);
}

// The name list decides where a function's name is declared. An entry with an owning class
// (spareInt4 of 4) keeps get out of the file scope's names, while -1 lets put in. Both are still
// numbered as functions, so get is found as function 1.
TEST(CheckerDeclaration, MemberFunctionOfTheListIsNotDeclaredInTheFileScope) {
    CheckerRun run;
    FunNameData member;
    member.ordinal = 1;
    member.name = "get";
    member.spareText3 = "A";
    member.spareInt4 = 4;  // owned by class 4
    FunNameData free;
    free.ordinal = 2;
    free.name = "put";
    free.spareInt4 = -1;
    // The list has to be in place before the run, because the definitions are matched against it
    // while the file is walked.
    run.checker.SetFunNameTable({member, free});
    ASSERT_EQ(run.Run("p.cpp", "int A :: get ( )\n{\n}\nvoid put ( )\n{\n}\n"), 1);
    const auto& fileNames = run.checker.GetScopeNameTable().at(0);
    EXPECT_EQ(fileNames.count("get"), 0u);
    EXPECT_EQ(fileNames.count("put"), 1u);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).name, "get");
}

// Prototypes are mixed with variables, a struct with a body and a forward declaration. Only f and
// g are looked up in the declaration table; the rest is there to show that the walk gets past each
// form and still reaches k.
TEST(CheckerDeclaration, PrototypesAreFiledAndOtherDeclarationsPassed) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", "static int f ( int , char * p ) ;\nint a , b ;\nextern int g ( void ) , h ;\n"
                             "static struct S { int a ; } s ;\nstruct T ;\nint k ( )\n{\n}\n"),
              1);
    const auto& decls = run.checker.GetFunctionDeclTable();
    ASSERT_EQ(decls.count("f"), 1u);
    const FunDeclData& f = decls.find("f")->second;
    EXPECT_EQ(f.id, 1);
    EXPECT_EQ(f.intCol6, 1);
    EXPECT_EQ(f.isStatic, 1);
    EXPECT_EQ(f.text2, "int");
    EXPECT_EQ(f.paramTypes, (std::vector<std::string>{"int", "char *"}));
    ASSERT_EQ(f.params.size(), 2u);
    // A parameter without a name gets this placeholder, so the parameter list keeps one entry for
    // each type and the positions stay aligned.
    EXPECT_EQ(f.params[0].name, "oskavi_tempvar");
    EXPECT_EQ(f.params[1].name, "p");
    EXPECT_EQ(f.spareInt1, 0);      // declared in the file scope
    EXPECT_EQ(f.namespaceId, 0);
    ASSERT_EQ(decls.count("g"), 1u);
    EXPECT_EQ(decls.find("g")->second.spareInt3, 1);  // extern
    // "( void )" means no parameters and must not be filed as one parameter of type void. The
    // prototype of g is also recognised although the variable h follows it in the same list.
    EXPECT_TRUE(decls.find("g")->second.params.empty());
    // Every declaration was passed: the function after them is the first one.
    ASSERT_EQ(run.checker.GetFunctionTable().size(), 1u);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).declStartLine, 6);
}

TEST(CheckerDeclaration, OwnerClassAndFunctionIndexAreResetAfterEachDeclaration) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.cpp", "int A :: f ( )\n{\n    return 0 ;\n}\n"), 1);
    // After the definition the lookups see no owner class: a definition of A is not found
    // under the empty owner name.
    EXPECT_EQ(run.checker.Declarations().FindFunctionDecl("f").ordinal, 0);
    // The reset concerns only the handler's current owner; the filed entry of f keeps "A" as its
    // class.
    EXPECT_EQ(run.checker.GetFunNameList().at(0).spareText3, "A");
}

}  // namespace

namespace {

using iterator = BrenStream::iterator;

// Calls the handler directly, without a file run, so the file kind, the current line and both
// scopes have to be set by hand first. The order of the pushes matters: the file scope goes below,
// the namespace on top as the enclosing scope.
TEST(CheckerDeclaration, FunctionInANamespaceBodyReportsToTheNamespace) {
    // Written without a blank before its '(' (rule 1265): 1165 is the one finding.
    BrenStream stream{std::string("void f( )\n{\n}\nnext")};
    CRuleChecker checker;
    checker.SetFileKindForWalk(101);
    checker.SetCurrentLine(1);
    checker.SetNameLengthLimit(30);
    ScopeRecord file;
    file.kind = 36;
    file.parentKey = -1;
    checker.PushScope(file);
    ScopeRecord space;
    space.kind = 102;
    // This id is expected again in three places: as the scope id of the violation, as the
    // function's namespace id and, with kind 102, as proof that the finding belongs to the
    // namespace and not to the function.
    space.ownerId = 5;
    space.key = 1;
    checker.PushScope(space);
    TokenRange first = checker.NextToken(stream.begin(), iterator(), 1);
    TokenRange resume = checker.Declarations().CheckDeclaration(first, iterator());
    // The handler returns the first token after the closing brace, which is where its caller has
    // to go on.
    EXPECT_EQ(CTokenScanner::TokenText(resume), "next");
    auto all = checker.GetViolationMap();
    ASSERT_EQ(all.size(), 1u);
    const ViolationEntry& missing = all.begin()->second;
    EXPECT_EQ(missing.ruleId, 1165);
    EXPECT_EQ(missing.kind, 102);
    EXPECT_EQ(missing.scopeId, 5);
    const FunctionInfo& info = checker.GetFunctionTable().at(1);
    EXPECT_EQ(info.namespaceId, 5);
    // A function directly in a namespace has no class, which is filed as -1.
    EXPECT_EQ(info.classId, -1);
    // The namespace's scope is on top again.
    ASSERT_EQ(checker.GetScopeStack().size(), 2u);
    EXPECT_EQ(checker.GetScopeStack().back().kind, 102);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
