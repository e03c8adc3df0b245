// The recorders that turn the top operand record into a variable-use record: reads,
// variadic arguments, sizeof operands and writes, their fields, the sets they fill, the
// rules they check and what the defer-use flag suppresses.
#include <gtest/gtest.h>

#include "parser/checker/expression_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;
using expr_test::kFileC;
using expr_test::kFileCpp;
using Operand = CRuleChecker::OperandRecord;

constexpr int kOperandLine = 4;
constexpr int kCurrentLine = 5;

VariantData Variable(int id, const std::string& name, int kind, const std::string& type,
                     const std::string& prefix = "", std::vector<std::string> dims = {}) {
    VariantData v;
    v.id = id;
    v.name = name;
    v.kind = kind;
    v.ownerTypeId = -1;
    v.intCol36 = -1;
    v.typeText = type;
    v.prefix = prefix;
    v.dimList = std::move(dims);
    return v;
}

Operand OperandOf(int id, int kind, const std::string& text, const std::string& type = "int",
                  int line = kOperandLine) {
    Operand operand;
    operand.varId = id;
    operand.varKind = kind;
    operand.line = line;
    operand.text = text;
    operand.typeText = type;
    return operand;
}

// A checker inside the body of function 2 (brace depth 3, statement line 9, innermost
// block opened on line 7), with a file-scope int g (1), a parameter int n (2), a
// parameter int *p (3), a local int x (4), a parameter int a[] (5), a volatile global (6)
// and a double local (7).
class UseRun : public ExpressionRun {
public:
    explicit UseRun(int fileKind = kFileC) : ExpressionRun(fileKind, kCurrentLine) {
        checker.SetCurrentFunction(2, "f");
        checker.SetFunctionIndexForWalk(2);
        checker.SetNestingDepthForWalk(3);
        checker.Statements().SetControlStatementLine(9);
        checker.PushBlockLineForWalk(0);
        checker.PushBlockLineForWalk(7);
        checker.AddVariableRecord(Variable(1, "g", 1, "int"));
        checker.AddVariableRecord(Variable(2, "n", 2, "int"));
        checker.AddVariableRecord(Variable(3, "p", 2, "int", "*"));
        checker.AddVariableRecord(Variable(4, "x", 3, "int"));
        checker.AddVariableRecord(Variable(5, "a", 2, "int", "", {"-1"}));
        checker.AddVariableRecord(Variable(6, "v", 1, "volatile int"));
        checker.AddVariableRecord(Variable(7, "d", 3, "double"));
    }
    void Push(const Operand& operand) { checker.GetOperandStack().push_back(operand); }
    void Pop() { checker.GetOperandStack().pop_back(); }
    std::vector<VarUseData> Uses() const {
        std::vector<VarUseData> uses;
        for (const auto& [key, use] : checker.GetVariableUseTable()) uses.push_back(use);
        return uses;
    }
    // Rule ids with their formatted lines, in the order of the violation map.
    std::vector<std::pair<int, int>> RuleLines() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& [line, entry] : checker.GetViolationMap()) out.emplace_back(entry.ruleId, line);
        return out;
    }
};

TEST(VariableUseRecords, ReadRecordFields) {
    UseRun run;
    run.Push(OperandOf(4, 3, "x"));
    run.checker.VariableUses().RecordVarRead("=", 0);
    ASSERT_EQ(run.checker.GetOperandStack().size(), 1u);  // the caller pops
    const auto uses = run.Uses();
    ASSERT_EQ(uses.size(), 1u);
    const VarUseData& use = uses[0];
    EXPECT_EQ(use.id, 1);
    EXPECT_EQ(use.varId, 4);
    EXPECT_EQ(use.varKind, 3);
    EXPECT_EQ(use.useLine, kOperandLine);
    EXPECT_EQ(use.intCol30, 3);
    EXPECT_EQ(use.intCol12, 9);
    EXPECT_EQ(use.spareText1, "=");
    EXPECT_EQ(use.valueText, "");
    EXPECT_EQ(use.ptToFunSeq, 0);
    EXPECT_EQ(use.intCol12Copy, -1);  // outside any assignment
    EXPECT_EQ(use.useType, 1);
    EXPECT_EQ(use.intCol36, 7);
    EXPECT_EQ(use.funSeq, 2);
    EXPECT_EQ(use.spareInt2, 1);
    EXPECT_EQ(use.spareText4, "int");
    EXPECT_EQ(use.text2, "x");
    EXPECT_TRUE(use.intList.empty());
    ASSERT_EQ(run.checker.GetUseList().size(), 1u);
    EXPECT_EQ(run.checker.GetUseList()[0], use);
    EXPECT_EQ(run.checker.GetVariableUseTable().begin()->first, 2);
    EXPECT_TRUE(run.RuleLines().empty());
}

