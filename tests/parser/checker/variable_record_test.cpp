// The rules of one finished variable record and its registration, the name and mark
// checks the declarator code shares, and the base-class query.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

// A checker with the given scopes open and generous name limits.
class RecordFixture {
public:
    explicit RecordFixture(std::vector<int> scopeKinds, int fileKind = 100) {
        checker.SetFileKindForWalk(fileKind);
        checker.SetNameLengthLimit(31);
        checker.SetSecondNameLengthLimit(31);
        checker.SetDeclLimit(5);
        checker.SetCurrentLine(7);
        int key = 0;
        for (int kind : scopeKinds) {
            ScopeRecord scope;
            scope.kind = kind;
            scope.key = key;
            scope.parentKey = key - 1;
            checker.PushScope(scope);
            key += 10;
        }
    }
    std::vector<int> Rules() const {
        std::vector<int> rules;
        for (const auto& [line, v] : checker.GetSecondViolationMap()) rules.push_back(v.ruleId);
        for (const auto& [line, v] : checker.GetViolationMap()) rules.push_back(v.ruleId);
        std::sort(rules.begin(), rules.end());
        return rules;
    }
    const ViolationEntry* Find(int rule) const {
        for (const auto* map : {&checker.GetSecondViolationMap(), &checker.GetViolationMap()}) {
            for (const auto& [line, v] : *map) {
                if (v.ruleId == rule) return &v;
            }
        }
        return nullptr;
    }

    CRuleChecker checker;
};

VariantData Record(const std::string& name, const std::string& type, int kind) {
    VariantData record;
    record.name = name;
    record.typeText = type;
    record.kind = kind;
    record.intCol18 = 3;
    record.ownerTypeId = -1;
    return record;
}

TEST(CheckerVariableRecord, FileLevelVariablesAndTheirRedeclarations) {
    RecordFixture fixture({36});
    fixture.checker.SetDeclaredTypeText("int");
    fixture.checker.Declarations().CheckVariableRecord(Record("x", "int", 1));
    EXPECT_THAT(fixture.Rules(), ::testing::ElementsAre(1170, 1184, 1342));
    EXPECT_EQ(fixture.Find(1342)->kind, 36);
    EXPECT_EQ(fixture.Find(1342)->line, 3);

    VariantData again = Record("x", "int", 1);
    again.intCol18 = 4;
    fixture.checker.Declarations().CheckVariableRecord(again);
    ASSERT_NE(fixture.Find(1058), nullptr);
    EXPECT_EQ(fixture.Find(1058)->line, 4);

    fixture.checker.SetDeclaredTypeText("long");
    VariantData other = Record("x", "long", 1);
    other.intCol18 = 5;
    fixture.checker.Declarations().CheckVariableRecord(other);
    ASSERT_NE(fixture.Find(1155), nullptr);
    EXPECT_EQ(fixture.Find(1155)->line, 5);
    // A name beginning with "g" and longer than one character is a global's name.
    fixture.checker.Declarations().CheckVariableRecord(Record("gCount", "int", 1));
    EXPECT_EQ(fixture.checker.GetUsedTypeMap().count("int"), 1u);
}

