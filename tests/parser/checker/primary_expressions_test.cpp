// Names and the primary forms around them: which names become operand records and how the
// consuming handlers turn them into use records; the rules of '!', parentheses, sizeof and
// free function names; the name lists, the loop-condition map and the class-body names.
#include <gtest/gtest.h>

#include "parser/checker/checker_test_util.h"
#include "parser/checker/expression_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;
using expr_test::kFileC;
using expr_test::kFileCpp;

// Passed to ExpressionRun by PrimaryRun. It differs from 1, the line the operand records are
// expected to carry, so a record stamped with this number instead of its node's line would fail
// the line check below.
constexpr int kLine = 5;

// Builds a file-level style record: no owning type (-1) and no function number. A caller that
// wants a parameter or a local must set funSeq itself, as PrimaryRun does, and a class member
// needs ownerTypeId set as well. The pointer marks go into prefix and the array sizes into
// dimList, apart from the type text.
VariantData Variable(int id, const std::string& name, int kind, const std::string& type,
                     const std::string& prefix = "", std::vector<std::string> dims = {}) {
    VariantData v;
    v.id = id;
    v.name = name;
    v.kind = kind;
    v.ownerTypeId = -1;
    v.intCol36 = -1;
    v.intCol18 = 0;
    v.intCol30 = 0;
    v.typeText = type;
    v.prefix = prefix;
    v.dimList = std::move(dims);
    return v;
}

// Inside function 1 ("f"), with a global g, a parameter n, a local x, a volatile global v,
// a pointer-to-pointer pp and a two-dimensional array a.
class PrimaryRun : public ExpressionRun {
public:
    // The ids 1 to 6 given here are the varId values the tests below expect, so renumbering or
    // reordering a variable means changing the case tables too. The parameter and the local carry
    // funSeq 1 to match the current function number; the globals leave it unset.
    explicit PrimaryRun(int fileKind = kFileC) : ExpressionRun(fileKind, kLine) {
        checker.SetCurrentFunction(1, "f");
        checker.SetFunctionIndexForWalk(1);
        checker.PushBlockLineForWalk(0);
        expr_test::AllowPrintableNameChars(checker);
        checker.AddVariableRecord(Variable(1, "g", 1, "int"));
        VariantData param = Variable(2, "n", 2, "int");
        param.funSeq = 1;
        checker.AddVariableRecord(param);
        VariantData local = Variable(3, "x", 3, "int");
        local.funSeq = 1;
        checker.AddVariableRecord(local);
        checker.AddVariableRecord(Variable(4, "v", 1, "volatile int"));
        checker.AddVariableRecord(Variable(5, "pp", 1, "char", "**"));
        checker.AddVariableRecord(Variable(6, "a", 1, "int", "", {"3", "4"}));
    }
    // Copies the records out in the key order of the table. Tests index the result directly, so
    // uses[0] is the record with the smallest key.
    std::vector<VarUseData> Uses() const {
        std::vector<VarUseData> uses;
        for (const auto& [key, use] : checker.GetVariableUseTable()) uses.push_back(use);
        return uses;
    }
};

// A bare name has no handler around it to consume its operand, so its record is still on the stack
// when the check returns. Pointer marks land in text2 and one entry per array dimension in texts:
// a[3][4] gives two. The standard streams have no variable record and are known by negative
// numbers, used for both varId and varKind: stdin is -1, stdout is -2.
TEST(PrimaryExpressions, IdentifiersBecomeOperandRecords) {
    struct Case {
        const char* name;
        int varId;
        int varKind;
        const char* prefix;
        const char* type;
        std::size_t dims;
    } cases[] = {
        {"g", 1, 1, "", "int", 0},      {"n", 2, 2, "", "int", 0},   {"x", 3, 3, "", "int", 0},
        {"pp", 5, 1, "**", "char", 0},  {"a", 6, 1, "", "int", 2},   {"stdout", -2, -2, "", "", 0},
        {"stdin", -1, -1, "", "", 0},
    };
    for (const auto& c : cases) {
        PrimaryRun run;
        EXPECT_EQ(run.Check(c.name), c.name);
        const auto& stack = run.checker.GetOperandStack();
        ASSERT_EQ(stack.size(), 1u) << c.name;
        EXPECT_EQ(stack[0].varId, c.varId) << c.name;
        EXPECT_EQ(stack[0].varKind, c.varKind) << c.name;
        EXPECT_EQ(stack[0].text, c.name);
        EXPECT_EQ(stack[0].text2, c.prefix) << c.name;
        EXPECT_EQ(stack[0].typeText, c.type) << c.name;
        EXPECT_EQ(stack[0].texts.size(), c.dims) << c.name;
        EXPECT_EQ(stack[0].line, 1) << c.name;  // the node's first line
    }
    // Literals, unknown names, callees and member names push nothing.
    for (const char* text : {"10", "'c'", "unknown", "h(1)", "s.m", "s->m"}) {
        PrimaryRun run;
        run.Check(text);
        EXPECT_TRUE(run.checker.GetOperandStack().empty()) << text;
    }
}