TEST(VariableUseRecords, ArgumentRecordsTakeTheirUseKindAndTheOperandLine) {
    struct Case {
        void (VariableUseRecorder::*record)(const std::string&);
        int useKind;
    } cases[] = {{&VariableUseRecorder::RecordVariadicArgUse, 11}, {&VariableUseRecorder::RecordSizeofUse, 12}};
    for (const Case& c : cases) {
        UseRun run;
        run.Push(OperandOf(6, 1, "v", "volatile int"));
        run.checker.Statements().SetForHeaderFlag(true);
        (run.checker.VariableUses().*c.record)("sizeof");
        const auto uses = run.Uses();
        ASSERT_EQ(uses.size(), 1u) << c.useKind;
        EXPECT_EQ(uses[0].useType, c.useKind);
        EXPECT_EQ(uses[0].intCol12Copy, kOperandLine) << c.useKind;  // outside any assignment
        EXPECT_EQ(uses[0].spareText4, "") << c.useKind;
        EXPECT_EQ(uses[0].text2, "v");
        EXPECT_EQ(uses[0].spareText1, "sizeof");
        EXPECT_EQ(run.checker.Statements().GetForHeaderReadSet(), (std::map<int, int>{{6, 6}}));
        // No rules, not even for a volatile file-scope variable inside a function.
        EXPECT_TRUE(run.RuleLines().empty()) << c.useKind;
        EXPECT_EQ(run.checker.GetOperandStack().size(), 1u);
    }
}

TEST(VariableUseRecords, DeferUseFlagSuppressesEveryRecord) {
    UseRun run;
    run.Push(OperandOf(1, 1, "g"));
    run.checker.SetDeferUseFlag(true);
    run.checker.SetLoopConditionFlag(true);
    run.checker.VariableUses().RecordVarRead("", 0);
    run.checker.VariableUses().RecordVariadicArgUse("");
    run.checker.VariableUses().RecordSizeofUse("");
    EXPECT_TRUE(run.Uses().empty());
    EXPECT_TRUE(run.RuleLines().empty());
    EXPECT_FALSE(run.checker.GetSideEffectFlag());

    // A write gives rule 1229 with an empty text at the current line, and no record.
    run.checker.VariableUses().RecordVarWrite("1", 0, false);
    EXPECT_TRUE(run.Uses().empty());
    EXPECT_TRUE(run.checker.GetUseList().empty());
    EXPECT_EQ(run.RuleLines(), (std::vector<std::pair<int, int>>{{1229, kCurrentLine}}));
    EXPECT_EQ(run.checker.GetViolationMap().begin()->second.message, "");
    EXPECT_TRUE(run.checker.GetSideEffectFlag());
    EXPECT_EQ(run.checker.GetLatestVarUseNumber(), 0);
}

TEST(VariableUseRecords, ReadRules) {
    struct Case {
        const char* name;
        Operand operand;
        bool loopCondition;
        std::vector<std::pair<int, int>> rules;
        const char* firstText;
    } cases[] = {
        // A volatile global in a while condition: 1101 and 1031 at the operand's line,
        // 1230 at the current line, in that order.
        {"volatile global", OperandOf(6, 1, "v", "volatile int"), true,
         {{1101, kOperandLine}, {1031, kOperandLine}, {1230, kCurrentLine}}, "v"},
        // Locals and parameters are exempt from 1031; a double draws 1030.
        {"double local", OperandOf(7, 3, "d", "double"), true, {{1030, kOperandLine}}, "d"},
        {"int parameter", OperandOf(2, 2, "n"), true, {}, ""},
        // stdin has no record: kind 0, so only 1031, with an empty text.
        {"stdin", OperandOf(-1, 0, "stdin", ""), true, {{1031, kOperandLine}}, ""},
        {"stdin outside loops", OperandOf(-1, 0, "stdin", ""), false, {}, ""},
        {"global", OperandOf(1, 1, "g"), false, {{1101, kOperandLine}}, "g"},
    };
    for (const Case& c : cases) {
        UseRun run;
        run.Push(c.operand);
        run.checker.SetLoopConditionFlag(c.loopCondition);
        run.checker.VariableUses().RecordVarRead("", 0);
        ASSERT_EQ(run.Uses().size(), 1u) << c.name;
        EXPECT_EQ(run.Uses()[0].varId, c.operand.varId) << c.name;
        EXPECT_EQ(run.RuleLines(), c.rules) << c.name;
        if (!c.rules.empty()) {
            EXPECT_EQ(run.checker.GetViolationMap().begin()->second.message, c.firstText) << c.name;
        }
    }
}

TEST(VariableUseRecords, ReadOutsideAFunctionBodyDrawsNo1101) {
    UseRun run;
    run.checker.SetCurrentFunction(0, "");
    run.Push(OperandOf(1, 1, "g"));
    run.checker.VariableUses().RecordVarRead("", 0);
    EXPECT_TRUE(run.RuleLines().empty());
}

