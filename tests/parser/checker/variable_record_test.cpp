// The rules of one finished variable record and its registration, the name and mark
// checks the declarator code shares, and the base-class query.
#include <algorithm>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

// A checker with the given scopes open and generous name limits.
class RecordFixture {
public:
    // Opens the scopes in the order given, so the last kind in the list is the innermost. For {36,
    // 8} the keys are 0 and 10 and the parent keys -1 and 9. The current line is 7, a value the
    // records below do not use, so a test can tell which line a rule reports.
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
    // Merges both violation maps and sorts the numbers, so expectations do not depend on which map
    // a rule went to. A rule drawn twice is listed twice, since nothing removes duplicates.
    std::vector<int> Rules() const {
        std::vector<int> rules;
        for (const auto& [line, v] : checker.GetSecondViolationMap()) rules.push_back(v.ruleId);
        for (const auto& [line, v] : checker.GetViolationMap()) rules.push_back(v.ruleId);
        std::sort(rules.begin(), rules.end());
        return rules;
    }
    // Returns a pointer into the checker's own map, or null when the rule was not drawn. Tests
    // that read a field assert non-null first. When a rule was drawn more than once, the second
    // map is searched first and the earliest entry in map order wins.
    const ViolationEntry* Find(rules::RuleId rule) const {
        for (const auto* map : {&checker.GetSecondViolationMap(), &checker.GetViolationMap()}) {
            for (const auto& [line, v] : *map) {
                if (v.ruleId == rule.Number()) return &v;
            }
        }
        return nullptr;
    }

    CRuleChecker checker;
};

// Leaves flagCol42 and isExtern at their defaults; tests that need them set them on the result.
// The 3 in intCol18 comes back as the reported line of rules that take their line from the record,
// and an ownerTypeId of -1 stands for no owning class.
VariantData Record(const std::string& name, const std::string& type, int kind) {
    VariantData record;
    record.name = name;
    record.typeText = type;
    record.kind = kind;
    record.intCol18 = 3;
    record.ownerTypeId = -1;
    return record;
}

// All records here go through one checker, because the later ones are judged against the "x"
// stored by the first. Their order therefore matters.
TEST(CheckerVariableRecord, FileLevelVariablesAndTheirRedeclarations) {
    RecordFixture fixture({36});
    fixture.checker.SetDeclaredTypeText("int");
    fixture.checker.Declarations().CheckVariableRecord(Record("x", "int", 1));
    // The list is exact and sorted, so one further rule drawn by this plain global fails the test
    // too.
    EXPECT_THAT(fixture.Rules(), ::testing::ElementsAre(1170, 1184, 1342));
    // The kind in the violation is that of the open scope, 36, and not the record's own kind, 1.
    EXPECT_EQ(fixture.Find(rules::kUninitialisedGlobal)->kind, 36);
    EXPECT_EQ(fixture.Find(rules::kUninitialisedGlobal)->line, 3);

    VariantData again = Record("x", "int", 1);
    again.intCol18 = 4;
    fixture.checker.Declarations().CheckVariableRecord(again);
    ASSERT_NE(fixture.Find(rules::kRepeatedDeclaration), nullptr);
    EXPECT_EQ(fixture.Find(rules::kRepeatedDeclaration)->line, 4);

    // The declared type text and the record's type change together, so that the second "x"
    // disagrees with the stored "int" in both.
    fixture.checker.SetDeclaredTypeText("long");
    VariantData other = Record("x", "long", 1);
    other.intCol18 = 5;
    fixture.checker.Declarations().CheckVariableRecord(other);
    ASSERT_NE(fixture.Find(rules::kConflictingDeclaration), nullptr);
    EXPECT_EQ(fixture.Find(rules::kConflictingDeclaration)->line, 5);
    // A name beginning with "g" and longer than one character is a global's name.
    fixture.checker.Declarations().CheckVariableRecord(Record("gCount", "int", 1));
    // The declared type text is still "long" from the step above, while this record says "int".
    EXPECT_EQ(fixture.checker.GetUsedTypeMap().count("int"), 1u);
}

