// The FunctionInfo record of a definition, the rules on function names and return types,
// macros defined inside a function, and the template-argument list comparisons.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;
using checker_test::Fixture;

// The rules the function record draws; the header's own rules (spacing, name length,
// 1306, 1246) are tested with the header.
std::vector<int> RulesOf(const CheckerRun& run) {
    // An id in this set can't be seen through RulesOf, so a case that should check one of them has
    // to ask ViolationsOf instead.
    static const std::set<int> header = {1165, 1265, 1132, 1306, 1246, 1188, 1286, 1166};
    std::vector<int> out;
    for (const auto& v : run.Violations()) {
        // Order and repeats are kept: a rule drawn twice appears twice, which a comparison with a
        // case's list then shows.
        if (header.count(v.ruleId) == 0) out.push_back(v.ruleId);
    }
    return out;
}

TEST(CheckerFunctionRecord, RecordsOfASmallFile) {
    CheckerRun run;
    ASSERT_EQ(run.Run("functions.c", Fixture("functions.c.ref")), 1);
    const auto& table = run.checker.GetFunctionTable();
    ASSERT_EQ(table.size(), 3u);

    // The line columns are positions in the fixture text, so adding or removing a line there
    // shifts each value below it.
    struct Expected {
        int id;
        const char* name;
        int prototype;
        int declLine, bodyLine, endLine;
        bool isStatic;
        int variables;
    } expected[] = {
        {1, "add", 1, 2, 3, 5, false, 2},
        {2, "twice", 0, 7, 8, 13, true, 1},
        {3, "main", 0, 14, 15, 17, false, 0},
    };
    // With the size fixed at three, finding ids 1, 2 and 3 proves that they are the table's only
    // keys; at() throws on a missing one.
    for (const Expected& e : expected) {
        const FunctionInfo& info = table.at(e.id);
        EXPECT_EQ(info.id, e.id);
        EXPECT_EQ(info.name, e.name);
        EXPECT_EQ(info.intCol90, e.prototype) << e.name;
        EXPECT_EQ(info.declStartLine, e.declLine) << e.name;
        EXPECT_EQ(info.bodyStartLine, e.bodyLine) << e.name;
        EXPECT_EQ(info.endLine, e.endLine) << e.name;
        EXPECT_EQ(info.isStatic, e.isStatic) << e.name;
        EXPECT_EQ(info.intCol48, e.variables) << e.name;
        EXPECT_TRUE(info.returnsLoaded);
        EXPECT_EQ(info.entryCount, 1);
        EXPECT_EQ(info.exitCount, 1);  // no return record at depth 1 adds the fall-through exit
        EXPECT_EQ(info.namespaceId, 0) << e.name;
        EXPECT_EQ(info.classId, -1) << e.name;
    }
    EXPECT_EQ(table.at(1).retType, "int");
    // twice's block statement makes its deepest nesting one deeper than add's.
    EXPECT_EQ(table.at(2).intCol42, table.at(1).intCol42 + 1);
    // The parameters as the function-name list and the parameter list map hold them.
    const auto& params = run.checker.GetParameterListMap().at(1);
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].name, "a");
    EXPECT_EQ(params[1].name, "b");
    // The name list counts from 0 while function ids start at 1, so at(0) here and at(1) above
    // both mean add.
    EXPECT_EQ(run.checker.GetFunNameList().at(0).paramTypes, (std::vector<std::string>{"int", "int"}));
}

// The cases mark where each rule starts. One star on a const char draws no 1199, but char * *
// does; int * * * adds 1122, which the two-star case does not draw. A signed or unsigned char
// avoids 1125. BOOL and bool raise different checker flags and draw no rule.
TEST(CheckerFunctionRecord, ReturnTypeRules) {
    struct Case {
        const char* text;
        std::vector<int> rules;
        bool flag1;
        bool flag2;
    } cases[] = {
        {"BOOL f ( )\n{\n}\n", {}, true, false},
        {"bool f ( )\n{\n}\n", {}, false, true},
        {"const char * g ( )\n{\n}\n", {1125, 1160}, false, false},
        {"unsigned char * k ( )\n{\n}\n", {}, false, false},
        {"signed char k ( )\n{\n}\n", {}, false, false},
        {"volatile int v ( )\n{\n}\n", {1160}, false, false},
        {"char * * p ( )\n{\n}\n", {1125, 1199}, false, false},
        {"int * * * q ( )\n{\n}\n", {1122, 1199}, false, false},
        {"int * & r ( )\n{\n}\n", {}, false, false},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("r.cpp", c.text), 1);
        std::vector<int> rules = RulesOf(run);
        // The order in which rules are drawn is not under test, so a case must list its ids in
        // ascending order.
        std::sort(rules.begin(), rules.end());
        EXPECT_EQ(rules, c.rules) << c.text;
        EXPECT_EQ(run.checker.GetCheckerFlag1(), c.flag1) << c.text;
        EXPECT_EQ(run.checker.GetCheckerFlag2(), c.flag2) << c.text;
    }
}