TEST(CheckerVariableRecord, RulesByRecord) {
    struct Case {
        const char* what;
        std::vector<int> scopes;
        VariantData record;
        std::string declaredType;
        int rule;
        bool expected;
        const char* text;  // nullptr: the name
    };
    auto with = [](VariantData r, auto change) {
        change(r);
        return r;
    };
    const VariantData local = with(Record("value", "int", 3), [](VariantData& r) { r.flagCol42 = true; });
    const Case cases[] = {
        {"char without sign", {36, 8}, with(local, [](VariantData& r) { r.typeText = "char"; }), "char", 1125, true, "char"},
        {"unsigned char", {36, 8}, with(local, [](VariantData& r) { r.typeText = "unsigned char"; }), "", 1125, false, nullptr},
        {"local open array", {36, 8}, with(local, [](VariantData& r) { r.dimList = {"-1"}; }), "", 1066, true, nullptr},
        {"parameter open array", {36, 8}, with(local, [](VariantData& r) { r.kind = 2; r.dimList = {"-1"}; }), "", 1066, false, nullptr},
        {"decimal dimension", {36, 8}, with(local, [](VariantData& r) { r.dimList = {"2.5"}; }), "", 1280, true, nullptr},
        {"float value", {36, 8}, with(local, [](VariantData& r) { r.typeText = "float"; }), "", 1352, true, nullptr},
        {"float fValue", {36, 8}, with(local, [](VariantData& r) { r.typeText = "float"; r.name = "fvalue"; }), "", 1352, false, nullptr},
        {"float member", {36, 12}, with(local, [](VariantData& r) { r.typeText = "float"; r.kind = 8; }), "", 1352, false, nullptr},
        {"loop variable i", {36, 8}, with(local, [](VariantData& r) { r.name = "i"; }), "", 1184, false, nullptr},
        {"one letter x", {36, 8}, with(local, [](VariantData& r) { r.name = "x"; }), "", 1184, true, nullptr},
        {"register", {36, 8}, with(local, [](VariantData& r) { r.typeText = "register int"; }), "", 1048, true, "register int"},
        {"volatile", {36, 8}, with(local, [](VariantData& r) { r.typeText = "volatile int"; }), "", 1138, true, "volatile int"},
        {"three marks", {36, 8}, with(local, [](VariantData& r) { r.prefix = "**&"; }), "", 1122, true, "**&"},
        {"void pointer", {36, 8}, with(local, [](VariantData& r) { r.prefix = "*"; }), "void", 1164, true, nullptr},
        {"parameter without type", {36, 8}, with(local, [](VariantData& r) { r.kind = 2; r.typeText = ""; }), "", 1009, true, nullptr},
        {"parameter default", {36, 8}, with(local, [](VariantData& r) { r.kind = 2; }), "", 1200, true, nullptr},
        {"unnamed parameter", {36, 8}, with(local, [](VariantData& r) { r.kind = 2; r.name = "oskavi_tempvar"; }), "", 1139, true, nullptr},
        {"leading underscore", {36, 8}, with(local, [](VariantData& r) { r.name = "_v"; }), "", 1169, true, nullptr},
        {"leading capital", {36, 8}, with(local, [](VariantData& r) { r.name = "Value"; }), "", 1172, true, nullptr},
        {"inner capital", {36, 8}, with(local, [](VariantData& r) { r.name = "myValue"; }), "", 1225, true, nullptr},
        {"local without initialiser", {36, 8}, with(local, [](VariantData& r) { r.flagCol42 = false; }), "", 1341, true, nullptr},
        {"struct member without initialiser", {36, 22}, with(local, [](VariantData& r) { r.flagCol42 = false; r.kind = 11; }), "", 1341, false, nullptr},
        {"static member", {36, 12}, with(local, [](VariantData& r) { r.typeText = "static int"; r.kind = 8; }), "", 1244, true, nullptr},
        {"header variable", {36}, with(local, [](VariantData& r) { r.kind = 1; }), "", 1234, false, nullptr},
        {"C++ keyword in C", {36, 8}, with(local, [](VariantData& r) { r.name = "class"; }), "", 1110, true, nullptr},
        {"look-alike ending", {36, 8}, with(local, [](VariantData& r) { r.name = "buf0"; }), "", 1345, true, nullptr},
        {"rn ending", {36, 8}, with(local, [](VariantData& r) { r.name = "turn"; }), "", 1345, false, nullptr},
    };
    for (const Case& c : cases) {
        RecordFixture fixture(c.scopes);
        fixture.checker.SetCppKeywordSet({{"class", "class"}});
        fixture.checker.SetDeclaredTypeText(c.declaredType);
        fixture.checker.Declarations().CheckVariableRecord(c.record);
        const ViolationEntry* found = fixture.Find(c.rule);
        EXPECT_EQ(found != nullptr, c.expected) << c.what;
        if (found != nullptr && c.expected) {
            EXPECT_EQ(found->message, c.text == nullptr ? c.record.name : std::string(c.text)) << c.what;
        }
    }
}