// Each row asks about one rule only. Other rules the same record may draw are ignored, so a row
// can use a short or odd name without listing the side effects.
TEST(CheckerVariableRecord, RulesByRecord) {
    struct Case {
        const char* what;
        std::vector<int> scopes;
        VariantData record;
        std::string declaredType;
        rules::RuleId rule;
        bool expected;
        const char* text;  // nullptr: the name
    };
    // Takes the record by value and returns the changed copy, so rows built from the same base
    // cannot affect each other.
    auto with = [](VariantData r, auto change) {
        change(r);
        return r;
    };
    // The base counts as initialised, which keeps the initialiser rules quiet; the rows about a
    // missing initialiser switch flagCol42 off again.
    const VariantData local = with(Record("value", "int", 3), [](VariantData& r) { r.flagCol42 = true; });
    // Record kinds go with their scopes: kinds 2 and 3 sit in {36, 8}, kind 8 in {36, 12}, kind 11
    // in {36, 22} and kind 1 in {36} alone. Many false rows differ from a true one in a single
    // property, which pins the exception. The void pointer row keeps "int" in the record and puts
    // "void" in the declared type, so the rule has to read the latter.
    const Case cases[] = {
        {"char without sign", {36, 8}, with(local, [](VariantData& r) { r.typeText = "char"; }), "char", rules::kPlainChar, true, "char"},
        {"unsigned char", {36, 8}, with(local, [](VariantData& r) { r.typeText = "unsigned char"; }), "", rules::kPlainChar, false, nullptr},
        {"local open array", {36, 8}, with(local, [](VariantData& r) { r.dimList = {"-1"}; }), "", rules::kArrayWithoutSize, true, nullptr},
        {"parameter open array", {36, 8}, with(local, [](VariantData& r) { r.kind = 2; r.dimList = {"-1"}; }), "", rules::kArrayWithoutSize, false, nullptr},
        {"decimal dimension", {36, 8}, with(local, [](VariantData& r) { r.dimList = {"2.5"}; }), "", rules::kFloatingArrayDimension, true, nullptr},
        {"float value", {36, 8}, with(local, [](VariantData& r) { r.typeText = "float"; }), "", rules::kFloatWithoutPrefix, true, nullptr},
        {"float fValue", {36, 8}, with(local, [](VariantData& r) { r.typeText = "float"; r.name = "fvalue"; }), "", rules::kFloatWithoutPrefix, false, nullptr},
        {"float member", {36, 12}, with(local, [](VariantData& r) { r.typeText = "float"; r.kind = 8; }), "", rules::kFloatWithoutPrefix, false, nullptr},
        {"loop variable i", {36, 8}, with(local, [](VariantData& r) { r.name = "i"; }), "", rules::kShortVariableName, false, nullptr},
        {"one letter x", {36, 8}, with(local, [](VariantData& r) { r.name = "x"; }), "", rules::kShortVariableName, true, nullptr},
        {"register", {36, 8}, with(local, [](VariantData& r) { r.typeText = "register int"; }), "", rules::kRegisterVariable, true, "register int"},
        {"volatile", {36, 8}, with(local, [](VariantData& r) { r.typeText = "volatile int"; }), "", rules::kVolatileVariable, true, "volatile int"},
        {"three marks", {36, 8}, with(local, [](VariantData& r) { r.prefix = "**&"; }), "", rules::kTooManyIndirections, true, "**&"},
        {"void pointer", {36, 8}, with(local, [](VariantData& r) { r.prefix = "*"; }), "void", rules::kVoidPointer, true, nullptr},
        {"parameter without type", {36, 8}, with(local, [](VariantData& r) { r.kind = 2; r.typeText = ""; }), "", rules::kParameterWithoutBaseType, true, nullptr},
        {"parameter default", {36, 8}, with(local, [](VariantData& r) { r.kind = 2; }), "", rules::kDefaultArgument, true, nullptr},
        {"unnamed parameter", {36, 8}, with(local, [](VariantData& r) { r.kind = 2; r.name = "oskavi_tempvar"; }), "", rules::kUnnamedParameter, true, nullptr},
        {"leading underscore", {36, 8}, with(local, [](VariantData& r) { r.name = "_v"; }), "", rules::kLeadingUnderscore, true, nullptr},
        {"leading capital", {36, 8}, with(local, [](VariantData& r) { r.name = "Value"; }), "", rules::kVariableStartsUpperCase, true, nullptr},
        {"inner capital", {36, 8}, with(local, [](VariantData& r) { r.name = "myValue"; }), "", rules::kVariableNameWithUpperCase, true, nullptr},
        {"local without initialiser", {36, 8}, with(local, [](VariantData& r) { r.flagCol42 = false; }), "", rules::kUninitialisedLocal, true, nullptr},
        {"struct member without initialiser", {36, 22}, with(local, [](VariantData& r) { r.flagCol42 = false; r.kind = 11; }), "", rules::kUninitialisedLocal, false, nullptr},
        {"static member", {36, 12}, with(local, [](VariantData& r) { r.typeText = "static int"; r.kind = 8; }), "", rules::kStaticMember, true, nullptr},
        {"header variable", {36}, with(local, [](VariantData& r) { r.kind = 1; }), "", rules::kVariableDefinedInHeader, false, nullptr},
        {"extern declaration at file scope", {36}, with(local, [](VariantData& r) { r.kind = 1; r.flagCol42 = false; r.isExtern = true; }), "", rules::kUninitialisedGlobal, false, nullptr},
        {"global without initialiser", {36}, with(local, [](VariantData& r) { r.kind = 1; r.flagCol42 = false; }), "", rules::kUninitialisedGlobal, true, nullptr},
        {"C++ keyword in C", {36, 8}, with(local, [](VariantData& r) { r.name = "class"; }), "", rules::kCppConstructInCFile, true, nullptr},
        {"look-alike ending", {36, 8}, with(local, [](VariantData& r) { r.name = "buf0"; }), "", rules::kLookAlikeNameEnding, true, nullptr},
        {"rn ending", {36, 8}, with(local, [](VariantData& r) { r.name = "turn"; }), "", rules::kLookAlikeNameEnding, false, nullptr},
        {"unnamed nested member", {36, 22}, with(local, [](VariantData& r) { r.name = "QK_NO_NAME_PROP_10"; r.kind = 11; }), "", rules::kLookAlikeNameEnding, false, nullptr},
    };
    for (const Case& c : cases) {
        // A new checker for each row, since violations and stored names pile up in one. The file
        // kind stays at the default 100, which is why the header variable row expects nothing; the
        // same rule is drawn under kind 102 in the next test.
        RecordFixture fixture(c.scopes);
        // Every row gets the keyword set, but only the row whose variable is called "class"
        // matches it.
        fixture.checker.SetCppKeywordSet({{"class", "class"}});
        fixture.checker.SetDeclaredTypeText(c.declaredType);
        fixture.checker.Declarations().CheckVariableRecord(c.record);
        const ViolationEntry* found = fixture.Find(c.rule);
        EXPECT_EQ(found != nullptr, c.expected) << c.what;
        // A rule found against expectation has already failed above, so its text is not compared
        // as well.
        if (found != nullptr && c.expected) {
            // Rules that report something other than the name give it in the row: "register int"
            // for the type text, "**&" for the marks.
            EXPECT_EQ(found->message, c.text == nullptr ? c.record.name : std::string(c.text)) << c.what;
        }
    }
}