// '!' takes the operand record off the stack and files it as a read (useType 1) with the operator
// in spareText1. With no record to take, as for the unknown name, it files nothing. Rule 1141 is
// met by a number, also through parentheses, and its message keeps them: "!(1)". The character
// constant 'a' does not meet it. The read case uses the local x because reading the global g
// inside a function would add 1101 to the expected rules.
TEST(PrimaryExpressions, NotRecordsAReadOrRule1141) {
    struct Case {
        const char* text;
        bool read;
        std::vector<int> rules;
        const char* ruleText;
    } cases[] = {
        {"!x", true, {}, ""}, {"!0", false, {1141}, "!0"}, {"!(1)", false, {1141}, "!(1)"},
        {"!unknown", false, {}, ""}, {"!'a'", false, {}, ""},
    };
    for (const auto& c : cases) {
        PrimaryRun run;
        EXPECT_EQ(run.Check(c.text), c.text);
        const auto uses = run.Uses();
        ASSERT_EQ(uses.size(), c.read ? 1u : 0u) << c.text;
        if (c.read) {
            EXPECT_EQ(uses[0].useType, 1);
            EXPECT_EQ(uses[0].spareText1, "!");
            EXPECT_EQ(uses[0].text2, "x");
        }
        EXPECT_TRUE(run.checker.GetOperandStack().empty()) << c.text;
        EXPECT_EQ(run.RuleIds(), c.rules) << c.text;
        for (const auto& [rule, entry] : run.Violations()) EXPECT_EQ(entry.message, c.ruleText);
    }
}

// Parentheses around the whole right side of an assignment count, unless they hold an assignment
// themselves. A doubled pair counts once, for one of its two levels: "((g)) + 1" gives one finding
// and "(g) + 1" none.
TEST(PrimaryExpressions, ParenthesesRule1319) {
    struct Case {
        const char* text;
        int count;
    } cases[] = {{"x = (g + n)", 1}, {"x = (g = n)", 0}, {"((g)) + 1", 1}, {"(g) + 1", 0}, {"x = g", 0}};
    for (const auto& c : cases) {
        PrimaryRun run;
        run.Check(c.text);
        // Held in a local so that both iterators of the range belong to one map that outlives the
        // loop.
        const auto violations = run.Violations();
        const auto found = violations.equal_range(1319);
        EXPECT_EQ(std::distance(found.first, found.second), c.count) << c.text;
        for (auto it = found.first; it != found.second; ++it) EXPECT_EQ(it->second.message, "()");
    }
}