TEST(CheckerFunctionRecord, VoidPointerReturnRecords1164WithTheFunctionName) {
    CheckerRun run;
    ASSERT_EQ(run.Run("r.c", "void * h ( )\n{\n}\n"), 1);
    auto found = run.ViolationsOf(rules::kVoidPointer);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message, "h");
    EXPECT_TRUE(run.ViolationsOf(rules::kCvQualifier).empty());
}

// The same Get is tried in a C and a C++ file, because 1224 is expected for C alone. Lists are
// compared unsorted, which works while a case expects at most one rule.
TEST(CheckerFunctionRecord, NameRules) {
    struct Case {
        const char* source;
        const char* text;
        bool inSpecTable;
        std::vector<int> rules;
    } cases[] = {
        {"n.h", "int f ( )\n{\n}\n", false, {1233}},
        {"n.c", "int Get ( )\n{\n}\n", false, {1224}},
        {"n.cpp", "int Get ( )\n{\n}\n", false, {}},
        {"n.c", "int strlen ( )\n{\n}\n", true, {1168}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        // The table has to be in place before Run, since the names are judged during the walk.
        if (c.inSpecTable) {
            FunNameData special;
            special.name = "strlen";
            run.checker.SetSpecialNameTable({{"strlen", special}});
        }
        ASSERT_EQ(run.Run(c.source, c.text), 1);
        EXPECT_EQ(RulesOf(run), c.rules) << c.source << c.text;
        // The function is recorded whatever its name draws.
        EXPECT_EQ(run.checker.GetFunctionTable().size(), 1u);
    }
    // RulesOf gives only ids, so a second run is needed to read the kind of the violation.
    CheckerRun header;
    ASSERT_EQ(header.Run("n.h", "int f ( )\n{\n}\n"), 1);
    EXPECT_EQ(header.ViolationsOf(rules::kFunctionDefinedInHeader).at(0).kind, 36);
}

// No record of class A is added, so the decision rests on the text alone: the name after ::
// repeats the class name, with or without a ~. Any other member name, such as g, draws the rule
// once.
TEST(CheckerFunctionRecord, MissingReturnTypeInCppIsAllowedForConstructorsOnly) {
    struct Case {
        const char* text;
        std::size_t expected;
    } cases[] = {
        {"A :: A ( )\n{\n}\n", 0},
        {"A :: ~ A ( )\n{\n}\n", 0},
        {"A :: g ( )\n{\n}\n", 1},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("c.cpp", c.text), 1);
        EXPECT_EQ(run.ViolationsOf(rules::kFunctionWithoutReturnType).size(), c.expected) << c.text;
    }
}

// A known class gives the function its id, and the namespace becomes -1. Without a class record
// the function gets the values of a plain file-level one: class -1 and namespace 0.
TEST(CheckerFunctionRecord, MemberDefinedAtFileScopeTakesItsClassFromTheTable) {
    for (bool classKnown : {true, false}) {
        CheckerRun run;
        if (classKnown) {
            ClassInfo a;
            a.classId = 3;
            a.className = "A";
            a.namespaceId = 0;
            run.checker.AddClassRecord(a);
        }
        ASSERT_EQ(run.Run("m.cpp", "int A :: f ( )\n{\n    return 0 ;\n}\n"), 1);
        const FunctionInfo& info = run.checker.GetFunctionTable().at(1);
        EXPECT_EQ(info.classId, classKnown ? 3 : -1);
        EXPECT_EQ(info.namespaceId, classKnown ? -1 : 0);
    }
}

// In a TypedefData, name holds the existing type and secondText the new name, with the pointer
// mark apart in fixedText. LPSTR therefore leads to PSTR, and PSTR to char plus *, giving "char
// *".
TEST(CheckerFunctionRecord, ReturnTypeIsResolvedThroughATypedefChain) {
    CheckerRun run;
    TypedefData pstr;  // typedef char * PSTR ;
    pstr.name = "char";
    pstr.fixedText = "*";
    pstr.secondText = "PSTR";
    TypedefData lpstr;  // typedef PSTR LPSTR ;
    lpstr.name = "PSTR";
    lpstr.secondText = "LPSTR";
    run.checker.AddTypedef(pstr);
    run.checker.AddTypedef(lpstr);
    ASSERT_EQ(run.Run("t.c", "LPSTR f ( )\n{\n}\n"), 1);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).retType, run.checker.TypeNames().ResolveTypedefChain("PSTR"));
    EXPECT_EQ(run.checker.TypeNames().ResolveTypedefChain("LPSTR"), "char *");
    // The ultimate type is a char: rule 1125 applies to it.
    EXPECT_EQ(run.ViolationsOf(rules::kPlainChar).size(), 1u);
}