TEST(CheckerVariableRecord, HeaderFileVariableAtFileScope) {
    RecordFixture fixture({36}, 102);
    VariantData record = Record("gTotal", "int", 1);
    // With the flag set the record is a definition with a value, so the header rule applies
    // whatever the extern state.
    record.flagCol42 = true;
    fixture.checker.Declarations().CheckVariableRecord(record);
    ASSERT_NE(fixture.Find(rules::kVariableDefinedInHeader), nullptr);
    EXPECT_EQ(fixture.Find(rules::kVariableDefinedInHeader)->kind, 36);
}

// A header that declares a variable ("extern int x;") draws nothing; one that defines it
// does, with or without "extern".
TEST(CheckerVariableRecord, HeaderExternDeclarationsDefineNothing) {
    // The header rule is drawn unless the record is extern and has no initialiser, so "extern int
    // x = 1;" still counts as a definition.
    struct Case {
        const char* what;
        bool isExtern;
        bool initialised;
        bool drawn;
    } cases[] = {
        {"extern int x;", true, false, false},
        {"extern int x = 1;", true, true, true},
        {"int x;", false, false, true},
    };
    for (const Case& c : cases) {
        RecordFixture fixture({36}, 102);
        VariantData record = Record("gTotal", "int", 1);
        record.isExtern = c.isExtern;
        record.flagCol42 = c.initialised;
        fixture.checker.Declarations().CheckVariableRecord(record);
        EXPECT_EQ(fixture.Find(rules::kVariableDefinedInHeader) != nullptr, c.drawn) << c.what;
        // Only "int x;" meets both conditions, so that row draws the header rule and the
        // uninitialised rule together.
        EXPECT_EQ(fixture.Find(rules::kUninitialisedGlobal) != nullptr, !c.isExtern && !c.initialised) << c.what;
    }
}

