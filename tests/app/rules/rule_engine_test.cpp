/*
 * Feeds CRuleEngine small hand-built inputs and compares the violation lists it returns. A test
 * fills a RuleEngineInputs with functions, classes, namespaces, recorded calls and parser
 * violations, moves it into Engine(), then asks for one section: a function, a class, a namespace
 * or the file. The results mix parser violations passed on from the maps with findings the engine
 * makes itself, for function length and for recursion. The inputs have to be complete before the
 * move, because the tests hand them over and don't touch them again. Expected values are formatted
 * line numbers and rule ids, in list order.
 */
#include "app/rules/engine_test_support.h"
#include "app/rules/rule_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KELVO_TEST_UNIT {

using rules_testing::Engine;

using app::rules::CRuleEngine;
using app::rules::RuleEngineInputs;
using app::rules::ViolationList;

// The kind decides which section takes a first-map violation: a function's takes 39, a class's 12
// and a namespace's 102. The file's section picks up what none of these claims.
constexpr int kOrdinary = 39;
constexpr int kClassKind = 12;
constexpr int kNamespaceKind = 102;

// Start and end are formatted lines. The callee ids are the edges along which the engine looks for
// a cycle; the line of a call comes from a separate Call record, so a recursion case needs both.
FunctionInfo Function(int id, int start, int end, std::vector<int> callees = {}) {
    FunctionInfo function;
    function.id = id;
    function.declStartLine = start;
    function.endLine = end;
    function.calleeIds = std::move(callees);
    return function;
}

// The source line is set 1000 above the formatted line, so a test can tell an entry passed on
// unchanged (12 gives 1012) from one whose source line was looked up again.
ViolationEntry Parsed(int line, int ruleId, int kind, int scope = -1, std::string message = "m") {
    ViolationEntry entry;
    entry.line = line;
    entry.ruleId = ruleId;
    entry.kind = kind;
    entry.scopeId = scope;
    entry.sourceLine = line + 1000;
    entry.message = std::move(message);
    return entry;
}

FunUseData Call(int caller, int callee, int line) {
    FunUseData call;
    call.clientFunSeq = caller;
    call.serverFunSeq = callee;
    call.callLine = line;
    return call;
}

// The ordinal is the function id under which a recursion finding gets the name for its message.
FunNameData Name(int id, std::string name) {
    FunNameData data;
    data.ordinal = id;
    data.name = std::move(name);
    return data;
}

// Inputs with the engine's own rules and the given parser rules selected.
RuleEngineInputs Inputs(std::vector<int> selected = {}) {
    RuleEngineInputs inputs;
    // 1240 is the length rule for file kinds 100 to 102, 3042 the one for kind 103, and 1100
    // reports recursive calls. An unselected rule records nothing, so leaving one out here would
    // silence its tests.
    for (int id : {1240, 3042, 1100}) inputs.selectedRules.emplace(id, 0);
    for (int id : selected) inputs.selectedRules.emplace(id, 0);
    return inputs;
}

// (line, rule id) of each entry, in list order.
std::vector<std::pair<int, int>> Keys(const ViolationList& list) {
    // Several entries can share a line, and they stay in list order here, so comparing these pairs
    // also checks the order within one line.
    std::vector<std::pair<int, int>> keys;
    for (const auto& [line, entry] : list) keys.emplace_back(line, entry.ruleId);
    return keys;
}

