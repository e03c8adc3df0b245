// Statements of a function body that start with no keyword: local declarations (rules
// 1315, 1350, 1090, 1133, the pointer-mark spacing, the declared type text, the .qk 039
// table, the variable records and their scope), local prototypes, expression statements
// (1118, 1087), and the statements that begin alike but are told apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_test_util.h"
#include "core/paths/aux_path.h"
#include "platform/files.h"
#include "statement_test_text.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;
using checker_test::FunctionBody;

std::vector<std::string> Texts(const std::vector<ViolationEntry>& found) {
    std::vector<std::string> texts;
    for (const auto& v : found) texts.push_back(v.message);
    return texts;
}

std::vector<int> Lines(const std::vector<ViolationEntry>& found) {
    std::vector<int> lines;
    for (const auto& v : found) lines.push_back(v.line);
    return lines;
}

// The variable record of that name; id 0 when there is none.
VariantData Variable(const CRuleChecker& checker, const std::string& name) {
    for (const auto& [id, record] : checker.GetVariableTable()) {
        if (record.name == name) return record;
    }
    return VariantData{};
}

TEST(LocalDeclarations, DeclarationsAfterTheFirstOtherStatementOfTheirBlock) {
    struct Case {
        const char* statements;
        std::vector<std::string> texts;
        std::vector<int> lines;
    } cases[] = {
        // Two declarations open the block; the third comes after an assignment.
        {"    int a ;\n    int b ;\n    a = 1 ;\n    int c ;\n", {"c"}, {6}},
        // The first statement of a block resets its line: the next declaration is fine too.
        {"    int a ;\n    int b ;\n", {}, {}},
        // The text is the first token after the type words.
        {"    f ( ) ;\n    char * p ;\n", {"*"}, {4}},
        // Each block has its own first statement.
        {"    f ( ) ;\n    {\n        int inner ;\n        inner = 2 ;\n        int late ;\n    }\n", {"late"}, {7}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("d.c", FunctionBody(c.statements)), 1) << c.statements;
        EXPECT_EQ(Texts(run.ViolationsOf(rules::kDeclarationAfterStatement)), c.texts) << c.statements;
        EXPECT_EQ(Lines(run.ViolationsOf(rules::kDeclarationAfterStatement)), c.lines) << c.statements;
        for (const auto& v : run.ViolationsOf(rules::kDeclarationAfterStatement)) EXPECT_EQ(v.kind, 39);
    }
}

TEST(LocalDeclarations, AutoAmongTheTypeWords) {
    struct Case {
        const char* file;
        const char* statements;
        std::size_t count;
    } cases[] = {
        {"a.c", "    auto int x ;\n", 1},
        {"a.c", "    auto int x ;\n    auto int y ;\n", 2},  // one per line
        {"a.cpp", "    map < auto , int > m ;\n", 0},       // inside an argument list
        {"a.c", "    int automatic ;\n", 0},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run(c.file, FunctionBody(c.statements)), 1) << c.statements;
        auto found = run.ViolationsOf(rules::kAutoKeyword);
        EXPECT_EQ(found.size(), c.count) << c.statements;
        for (const auto& v : found) EXPECT_EQ(v.message, "auto");
    }
}

TEST(LocalDeclarations, TheDeclaredTypeText) {
    struct Case {
        const char* file;
        const char* statement;
        const char* type;
    } cases[] = {
        {"t.c", "    static const int x ;\n", "static int"},
        {"t.c", "    const static int x ;\n", "static int"},
        {"t.c", "    const int x ;\n", "int"},
        {"t.c", "    unsigned long n = 0 ;\n", "unsigned long"},
        {"t.c", "    struct tag s ;\n", "struct tag"},
        {"t.cpp", "    vector < int > v ;\n", "vector < int >"},
        {"t.cpp", "    map < int , vector < int > > m ;\n", "map < int , vector < int > >"},
        {"t.cpp", "    std :: string s ;\n", "std :: string"},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run(c.file, FunctionBody(c.statement)), 1) << c.statement;
        EXPECT_EQ(run.checker.GetDeclaredTypeText(), c.type) << c.statement;
        EXPECT_EQ(run.checker.GetLocalDeclTable().size(), 1u) << c.statement;
    }
}