// Pending shifts are put in by hand between parsing and checking, then the parentheses decide what
// becomes of them: reported as one 1271 finding, dropped under a cast, or left pending. The second
// expression shows which of the last two happened, since an entry left behind is reported there.
TEST(PrimaryExpressions, ParenthesesSettleNarrowShifts) {
    struct Case {
        const char* text;
        bool rule;
    } cases[] = {
        {"y = (u) + 1", true},              // parentheses under '+'
        {"y = (unsigned char)(u)", false},  // a cast right around them accepts the entries
        {"y = ((u)) + 1", true},            // the inner leaves them, the outer settles them
        {"((u))", false},                   // the root is its own parent: they stay
    };
    for (const auto& c : cases) {
        PrimaryRun run;
        nodNew* tree = run.Parse(c.text);
        // As the shift check leaves them while the content of the parentheses is checked.
        run.checker.NotePendingNarrowShift(4, "u<<3");
        run.checker.NotePendingNarrowShift(3, "u<<2");
        run.checker.Expressions().CheckExpression(tree, tree, 1, static_cast<std::string*>(nullptr));
        auto violations = run.Violations();
        auto found = violations.equal_range(1271);
        ASSERT_EQ(std::distance(found.first, found.second), c.rule ? 1 : 0) << c.text;
        if (c.rule) {
            EXPECT_EQ(found.first->second.line, 3) << c.text;  // the entry with the smallest line
            EXPECT_EQ(found.first->second.message, "u<<2");
        }
        // Settled entries are gone; entries left stay for the next parentheses.
        nodNew* next = run.Parse("(g) + 1");
        run.checker.Expressions().CheckExpression(next, next, 1, static_cast<std::string*>(nullptr));
        // The map is replaced here, which invalidates the old iterators, so the range has to be
        // looked up again.
        violations = run.Violations();
        found = violations.equal_range(1271);
        // "((u))" goes from 0 to 1 because its entries were still waiting. The '+' cases stay at
        // 1, as their entries were already used up, and the cast case stays at 0, as its entries
        // were dropped rather than kept.
        EXPECT_EQ(std::distance(found.first, found.second), std::string(c.text) == "((u))" ? 1 : (c.rule ? 1 : 0))
            << c.text;
    }
}

// The returned text is rebuilt, not copied: "sizeof x" gains parentheses and "x + 1" loses its
// spaces. A plain variable, a stream or an address-of operand is filed with use type 12. An
// operand with an operator, such as x + 1, files no use of x and meets rule 1115 instead, with the
// rebuilt text as the message.
TEST(PrimaryExpressions, SizeofRecordsItsOperandAndRule1115) {
    struct Case {
        const char* text;
        const char* result;
        int useVar;  // 0: no use record
        bool rule1115;
    } cases[] = {
        {"sizeof(int)", "sizeof(int)", 0, false},
        {"sizeof(x)", "sizeof(x)", 3, false},
        {"sizeof x", "sizeof(x)", 3, false},
        {"sizeof(stdout)", "sizeof(stdout)", -2, false},
        {"sizeof(&x)", "sizeof(&x)", 3, false},
        {"sizeof(x + 1)", "sizeof(x+1)", 0, true},
    };
    for (const auto& c : cases) {
        PrimaryRun run;
        EXPECT_EQ(run.Check(c.text), c.result) << c.text;
        const auto uses = run.Uses();
        // Zero can mark "no record" because the numbers in use are positive for variables and
        // negative for streams, as with -2 for stdout.
        if (c.useVar != 0) {
            ASSERT_EQ(uses.size(), 1u) << c.text;
            EXPECT_EQ(uses[0].varId, c.useVar) << c.text;
            EXPECT_EQ(uses[0].useType, 12);
            EXPECT_EQ(uses[0].spareText1, "sizeof");
            EXPECT_EQ(uses[0].intCol12Copy, 1);  // the operand's line, outside any assignment
        }
        const bool has1115 = run.Violations().count(1115) != 0;
        EXPECT_EQ(has1115, c.rule1115) << c.text;
        if (has1115) {
            EXPECT_EQ(run.Violations().find(1115)->second.message, c.result);
        }
    }
    // The address-of operand keeps its '&' in the operand text.
    PrimaryRun run;
    run.Check("sizeof(&x)");
    ASSERT_EQ(run.Uses().size(), 1u);
    EXPECT_EQ(run.Uses()[0].text2, "&x");
}