// A function's length is counted in the lines of the file it is written in: the formatted
// text spreads statements over more lines. Without a line map placing both ends in one
// file the formatted lines count.
TEST(RuleEngineFunctionLength, CountsTheLinesOfTheFileItIsWrittenIn) {
    struct Case {
        const char* name;
        int sourceStart;
        int sourceEnd;
        int endFile;
        bool found;
    };
    // The length is end minus start, without adding one: 210 - 10 = 200 stays within the default
    // limit of 200, while 211 - 10 = 201 exceeds it. The formatted distance is 500 - 100 = 400 in
    // each row, so a row without a finding proves that source lines were counted.
    const std::vector<Case> cases{
        {"65 source lines over 400 formatted", 10, 75, 1, false},
        {"201 source lines", 10, 211, 1, true},
        {"200 source lines", 10, 210, 1, false},
        {"ends in another file: formatted lines", 10, 75, 2, true},
    };
    for (const Case& c : cases) {
        RuleEngineInputs inputs;
        inputs.selectedRules.emplace(1240, 0);
        // The first table maps a formatted line to its source line and file id, the second a file
        // id to its path. Only the end's file id varies, which is what makes the two ends
        // comparable or not.
        inputs.loader = model::loader::SourceLocator(
            {{100, FormattedLineInfo{c.sourceStart, 100, 1}}, {500, FormattedLineInfo{c.sourceEnd, 500, c.endFile}}},
            {{1, "/src/a.c"}, {2, "/src/a.h"}});
        inputs.functionMap.emplace(4, Function(4, 100, 500));
        CRuleEngine engine = Engine(std::move(inputs));
        const ViolationList list = engine.CheckFunction(4);
        // The assertion has to come before the checks below, which dereference begin() and need a
        // non-empty list.
        ASSERT_EQ(list.size(), c.found ? 1u : 0u) << c.name;
        if (!c.found) continue;
        EXPECT_EQ(list.begin()->second.ruleId, 1240) << c.name;
        // The position reported is that of the function's start, even in the row whose end lies in
        // another file.
        EXPECT_EQ(list.begin()->second.sourceLine, c.sourceStart) << c.name;
        EXPECT_EQ(list.begin()->second.fileName, "/src/a.c") << c.name;
    }
}

TEST(RuleEngineFunctionLength, LimitFromThresholdOrDefault) {
    struct Case {
        int fileKind;
        int limitKey;  // 0: no key 21
        int start;
        int end;
        std::vector<int> selected;
        int expectedRule;  // 0: no finding
        std::string message;
    };
    const std::vector<Case> cases{
        {100, 0, 10, 210, {1240}, 0, ""},
        {100, 0, 10, 211, {1240}, 1240, "总行数超过了200行"},
        {101, 50, 10, 60, {1240}, 0, ""},
        {101, 50, 10, 70, {1240}, 1240, "总行数超过了50行"},
        {103, 50, 10, 70, {3042}, 3042, "总行数超过了50行"},
        {102, 0, 1, 500, {1240}, 1240, "总行数超过了200行"},
        {100, 0, 10, 211, {}, 0, ""},  // not selected
        {103, 50, 10, 70, {1240}, 0, ""},
    };
    for (const Case& c : cases) {
        RuleEngineInputs inputs;
        for (int id : c.selected) inputs.selectedRules.emplace(id, 0);
        inputs.fileKind = c.fileKind;
        // For 0 the key is left out altogether, because the default of 200 applies when there is
        // no entry 21.
        if (c.limitKey) inputs.thresholds[21] = c.limitKey;
        inputs.functionMap.emplace(4, Function(4, c.start, c.end));
        CRuleEngine engine = Engine(std::move(inputs));
        const ViolationList list = engine.CheckFunction(4);
        if (c.expectedRule == 0) {
            EXPECT_TRUE(list.empty()) << c.start << "-" << c.end;
            continue;
        }
        ASSERT_EQ(list.size(), 1u) << c.start << "-" << c.end;
        const ViolationEntry& entry = list.begin()->second;
        EXPECT_EQ(list.begin()->first, c.start);
        EXPECT_EQ(entry.line, c.start);
        EXPECT_EQ(entry.ruleId, c.expectedRule);
        EXPECT_EQ(entry.message, c.message);
        EXPECT_EQ(entry.sourceLine, c.start);  // no line table: the formatted line itself
        // Kind 0 marks a finding of the engine's own; the ordering test below relies on it to tell
        // such a finding from a parser violation of the same rule and line.
        EXPECT_EQ(entry.kind, 0);
    }
}