TEST(LocalDeclarations, PointerMarkSpacing) {
    struct Case {
        const char* statement;
        std::vector<int> rules;
        std::vector<std::string> texts;
    } cases[] = {
        {"    int * p ;\n", {1188, 1286}, {"int *", "* p"}},
        {"    int *p ;\n", {1188, 1166}, {"int *", "*p"}},
        {"    int* p ;\n", {1286}, {"* p"}},
        {"    int x ;\n", {}, {}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("m.c", FunctionBody(c.statement)), 1) << c.statement;
        std::vector<int> rules;
        std::vector<std::string> texts;
        for (const auto& v : run.Violations()) {
            if (v.ruleId != 1188 && v.ruleId != 1286 && v.ruleId != 1166) continue;
            rules.push_back(v.ruleId);
            texts.push_back(v.message);
            EXPECT_EQ(v.line, 3) << c.statement;
        }
        EXPECT_EQ(rules, c.rules) << c.statement;
        EXPECT_EQ(texts, c.texts) << c.statement;
    }
}

TEST(LocalDeclarations, FunctionDeclarationsInsideABody) {
    struct Case {
        const char* file;
        const char* statement;
        std::vector<std::string> rule1133;
        std::vector<std::string> rule1090;
    } cases[] = {
        {"p.c", "    int f ( int a ) ;\n", {"f"}, {}},           // a prototype of a one-word type
        {"p.c", "    unsigned int g ( int a ) ;\n", {"g"}, {}},  // a declaration of several words
        {"p.c", "    unsigned int h ( * q ) ;\n", {}, {"q"}},
        {"p.cpp", "    int f ( int a ) ;\n", {}, {}},  // C++: a declarator list
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run(c.file, FunctionBody(std::string(c.statement) + "    while ( x )\n    {\n    }\n")), 1)
            << c.statement;
        EXPECT_EQ(Texts(run.ViolationsOf(rules::kLocalFunctionPrototype)), c.rule1133) << c.statement;
        EXPECT_EQ(Texts(run.ViolationsOf(rules::kFunctionPointer)), c.rule1090) << c.statement;
        for (const auto& v : run.ViolationsOf(rules::kLocalFunctionPrototype)) EXPECT_EQ(v.line, 3);
        // The walk went on after the statement's ';'.
        ASSERT_EQ(run.checker.GetWhileTable().size(), 1u) << c.statement;
        EXPECT_EQ(run.checker.GetWhileTable()[0].beginLine, 4) << c.statement;
    }
    // A local prototype after a statement is a declaration among statements as well.
    CheckerRun late;
    ASSERT_EQ(late.Run("p.c", FunctionBody("    x = 1 ;\n    int f ( int a ) ;\n")), 1);
    EXPECT_EQ(Texts(late.ViolationsOf(rules::kDeclarationAfterStatement)), std::vector<std::string>{"f"});
    // The prototype path keeps no .qk 039 entry; the declaration of several words does.
    EXPECT_TRUE(late.checker.GetLocalDeclTable().empty());
}