TEST(CheckerVariableRecord, HeaderFileVariableAtFileScope) {
    RecordFixture fixture({36}, 102);
    VariantData record = Record("gTotal", "int", 1);
    record.flagCol42 = true;
    fixture.checker.Declarations().CheckVariableRecord(record);
    ASSERT_NE(fixture.Find(1234), nullptr);
    EXPECT_EQ(fixture.Find(1234)->kind, 36);
}

TEST(CheckerVariableRecord, DoublePointersOutsideTheParametersOfMain) {
    RecordFixture fixture({36, 8});
    fixture.checker.SetDeclaredTypeText("char");
    VariantData argv = Record("argv", "char", 2);
    argv.prefix = "**";
    fixture.checker.Declarations().CheckVariableRecord(argv);
    // The current function is not main: the parameter draws the rule as a local does.
    ASSERT_NE(fixture.Find(1199), nullptr);
    EXPECT_EQ(fixture.Find(1199)->message, "char **argv");
    EXPECT_EQ(fixture.Find(1199)->line, 7);  // the current line

    CheckerRun run;
    run.checker.SetNameLengthLimit(31);
    run.checker.SetSecondNameLengthLimit(31);
    ASSERT_EQ(run.Run("m.c", "int main ( int argc , char * * argv )\n{\n    return 0 ;\n}\n"), 1);
    EXPECT_TRUE(run.ViolationsOf(1199).empty());
}

TEST(CheckerVariableRecord, NameLengthLimits) {
    struct Case {
        int first;
        int second;
        std::string name;
        bool rule1132;
        bool rule1201;
    } cases[] = {
        {4, 4, "abcd", false, false},
        {4, 4, "abcde", true, true},
        {-1, 8, "abcdefgh", false, false},  // a negative limit never fires 1132
        {-1, -1, "ab", false, true},        // the second limit compares signed
    };
    for (const Case& c : cases) {
        RecordFixture fixture({36, 8});
        fixture.checker.SetNameLengthLimit(c.first);
        fixture.checker.SetSecondNameLengthLimit(c.second);
        VariantData record = Record(c.name, "int", 3);
        record.flagCol42 = true;
        fixture.checker.Declarations().CheckVariableRecord(record);
        EXPECT_EQ(fixture.Find(1132) != nullptr, c.rule1132) << c.name << " " << c.first;
        EXPECT_EQ(fixture.Find(1201) != nullptr, c.rule1201) << c.name << " " << c.second;
    }
}

TEST(CheckerVariableRecord, NamesOfFunctionsOfTheSameClass) {
    RecordFixture fixture({36, 12});
    fixture.checker.AddParamNameEntry("size", 4);
    VariantData member = Record("size", "int", 8);
    member.ownerTypeId = 4;
    fixture.checker.Declarations().CheckVariableRecord(member);
    EXPECT_NE(fixture.Find(1001), nullptr);

    RecordFixture other({36, 12});
    other.checker.AddParamNameEntry("size", 5);
    other.checker.Declarations().CheckVariableRecord(member);
    EXPECT_EQ(other.Find(1001), nullptr);
}

TEST(CheckerVariableRecord, ParameterNamedLikeATypedef) {
    RecordFixture fixture({36, 8});
    TypedefData alias;
    alias.secondText = "size_type";
    fixture.checker.AddTypedef(alias);
    VariantData param = Record("size_type", "int", 2);
    fixture.checker.Declarations().CheckVariableRecord(param);
    EXPECT_NE(fixture.Find(1150), nullptr);
}

TEST(CheckerVariableRecord, DeclarationDepthBeyondTheLimit) {
    for (int depth : {7, 8}) {
        std::vector<int> scopes(depth, 51);
        scopes[0] = 36;
        RecordFixture fixture(scopes);  // the limit is 5: depth minus 2 must exceed it
        VariantData record = Record("value", "int", 3);
        record.flagCol42 = true;
        fixture.checker.Declarations().CheckVariableRecord(record);
        EXPECT_EQ(fixture.Find(1289) != nullptr, depth == 8) << depth;
    }
}