TEST(RuleEngineFunctionEntry, NonPositiveAndUnknownIdsGiveNothing) {
    RuleEngineInputs inputs = Inputs({7});
    // Functions 0 and -3 are in the map and 899 lines long, with a selected parser violation
    // inside, so an empty result for them can only come from refusing the id. Ids -1 and 12 are
    // simply absent.
    inputs.functionMap.emplace(0, Function(0, 1, 900));
    inputs.functionMap.emplace(-3, Function(-3, 1, 900));
    inputs.vioMap.emplace(5, Parsed(5, 7, kOrdinary));
    CRuleEngine engine = Engine(std::move(inputs));
    for (int id : {0, -3, -1, 12}) EXPECT_TRUE(engine.CheckFunction(id).empty()) << id;
}

TEST(RuleEngineParserFilters, FunctionKeepsSelectedKind39InsideBothEnds) {
    RuleEngineInputs inputs = Inputs({7, 8});
    // Ten lines and no calls: neither the length rule nor recursion adds anything, and the list
    // holds parser violations alone.
    inputs.functionMap.emplace(1, Function(1, 10, 20));
    inputs.vioMap.emplace(9, Parsed(9, 7, kOrdinary));              // before the start
    inputs.vioMap.emplace(10, Parsed(10, 7, kOrdinary));            // on the start line
    inputs.vioMap.emplace(12, Parsed(12, 7, kNamespaceKind, 1));    // kind 102: never here
    inputs.vioMap.emplace(12, Parsed(12, 8, kClassKind, 1));        // kind 12: the class entry's
    inputs.vioMap.emplace(14, Parsed(14, 9, kOrdinary));            // not selected
    inputs.vioMap.emplace(15, Parsed(15, 8, kOrdinary));
    inputs.vioMap.emplace(20, Parsed(20, 8, kOrdinary));            // on the end line
    inputs.vioMap.emplace(21, Parsed(21, 7, kOrdinary));            // after the end
    ViolationEntry unknownSource = Parsed(16, 7, kOrdinary);
    // -1 stands for an unknown source line. With no line table the lookup gives the formatted line
    // itself, hence 16 below instead of 1016.
    unknownSource.sourceLine = -1;
    inputs.vioMap.emplace(16, unknownSource);
    CRuleEngine engine = Engine(std::move(inputs));
    const ViolationList list = engine.CheckFunction(1);
    EXPECT_EQ(Keys(list), (std::vector<std::pair<int, int>>{{10, 7}, {15, 8}, {16, 7}, {20, 8}}));
    for (const auto& [line, entry] : list) {
        // Passed on whole; only an unknown source line is looked up.
        EXPECT_EQ(entry.kind, kOrdinary);
        EXPECT_EQ(entry.sourceLine, line == 16 ? 16 : line + 1000);
    }
}

TEST(RuleEngineParserFilters, FileKeepsSelectedSecondMapEntriesOfAnyKind) {
    RuleEngineInputs inputs = Inputs({7, 8});
    inputs.vioMap2.emplace(0, Parsed(0, 7, 36));
    inputs.vioMap2.emplace(3, Parsed(3, 9, 36));  // not selected
    inputs.vioMap2.emplace(40, Parsed(40, 8, kOrdinary));
    inputs.vioMap2.emplace(90000, Parsed(90000, 8, kClassKind));
    inputs.functionMap.emplace(1, Function(1, 2, 9));
    inputs.vioMap.emplace(5, Parsed(5, 7, kOrdinary));  // inside the function: not the file's
    CRuleEngine engine = Engine(std::move(inputs));
    const ViolationList list = engine.CheckFile();
    EXPECT_EQ(Keys(list), (std::vector<std::pair<int, int>>{{0, 7}, {40, 8}, {90000, 8}}));
    // Compares the whole entry, so a changed message, scope or source line would show up as well.
    EXPECT_EQ(list.find(40)->second, Parsed(40, 8, kOrdinary));
}