TEST(LocalDeclarations, ExpressionStatementsWithoutEffectAndComparisons) {
    struct Case {
        const char* file;
        const char* statement;
        bool noEffect;
        bool comparison;
        const char* text;
    } cases[] = {
        {"e.c", "    x == 1 ;\n", true, true, "x==1"},
        {"e.c", "    x < y ;\n", true, true, "x<y"},
        {"e.c", "    x = 1 ;\n", false, false, ""},
        {"e.c", "    ( x = 1 ) ;\n", false, false, ""},
        {"e.c", "    x ;\n", true, false, "x"},
        {"e.c", "    x ++ ;\n", false, false, ""},
        // A comparison whose value is assigned is used.
        {"e.c", "    y = ( x == 1 ) ;\n", false, false, ""},
        {"e.c", "    y = x ? x == 1 : 0 ;\n", false, false, ""},
        // One whose value a comma or a branch of a '?:' throws away is not.
        {"e.c", "    x == 1 , y = 1 ;\n", false, true, "x==1,y=1"},
        {"e.c", "    y = 1 , x != 2 ;\n", false, true, "y=1,x!=2"},
        {"e.c", "    x ? x == 1 : x > 2 ;\n", true, true, "x?x==1:x>2"},
        // A comparison that is the condition of a '?:' is used as a condition.
        {"e.c", "    x < 1 ? ( y = 1 ) : ( y = 2 ) ;\n", false, false, ""},
        {"e.c", "    ( x < 1 ) ? ( y = 1 ) : ( y = 2 ) ;\n", false, false, ""},
        {"e.c", "    x ? ( y = x < 1 ) : ( y = 2 ) ;\n", false, false, ""},
        {"e.cpp", "    cout << x ;\n", false, false, ""},
        // A comparison in an assertion is the condition it tests.
        {"e.c", "    assert ( x != 2 ) ;\n", false, false, ""},
        {"e.cpp", "    assert ( ( x < y ) && y ) ;\n", false, false, ""},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run(c.file, FunctionBody(c.statement)), 1) << c.statement;
        auto noEffect = run.ViolationsOf(rules::kStatementWithoutEffect);
        auto comparison = run.ViolationsOf(rules::kUnusedComparison);
        ASSERT_EQ(noEffect.size(), c.noEffect ? 1u : 0u) << c.statement;
        ASSERT_EQ(comparison.size(), c.comparison ? 1u : 0u) << c.statement;
        for (const auto& v : noEffect) {
            EXPECT_EQ(v.line, 3);
            EXPECT_EQ(v.kind, 39);
            EXPECT_EQ(v.message, checker_test::CheckedText(c.text));
        }
        for (const auto& v : comparison) {
            EXPECT_EQ(v.line, 3);
            EXPECT_EQ(v.message, checker_test::CheckedText(c.text));
        }
        EXPECT_TRUE(run.checker.GetLocalDeclTable().empty()) << c.statement;
    }
}

// "a * b ;" begins a declaration of a pointer b; "T ( x ) ;" is a call in either language.
TEST(LocalDeclarations, DeclarationAndExpressionThatStartAlike) {
    struct Case {
        const char* file;
        const char* statement;
        bool declaration;
    } cases[] = {
        {"s.c", "    a * b ;\n", true},
        {"s.cpp", "    a * b ;\n", true},
        {"s.c", "    T ( x ) ;\n", false},
        {"s.cpp", "    T ( x ) ;\n", false},
        {"s.c", "    a * 2 ;\n", false},
        {"s.c", "    a *= b ;\n", false},
        {"s.cpp", "    a :: b ;\n", false},  // no label either
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run(c.file, FunctionBody(c.statement)), 1) << c.statement;
        EXPECT_EQ(run.checker.GetLocalDeclTable().size(), c.declaration ? 1u : 0u) << c.statement;
        EXPECT_TRUE(run.checker.GetLabelTable().empty()) << c.statement;
        if (c.declaration) {
            const VariantData b = Variable(run.checker, "b");
            EXPECT_GT(b.id, 0) << c.statement;
            EXPECT_EQ(b.typeText, "a") << c.statement;
            EXPECT_EQ(b.prefix, "*") << c.statement;
            EXPECT_TRUE(run.ViolationsOf(rules::kStatementWithoutEffect).empty()) << c.statement;
        } else {
            EXPECT_EQ(Variable(run.checker, "x").id, 0) << c.statement;
            EXPECT_EQ(Variable(run.checker, "b").id, 0) << c.statement;
        }
    }
    // A name followed by ':' is a label.
    CheckerRun label;
    ASSERT_EQ(label.Run("s.c", FunctionBody("    again :\n    x = 1 ;\n")), 1);
    EXPECT_EQ(label.checker.GetLabelTable().count("again"), 1u);
}