// Decided from the parsed tree alone, so no variables are declared. Member access, dereference,
// address-of, parentheses and a constant subscript do not count as operators. Calls, casts, '++'
// and unary minus do. The subscript is searched too: "a[i+1]" is true because of the '+' inside
// it, while "a[1].m" is false.
TEST(PrimaryExpressions, HasOperator) {
    struct Case {
        const char* text;
        bool result;
    } cases[] = {
        {"x", false},       {"a[1].m", false}, {"*p", false},   {"(x)", false},  {"&x", false},
        {"x + 1", true},    {"f(x)", true},    {"i++", true},   {"(char)c", true}, {"a[i+1]", true},
        {"p->q.r", false},  {"-x", true},
    };
    for (const auto& c : cases) {
        ExpressionRun run;
        EXPECT_EQ(ExpressionChecker::HasOperator(run.Parse(c.text)), c.result) << c.text;
    }
    EXPECT_FALSE(ExpressionChecker::HasOperator(nullptr));
}

// Rule 1128 is met by a free function's name standing alone or under '!', but not when it is
// called or assigned. The class name in spareText3 is what sets the second entry apart, so
// "method" draws nothing.
TEST(PrimaryExpressions, FreeFunctionNamedWithoutACall) {
    FunNameData free;
    free.ordinal = 1;
    free.name = "func";
    FunNameData member;
    member.ordinal = 2;
    member.name = "method";
    member.spareText3 = "Widget";
    struct Case {
        const char* text;
        bool rule;
    } cases[] = {{"func", true}, {"!func", true}, {"p = func", false}, {"method", false}, {"func(1)", false}};
    for (const auto& c : cases) {
        PrimaryRun run;
        run.checker.SetFunNameTable({free, member});
        run.Check(c.text);
        const bool has = run.Violations().count(1128) != 0;
        EXPECT_EQ(has, c.rule) << c.text;
        if (has) {
            EXPECT_EQ(run.Violations().find(1128)->second.message, "func");
        }
    }
}

// One run goes through both states of the defer flag, so findings and uses add up and the order of
// the steps matters. The 1101 in the final list comes from the first expression; the deferred
// check of g adds 1021 in its place, x adds nothing and m adds 1326.
TEST(PrimaryExpressions, DeferredUseRules) {
    PrimaryRun run;
    VariantData member = Variable(7, "m", 5, "int");
    member.ownerTypeId = 9;
    run.checker.AddVariableRecord(member);
    // Without the flag neither rule: the operands are read at once, and the read of the
    // global inside a function draws 1101.
    run.Check("g + x");
    EXPECT_EQ(run.RuleIds(), (std::vector<int>{1101}));
    const std::size_t readsBefore = run.Uses().size();
    EXPECT_EQ(readsBefore, 2u);
    run.checker.SetDeferUseFlag(true);
    run.checker.SetCurrentLine(6);
    run.Check("g");
    run.checker.SetCurrentLine(7);
    run.Check("x");
    // A member of the class whose body encloses the point.
    ScopeRecord classBody;
    classBody.kind = 12;
    // Must equal the member's ownerTypeId, 9, for m to count as a member of the enclosing class.
    classBody.ownerId = 9;
    run.checker.PushScope(classBody);
    run.checker.SetCurrentLine(8);
    run.Check("m");
    EXPECT_EQ(run.RuleIds(), (std::vector<int>{1021, 1101, 1326}));
    EXPECT_EQ(run.Violations().find(1021)->second.message, "g");
    EXPECT_EQ(run.Violations().find(1326)->second.message, "m");
    EXPECT_EQ(run.Uses().size(), readsBefore);  // the argument check records the uses itself
}

// The '&' goes into the operand text either way, but it is added to the pointer marks only while
// uses are deferred: "**" becomes "**&".
TEST(PrimaryExpressions, AddressOfMarksTheOperandRecord) {
    PrimaryRun run;
    run.Check("&pp");
    ASSERT_EQ(run.checker.GetOperandStack().size(), 1u);
    EXPECT_EQ(run.checker.GetOperandStack()[0].text, "&pp");
    EXPECT_EQ(run.checker.GetOperandStack()[0].text2, "**");
    // Without this the record of the first check would still be on the stack and the size check
    // below would see two.
    run.checker.GetOperandStack().clear();
    run.checker.SetDeferUseFlag(true);
    EXPECT_EQ(run.Check("&pp"), "&pp");
    ASSERT_EQ(run.checker.GetOperandStack().size(), 1u);
    EXPECT_EQ(run.checker.GetOperandStack()[0].text2, "**&");
}