// File-scope findings of the first map (a prototype's parameters, a struct's members) belong
// to the file: without them they reach no section.
TEST(RuleEngineParserFilters, FileTakesFirstMapEntriesOutsideEveryFunction) {
    RuleEngineInputs inputs = Inputs({7, 8});
    inputs.functionMap.emplace(1, Function(1, 10, 20));
    inputs.functionMap.emplace(2, Function(2, 15, 30));  // overlapping ranges merge
    inputs.functionMap.emplace(70001, Function(70001, 50, 60));
    inputs.vioMap.emplace(3, Parsed(3, 7, kOrdinary));
    inputs.vioMap.emplace(4, Parsed(4, 8, 22));
    inputs.vioMap.emplace(5, Parsed(5, 8, 25));
    inputs.vioMap.emplace(6, Parsed(6, 9, kOrdinary));  // not selected
    ClassInfo gauge;
    gauge.startLine = 6;
    gauge.endLine = 7;
    inputs.classMap.emplace(1, gauge);
    inputs.vioMap.emplace(7, Parsed(7, 7, kClassKind));  // the class's section takes it
    inputs.vioMap.emplace(40, Parsed(40, 7, kClassKind));  // a class the table does not list
    inputs.namespaceMap.emplace(1, [] {
        NamespaceInfo info;
        info.recordKey = 1;
        info.namespaceId = 4;
        return info;
    }());
    inputs.vioMap.emplace(8, Parsed(8, 7, kNamespaceKind, 4));  // the namespace's section takes it
    inputs.vioMap.emplace(9, Parsed(9, 7, kNamespaceKind, 93));  // scope names no namespace
    // Both ends of a function's range count as inside: 10, 30, 50 and 60 are all missing from the
    // file's list, while 31 and 61 appear.
    for (int line : {10, 20, 25, 30, 50, 55, 60}) inputs.vioMap.emplace(line, Parsed(line, 7, kOrdinary));
    inputs.vioMap.emplace(31, Parsed(31, 8, kOrdinary));
    inputs.vioMap.emplace(61, Parsed(61, 7, kOrdinary));
    CRuleEngine engine = Engine(std::move(inputs));
    const ViolationList list = engine.CheckFile();
    EXPECT_EQ(Keys(list), (std::vector<std::pair<int, int>>{{3, 7}, {4, 8}, {5, 8}, {9, 7}, {31, 8}, {40, 7}, {61, 7}}));
    EXPECT_EQ(list.find(3)->second, Parsed(3, 7, kOrdinary));
}

// Namespace records are keyed by body; the bodies of a reopened namespace share its id.
TEST(RuleEngineNamespace, SelectedKind102OfTheNamespaceId) {
    auto record = [](int key, int id) {
        NamespaceInfo info;
        info.recordKey = key;
        info.namespaceId = id;
        return info;
    };
    struct Case {
        std::vector<NamespaceInfo> records;
        int namespaceId;
        std::vector<std::pair<int, int>> expected;
    };
    // The id asked for first has to exist as a record key, and the search goes on from there to a
    // record with that namespace id. Asking for 2 among keys 1, 2, 3 with ids 1, 1, 2 starts at
    // key 2 and matches at key 3. With key 3 alone, asking for 1 finds no key 1 and gives nothing.
    const std::vector<Case> cases{
        {{}, 1, {}},
        {{record(1, 1), record(2, 2), record(3, 1)}, 9, {}},
        {{record(1, 1), record(2, 2), record(3, 1)}, 1, {{30, 7}, {31, 8}}},
        {{record(1, 1), record(2, 2), record(3, 1)}, 2, {{50, 7}}},
        {{record(1, 1), record(2, 1), record(3, 2)}, 2, {{50, 7}}},  // found after its key
        {{record(3, 1)}, 1, {}},  // the id is looked up as a record key first
    };
    for (const Case& c : cases) {
        RuleEngineInputs inputs = Inputs({7, 8});
        for (const NamespaceInfo& info : c.records) inputs.namespaceMap.emplace(info.recordKey, info);
        inputs.vioMap.emplace(30, Parsed(30, 7, kNamespaceKind, 1));
        inputs.vioMap.emplace(30, Parsed(30, 9, kNamespaceKind, 1));  // not selected
        inputs.vioMap.emplace(31, Parsed(31, 8, kNamespaceKind, 1));
        inputs.vioMap.emplace(32, Parsed(32, 8, kOrdinary, 1));
        inputs.vioMap.emplace(50, Parsed(50, 7, kNamespaceKind, 2));
        const CRuleEngine engine = Engine(std::move(inputs));
        EXPECT_EQ(Keys(engine.CheckNamespace(c.namespaceId)), c.expected) << c.namespaceId;
    }
}