TEST(VariableUseRecords, WriteRules) {
    struct Case {
        const char* name;
        Operand operand;
        bool loopCondition;
        std::vector<int> rules;
        std::map<int, std::string> returned;
    } cases[] = {
        {"int parameter", OperandOf(2, 2, "n"), false, {1102}, {}},
        {"pointer parameter", OperandOf(3, 2, "p", "int *"), false, {1134}, {{3, "p"}}},
        {"array parameter", OperandOf(5, 2, "a", "int[]"), false, {1134}, {{5, "a"}}},
        {"local", OperandOf(4, 3, "x"), false, {}, {}},
        {"local in a loop condition", OperandOf(4, 3, "x"), true, {1357}, {}},
        {"global", OperandOf(1, 1, "g"), false, {1101}, {}},
        {"global in a loop condition", OperandOf(1, 1, "g"), true, {1357, 1101}, {}},
        // stdout gets a record but no rule.
        {"stdout", OperandOf(-2, 0, "stdout", ""), true, {}, {}},
    };
    for (const Case& c : cases) {
        UseRun run;
        run.Push(c.operand);
        run.checker.SetLoopConditionFlag(c.loopCondition);
        run.checker.VariableUses().RecordVarWrite("0", 0, false);
        run.checker.VariableUses().RecordVarWrite("1", 0, false);  // a second write changes no map entry
        EXPECT_EQ(run.Uses().size(), 2u) << c.name;
        std::vector<int> rules;
        for (const auto& [rule, line] : run.RuleLines()) {
            rules.push_back(rule);
            EXPECT_EQ(line, kOperandLine) << c.name;
        }
        EXPECT_EQ(rules, c.rules) << c.name;
        EXPECT_EQ(run.checker.GetReturnTable(), c.returned) << c.name;
        EXPECT_TRUE(run.checker.GetSideEffectFlag());
    }
}

TEST(VariableUseRecords, WriteRecordFields) {
    UseRun run;
    run.Push(OperandOf(4, 3, "x"));
    run.checker.Statements().SetForHeaderFlag(true);
    run.checker.VariableUses().RecordVarWrite("y + 1", 0, false);
    run.checker.VariableUses().RecordVarWriteFromCall("f()", 0, true, 12);
    const auto uses = run.Uses();
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].useType, 0);
    EXPECT_EQ(uses[0].valueText, "y + 1");
    EXPECT_EQ(uses[0].spareText1, "");
    EXPECT_EQ(uses[0].ptToFunSeq, 0);
    EXPECT_EQ(uses[0].intCol12Copy, -1);
    EXPECT_EQ(uses[0].spareText4, "int");
    EXPECT_EQ(uses[0].text2, "x");
    EXPECT_EQ(uses[0].intCol36, 7);
    EXPECT_EQ(uses[0].spareInt2, 1);
    EXPECT_EQ(uses[1].useType, 10);
    EXPECT_EQ(uses[1].valueText, "f()");
    EXPECT_EQ(uses[1].ptToFunSeq, 12);
    EXPECT_EQ(uses[1].spareText4, "");
    EXPECT_EQ(uses[1].intList, std::vector<int>{1});  // the earlier write of this function
    EXPECT_EQ(run.checker.GetLatestVarUseNumber(), 2);
    EXPECT_EQ(run.checker.Statements().GetForHeaderWrittenSet(), (std::map<int, int>{{4, 4}}));
    EXPECT_TRUE(run.checker.Statements().GetForHeaderReadSet().empty());
    EXPECT_EQ(run.checker.GetUseList().size(), 2u);
}

TEST(VariableUseRecords, NestedWritesBecomeSourceOrdinals) {
    UseRun run;
    // An earlier function's write is never a source.
    run.checker.SetCurrentFunction(1, "e");
    run.checker.SetFunctionIndexForWalk(1);
    run.Push(OperandOf(1, 1, "g"));
    run.checker.VariableUses().RecordVarWrite("0", 0, false);
    run.Pop();
    run.checker.SetCurrentFunction(2, "f");
    run.checker.SetFunctionIndexForWalk(2);

    // a = (b = c): a's assignment saves the latest number, then b's does, c is read,
    // b is written, a is written.
    const int savedA = 0;
    run.Push(OperandOf(4, 3, "a"));
    const int savedB = run.checker.GetLatestVarUseNumber();
    run.Push(OperandOf(2, 2, "b"));
    run.Push(OperandOf(7, 3, "c"));
    run.checker.VariableUses().RecordVarRead("=", 0);
    run.Pop();
    run.checker.VariableUses().RecordVarWrite("c", savedB, false);
    run.Pop();
    run.checker.VariableUses().RecordVarWrite("(b = c)", savedA, false);
    run.Pop();

    const auto uses = run.Uses();  // ordered by function index: g's write first
    ASSERT_EQ(uses.size(), 4u);
    EXPECT_EQ(uses[0].funSeq, 1);
    EXPECT_EQ(uses[1].useType, 1);  // c read
    EXPECT_EQ(uses[2].text2, "b");
    EXPECT_TRUE(uses[2].intList.empty());
    EXPECT_EQ(uses[3].text2, "a");
    EXPECT_EQ(uses[3].intList, std::vector<int>{uses[2].id});
    EXPECT_EQ(run.checker.GetLatestVarUseNumber(), uses[3].id);
}