// The name is repeated once for each '*' of its prefix or each dimension: char **pp and a[3][4]
// both give two entries, and the plain int x gives none.
TEST(PrimaryExpressions, NameListsTakeOneEntryPerLevelOfIndirection) {
    struct Case {
        const char* name;
        std::vector<std::string> names;
    } cases[] = {{"pp", {"pp", "pp"}}, {"a", {"a", "a"}}, {"x", {}}};
    for (const auto& c : cases) {
        PrimaryRun run;
        nodNew* root = run.Parse(c.name);
        // Opens one empty list for the name check to fill.
        run.checker.GetNameListStack().assign(1, {});
        // Checked as an operand (depth 1), so the list of the expression stays open.
        run.checker.Expressions().CheckExpression(root, root, 1, static_cast<std::string*>(nullptr));
        ASSERT_EQ(run.checker.GetNameListStack().size(), 1u);
        EXPECT_EQ(run.checker.GetNameListStack()[0], c.names) << c.name;
    }
}

// The map is keyed by variable number, so checking x a second time leaves it at two entries, x (3)
// and g (1). The volatile flag stays false through those reads and is raised by v, whose type text
// holds "volatile".
TEST(PrimaryExpressions, LoopConditionMapAndVolatileFlag) {
    PrimaryRun run;
    run.checker.SetLoopConditionFlag(true);
    run.Check("x < g");
    run.Check("x");
    EXPECT_EQ(run.checker.Statements().GetLoopConditionVariableMap().size(), 2u);
    EXPECT_EQ(run.checker.Statements().GetLoopConditionVariableMap().count(3), 1u);
    EXPECT_FALSE(run.checker.GetVolatileSeen());
    run.Check("v");
    EXPECT_TRUE(run.checker.GetVolatileSeen());
}

// The class scope is open for both file kinds, so the difference comes from the file kind alone.
// In C++ the unknown name gets a record numbered -1 with the name itself as its type text, and an
// entry in the deferred map; in C it leaves neither.
TEST(PrimaryExpressions, UnknownNameInsideAClassBody) {
    for (int fileKind : {kFileC, kFileCpp}) {
        PrimaryRun run(fileKind);
        ScopeRecord classBody;
        classBody.kind = 12;
        classBody.ownerId = 4;
        run.checker.PushScope(classBody);
        EXPECT_TRUE(run.checker.Expressions().IsInClassBody());
        run.Check("later");
        const bool cpp = fileKind == kFileCpp;
        ASSERT_EQ(run.checker.GetOperandStack().size(), cpp ? 1u : 0u);
        const std::map<int, int> deferred = cpp ? std::map<int, int>{{1, 1}} : std::map<int, int>{};
        EXPECT_EQ(run.checker.GetDeferredNameFunctionSet(), deferred);
        if (cpp) {
            const auto& record = run.checker.GetOperandStack()[0];
            EXPECT_EQ(record.varId, -1);
            EXPECT_EQ(record.varKind, -1);
            EXPECT_EQ(record.typeText, "later");
        }
    }
}

// The nodes are built by hand so that the content can end in a newline. The list hangs its content
// on the right link; with nothing there the result is a bare "{}".
TEST(PrimaryExpressions, BraceListDropsATrailingNewline) {
    PrimaryRun run;
    nodNew list;
    list.kind = kExpBraceList;
    nodNew content;
    content.kind = kExpLeaf;
    content.text2 = "1,2\n";
    LinkRight(&list, &content);
    EXPECT_EQ(run.checker.Expressions().CheckExpression(&list, &list, 0, static_cast<std::string*>(nullptr)), "{1,2}");
    nodNew empty;
    empty.kind = kExpBraceList;
    EXPECT_EQ(run.checker.Expressions().CheckExpression(&empty, &empty, 0, static_cast<std::string*>(nullptr)), "{}");
}