TEST(CheckerVariableRecord, FunctionParametersGoThroughTheRecordChecks) {
    CheckerRun run;
    run.checker.SetNameLengthLimit(31);
    run.checker.SetSecondNameLengthLimit(31);
    ASSERT_EQ(run.Run("p.c", "int f ( int a ) ;\nint g ( int ) ;\nint f ( int b , int c , int d , int e )\n{\n    return 0 ;\n}\n"), 1);
    auto count = run.ViolationsOf(1095);  // four parameters, the limit is 3
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0].message, "f");
    auto renamed = run.ViolationsOf(1157);
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].message, "声明中的参数名称:a");
    // The prototype's unnamed parameter and the one-letter names went through the record checks.
    // (In a definition's header a lone word is the parameter's name, as in an old-style list.)
    EXPECT_EQ(run.ViolationsOf(1139).size(), 1u);
    EXPECT_FALSE(run.ViolationsOf(1184).empty());
}

TEST(CheckerMarkSpacing, ModesAndTexts) {
    struct Case {
        const char* text;
        int mode;
        int rule;  // 0: none
    } cases[] = {
        {"char *", 0, 1188}, {"char*", 0, 0}, {"*p", 1, 1166}, {"* p", 1, 1286}, {"**", 1, 0},
        {"", 1, 0},          {"", 0, 0},      {"*char", 0, 0},  // the first character is not examined
        {"&\tref", 1, 1286},
    };
    for (const Case& c : cases) {
        RecordFixture fixture({36});
        fixture.checker.Declarations().CheckMarkSpacing(c.text, c.mode);
        std::vector<int> expected;
        if (c.rule != 0) expected.push_back(c.rule);
        EXPECT_EQ(fixture.Rules(), expected) << c.text;
        if (c.rule != 0) {
            EXPECT_EQ(fixture.Find(c.rule)->kind, 36);
        }
    }
}

TEST(CheckerMarkSpacing, AutoInATypeRun) {
    BrenStream stream{std::string("auto int x")};
    RecordFixture fixture({36, 8});
    TokenRange first = fixture.checker.NextToken(stream.begin(), BrenStream::iterator(), 1);
    TokenRange x = first;
    while (CTokenScanner::TokenText(x) != "x") x = fixture.checker.NextToken(x.second, BrenStream::iterator(), 1);
    fixture.checker.SetCurrentLine(1);
    EXPECT_EQ(fixture.checker.Declarations().TypeTextOfTokens(first, x, BrenStream::iterator()), "auto int");
    EXPECT_EQ(fixture.Rules(), (std::vector<int>{1350}));
}

TEST(CheckerClassQueries, BaseClassesDirectIndirectAndCyclic) {
    CRuleChecker checker;
    auto add = [&checker](int id, const char* name, std::vector<std::string> bases) {
        ClassInfo record;
        record.classId = id;
        record.className = name;
        for (const auto& base : bases) record.baseClasses[base] = 5;
        checker.AddClassRecord(record);
    };
    add(1, "Base", {});
    add(2, "Middle", {"Base"});
    add(3, "Leaf", {"Middle"});
    add(4, "Loop1", {"Loop2"});
    add(5, "Loop2", {"Loop1"});
    EXPECT_TRUE(checker.Declarations().IsBaseClassOf(1, 2));
    EXPECT_TRUE(checker.Declarations().IsBaseClassOf(1, 3));
    EXPECT_FALSE(checker.Declarations().IsBaseClassOf(3, 1));
    EXPECT_FALSE(checker.Declarations().IsBaseClassOf(1, 99));  // not in the table
    EXPECT_FALSE(checker.Declarations().IsBaseClassOf(1, 4));   // a base list that comes back ends
    EXPECT_TRUE(checker.Declarations().IsClassMember("Base", "Middle"));
    EXPECT_FALSE(checker.Declarations().IsClassMember("Base", "Leaf"));
    EXPECT_EQ(ToLowerCopy("MixedCase_1"), "mixedcase_1");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