TEST(CheckerVariableRecord, DoublePointersOutsideTheParametersOfMain) {
    RecordFixture fixture({36, 8});
    fixture.checker.SetDeclaredTypeText("char");
    VariantData argv = Record("argv", "char", 2);
    // The marks are kept apart from the type: typeText is "char" and the two stars are in prefix.
    argv.prefix = "**";
    fixture.checker.Declarations().CheckVariableRecord(argv);
    // The current function is not main: the parameter draws the rule as a local does.
    ASSERT_NE(fixture.Find(rules::kDoublePointer), nullptr);
    // The text is put together from the type, a blank, the marks and the name.
    EXPECT_EQ(fixture.Find(rules::kDoublePointer)->message, "char **argv");
    EXPECT_EQ(fixture.Find(rules::kDoublePointer)->line, 7);  // the current line

    // The exemption depends on the function being walked, so this half runs a whole source with a
    // real main instead of handing over a single record.
    CheckerRun run;
    run.checker.SetNameLengthLimit(31);
    run.checker.SetSecondNameLengthLimit(31);
    ASSERT_EQ(run.Run("m.c", "int main ( int argc , char * * argv )\n{\n    return 0 ;\n}\n"), 1);
    EXPECT_TRUE(run.ViolationsOf(rules::kDoublePointer).empty());
}

// Both limits allow a name of exactly their length: with 4, "abcd" passes and "abcde" draws both
// rules. In the last row 2 > -1 holds as a signed comparison; converted to unsigned, -1 would
// become the largest value and the second rule would stay silent.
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
        EXPECT_EQ(fixture.Find(rules::kNameTooLong) != nullptr, c.rule1132) << c.name << " " << c.first;
        EXPECT_EQ(fixture.Find(rules::kVariableNameTooLong) != nullptr, c.rule1201) << c.name << " " << c.second;
    }
}

TEST(CheckerVariableRecord, NamesOfFunctionsOfTheSameClass) {
    RecordFixture fixture({36, 12});
    // The entry files the function name "size" under class 4, and the rule needs both the name and
    // the class number to agree.
    fixture.checker.AddParamNameEntry("size", 4);
    VariantData member = Record("size", "int", 8);
    member.ownerTypeId = 4;
    fixture.checker.Declarations().CheckVariableRecord(member);
    EXPECT_NE(fixture.Find(rules::kVariableNamedLikeMemberFunction), nullptr);

    // The same member against a function of class 5: an equal name in another class draws nothing.
    RecordFixture other({36, 12});
    other.checker.AddParamNameEntry("size", 5);
    other.checker.Declarations().CheckVariableRecord(member);
    EXPECT_EQ(other.Find(rules::kVariableNamedLikeMemberFunction), nullptr);
}

TEST(CheckerVariableRecord, ParameterNamedLikeATypedef) {
    RecordFixture fixture({36, 8});
    TypedefData alias;
    // The parameter's name is matched against secondText, the only field of the typedef filled
    // here.
    alias.secondText = "size_type";
    fixture.checker.AddTypedef(alias);
    VariantData param = Record("size_type", "int", 2);
    fixture.checker.Declarations().CheckVariableRecord(param);
    EXPECT_NE(fixture.Find(rules::kParameterNamedLikeTypedef), nullptr);
}

TEST(CheckerVariableRecord, DeclarationDepthBeyondTheLimit) {
    // Depth 7 gives 7 - 2 = 5, which equals the limit and passes; depth 8 gives 6 and draws the
    // rule. The two values pin the boundary from both sides.
    for (int depth : {7, 8}) {
        std::vector<int> scopes(depth, 51);
        scopes[0] = 36;
        RecordFixture fixture(scopes);  // the limit is 5: depth minus 2 must exceed it
        VariantData record = Record("value", "int", 3);
        record.flagCol42 = true;
        fixture.checker.Declarations().CheckVariableRecord(record);
        EXPECT_EQ(fixture.Find(rules::kDeclarationNestedTooDeep) != nullptr, depth == 8) << depth;
    }
}