TEST(RuleEngineRecursion, CallsThatCloseACycle) {
    struct Case {
        std::string name;
        std::vector<FunctionInfo> functions;
        std::vector<FunUseData> calls;
        int functionId;
        std::vector<int> expectedLines;
    };
    const std::vector<Case> cases{
        {"self twice", {Function(1, 10, 30, {1, 1})}, {Call(1, 1, 12), Call(1, 1, 25)}, 1, {12, 25}},
        {"a of a-b-a", {Function(1, 10, 20, {2}), Function(2, 30, 40, {1})}, {Call(1, 2, 15), Call(2, 1, 35)}, 1, {15}},
        {"b of a-b-a", {Function(1, 10, 20, {2}), Function(2, 30, 40, {1})}, {Call(1, 2, 15), Call(2, 1, 35)}, 2, {35}},
        {"chain without cycle",
         {Function(1, 10, 20, {2}), Function(2, 30, 40, {3}), Function(3, 50, 60)},
         {Call(1, 2, 15), Call(2, 3, 35)},
         1,
         {}},
        {"unknown callee", {Function(1, 10, 20, {-4})}, {Call(1, -4, 15)}, 1, {}},
        {"cycle not through the function",
         {Function(1, 10, 20, {2}), Function(2, 30, 40, {3}), Function(3, 50, 60, {2})},
         {Call(1, 2, 15), Call(2, 3, 35), Call(3, 2, 55)},
         1,
         {}},
    };
    for (const Case& c : cases) {
        RuleEngineInputs inputs = Inputs();
        for (const FunctionInfo& function : c.functions) inputs.functionMap.emplace(function.id, function);
        int number = 0;
        for (const FunUseData& call : c.calls) inputs.fuiMap.emplace(++number, call);
        inputs.fnmList = {Name(1, "alpha"), Name(2, "beta"), Name(3, "gamma")};
        CRuleEngine engine = Engine(std::move(inputs));
        const ViolationList list = engine.CheckFunction(c.functionId);
        std::vector<int> lines;
        // Relies on the functions of a case being listed by id from 1 up without gaps, so that id
        // 2 stands at index 1.
        const int start = c.functions[c.functionId - 1].declStartLine;
        for (const auto& [line, entry] : list) {
            lines.push_back(line);
            EXPECT_EQ(entry.ruleId, 1100) << c.name;
            // The list key is the line of the call, but the source line is that of the function's
            // start. The message likewise names the function asked about, not the callee.
            EXPECT_EQ(entry.sourceLine, start) << c.name;
            EXPECT_EQ(entry.message, std::string("函数：") + (c.functionId == 1 ? "alpha" : "beta")) << c.name;
        }
        EXPECT_EQ(lines, c.expectedLines) << c.name;
    }
}

TEST(RuleEngineRecursion, LongCallChainsNeedNoDeepStack) {
    constexpr int kLength = 200000;
    RuleEngineInputs inputs = Inputs();
    for (int id = 1; id <= kLength; ++id) {
        // The last function calls the first, closing one cycle through all 200000. A search that
        // recursed once per call would go about that deep on the stack.
        inputs.functionMap.emplace(id, Function(id, id * 10, id * 10 + 5, {id == kLength ? 1 : id + 1}));
    }
    inputs.fuiMap.emplace(1, Call(1, 2, 12));
    CRuleEngine engine = Engine(std::move(inputs));
    EXPECT_EQ(Keys(engine.CheckFunction(1)), (std::vector<std::pair<int, int>>{{12, 1100}}));
    EXPECT_FALSE(engine.ReachesFunction(-1, 2));
}