// A leads to B and B back to A, so there is no final type and either name is accepted. What
// matters is that the call returns; an endless chain would hang the test, not fail it. The
// function must still be recorded afterwards.
TEST(CheckerFunctionRecord, TypedefCycleEnds) {
    CheckerRun run;
    TypedefData a;  // typedef B A ;
    a.name = "B";
    a.secondText = "A";
    TypedefData b;  // typedef A B ;
    b.name = "A";
    b.secondText = "B";
    run.checker.AddTypedef(a);
    run.checker.AddTypedef(b);
    std::string resolved = run.checker.TypeNames().ResolveTypedefChain("A");
    EXPECT_TRUE(resolved == "A" || resolved == "B") << resolved;
    ASSERT_EQ(run.Run("t.c", "A f ( )\n{\n}\n"), 1);
    EXPECT_EQ(run.checker.GetFunctionTable().size(), 1u);
}

TEST(CheckerFunctionRecord, MacroDefinedInsideTheFunctionRecords1403) {
    struct Case {
        int macroLine;
        std::size_t expected;
    } cases[] = {{11, 1}, {10, 0}, {13, 0}, {14, 0}};
    for (const Case& c : cases) {
        CheckerRun run;
        // Formatted lines 1 to 3 come from source lines 10 to 13 of file 1.
        run.checker.SetLineMap({{1, SourceLineEntry{10, 1, 1}}, {2, SourceLineEntry{11, 2, 1}},
                                {3, SourceLineEntry{13, 3, 1}}});
        run.checker.SetLineFileMap({{1, "m.c"}});
        LineRangeEntry span;
        span.start = 2;
        span.end = 2;
        // The outer key is the file number used in the two maps above, the inner key the macro's
        // source line. The span gives the formatted line, 2, that the violation reports.
        run.checker.SetLineInfoMap({{1, {{c.macroLine, span}}}});
        MacroData macro;
        macro.name = "LIMIT";
        macro.line = c.macroLine;
        macro.file = "/src/m.c";
        run.checker.SetMacroTables({{"LIMIT", macro}}, {});
        ASSERT_EQ(run.Run("m.c", "void f ( )\n{\n}\n"), 1);
        auto found = run.ViolationsOf(rules::kMacroDefinedInFunction);
        ASSERT_EQ(found.size(), c.expected) << c.macroLine;
        if (!found.empty()) {
            EXPECT_EQ(found[0].message, "LIMIT");
            EXPECT_EQ(found[0].sourceLine, c.macroLine);
            EXPECT_EQ(found[0].line, 2);
        }
    }
}

// The helper sets only the type words and the pointer marks, so a mismatch comes from one of these
// or from the list lengths. A missing record is accepted when a template parameter is at hand, as
// oneParam shows. ParamRecordsEqual takes no template parameters and so rejects the shorter list.
TEST(CheckerFunctionRecord, TemplateArgumentListComparisons) {
    auto typeOf = [](const char* words, const char* marks) {
        TypeSpec s;
        s.typeWords = words;
        s.ptrMarks = marks;
        return s;
    };
    std::vector<TypeSpec> intList{typeOf("int", "")};
    std::vector<TypeSpec> charList{typeOf("char", "")};
    std::vector<TypeSpec> pointerList{typeOf("int", "*")};
    TemplateParamMap oneParam{{"T", TemplateParamData{}}};
    EXPECT_TRUE(DeclarationChecker::ParamRecordsMatch(intList, intList, {}));
    EXPECT_FALSE(DeclarationChecker::ParamRecordsMatch(intList, charList, {}));
    EXPECT_FALSE(DeclarationChecker::ParamRecordsMatch(intList, pointerList, {}));
    EXPECT_TRUE(DeclarationChecker::ParamRecordsMatch({}, {}, {}));
    EXPECT_TRUE(DeclarationChecker::ParamRecordsMatch(intList, {}, oneParam));
    EXPECT_FALSE(DeclarationChecker::ParamRecordsMatch(intList, {}, {}));
    EXPECT_TRUE(DeclarationChecker::ParamRecordsEqual(intList, intList));
    EXPECT_FALSE(DeclarationChecker::ParamRecordsEqual(intList, {}));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