TEST(LocalDeclarations, RecordsTakeTheScopeOfTheirBlock) {
    CheckerRun run;
    const std::string text = FunctionBody(
        "    int a = 1 ;\n"
        "    a = 2 ;\n"
        "    {\n"
        "        int b ;\n"
        "        static int c = 3 , d ;\n"
        "    }\n");
    ASSERT_EQ(run.Run("r.c", text), 1);
    const VariantData a = Variable(run.checker, "a");
    const VariantData b = Variable(run.checker, "b");
    const VariantData c = Variable(run.checker, "c");
    const VariantData d = Variable(run.checker, "d");
    for (const VariantData& v : {a, b, c, d}) {
        ASSERT_GT(v.id, 0) << v.name;
        EXPECT_EQ(v.funSeq, 1) << v.name;
        EXPECT_EQ(v.kind, 3) << v.name;
        EXPECT_EQ(v.typeText, "int") << v.name;
    }
    EXPECT_EQ(a.intCol30, 1);  // the function's scope, keyed by its head line
    EXPECT_EQ(a.defaultVal, "1");
    EXPECT_EQ(b.intCol30, 5);  // the inner block opens on line 5
    EXPECT_EQ(c.intCol30, 5);
    EXPECT_EQ(b.intCol24, a.intCol24 + 1);
    EXPECT_TRUE(c.isStatic);
    EXPECT_TRUE(d.isStatic);
    EXPECT_FALSE(a.isStatic);
    // The inner block's scope closed at its '}'.
    EXPECT_EQ(b.intCol36, 8);
    // One .qk 039 entry per declaration statement, under the function's index.
    const std::multimap<int, int> expected{{1, 3}, {1, 6}, {1, 7}};
    EXPECT_EQ(run.checker.GetLocalDeclTable(), expected);
}

TEST(LocalDeclarations, TheTableReachesTheQkFile) {
    CheckerRun run;
    ASSERT_EQ(run.Run("q.c", FunctionBody("    int a ;\n    extern int b ;\n    a = 1 ;\n")), 1);
    auto qk = platform::ReadFile(GetAuxFilePath("", "/src/q.c", run.Prog()) + ".qk");
    ASSERT_TRUE(qk.has_value());
    std::vector<std::string> records;
    std::size_t at = 0;
    while (at < qk->size()) {
        std::size_t stop = qk->find('\n', at);
        if (stop == std::string::npos) stop = qk->size();
        std::string line = qk->substr(at, stop - at);
        if (line.size() >= 6 && line.substr(0, 6) == "   039") records.push_back(line);
        at = stop + 1;
    }
    // "039", the function index and the line, six columns each.
    EXPECT_EQ(records, (std::vector<std::string>{"   039     1     3", "   039     1     4"}));
}

// Statements cut off anywhere stop at the end of the text: no crash, no endless walk.
TEST(LocalDeclarations, StatementsCutOffAnywhere) {
    const std::string full = FunctionBody(
        "    static const unsigned int * p , q = f ( a , b ) ;\n"
        "    map < int , vector < int > > m ;\n"
        "    extern int ( * fp ) ( int ) = pick ( a , b ) ;\n"
        "    extern x , y ;\n"
        "    unsigned int g ( * r ) ;\n"
        "    x == ( y ) ;\n");
    for (const char* file : {"c.c", "c.cpp"}) {
        for (std::size_t cut = 0; cut <= full.size(); cut += 3) {
            CheckerRun run;
            const int result = run.Run(file, full.substr(0, cut));
            EXPECT_TRUE(result == 0 || result == 1) << cut;
        }
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
