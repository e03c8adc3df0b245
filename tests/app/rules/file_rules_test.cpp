/*
 * Runs the rule engine's file-level checks over small hand-made tables instead of parsed source
 * text. The helpers build one record each; a test files these in a RuleEngineInputs, moves it into
 * a new engine and compares the findings as (line, rule, message) triples. Those triples are held
 * in vectors, so the order of findings is tested along with their content. The inputs are moved
 * away when the engine is built, so a table must be complete before that call. Every case builds
 * its own engine, so nothing carries over between cases. The last test goes through CheckFile,
 * where rule selection and merging come in; the others call a single check directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/rules/engine_test_support.h"
#include "app/rules/rule_engine.h"

namespace KELVO_TEST_UNIT {

using rules_testing::Finding;
using rules_testing::Summary;
using rules_testing::Engine;

using app::rules::CRuleEngine;
using app::rules::Findings;
using app::rules::RuleEngineInputs;
using app::rules::ViolationList;

// Static functions are marked only through the return type text, as in "static int"; no separate
// flag is set here.
FunctionInfo Function(int id, std::string name, int start, std::string retType = "int") {
    FunctionInfo function;
    function.id = id;
    function.name = std::move(name);
    function.declStartLine = start;
    function.endLine = start + 5;
    function.retType = std::move(retType);
    return function;
}

FunUseData Call(int caller, int callee) {
    FunUseData call;
    call.clientFunSeq = caller;
    call.serverFunSeq = callee;
    return call;
}

// Kind 1 makes the record a global; the tests below turn copies into kind 3 for a local and use
// kind 2 for a parameter. The line goes into intCol18, which is where the findings take theirs
// from.
VariantData Global(int id, int line, std::string name, bool isStatic = false, bool isExtern = false) {
    VariantData variable;
    variable.id = id;
    variable.kind = 1;
    variable.intCol18 = line;
    variable.name = std::move(name);
    variable.isStatic = isStatic;
    variable.isExtern = isExtern;
    return variable;
}

// The way back from formatted lines to the file itself (file 1) and to a header read in
// place (file 2): formatted line 1 lies in the file, line 2 in the header.
model::loader::SourceLocator FileAndHeader() {
    return model::loader::SourceLocator({{1, FormattedLineInfo{1, 1, 1}}, {2, FormattedLineInfo{1, 2, 2}}},
                                        {{1, "/src/a.c"}, {2, "/src/a.h"}});
}

AnotateData Comment(int startLine, int lines) {
    AnotateData comment;
    comment.startLine = startLine;
    comment.endLine = startLine + lines - 1;
    return comment;
}

// The lines of the file as written count: its source lines, less its blank lines and the
// lines of its own comments. The formatted text, with its header read in place, and the
// header's comments are far longer and do not count.
TEST(FileLengthRules, LinesAndCodeLinesAboveTheirLimits) {
    struct Case {
        int fileKind;
        int lines;
        int comments;
        int blanks;
        std::vector<std::pair<int, int>> thresholds;
        std::vector<Finding> expected;
    };
    // Both limits must be exceeded, not just reached. 3001 lines less 600 comment and 401 blank
    // lines leave 2000 code lines, so only the total is reported; 2600 less 300 and 200 leave
    // 2100, so only the code lines are. Kind 103 gets rule ids 3040 and 3041 in place of 1238 and
    // 1239.
    const std::vector<Case> cases{
        {100, 3000, 600, 400, {}, {}},
        {100, 3001, 600, 401, {}, {{0, 1238, "超过了3000行"}}},
        {100, 2600, 300, 200, {}, {{0, 1239, "超过了2000"}}},
        {100, 2500, 300, 200, {}, {}},
        {103, 3001, 600, 401, {}, {{0, 3040, "超过了3000行"}}},
        {103, 2600, 300, 200, {}, {{0, 3041, "超过了2000"}}},
        {101, 3001, 0, 0, {}, {{0, 1238, "超过了3000行"}, {0, 1239, "超过了2000"}}},
        {100, 120, 10, 0, {{19, 100}, {20, 100}}, {{0, 1238, "超过了100行"}, {0, 1239, "超过了100"}}},
        {100, 100, 0, 0, {{19, 100}, {20, 100}}, {}},
        {100, 300, 20, 30, {}, {}},
    };
    for (const Case& c : cases) {
        RuleEngineInputs inputs;
        inputs.fileKind = c.fileKind;
        // Spelled differently from the locator's "/src/a.c" on purpose. The file's own comments
        // must still be recognised: in the second case, missing them would leave 2600 code lines
        // and add a 1239. The findings keep this spelling.
        inputs.sourceFile = "/src/./a.c";
        inputs.loader = FileAndHeader();
        inputs.fileBase.srcLineCount = c.lines;
        // This total and the two below are decoys. Taking 9000 as the length would break the
        // default limit of 3000 in every case, and subtracting over 4000 comment lines would hide
        // each expected 1239.
        inputs.fileBase.formattedLineCount = 9000;
        inputs.fileBase.commentLineCount = 4000 + c.comments;
        inputs.fileBase.blankLineCount = 1000 + c.blanks;
        inputs.sourceBlankLineCount = c.blanks;
        inputs.comments = {Comment(2, 4000)};
        if (c.comments > 0) inputs.comments.push_back(Comment(1, c.comments));
        for (auto [key, value] : c.thresholds) inputs.thresholds[key] = value;
        CRuleEngine engine = Engine(std::move(inputs));
        const Findings found = engine.CheckFileLength();
        EXPECT_EQ(Summary(found), c.expected) << c.fileKind << " " << c.lines;
        // Placed at the file's first line, under formatted line 0.
        for (const ViolationEntry& entry : found) {
            EXPECT_EQ(entry.fileName, "/src/./a.c");
            EXPECT_EQ(entry.sourceLine, 1);
        }
    }
}

TEST(UncalledFunctionRules, StaticUnlessKindElevenAndPointerParametersFirst) {
    struct Case {
        std::string name;
        bool kind11;
        std::vector<Finding> expected;
    };
    const std::vector<Case> cases{
        {"flag clear", false, {{11, 1004, "callback"}, {10, 1243, "函数：helper"}}},
        {"flag set", true,
         {{11, 1004, "callback"}, {10, 1243, "函数：helper"}, {20, 1097, "函数：visible"}}},
    };
    for (const Case& c : cases) {
        RuleEngineInputs inputs;
        inputs.kind11Flag = c.kind11;
        inputs.functionMap.emplace(1, Function(1, "helper", 10, "static int"));
        inputs.functionMap.emplace(2, Function(2, "visible", 20));
        inputs.functionMap.emplace(3, Function(3, "main", 30));
        inputs.functionMap.emplace(4, Function(4, "called", 40, "static void"));
        inputs.functionMap.emplace(5, Function(5, "selfish", 50, "static void"));
        inputs.functionMap.emplace(6, Function(6, "statically", 60, "statically_t"));  // no whole token
        inputs.fuiMap.emplace(1, Call(3, 4));
        inputs.fuiMap.emplace(2, Call(5, 5));  // only called by itself: still called
        VariantData pointer;
        pointer.id = 1;
        pointer.funSeq = 1;
        pointer.kind = 2;
        pointer.intCol18 = 11;
        pointer.typeText = "pointer_to_fun";
        pointer.name = "callback";
        inputs.variantMap.emplace(1, pointer);
        VariantData local = pointer;
        local.id = 2;
        local.kind = 3;  // a local of that type is no parameter
        inputs.variantMap.emplace(2, local);
        CRuleEngine engine = Engine(std::move(inputs));
        std::vector<Finding> expected = c.expected;
        // The return type "statically_t" merely begins with "static", so this function counts as
        // non-static and is reported only with the flag set, after visible.
        if (c.kind11) expected.emplace_back(60, 1097, "函数：statically");
        EXPECT_EQ(Summary(engine.CheckUncalledFunctions()), expected) << c.name;
    }
}

TEST(GlobalVariableRules, SingleFileAgainstFolderRuns) {
    struct Case {
        std::string name;
        VariantData variable;
        int users;  // -1: no entry in the use index
        std::vector<int> expected;  // per run: single file, folder
    };
    // In a single-file run an unused global gets 1022 whatever its specifiers. In a folder run
    // static decides first (1256), then extern (1389), and a plain global gets nothing, just as a
    // plain one with a single user does.
    const std::vector<Case> cases{
        {"unused", Global(1, 3, "g"), -1, {1022, 0}},
        {"unused static", Global(1, 3, "g", true), -1, {1022, 1256}},
        {"unused extern", Global(1, 3, "g", false, true), -1, {1022, 1389}},
        {"unused static extern", Global(1, 3, "g", true, true), -1, {1022, 1256}},
        {"one user", Global(1, 3, "g"), 1, {1057, 0}},
        {"one user, static", Global(1, 3, "g", true), 1, {1057, 1057}},
        {"two users", Global(1, 3, "g", true), 2, {0, 0}},
        {"an empty user set", Global(1, 3, "g", true), 0, {0, 0}},
    };
    for (const Case& c : cases) {
        for (int run = 0; run < 2; ++run) {
            RuleEngineInputs inputs;
            if (run == 1) inputs.projectFolder = "/project";
            // The same variable as a local, with no entry in the use index. A check that ignored
            // the kind would report it as a second, unused variable.
            VariantData local = c.variable;
            local.id = 2;
            local.kind = 3;
            inputs.variantList = {c.variable, local};
            if (c.users >= 0) {
                // Indexing creates the entry even when no user follows, which is how 0 users
                // differs from -1: an empty set yields no finding, a missing one means unused.
                std::map<int, int>& users = inputs.varUseIndexMap[1];
                for (int f = 1; f <= c.users; ++f) users.emplace(f, f);
            }
            CRuleEngine engine = Engine(std::move(inputs));
            const int rule = c.expected[static_cast<std::size_t>(run)];
            const std::vector<Finding> expected = rule ? std::vector<Finding>{{3, rule, "g"}} : std::vector<Finding>{};
            EXPECT_EQ(Summary(engine.CheckGlobalVariables()), expected) << c.name << " run " << run;
        }
    }
}

ClassInfo JavaClass(int id, int line, std::string name, int eighth, std::vector<int> related) {
    ClassInfo info;
    info.classId = id;
    info.startLine = line;
    info.className = std::move(name);
    info.classNum18 = eighth;
    for (int other : related) info.relatedIds.emplace(other, other);
    return info;
}

TEST(JavaFileRules, UnextendedClassesOverHandMadeTables) {
    struct Case {
        std::string name;
        std::vector<ClassInfo> classes;
        std::vector<Finding> expected;
    };
    // A class is reported when its eighth value is 0 and no other class lists its id; listing
    // others does not spare it. In the second case B lists 1, so A drops out and B stays. In the
    // first, B is given before A, yet A's finding comes first.
    const std::vector<Case> cases{
        {"nothing related", {JavaClass(2, 20, "B", 0, {}), JavaClass(1, 10, "A", 0, {}), JavaClass(3, 30, "C", 1, {})},
         {{10, 1130, "A"}, {20, 1130, "B"}}},
        {"a listed class", {JavaClass(1, 10, "A", 0, {}), JavaClass(2, 20, "B", 0, {1})}, {{20, 1130, "B"}}},
        {"listed by a later class", {JavaClass(1, 10, "A", 0, {3}), JavaClass(3, 30, "C", 0, {})}, {{10, 1130, "A"}}},
    };
    for (const Case& c : cases) {
        RuleEngineInputs inputs;
        inputs.fileKind = 103;
        for (const ClassInfo& info : c.classes) inputs.classMap.emplace(info.classId, info);
        CRuleEngine engine = Engine(std::move(inputs));
        const Findings found = engine.CheckUnextendedClasses();
        EXPECT_EQ(Summary(found), c.expected) << c.name;
        for (const ViolationEntry& entry : found) EXPECT_EQ(entry.sourceLine, 0);
    }
}

JavaMethodData Type(std::string name, std::vector<std::string> related, std::vector<std::pair<std::string, int>> methods) {
    JavaMethodData type;
    type.name = std::move(name);
    for (std::string& other : related) type.nameCodes.emplace(std::move(other), 1);
    for (auto& [method, line] : methods) {
        FunDeclData declaration;
        declaration.name = method;
        declaration.intCol6 = line;
        type.methodDecls.emplace(method, declaration);
    }
    return type;
}

TEST(JavaFileRules, HiddenMethodsOfTheFirstKnownRelatedType) {
    RuleEngineInputs inputs;
    for (JavaMethodData type : {
             Type("Base", {}, {{"run", 5}, {"stop", 6}}),
             Type("Other", {}, {{"stop", 8}}),
             // "Absent" is no type record; "Base" is the first known one, "Other" is never looked at.
             Type("Derived", {"Absent", "Base", "Other"}, {{"stop", 22}, {"run", 21}, {"walk", 23}}),
             Type("Lonely", {"Absent"}, {{"run", 30}}),
         }) {
        inputs.kind293Map.emplace(type.name, type);
    }
    CRuleEngine engine = Engine(std::move(inputs));
    // Findings carry the line in Derived, not in Base. walk has no counterpart in Base, and
    // Lonely's only related name has no record, so neither is reported.
    EXPECT_EQ(Summary(engine.CheckHiddenMethods()), (std::vector<Finding>{{21, 1142, "run"}, {22, 1142, "stop"}}));
}

TEST(FileEntry, RulesInTheirOrderAndJavaClassesOnlyForJava) {
    for (int fileKind : {100, 103}) {
        RuleEngineInputs inputs;
        inputs.fileKind = fileKind;
        for (int id : {1238, 3040, 1130, 1243, 1022, 7}) inputs.selectedRules.emplace(id, 0);
        // With no comments or blank lines set, 3001 also exceeds the code-line limit, but 1239 and
        // 3041 are not selected and so must not appear.
        inputs.fileBase.srcLineCount = 3001;
        inputs.classMap.emplace(1, JavaClass(1, 10, "A", 0, {}));
        inputs.functionMap.emplace(1, Function(1, "helper", 10, "static int"));
        inputs.variantList = {Global(1, 10, "g")};
        ViolationEntry parsed;
        parsed.line = 10;
        parsed.ruleId = 7;
        inputs.vioMap2.emplace(10, parsed);
        CRuleEngine engine = Engine(std::move(inputs));
        std::vector<std::pair<int, int>> keys;
        for (const auto& [line, entry] : engine.CheckFile()) keys.emplace_back(line, entry.ruleId);
        const std::vector<std::pair<int, int>> expected =
            fileKind == 103 ? std::vector<std::pair<int, int>>{{0, 3040}, {10, 7}, {10, 1130}, {10, 1243}, {10, 1022}}
                            : std::vector<std::pair<int, int>>{{0, 1238}, {10, 7}, {10, 1243}, {10, 1022}};
        EXPECT_EQ(keys, expected) << fileKind;
    }
}

}  // namespace KELVO_TEST_UNIT
