/*
 * Tests the rule engine's checks on prototypes, the signature of main, missing return types,
 * repeated arguments, complexity and exit points, and its class lookups. Small builders create the
 * records, Engine() moves them into a new CRuleEngine, and Summary() turns the findings into
 * tuples that are compared in order. Function number 1 links the containers: it is the key in
 * functionMap and the first position in fnmList, and the variable and call records refer to it as
 * well. A builder or test that breaks this numbering makes the checks look at the wrong function
 * or at none.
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

// Only line, rule and message are compared; the order of the findings is kept and therefore
// tested.
std::vector<Finding> Summary(const Findings& found) {
    std::vector<Finding> summary;
    for (const ViolationEntry& entry : found) summary.emplace_back(entry.line, entry.ruleId, entry.message);
    return summary;
}

// The body starts one line below the declaration, unlike a function written on one line. The exit
// point cases rely on this, since a return whose block line equals the body's start line sits
// directly in the body.
FunctionInfo Function(int id, std::string name, int start, int end, std::string retType) {
    FunctionInfo function;
    function.id = id;
    function.name = std::move(name);
    function.declStartLine = start;
    function.bodyStartLine = start + 1;
    function.endLine = end;
    function.retType = std::move(retType);
    function.classId = -1;
    return function;
}

// Holds the return type in text2. The record has no function number of its own; its place in
// fnmList gives it one.
FunNameData Signature(std::string name, std::string retType, std::vector<std::string> params) {
    FunNameData data;
    data.name = std::move(name);
    data.text2 = std::move(retType);
    data.paramTypes = std::move(params);
    return data;
}

// A classId of 0 or -1 both mean a free function's prototype; a positive one marks a member's.
FunDeclData Prototype(std::string name, int classId, std::string retType, std::vector<std::string> params) {
    FunDeclData data;
    data.name = std::move(name);
    data.classId = classId;
    data.text2 = std::move(retType);
    data.paramTypes = std::move(params);
    return data;
}

// Always belongs to function 1 with kind 2, a parameter. The pointer part is kept apart from the
// type, so "char *[]" becomes type "char", prefix "*" and one dimension "-1", the value used for
// an array without a size.
VariantData Parameter(int id, std::string type, std::string prefix, std::vector<std::string> dims) {
    VariantData variable;
    variable.id = id;
    variable.funSeq = 1;
    variable.kind = 2;
    variable.typeText = std::move(type);
    variable.prefix = std::move(prefix);
    variable.dimList = std::move(dims);
    return variable;
}

// blockLine is the start line of the block that holds the return, which tells a return in the body
// from one in an inner block.
RetData Return(int line, int blockLine, std::string text = "") {
    RetData statement;
    statement.line = line;
    statement.ownerLine = blockLine;
    statement.text = std::move(text);
    return statement;
}

// Sets the callee by name and leaves its id alone, as the checks tested with it recognize calls
// such as setjmp by their name.
FunUseData Call(int caller, std::string callee, int line, std::vector<std::string> arguments = {}) {
    FunUseData call;
    call.clientFunSeq = caller;
    call.serverFunName = std::move(callee);
    call.callLine = line;
    call.textItems = std::move(arguments);
    return call;
}

CRuleEngine Engine(RuleEngineInputs inputs) {
    CRuleEngine engine;
    engine.Fill(std::move(inputs));
    return engine;
}

// Function 1, "f", defined on line 10 with the given parameter types and return type.
RuleEngineInputs PrototypeInputs(std::vector<std::string> params, std::string retType,
                                 std::vector<FunDeclData> prototypes) {
    RuleEngineInputs inputs;
    inputs.functionMap.emplace(1, Function(1, "f", 10, 20, retType));
    // Has to be the first entry, because function 1 is looked up at the first position.
    inputs.fnmList.push_back(Signature("f", retType, std::move(params)));
    // std::move here is only a cast: the key is built from the name first, and the record is moved
    // after it. Cases with two prototypes named "f" need both kept in the order given, since the
    // first free one decides.
    for (FunDeclData& prototype : prototypes) inputs.fdeMap.emplace(prototype.name, std::move(prototype));
    return inputs;
}

// The types are compared pair by pair, ignoring blanks, and the first difference ends the search:
// {"char", "long"} against {"int", "int"} reports parameter 1 and not 2. Lists of different length
// are not compared at all.
TEST(CppPrototypeRules, ParameterTypesAgainstTheFirstFreePrototype) {
    struct Case {
        std::string name;
        std::vector<std::string> params;
        std::vector<FunDeclData> prototypes;
        std::vector<Finding> expected;
    };
    // Where the first free prototype matches, a second one that differs is not looked at; a member
    // prototype in front is passed over instead of ending the search.
    const std::vector<Case> cases{
        {"second type differs", {"int", "long"}, {Prototype("f", 0, "int", {"int", "int"})},
         {{10, 1054, "第2个参数类型不一致"}}},
        {"first pair only is reported", {"char", "long"}, {Prototype("f", 0, "int", {"int", "int"})},
         {{10, 1054, "第1个参数类型不一致"}}},
        {"blanks do not count", {"char *", "int"}, {Prototype("f", 0, "int", {"char*", "int"})}, {}},
        {"another parameter count", {"int", "long"}, {Prototype("f", 0, "int", {"int"})}, {}},
        {"empty prototype list", {"int", "long"}, {Prototype("f", 0, "int", {})}, {}},
        {"only the first free prototype", {"int", "long"},
         {Prototype("f", 0, "int", {"int", "long"}), Prototype("f", 0, "int", {"int", "int"})}, {}},
        {"member prototypes skipped", {"int", "long"},
         {Prototype("f", 3, "int", {"int", "long"}), Prototype("f", 0, "int", {"int", "int"})},
         {{10, 1054, "第2个参数类型不一致"}}},
        {"a prototype outside any class with owner -1", {"int", "long"}, {Prototype("f", -1, "int", {"int", "int"})},
         {{10, 1054, "第2个参数类型不一致"}}},
        {"another name", {"int", "long"}, {Prototype("g", 0, "int", {"int", "int"})}, {}},
    };
    for (const Case& c : cases) {
        CRuleEngine engine = Engine(PrototypeInputs(c.params, "int", c.prototypes));
        EXPECT_EQ(Summary(engine.CheckParamTypeMatch(1)), c.expected) << c.name;
    }
}

// Both types lose their storage class before the comparison, and the message shows the stripped
// type, so "static char *" appears as "char *". Member functions are left out.
TEST(CppPrototypeRules, ReturnTypeAgainstTheFirstFreePrototype) {
    struct Case {
        std::string name;
        std::string retType;
        int classId;
        std::vector<FunDeclData> prototypes;
        std::vector<Finding> expected;
    };
    const std::vector<Case> cases{
        {"other type", "int", -1, {Prototype("f", 0, "long", {})}, {{10, 1053, "函数声明返回值类型：long"}}},
        {"storage classes stripped", "static int", -1, {Prototype("f", 0, "extern int", {})}, {}},
        {"message has the stripped type", "int", -1, {Prototype("f", 0, "static char *", {})},
         {{10, 1053, "函数声明返回值类型：char *"}}},
        {"no prototype", "int", -1, {}, {}},
        {"only a member prototype", "int", -1, {Prototype("f", 2, "long", {})}, {}},
        {"only the first free prototype", "int", -1, {Prototype("f", 0, "int", {}), Prototype("f", 0, "long", {})}, {}},
        {"member function", "int", 4, {Prototype("f", 0, "long", {})}, {}},
        {"a typedef against its type", "static uLong", -1, {Prototype("f", 0, "unsigned long", {})}, {}},
        {"a typedef against another type", "uLong", -1, {Prototype("f", 0, "int", {})},
         {{10, 1053, "函数声明返回值类型：int"}}},
        {"owner 0 is no class", "int", 0, {Prototype("f", 0, "long", {})}, {{10, 1053, "函数声明返回值类型：long"}}},
    };
    for (const Case& c : cases) {
        // No parameter types are needed, since this check reads just the return types.
        RuleEngineInputs inputs = PrototypeInputs({}, c.retType, c.prototypes);
        // Class 4 exists below, so an owner of 4 makes "f" a member and silences the check,
        // whereas owner 0 matches no class and is still reported.
        inputs.functionMap.at(1).classId = c.classId;
        ClassInfo owner;
        owner.classId = 4;
        owner.className = "Box";
        inputs.classMap.emplace(4, owner);
        // The underlying type goes into name and the new name into secondText. That lets "static
        // uLong" agree with "unsigned long" once stripped and resolved, and disagree with "int".
        TypedefData alias;
        alias.name = "unsigned long";
        alias.secondText = "uLong";
        alias.intCol12 = 6;
        alias.declMode = 1;
        inputs.typedefList.push_back(alias);
        CRuleEngine engine = Engine(std::move(inputs));
        EXPECT_EQ(Summary(engine.CheckReturnTypeMatch(1)), c.expected) << c.name;
    }
}

// main may have no parameters or exactly two, an int and a "char" with prefix "*" and one unsized
// dimension. Other parameter lists give 1237, a void return type gives 1142, and "mainly" shows
// that the name must match in full.
TEST(CppMainSignature, ReturnTypeAndParameters) {
    const VariantData count = Parameter(1, "int", "", {});
    struct Case {
        std::string name;
        std::string function;
        std::string retType;
        std::vector<VariantData> params;
        int expectedRule;  // 0: nothing
    };
    const std::vector<Case> cases{
        {"void main", "main", "void", {}, 1142},
        {"int main()", "main", "int", {}, 0},
        {"int main(int, char *[])", "main", "int", {count, Parameter(2, "char", "*", {"-1"})}, 0},
        {"one parameter", "main", "int", {count}, 1237},
        {"three parameters", "main", "int", {count, Parameter(2, "char", "*", {"-1"}), Parameter(3, "char", "*", {"-1"})},
         1237},
        {"char **", "main", "int", {count, Parameter(2, "char", "**", {})}, 1237},
        {"a sized array", "main", "int", {count, Parameter(2, "char", "*", {"4"})}, 1237},
        {"long count", "main", "int", {Parameter(1, "long", "", {}), Parameter(2, "char", "*", {"-1"})}, 1237},
        {"another function", "mainly", "void", {count}, 0},
    };
    for (const Case& c : cases) {
        RuleEngineInputs inputs;
        inputs.functionMap.emplace(1, Function(1, c.function, 10, 20, c.retType));
        std::vector<std::string> types;
        // The signature holds the bare types, so "char **" and "char *[]" both appear there as
        // "char". Prefix and dimensions can be told apart only from the records in variantMap.
        for (const VariantData& parameter : c.params) {
            types.push_back(parameter.typeText);
            inputs.variantMap.emplace(parameter.id, parameter);
        }
        inputs.fnmList.push_back(Signature(c.function, c.retType, types));
        CRuleEngine engine = Engine(std::move(inputs));
        const Findings found = engine.CheckMainSignature(1);
        if (c.expectedRule == 0) {
            EXPECT_TRUE(found.empty()) << c.name;
        } else {
            EXPECT_EQ(Summary(found), (std::vector<Finding>{{10, c.expectedRule, ""}})) << c.name;
        }
    }
}

// A function is reported when its type is empty after stripping, it has no owning class and none
// of its returns carries a value. One valued return is enough to clear it, as with the returns on
// 12 and 14 where only the second has a text.
TEST(CppMissingReturnType, CandidatesOutsideAnyClass) {
    struct Case {
        std::string name;
        std::string function;
        std::string retType;
        int classId;
        std::vector<RetData> returns;
        bool reported;
    };
    const std::vector<Case> cases{
        {"plain returns only", "f", "", -1, {Return(12, 11), Return(14, 11)}, true},
        {"no returns, owner 0", "f", "", 0, {}, true},
        {"storage class only", "f", "static", -1, {}, true},
        {"a value returned", "f", "", -1, {Return(12, 11), Return(14, 11, "int")}, false},
        {"a return type", "f", "int", -1, {}, false},
        {"member function", "f", "", 4, {}, false},
        {"constructor", "Box", "", 4, {}, false},
    };
    for (const Case& c : cases) {
        RuleEngineInputs inputs;
        FunctionInfo function = Function(1, c.function, 10, 20, c.retType);
        function.classId = c.classId;
        function.returns = c.returns;
        inputs.functionMap.emplace(1, function);
        ClassInfo owner;
        owner.classId = 4;
        owner.className = "Box";
        inputs.classMap.emplace(4, owner);
        CRuleEngine engine = Engine(std::move(inputs));
        // The vector type is spelled out on both branches because the conditional operator needs
        // them to have a common type.
        const std::vector<Finding> expected =
            c.reported ? std::vector<Finding>{{10, 1209, ""}} : std::vector<Finding>{};
        EXPECT_EQ(Summary(engine.CheckMissingReturn(1)), expected) << c.name;
    }
}

// The second call has no equal arguments and the third has none at all. The fourth has three texts
// that come down to x, yet it gives one finding, since a call is reported once however many
// arguments repeat.
TEST(CppRepeatedArguments, OneFindingPerCallWithARepeatedText) {
    RuleEngineInputs inputs;
    inputs.fuiMap.emplace(1, Call(1, "copy", 12, {"a", "a"}));
    inputs.fuiMap.emplace(2, Call(1, "mix", 13, {"a", "b", "c"}));
    inputs.fuiMap.emplace(3, Call(1, "none", 14));
    inputs.fuiMap.emplace(4, Call(1, "cast", 15, {"const x", "x", "x"}));  // stripped texts compared
    inputs.fuiMap.emplace(5, Call(2, "other", 16, {"a", "a"}));            // another caller
    CRuleEngine engine = Engine(std::move(inputs));
    EXPECT_EQ(Summary(engine.CheckRepeatedArguments(1)),
              (std::vector<Finding>{{12, 1103, "被调用函数：copy"}, {15, 1103, "被调用函数：cast"}}));
}

// The limit itself is allowed: with the default of 15 a complexity of 15 passes and 16 is
// reported, and with a limit of 5 the same holds for 5 and 6.
TEST(CppComplexity, AboveTheLimitOnly) {
    struct Case {
        int limit;  // 0: the default
        int complexity;
        bool reported;
    };
    for (const Case& c : std::vector<Case>{{0, 15, false}, {0, 16, true}, {5, 5, false}, {5, 6, true}}) {
        RuleEngineInputs inputs;
        // The threshold is written only for a nonzero limit, so the other cases really test the
        // engine's default.
        if (c.limit) inputs.thresholds[9] = c.limit;
        inputs.fnmList.push_back(Signature("knotty", "int", {}));
        FunMetRecord metrics;
        metrics.cyclomatic = c.complexity;
        inputs.functionMetrics.emplace(1, metrics);
        CRuleEngine engine = Engine(std::move(inputs));
        const std::vector<Finding> expected =
            c.reported ? std::vector<Finding>{{30, 1099, "函数：knotty"}} : std::vector<Finding>{};
        EXPECT_EQ(Summary(engine.CheckComplexity(1, 30)), expected) << c.limit << " " << c.complexity;
        // Number 2 has neither metrics nor a name entry and must give an empty result.
        EXPECT_TRUE(engine.CheckComplexity(2, 30).empty());  // no metrics
    }
}

// Lists the lines where a function can be left (1077) and reports them on its first line when
// there is more than one. If the only return sits in an inner block, the closing line counts as an
// exit too: a return on 12 in a function ending on 20 gives "12,20".
TEST(CppExitPoints, ExitListsAndJumps) {
    ExitData exitCall;
    exitCall.line = 8;
    exitCall.ownerLine = 3;
    struct Case {
        std::string name;
        int end;
        std::vector<RetData> returns;
        std::vector<ExitData> exits;
        std::vector<FunUseData> calls;
        std::vector<Finding> expected;
    };
    // The function starts on line 2, its body on line 3.
    const std::vector<Case> cases{
        {"two returns", 20, {Return(12, 11), Return(15, 3)}, {}, {}, {{2, 1077, "出口所在行：12,15"}}},
        {"one return in an inner block", 20, {Return(12, 11)}, {}, {}, {{2, 1077, "出口所在行：12,20"}}},
        {"one return in the body", 20, {Return(12, 3)}, {}, {}, {}},
        {"no exit at all", 20, {}, {}, {}, {}},
        {"exit before the return", 20, {Return(9, 3)}, {exitCall}, {}, {{2, 1077, "出口所在行：8,9"}}},
        {"abort is no exit", 20, {Return(9, 3)}, {}, {Call(1, "abort", 8)}, {}},
        {"setjmp", 50, {Return(40, 35)}, {}, {Call(1, "setjmp", 30)},
         {{2, 1077, "出口所在行：40,50"}, {2, 1405, "入口所在行：40,30"}}},
        {"longjmp", 50, {Return(40, 3)}, {}, {Call(1, "longjmp", 33), Call(2, "longjmp", 34)},
         {{2, 1077, "出口所在行：40,33"}}},
    };
    for (const Case& c : cases) {
        RuleEngineInputs inputs;
        FunctionInfo function = Function(1, "f", 2, c.end, "int");
        function.returns = c.returns;
        inputs.functionMap.emplace(1, function);
        // Filed under function number 1, the key by which the check finds the exit calls.
        for (const ExitData& exit : c.exits) inputs.kind41Map.emplace(1, exit);
        int number = 0;
        for (const FunUseData& call : c.calls) inputs.fuiMap.emplace(++number, call);
        CRuleEngine engine = Engine(std::move(inputs));
        EXPECT_EQ(Summary(engine.CheckExitPoints(1)), c.expected) << c.name;
        // There is no function 0, and asking for it must give an empty result.
        EXPECT_TRUE(engine.CheckExitPoints(0).empty());
    }
}

// Class lookups compare the classId inside the record and not the map key. Keys 1 and 2 both hold
// id 7, and the lower key wins, so "First" is returned.
TEST(CppClassLookups, FirstClassWithTheIdInKeyOrder) {
    RuleEngineInputs inputs;
    for (auto [key, id, name] : {std::tuple{1, 7, "First"}, {2, 7, "Second"}, {3, 8, "Other"}}) {
        ClassInfo info;
        info.classId = id;
        info.className = name;
        inputs.classMap.emplace(key, info);
    }
    CRuleEngine engine = Engine(std::move(inputs));
    EXPECT_EQ(engine.GetClassNameById(7), "First");
    EXPECT_EQ(engine.GetClassInfoById(8).className, "Other");
    // An unknown id is no error: the name comes back empty, and the full record is an empty one
    // with classId 0, where GetVariant signals the same with id -1.
    EXPECT_EQ(engine.GetClassNameById(9), "");
    EXPECT_EQ(engine.GetClassInfoById(9).classId, 0);
    EXPECT_TRUE(engine.GetClassInfoById(9).className.empty());
}

}  // namespace KELVO_TEST_UNIT