// The writes after a saved use number: those of the function being walked and of the
// functions numbered after it (a local class's methods), in table order; never those of an
// earlier function, nor reads, nor writes up to the saved number.
TEST(VariableUseRecords, WritesSinceASavedNumber) {
    struct Filed {
        int function;
        int useType;
    };
    // Uses 1..10 in the order they are filed, each numbered as the walk numbers them.
    const Filed filed[] = {{1, 0}, {2, 0}, {2, 1}, {3, 0}, {2, 0}, {2, 10}, {1, 0}, {3, 1}, {2, 1}, {3, 10}};
    struct Case {
        const char* label;
        int previousWrite;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"every write of 2 and 3", 0, {2, 5, 6, 4, 10}},
        {"after the first write of 2", 2, {5, 6, 4, 10}},
        {"a later function's write before the saved number", 5, {6, 10}},
        {"only the last", 9, {10}},
        {"none left", 10, {}},
        {"a number past the table", 11, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UseRun run;
        int number = 0;
        for (const Filed& f : filed) {
            VarUseData use;
            use.id = ++number;
            use.funSeq = f.function;
            use.useType = f.useType;
            run.checker.AddVariableUse(f.function, use);
        }
        EXPECT_EQ(run.checker.VariableUses().WritesSince(c.previousWrite), c.expected);
    }
    // A function with no use of its own finds none, whatever follows it.
    UseRun run;
    VarUseData later;
    later.id = 1;
    later.useType = 0;
    run.checker.AddVariableUse(3, later);
    EXPECT_TRUE(run.checker.VariableUses().WritesSince(0).empty());
}

TEST(VariableUseRecords, ClassTypedOperandsFillTheClassSetsOfCppFiles) {
    ClassInfo widget;
    widget.classId = 3;
    widget.className = "Widget";
    widget.startLine = 1;
    for (int fileKind : {kFileC, kFileCpp}) {
        UseRun run(fileKind);
        run.checker.AddClassRecord(widget);
        run.checker.AddVariableRecord(Variable(8, "w", 3, "Widget"));
        run.Push(OperandOf(8, 3, "w", "Widget"));
        run.checker.VariableUses().RecordVarRead("", 0);
        run.checker.VariableUses().RecordVarWrite("", 0, false);
        const std::map<int, int> expected = fileKind == kFileCpp ? std::map<int, int>{{3, 3}} : std::map<int, int>{};
        EXPECT_EQ(run.checker.GetReadClassSet(), expected) << fileKind;
        EXPECT_EQ(run.checker.GetWrittenClassSet(), expected) << fileKind;
    }
}

TEST(VariableUseRecords, StreamInputWritesItsRightOperand) {
    struct Case {
        int streamKind;
        bool rightOperand;
        int useKind;
    } cases[] = {{kExpStreamIn, true, 0}, {kExpStreamIn, false, 1}, {kExpStreamOut, true, 1}, {kExpStreamOut, false, 1}};
    for (const Case& c : cases) {
        UseRun run;
        run.Push(OperandOf(4, 3, "x"));
        run.checker.VariableUses().RecordStreamOperandUse(c.streamKind, c.rightOperand, "cin", 0);
        const auto uses = run.Uses();
        ASSERT_EQ(uses.size(), 1u);
        EXPECT_EQ(uses[0].useType, c.useKind) << c.streamKind << c.rightOperand;
        EXPECT_EQ(uses[0].valueText, c.useKind == 0 ? "cin" : "");
        EXPECT_EQ(uses[0].spareText1, c.useKind == 0 ? "" : "<<");
        EXPECT_EQ(run.checker.GetSideEffectFlag(), c.useKind == 0);
    }
}

TEST(VariableUseRecords, EmptyOperandStackRecordsNothing) {
    UseRun run;
    run.checker.VariableUses().RecordVarRead("", 0);
    run.checker.VariableUses().RecordSizeofUse("");
    run.checker.VariableUses().RecordVarWrite("", 0, false);
    EXPECT_TRUE(run.Uses().empty());
    EXPECT_TRUE(run.checker.GetSideEffectFlag());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