// On one line: the length rule, then the parser's violations, then recursion; an engine
// finding that repeats a passed-on parser violation (rule and line) is left out.
TEST(RuleEngineFunctionEntry, OrderOnOneLineAndNoRepeatedParserFinding) {
    struct Case {
        std::string name;
        std::vector<ViolationEntry> parsed;
        std::vector<int> selected;
        std::vector<std::pair<int, int>> expected;
        std::vector<int> kinds;
    };
    const std::vector<Case> cases{
        {"order", {Parsed(5, 7, kOrdinary)}, {7}, {{5, 1240}, {5, 7}, {5, 1100}, {9, 1100}}, {0, 39, 0, 0}},
        {"parser 1100 at the call",
         {Parsed(5, 1100, kOrdinary)},
         {},
         {{5, 1240}, {5, 1100}, {9, 1100}},
         {0, 39, 0}},
        {"parser 1240 at the start", {Parsed(5, 1240, kOrdinary)}, {}, {{5, 1240}, {5, 1100}, {9, 1100}}, {39, 0, 0}},
        {"parser 1100 on another line only",
         {Parsed(7, 1100, kOrdinary)},
         {},
         {{5, 1240}, {5, 1100}, {7, 1100}, {9, 1100}},
         {0, 0, 39, 0}},
    };
    for (const Case& c : cases) {
        RuleEngineInputs inputs = Inputs(c.selected);
        inputs.thresholds[21] = 2;
        inputs.functionMap.emplace(1, Function(1, 5, 10, {1, 1}));
        inputs.fuiMap.emplace(1, Call(1, 1, 5));
        inputs.fuiMap.emplace(2, Call(1, 1, 9));
        for (const ViolationEntry& entry : c.parsed) inputs.vioMap.emplace(entry.line, entry);
        CRuleEngine engine = Engine(std::move(inputs));
        const ViolationList list = engine.CheckFunction(1);
        EXPECT_EQ(Keys(list), c.expected) << c.name;
        std::vector<int> kinds;
        for (const auto& [line, entry] : list) kinds.push_back(entry.kind);
        EXPECT_EQ(kinds, c.kinds) << c.name;
    }
}

TEST(RuleEngineClasses, ClassEntriesStartWithTheirParserViolations) {
    ClassInfo shape;
    shape.classId = 6;
    shape.startLine = 10;
    shape.endLine = 20;
    for (bool java : {false, true}) {
        RuleEngineInputs inputs = Inputs({7, 8});
        inputs.fileKind = java ? 103 : 101;
        inputs.classMap.emplace(2, shape);  // found by its id, not by the key
        inputs.vioMap.emplace(9, Parsed(9, 7, kClassKind, 6));
        inputs.vioMap.emplace(10, Parsed(10, 7, kClassKind, 6));
        inputs.vioMap.emplace(12, Parsed(12, 8, kOrdinary));
        inputs.vioMap.emplace(15, Parsed(15, 9, kClassKind, 6));  // not selected
        inputs.vioMap.emplace(20, Parsed(20, 8, kClassKind, 6));
        inputs.vioMap.emplace(21, Parsed(21, 8, kClassKind, 6));
        CRuleEngine engine = Engine(std::move(inputs));
        const ViolationList list = java ? engine.CheckJavaClass(6) : engine.CheckCppClass(6);
        EXPECT_EQ(Keys(list), (std::vector<std::pair<int, int>>{{10, 7}, {20, 8}})) << java;
        EXPECT_EQ(list.begin()->second, Parsed(10, 7, kClassKind, 6));
        // 2 is the map key of the class and no class id, so asking for it gives an empty list,
        // unlike a namespace, whose lookup begins with the key.
        EXPECT_TRUE((java ? engine.CheckJavaClass(2) : engine.CheckCppClass(2)).empty()) << java;
    }
}

}  // namespace KELVO_TEST_UNIT