// The three checks share one run, so the four uses are in checking order: x written, g read, then
// x and n written by the chained input, left to right. cin and cout get no use records of their
// own; cin appears as the value text of the write.
TEST(PrimaryExpressions, StreamInputWritesItsOperand) {
    PrimaryRun run(kFileCpp);
    run.Check("cin >> x");
    run.Check("cout << g");
    run.Check("cin >> x >> n");
    const auto uses = run.Uses();
    ASSERT_EQ(uses.size(), 4u);
    EXPECT_EQ(uses[0].varId, 3);
    EXPECT_EQ(uses[0].useType, 0);  // a write, not a read
    EXPECT_EQ(uses[0].valueText, "cin");
    EXPECT_EQ(uses[1].varId, 1);
    EXPECT_EQ(uses[1].useType, 1);
    EXPECT_EQ(uses[1].spareText1, "<<");
    EXPECT_EQ(uses[2].varId, 3);
    EXPECT_EQ(uses[2].useType, 0);
    EXPECT_EQ(uses[3].varId, 2);
    EXPECT_EQ(uses[3].useType, 0);
    EXPECT_TRUE(run.checker.GetOperandStack().empty());
    EXPECT_TRUE(run.checker.GetSideEffectFlag());
}

// A whole file: names resolve to a declaration of an included header (formatted line 1
// comes from x.h), a global and a parameter, and their uses reach the .vus file. (Locals
// are covered above; the walk records them with the local declaration checks.)
TEST(PrimaryExpressions, FileRunRecordsUsesOfHeaderGlobalAndParameterNames) {
    checker_test::CheckerRun run;
    run.checker.SetLineMap({{1, SourceLineEntry{4, 1, 2}}, {2, SourceLineEntry{1, 1, 1}}});
    run.checker.SetLineFileMap({{1, "x.c"}, {2, "inc/x.h"}});
    const std::string text =
        "int h ;\nint g ;\nint f ( int n )\n{\n    sizeof ( h ) ;\n    sizeof ( g ) ;\n    ! n ;\n}\n";
    ASSERT_EQ(run.Run("x.c", text), 1);
    // Numbers are looked up by name, so the test does not depend on how the run numbers its
    // variables. The function f is not among the three.
    std::map<std::string, int> numbers;
    for (const auto& [number, variable] : run.checker.GetVariableTable()) numbers[variable.name] = number;
    ASSERT_EQ(numbers.size(), 3u);

    struct Expected {
        const char* name;
        int kind;
        int useKind;
        int line;
    } expected[] = {{"h", 1, 12, 5}, {"g", 1, 12, 6}, {"n", 2, 1, 7}};
    std::vector<VarUseData> uses;
    for (const auto& [key, use] : run.checker.GetVariableUseTable()) uses.push_back(use);
    // Stops the test before the loop could index past the three expected rows.
    ASSERT_EQ(uses.size(), 3u);
    for (std::size_t i = 0; i < uses.size(); ++i) {
        EXPECT_EQ(uses[i].id, static_cast<int>(i) + 1);
        EXPECT_EQ(uses[i].varId, numbers[expected[i].name]) << expected[i].name;
        EXPECT_EQ(uses[i].varKind, expected[i].kind) << expected[i].name;
        EXPECT_EQ(uses[i].useType, expected[i].useKind) << expected[i].name;
        EXPECT_EQ(uses[i].useLine, expected[i].line) << expected[i].name;
        EXPECT_EQ(uses[i].text2, expected[i].name);
        EXPECT_EQ(uses[i].funSeq, 1);
    }
    // sizeof operands check no read rules, so the globals draw no 1101.
    EXPECT_TRUE(run.ViolationsOf(rules::kGlobalVariableInFunction).empty());

    auto vus = platform::ReadFile(GetAuxFilePath("", "/src/x.c", run.Prog()) + ".vus");
    ASSERT_TRUE(vus.has_value());
    // Two newlines against three records in the table, so the file does not hold one newline per
    // record. The next check confirms that the parameter n reached it.
    EXPECT_EQ(std::count(vus->begin(), vus->end(), '\n'), 2);
    EXPECT_NE(vus->find("_Q_K_ n_Q_K_"), std::string::npos);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
