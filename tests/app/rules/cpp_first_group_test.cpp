/*
 * Tests the rule engine's checks on markers, label names, variable use, returns, call order and
 * knots, and its variable lookup. Each test fills a RuleEngineInputs by hand, passes it through
 * Engine() into a fresh CRuleEngine and calls one check or lookup, or in the first test the
 * dispatcher CheckCppFunction. Findings go through Summary(), which reduces them to comparable
 * tuples, so both the content and the order of the findings are asserted. Records are tied
 * together by plain numbers: a function id, a variable id, a class id or a marker's running number
 * has to agree across the containers for a check to see them.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/rules/rule_engine.h"

namespace KELVO_TEST_UNIT {

using app::rules::CRuleEngine;
using app::rules::Findings;
using app::rules::RuleEngineInputs;

// (formatted line, rule id, message) of each finding, in order.
using Finding = std::tuple<int, int, std::string>;

// Keeps the order of the findings and drops their other fields, so a test that cares about
// sourceLine has to read the Findings itself.
std::vector<Finding> Summary(const Findings& found) {
    std::vector<Finding> summary;
    for (const ViolationEntry& entry : found) summary.emplace_back(entry.line, entry.ruleId, entry.message);
    return summary;
}

// The declaration and the body start on the same line here, and classId -1 puts the function
// outside any class; tests that need an owner overwrite classId afterwards.
FunctionInfo Function(int id, std::string name, int start, int end, std::string retType = "void") {
    FunctionInfo function;
    function.id = id;
    function.name = std::move(name);
    function.declStartLine = start;
    function.bodyStartLine = start;
    function.endLine = end;
    function.retType = std::move(retType);
    function.classId = -1;
    return function;
}

// The cases use kind 2 for parameters and 3 for locals, with function as the owning function's id.
// The line goes into intCol18, which is where the expected findings take their line from.
VariantData Variable(int id, int function, int kind, int line, std::string name, std::string type = "int") {
    VariantData variable;
    variable.id = id;
    variable.funSeq = function;
    variable.kind = kind;
    variable.intCol18 = line;
    variable.name = std::move(name);
    variable.typeText = std::move(type);
    return variable;
}

// Carries the variable id alone; which function the use belongs to is decided by the key it is
// stored under in varUseMap.
VarUseData Use(int variable) {
    VarUseData use;
    use.varId = variable;
    return use;
}

// An empty text stands for a plain return; a case that returns a value passes its type, such as
// "int".
RetData Return(int line, std::string text = "") {
    RetData statement;
    statement.line = line;
    statement.text = std::move(text);
    return statement;
}

// Takes the inputs by value and moves them on, so every case starts from an engine that holds
// nothing of the case before.
CRuleEngine Engine(RuleEngineInputs inputs) {
    CRuleEngine engine;
    engine.Fill(std::move(inputs));
    return engine;
}

// One function, lines 10 to 20, with if, else, else-if, while, do, for and switch records;
// the markers of each case pick among them.
RuleEngineInputs MarkerInputs(std::vector<MarkerRecord> markers) {
    RuleEngineInputs inputs;
    inputs.functionMap.emplace(1, Function(1, "f", 10, 20));
    for (int beginLine : {10, 12, 20}) {
        IfData record;
        record.beginLine = beginLine;
        inputs.ifList.push_back(record);
    }
    ElseData elseRecord;
    elseRecord.beginLine = 11;
    inputs.elseList.push_back(elseRecord);
    ElseIfData elseIf;
    elseIf.beginLine = 13;
    elseIf.condText = "a > 0";
    inputs.elseIfList.push_back(elseIf);
    WhileData whileRecord;
    whileRecord.beginLine = 14;
    inputs.whileList.push_back(whileRecord);
    DoData doRecord;
    doRecord.beginLine = 15;
    inputs.doList.push_back(doRecord);
    ForData forRecord;
    // The ordinal differs from the marker number on purpose: {4, 1, 0} has to find this loop by
    // its position among the for records, not by 7.
    forRecord.ordinal = 7;
    forRecord.beginLine = 16;
    inputs.forMap.emplace(16, forRecord);
    SwitchData switchRecord;
    switchRecord.beginLine = 17;
    inputs.switchList.push_back(switchRecord);
    inputs.markerList = std::move(markers);
    return inputs;
}

// A marker's first value is the block type (1 if, 2 else, 3 while, 4 for, 6 do, 9 switch, 42
// else-if) and its second is the 1-based number of the statement among its kind. A number of 0, or
// one past the end of the list, yields nothing, as does a type no check reads.
TEST(CppMarkerRules, ConstructsStrictlyInsideTheFunction) {
    struct Case {
        std::string name;
        std::vector<MarkerRecord> markers;
        std::vector<Finding> expected;
    };
    const std::vector<Case> cases{
        {"if inside", {{1, 2, 0}}, {{12, 1076, "源文件"}}},
        {"if on the start line and on the end line", {{1, 1, 0}, {1, 3, 0}}, {}},
        {"else on the line after start", {{2, 1, 0}}, {{11, 1007, "源文件"}}},
        {"else-if holds its condition", {{42, 1, 0}}, {{13, 1391, "else if(a > 0)"}}},
        {"loops in marker order", {{6, 1, 0}, {4, 1, 0}, {3, 1, 0}},
         {{15, 1006, ""}, {16, 1006, ""}, {14, 1006, ""}}},
        {"for without its record", {{4, 2, 0}}, {}},
        {"switch", {{9, 1, 0}}, {{17, 1354, "源文件"}}},
        {"number beyond its list", {{1, 9, 0}, {2, 0, 0}, {42, 5, 0}}, {}},
        {"unread block type", {{5, 1, 0}}, {}},
        {"dispatcher order: loops, if, else, else-if, switch",
         {{9, 1, 0}, {42, 1, 0}, {2, 1, 0}, {1, 2, 0}, {3, 1, 0}},
         {{14, 1006, ""}, {12, 1076, "源文件"}, {11, 1007, "源文件"}, {13, 1391, "else if(a > 0)"},
          {17, 1354, "源文件"}}},
    };
    for (const Case& c : cases) {
        CRuleEngine engine = Engine(MarkerInputs(c.markers));
        // The whole result is compared, so a finding added by some other check in the dispatcher
        // would fail the case too; the inputs must stay free of anything else reportable.
        EXPECT_EQ(Summary(engine.CheckCppFunction(1, 10, 20)), c.expected) << c.name;
    }
}

// An else marker's number also counts the else-ifs that come before that else, so the check has to
// subtract them to reach the right else record.
TEST(CppMarkerRules, ElseNumbersCountTheElseIfsBeforeThem) {
    RuleEngineInputs inputs;
    inputs.functionMap.emplace(1, Function(1, "f", 10, 30));
    // Both else-ifs stand above both elses, which makes the offset 2 for each else.
    for (int line : {12, 14}) {
        ElseIfData record;
        record.beginLine = line;
        record.condText = "c" + std::to_string(line);
        inputs.elseIfList.push_back(record);
    }
    for (int line : {16, 19}) {
        ElseData record;
        record.beginLine = line;
        inputs.elseList.push_back(record);
    }
    // if, else if, else if, else, then an if ... else further down: the else counter stands
    // at 3 and 4 for the two plain elses; number 1 is an else-if's.
    inputs.markerList = {{2, 3, 0}, {2, 4, 0}, {2, 1, 0}, {42, 2, 0}, {2, 5, 0}};
    CRuleEngine engine = Engine(std::move(inputs));
    EXPECT_EQ(Summary(engine.CheckElseMarkers(1)), (std::vector<Finding>{{16, 1007, "源文件"}, {19, 1007, "源文件"}}));
    EXPECT_EQ(Summary(engine.CheckElseIfMarkers(1)), (std::vector<Finding>{{14, 1391, "else if(c14)"}}));
}

TEST(CppMarkerRules, NestedStatementsAreNumberedInTextOrder) {
    // The checker lists an inner statement before the one around it; the markers number
    // them as the text meets them.
    RuleEngineInputs inputs;
    inputs.functionMap.emplace(1, Function(1, "f", 10, 30));
    for (int line : {14, 12, 20}) {
        IfData record;
        record.beginLine = line;
        inputs.ifList.push_back(record);
    }
    for (auto [ordinal, line] : {std::pair{1, 18}, {2, 16}}) {
        ForData record;
        record.ordinal = ordinal;
        record.beginLine = line;
        inputs.forMap.emplace(line + 100, record);  // keyed by another line
    }
    inputs.markerList = {{1, 2, 0}, {1, 1, 0}, {1, 3, 0}, {4, 1, 0}, {4, 2, 0}};
    CRuleEngine engine = Engine(std::move(inputs));
    // Findings follow the marker list (2, 1, 3), not the line order, hence 14, 12, 20.
    EXPECT_EQ(Summary(engine.CheckIfMarkers(1)),
              (std::vector<Finding>{{14, 1076, "源文件"}, {12, 1076, "源文件"}, {20, 1076, "源文件"}}));
    EXPECT_EQ(Summary(engine.CheckLoopMarkers(1)), (std::vector<Finding>{{16, 1006, ""}, {18, 1006, ""}}));
}

// A label is reported once for each variable of the same name declared within the function's
// lines, at the label's own line and with the variable's line in the message.
TEST(CppLabelNames, LabelsNamedLikeVariablesOfTheFunctionLines) {
    RuleEngineInputs inputs;
    inputs.functionMap.emplace(1, Function(1, "f", 10, 30));
    for (auto [name, line] : {std::pair{"again", 15}, {"before", 12}, {"edge", 10}, {"late", 29}}) {
        LabelData label;
        label.labelLine = line;
        label.labelName = name;
        inputs.labelMap.emplace(name, label);
    }
    // Numbers in line order, as the parser hands them out; the owner is not looked at.
    inputs.variantMap.emplace(1, Variable(1, 0, 1, 5, "before"));   // declared before the function
    inputs.variantMap.emplace(2, Variable(2, 9, 3, 11, "again"));   // another owner still counts
    inputs.variantMap.emplace(3, Variable(3, 1, 3, 13, "again"));
    inputs.variantMap.emplace(4, Variable(4, 1, 3, 14, "edge"));    // label on the start line
    inputs.variantMap.emplace(5, Variable(5, 0, 1, 31, "late"));    // after the end: the walk stops
    inputs.variantMap.emplace(6, Variable(6, 1, 3, 20, "late"));    // beyond a stop: never seen
    CRuleEngine engine = Engine(std::move(inputs));
    const Findings found = engine.CheckLabelNames(10, 30);
    EXPECT_EQ(Summary(found), (std::vector<Finding>{{15, 1002, "第11行"}, {15, 1002, "第13行"}}));
    // Asserts rather than expects, because the next line indexes the result and must not run on an
    // empty one.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].sourceLine, 11);  // the variable's line is looked up
}

// Covers unused parameters (1019), unused locals (1022), locals used exactly once (1361) and names
// shared with a member variable of the class (1084). Parameters of main are exempt from 1019, but
// its locals are still reported.
TEST(CppVariableUse, UnusedSingleUseAndAttributeNames) {
    struct Case {
        std::string name;
        std::string function;
        // 100 is used for C, 101 for C++ and 102 for a header; the member-name rule fires for 101
        // alone.
        int fileKind;
        VariantData variable;
        int uses;
        std::vector<Finding> expected;
    };
    // The volatile exemption needs the whole word: "volatile int" used once is accepted,
    // "volatile_t" is not. One variable can break two rules, and then the unused finding comes
    // before the name finding.
    const std::vector<Case> cases{
        {"unused parameter", "f", 100, Variable(1, 1, 2, 11, "x"), 0, {{11, 1019, "参数x"}}},
        {"unused parameter of main", "main", 100, Variable(1, 1, 2, 11, "x"), 0, {}},
        {"unused local", "f", 100, Variable(1, 1, 3, 12, "n"), 0, {{12, 1022, "变量n"}}},
        {"unused local of main", "main", 100, Variable(1, 1, 3, 12, "n"), 0, {{12, 1022, "变量n"}}},
        {"parameter used twice", "f", 100, Variable(1, 1, 2, 11, "x"), 2, {}},
        {"parameter used once", "f", 100, Variable(1, 1, 2, 11, "x"), 1, {}},
        {"local used once", "f", 100, Variable(1, 1, 3, 12, "n"), 1, {{12, 1361, "变量n"}}},
        {"volatile local used once", "f", 100, Variable(1, 1, 3, 12, "n", "volatile int"), 1, {}},
        {"volatility only inside a word", "f", 100, Variable(1, 1, 3, 12, "n", "volatile_t"), 1,
         {{12, 1361, "变量n"}}},
        {"local used three times", "f", 100, Variable(1, 1, 3, 12, "n"), 3, {}},
        {"attribute name in C++", "f", 101, Variable(1, 1, 3, 12, "size"), 2, {{12, 1084, "变量:size"}}},
        {"unused attribute name in C++", "f", 101, Variable(1, 1, 3, 12, "size"), 0,
         {{12, 1022, "变量size"}, {12, 1084, "变量:size"}}},
        {"attribute name in a header", "f", 102, Variable(1, 1, 3, 12, "size"), 2, {}},
        {"attribute name in C", "f", 100, Variable(1, 1, 3, 12, "size"), 2, {}},
        {"another function's variable", "f", 100, Variable(1, 2, 3, 12, "n"), 0, {}},
    };
    for (const Case& c : cases) {
        RuleEngineInputs inputs;
        inputs.fileKind = c.fileKind;
        FunctionInfo function = Function(1, c.function, 10, 30);
        // Ties the function to class 4, whose member "size" is what the attribute-name cases
        // collide with.
        function.classId = 4;
        inputs.functionMap.emplace(1, function);
        ClassInfo owner;
        owner.classId = 4;
        owner.memberVars.push_back(Variable(9, 0, 6, 3, "size"));
        inputs.classMap.emplace(4, owner);
        inputs.variantMap.emplace(c.variable.id, c.variable);
        // Noise for the counting: a check that counted all uses of function 1 would see one use in
        // the cases that expect none.
        inputs.varUseMap.emplace(1, Use(5));  // another variable's use
        // The same key is inserted repeatedly, so the container has to keep equal keys; otherwise
        // two uses would look like one and trigger 1361.
        for (int i = 0; i < c.uses; ++i) inputs.varUseMap.emplace(1, Use(c.variable.id));
        // Must not be counted either, or an unused local would pass for one used once.
        inputs.varUseMap.emplace(2, Use(c.variable.id));  // a use filed under another function
        CRuleEngine engine = Engine(std::move(inputs));
        EXPECT_EQ(Summary(engine.CheckVariableUse(1)), c.expected) << c.name;
    }
}

// Storage classes are stripped before the type is judged: "static  void" counts as void, and
// "static" alone leaves no type, so nothing is reported. Several returns in a void function give
// one finding that names the first return's line, 14 for returns on 14 and 18.
TEST(CppReturnRules, VoidWithReturnsAndValueTypeWithout) {
    struct Case {
        std::string name;
        std::string function;
        std::string retType;
        int classId;
        std::vector<RetData> returns;
        std::vector<Finding> expected;
    };
    // The constructor and destructor cases carry the type "int" so that their exemption can come
    // from the name alone. It holds just for the function's own class: "Box" owned by class 5,
    // "Crate", is reported.
    const std::vector<Case> cases{
        {"void with two returns", "f", "void", -1, {Return(14), Return(18)}, {{10, 1013, "第14...行"}}},
        {"static void with a return", "f", "static  void", -1, {Return(14)}, {{10, 1013, "第14...行"}}},
        {"void without returns", "f", "void", -1, {}, {}},
        {"int without returns", "g", "int", -1, {}, {{10, 1029, "g"}}},
        {"static int without returns", "g", "static int", -1, {}, {{10, 1029, "g"}}},
        {"int with a return", "g", "int", -1, {Return(14, "int")}, {}},
        {"extern void", "g", "extern void", -1, {}, {}},
        {"static alone", "g", "static", -1, {}, {}},
        {"empty return type", "g", "", 4, {}, {}},
        {"constructor", "Box", "int", 4, {}, {}},
        {"destructor", "~Box", "int", 4, {}, {}},
        {"member named like another class", "Box", "int", 5, {}, {{10, 1029, "Box"}}},
    };
    for (const Case& c : cases) {
        RuleEngineInputs inputs;
        FunctionInfo function = Function(1, c.function, 10, 30, c.retType);
        function.classId = c.classId;
        function.returns = c.returns;
        inputs.functionMap.emplace(1, function);
        for (auto [id, name] : {std::pair{4, "Box"}, {5, "Crate"}}) {
            ClassInfo owner;
            owner.classId = id;
            owner.className = name;
            inputs.classMap.emplace(id, owner);
        }
        CRuleEngine engine = Engine(std::move(inputs));
        // Both checks run on every case and their results are joined, so a case also proves that
        // the other check stays silent.
        Findings found = engine.CheckVoidReturn(1);
        const Findings more = engine.CheckNoReturnStatement(1);
        found.insert(found.end(), more.begin(), more.end());
        EXPECT_EQ(Summary(found), c.expected) << c.name;
    }
}

TEST(CppCallOrder, EachCallOfALaterFunctionOnce) {
    RuleEngineInputs inputs;
    FunctionInfo caller = Function(1, "f", 10, 20);
    // The unknown id 9 must be skipped without a finding.
    caller.calleeIds = {2, 3, 9};  // 9: no such function
    inputs.functionMap.emplace(1, caller);
    inputs.functionMap.emplace(2, Function(2, "later", 30, 40));
    inputs.functionMap.emplace(3, Function(3, "earlier", 2, 8));
    const auto call = [](int caller, int callee, int line) {
        FunUseData use;
        use.clientFunSeq = caller;
        use.serverFunSeq = callee;
        use.callLine = line;
        return use;
    };
    inputs.fuiMap.emplace(1, call(1, 2, 12));
    inputs.fuiMap.emplace(2, call(1, 3, 13));
    inputs.fuiMap.emplace(3, call(1, 2, 15));
    inputs.fuiMap.emplace(4, call(3, 2, 5));  // another caller
    CRuleEngine engine = Engine(std::move(inputs));
    EXPECT_EQ(Summary(engine.CheckCallOrder(1)),
              (std::vector<Finding>{{12, 1055, "函数定义所在行：30"}, {15, 1055, "函数定义所在行：30"}}));
    // Function 2 has no callees, so nothing comes back.
    EXPECT_TRUE(engine.CheckCallOrder(2).empty());
}

TEST(CppBasicKnots, ReportedOnlyAboveZero) {
    // The first pair spells out its type with 0u, which makes expected unsigned like the size() it
    // is compared with.
    for (auto [knots, expected] : {std::pair{0, 0u}, {1, 1u}, {-1, 0u}}) {
        RuleEngineInputs inputs;
        FunNameData name;
        name.name = "walk";
        // Names are found by position: function number 2 is the second entry, so the list needs a
        // filler in front of "walk".
        inputs.fnmList = {FunNameData{}, name};
        FunMetRecord metrics;
        metrics.essentialKnotCount = knots;
        inputs.functionMetrics.emplace(2, metrics);
        CRuleEngine engine = Engine(std::move(inputs));
        // The second argument is the line the finding is reported on, not something looked up.
        const Findings found = engine.CheckBasicKnots(2, 40);
        ASSERT_EQ(found.size(), expected) << knots;
        if (expected) {
            EXPECT_EQ(Summary(found).front(), (Finding{40, 1050, "函数：walk"}));
        }
        EXPECT_TRUE(engine.CheckBasicKnots(1, 40).empty());  // no metrics
    }
}

// The map wins over the list: id 3 is in both and must give "inMap", while id 8 is found only
// through the list.
TEST(CppVariantLookup, MapThenListThenAnEmptyRecord) {
    RuleEngineInputs inputs;
    inputs.variantMap.emplace(3, Variable(3, 1, 3, 12, "inMap"));
    inputs.variantList = {Variable(3, 1, 3, 12, "listCopy"), Variable(8, 0, 1, 2, "onlyListed")};
    VariantData last = Variable(9, 0, 1, 4, "lastStatic");
    // The last list entry is marked static so that a failed search returning the final record, or
    // its leftovers, would show up in the isStatic check below.
    last.isStatic = true;
    inputs.variantList.push_back(last);
    CRuleEngine engine = Engine(std::move(inputs));
    EXPECT_EQ(engine.GetVariant(3).name, "inMap");
    EXPECT_EQ(engine.GetVariant(8).name, "onlyListed");
    const VariantData unknown = engine.GetVariant(42);
    EXPECT_EQ(unknown.id, -1);
    EXPECT_FALSE(unknown.isStatic);
    EXPECT_TRUE(unknown.name.empty());
}

}  // namespace KELVO_TEST_UNIT