TEST(CheckerVariableRecord, FunctionParametersGoThroughTheRecordChecks) {
    CheckerRun run;
    run.checker.SetNameLengthLimit(31);
    run.checker.SetSecondNameLengthLimit(31);
    // The source holds a prototype of f with one parameter, a prototype of g with an unnamed one,
    // and a definition of f with four. The definition is compared with the earlier prototype of
    // the same name.
    ASSERT_EQ(run.Run("p.c", "int f ( int a ) ;\nint g ( int ) ;\nint f ( int b , int c , int d , int e )\n{\n    return 0 ;\n}\n"), 1);
    auto count = run.ViolationsOf(rules::kTooManyParameters);  // four parameters, the limit is 3
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0].message, "f");
    auto renamed = run.ViolationsOf(rules::kParameterNameDiffersFromDeclaration);
    // One finding only: "b" differs from "a", while c, d and e have no counterpart in the
    // prototype and are not reported.
    ASSERT_EQ(renamed.size(), 1u);
    // The message quotes the name used in the prototype, "a", and not the one in the definition.
    EXPECT_EQ(renamed[0].message, "声明中的参数名称:a");
    // The prototype's unnamed parameter and the one-letter names went through the record checks.
    // (In a definition's header a lone word is the parameter's name, as in an old-style list.)
    EXPECT_EQ(run.ViolationsOf(rules::kUnnamedParameter).size(), 1u);
    EXPECT_FALSE(run.ViolationsOf(rules::kShortVariableName).empty());
}

// The rows for mode 0 look at a type text for a blank before its mark, those for mode 1 at what
// follows a leading mark. In mode 1 both outcomes have a rule: "*p" draws one and "* p" the other,
// while "**" and the empty text draw none.
TEST(CheckerMarkSpacing, ModesAndTexts) {
    struct Case {
        const char* text;
        int mode;
        std::optional<rules::RuleId> rule;  // empty: none
    } cases[] = {
        {"char *", 0, rules::kBlankBeforePointerMark},
        {"char*", 0, std::nullopt},
        {"*p", 1, rules::kNoBlankAfterPointerMark},
        {"* p", 1, rules::kBlankAfterPointerMark},
        {"**", 1, std::nullopt},
        {"", 1, std::nullopt},
        {"", 0, std::nullopt},
        {"*char", 0, std::nullopt},  // the first character is not examined
        {"&\tref", 1, rules::kBlankAfterPointerMark},
    };
    for (const Case& c : cases) {
        RecordFixture fixture({36});
        fixture.checker.Declarations().CheckMarkSpacing(c.text, c.mode);
        std::vector<int> expected;
        if (c.rule) expected.push_back(c.rule->Number());
        // Compares the whole rule list, so a row fails on a wrong rule and also on an additional
        // one.
        EXPECT_EQ(fixture.Rules(), expected) << c.text;
        if (c.rule) {
            EXPECT_EQ(fixture.Find(*c.rule)->kind, 36);
        }
    }
}

TEST(CheckerMarkSpacing, AutoInATypeRun) {
    // The stream is a named variable because the token ranges are iterators into it and are used
    // until the end of the test.
    BrenStream stream{std::string("auto int x")};
    RecordFixture fixture({36, 8});
    // A default-constructed iterator marks the end of the input. Each further token is scanned
    // from the second iterator of the one before.
    TokenRange first = fixture.checker.NextToken(stream.begin(), BrenStream::iterator(), 1);
    TokenRange x = first;
    while (CTokenScanner::TokenText(x) != "x") x = fixture.checker.NextToken(x.second, BrenStream::iterator(), 1);
    fixture.checker.SetCurrentLine(1);
    // The range stops before x, so the variable's name is not part of the type text. The word
    // "auto" stays in the text even though it draws a rule.
    EXPECT_EQ(fixture.checker.Declarations().TypeTextOfTokens(first, x, BrenStream::iterator()), "auto int");
    EXPECT_EQ(fixture.Rules(), (std::vector<int>{1350}));
}

TEST(CheckerClassQueries, BaseClassesDirectIndirectAndCyclic) {
    CRuleChecker checker;
    // Bases are given by name and classes by number, so a query by number has to go through the
    // table to follow a base list. This also lets Loop1 name Loop2 before that class is added.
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
    // Found in two steps: Leaf lists Middle, and Middle lists Base.
    EXPECT_TRUE(checker.Declarations().IsBaseClassOf(1, 3));
    // The first argument is the base and the second the derived class, so swapping them gives the
    // opposite answer.
    EXPECT_FALSE(checker.Declarations().IsBaseClassOf(3, 1));
    EXPECT_FALSE(checker.Declarations().IsBaseClassOf(1, 99));  // not in the table
    EXPECT_FALSE(checker.Declarations().IsBaseClassOf(1, 4));   // a base list that comes back ends
    EXPECT_TRUE(checker.Declarations().IsClassMember("Base", "Middle"));
    // This query takes names and looks at the direct base list only: Base is not in Leaf's own
    // list, although IsBaseClassOf(1, 3) above finds it through Middle.
    EXPECT_FALSE(checker.Declarations().IsClassMember("Base", "Leaf"));
    EXPECT_EQ(ToLowerCopy("MixedCase_1"), "mixedcase_1");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
