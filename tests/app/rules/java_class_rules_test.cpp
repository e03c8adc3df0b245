// The Java class rules on hand-made tables: equals/hashCode and toString (1195, 1197), the
// attribute rules, the method rules with the framework base classes, the local variable
// named like an attribute (1084), and two classes of one name.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "java_tables.h"

namespace KELVO_TEST_UNIT {

using namespace java_rules_testing;
using app::rules::kPrivateAccess;
using app::rules::kProtectedAccess;
using app::rules::kPublicAccess;

// Builds small in-memory tables for one Java class, runs the rule engine over them and compares
// the findings with a fixed list. Table-driven cases fill a JavaTables through a lambda or a row
// of base class and methods, then the engine is made from the tables and its findings are reduced
// by Summary to line, rule and text. The tables must be complete before Engine() is called, as
// every test here does. Plain supplies the class most cases start from. The plain tests at the end
// cover a default limit, classes sharing a name, unknown ids, parser violations passed on and the
// upper-casing helper.
constexpr int kWrite = 0;
// Passed as the third argument of Use, so a case can tell a write from a read; the values must
// match the codes the engine reads in the use records.
constexpr int kRead = 1;

struct ClassCase {
    const char* name;
    std::function<void(JavaTables&)> build;  // class 1 is the one checked
    // Narrows the result to these rules, because CheckJavaClass runs the others over the same
    // tables too. A rule listed here but absent from the expected findings is thereby asserted to
    // stay silent.
    std::set<int> rules;                     // the rules the case looks at
    Findings expected;
};

class JavaClassRules : public ::testing::TestWithParam<ClassCase> {};

TEST_P(JavaClassRules, ReportsWhatTheTablesShow) {
    JavaTables tables;
    GetParam().build(tables);
    EXPECT_EQ(Summary(tables.Engine().CheckJavaClass(1), GetParam().rules), GetParam().expected);
}

ClassInfo& Plain(JavaTables& t) { return t.Class(1, "Shape", 2, 90); }

const ClassCase kClassCases[] = {
    {"TwoEqualsWithoutHashCode",
     [](JavaTables& t) {
         Plain(t);
         t.Method(1, 1, "equals", kPublicAccess, 10, {"Object"});
         t.Method(1, 2, "equals", kPublicAccess, 20, {"Shape"});
     },
     {1195},
     {{10, 1195, "equals"}}},
    {"EqualsWithHashCode",
     [](JavaTables& t) {
         Plain(t);
         t.Method(1, 1, "equals", kPublicAccess, 10, {"Object"});
         t.Method(1, 2, "hashCode", kPublicAccess, 20);
     },
     {1195},
     {}},
    {"ThreeCallsOfAnUndefinedToString",
     [](JavaTables& t) {
         Plain(t);
         t.Method(1, 1, "describe", kPublicAccess, 10);
         t.Method(1, 2, "log", kPublicAccess, 20);
         // A negative callee id stands for a function the file does not define, which is what
         // makes the toString undefined here.
         t.Call(1, -1, "toString", 11);
         t.Call(2, -1, "toString", 21);
         t.Call(1, -1, "toString", 12);
         t.Call(9, -1, "toString", 50);  // a caller the function table lacks
     },
     {1197},
     {{11, 1197, "toString"}, {12, 1197, "toString"}, {21, 1197, "toString"}}},
    {"ToStringDefined",
     [](JavaTables& t) {
         Plain(t);
         t.Method(1, 1, "toString", kPublicAccess, 10);
         t.Method(1, 2, "log", kPublicAccess, 20);
         // The callee id is 1, the class's own toString, so the call is not one of an undefined
         // method.
         t.Call(2, 1, "toString", 21);
     },
     {1197},
     {}},
    {"ThirdAndFourthNonFinalStatic",
     [](JavaTables& t) {
         Plain(t);
         for (int id = 1; id <= 5; ++id) {
             VariantData& attribute = t.Attribute(1, id, "s" + std::to_string(id), kProtectedAccess, 2 + id);
             attribute.isStatic = true;
             attribute.flagCol78 = id == 2;  // the second is final and does not count
         }
     },
     {1214},
     {{6, 1214, "非final型static成员变量数多于2个"}, {7, 1214, "非final型static成员变量数多于2个"}}},
    {"UnusedPrivateConstantNotFinal",
     [](JavaTables& t) {
         Plain(t);
         t.Attribute(1, 1, "limit", kPrivateAccess, 3).defaultVal = "10";
         // Being final spares cap from 1181, but it is still unused, so 1121 reports it just as it
         // does limit.
         VariantData& final = t.Attribute(1, 2, "cap", kPrivateAccess, 4);
         final.defaultVal = "5";
         final.flagCol78 = true;
     },
     {1181, 1121},
     {{3, 1181, "私有常量[limit]没有定义成final"}, {3, 1121, "私有属性[limit]没有任何应用"},
      {4, 1121, "私有属性[cap]没有任何应用"}}},
    {"PrivateAttributeWrittenByAMethod",
     [](JavaTables& t) {
         Plain(t);
         t.Method(1, 1, "reset", kPublicAccess, 10);
         t.Attribute(1, 1, "limit", kPrivateAccess, 3).defaultVal = "10";
         // This one write silences all three rules: the value is no longer constant, the attribute
         // is used, and the user is not a constructor.
         t.Use(1, 1, kWrite, 11);
     },
     {1181, 1121, 3005},
     {}},
    {"PrivateAttributeOnlyConstructorsUse",
     [](JavaTables& t) {
         Plain(t);
         t.Method(1, 1, "Shape", kPublicAccess, 10);
         t.Method(1, 2, "Shape", kPublicAccess, 20, {"int"});
         t.Attribute(1, 1, "origin", kPrivateAccess, 3);
         t.Use(1, 1, kWrite, 11);
         t.Use(2, 1, kWrite, 21);
     },
     {3005, 1025},
     {{3, 3005, "私有属性[origin]仅仅在构造函数中使用"}}},
    {"EachPrivateAttributeOfOneMethod",
     [](JavaTables& t) {
         Plain(t);
         t.Method(1, 1, "grow", kPublicAccess, 10);
         t.Method(1, 2, "shrink", kPublicAccess, 20);
         t.Attribute(1, 1, "step", kPrivateAccess, 3);
         t.Attribute(1, 2, "floor", kPrivateAccess, 4);
         t.Attribute(1, 3, "both", kPrivateAccess, 5);
         t.Use(1, 1, kRead, 11);
         // A second read by the same method changes nothing: 1025 looks at how many methods use
         // the attribute, not at how many uses there are. The attribute both has two users and is
         // not reported.
         t.Use(1, 1, kRead, 12);
         t.Use(2, 2, kRead, 21);
         t.Use(1, 3, kRead, 13);
         t.Use(2, 3, kRead, 22);
     },
     {1025},
     {{3, 1025, "grow"}, {4, 1025, "shrink"}}},
    {"PublicAttributesConnectionsAndFlaggedClass",
     [](JavaTables& t) {
         Plain(t).classNum11 = 1;
         t.Attribute(1, 1, "name", kPublicAccess, 3, "String");
         // One attribute can break several rules: the static connection draws 3067 and 1005 on the
         // same line. The link attribute below, final but not static, draws neither.
         t.Attribute(1, 2, "db", kProtectedAccess, 4, "java.sql.Connection").isStatic = true;
         t.Attribute(1, 3, "link", kProtectedAccess, 5, "Connection").flagCol78 = true;
     },
     {1506, 3067, 1005},
     {{3, 1506, "name"}, {4, 3067, "db"}, {4, 1005, "db"}}},
    {"SecondAndLaterLoggers",
     [](JavaTables& t) {
         Plain(t);
         // The first logger is allowed and yields no finding; the ones after it are reported.
         t.Attribute(1, 1, "log", kProtectedAccess, 3, "Logger");
         t.Attribute(1, 2, "audit", kProtectedAccess, 4, "java.util.logging.Logger");
         // Spaces around the dots must not hide the type, while LoggerFactory below must not match
         // merely because it begins with Logger.
         t.Attribute(1, 3, "trace", kProtectedAccess, 5, "java . util . logging . Logger");
         t.Attribute(1, 4, "other", kProtectedAccess, 6, "LoggerFactory");
     },
     {1223},
     {{4, 1223, "audit"}, {5, 1223, "trace"}}},
    {"AttributeNamedLikeOneOfTheFirstBase",
     [](JavaTables& t) {
         Plain(t).baseClasses = {{"Base", 5}, {"Zeta", 5}};
         t.Class(2, "Base", 100, 120);
         t.Class(3, "Zeta", 130, 140);
         t.Attribute(2, 1, "size", kProtectedAccess, 101);
         // Zeta is the second base, so the color it shares with class 1 goes unreported; only
         // size, found in Base, counts.
         t.Attribute(3, 2, "color", kProtectedAccess, 131);
         t.Attribute(1, 3, "size", kProtectedAccess, 3);
         t.Attribute(1, 4, "color", kProtectedAccess, 4);
     },
     {1503},
     {{3, 1503, "size"}}},
    {"AttributeCountsOverTheirLimits",
     [](JavaTables& t) {
         Plain(t);
         // A limit must be exceeded, not just reached. The two private attributes exceed any limit
         // given here, while the protected and the public one count 1 each and so pass only a
         // limit of 0. 3055 keeps its default, which four attributes do not reach.
         t.inputs.thresholds = {{11, 1}, {12, 0}, {13, 1}};
         t.Attribute(1, 1, "a", kPrivateAccess, 3);
         t.Attribute(1, 2, "b", kPrivateAccess, 4);
         t.Attribute(1, 3, "c", kProtectedAccess, 5);
         t.Attribute(1, 4, "d", kPublicAccess, 6);
     },
     {3055, 3056, 3057, 3058},
     {{2, 3056, "Shape"}, {2, 3057, "Shape"}}},
    {"NamesThatDifferOnlyInCase",
     [](JavaTables& t) {
         Plain(t);
         t.Method(1, 1, "getx", kPublicAccess, 10);
         t.Method(1, 2, "getX", kPublicAccess, 20);
         t.Method(1, 3, "GETX", kPublicAccess, 30);
         t.Method(1, 4, "getX", kPublicAccess, 40, {"int"});
     },
     {1446},
     {{20, 1446, "getX,getx"}, {30, 1446, "GETX,getx"}, {30, 1446, "GETX,getX"}}},
    {"OverloadsWithEqualParameterCounts",
     [](JavaTables& t) {
         Plain(t);
         t.Method(1, 1, "f", kPublicAccess, 10, {"int"});
         t.Method(1, 2, "f", kPublicAccess, 20, {"long"});
         // Two parameters set this one apart; 1212 comes from the first two, which take one each,
         // and is reported once at the first of them.
         t.Method(1, 3, "f", kPublicAccess, 30, {"int", "int"});
     },
     {1212, 1221},
     {{10, 1212, "f"}}},
    {"OverloadsOfAnotherAccess",
     [](JavaTables& t) {
         Plain(t);
         t.Method(1, 1, "g", kPublicAccess, 10, {"int"});
         // The parameter counts differ, so 1212 stays silent; the differing access is what 1221
         // reports, at the first overload.
         t.Method(1, 2, "g", kProtectedAccess, 20, {"int", "int"});
         t.Call(1, 2, "g", 11);
     },
     {1212, 1221},
     {{10, 1221, "g"}}},
    {"MarkedOverload",
     [](JavaTables& t) {
         Plain(t);
         t.Method(1, 1, "put", kPublicAccess, 10, {"int"});
         t.Method(1, 2, "put", kPublicAccess, 20, {"int", "int"});
         t.Method(1, 3, "take", kPublicAccess, 30);
         // The keys are method ids. Both put(int,int) and take are marked, but take has no
         // overload and is not reported.
         t.inputs.kind73Map = {{2, "x"}, {3, "y"}};
     },
     {1437},
     {{20, 1437, "put"}}},
    {"PrivateMethodsNobodyElseCalls",
     [](JavaTables& t) {
         Plain(t);
         t.Method(1, 1, "used", kPrivateAccess, 10, {"int", "String"});
         t.Method(1, 2, "self", kPrivateAccess, 20, {"int", "String"});
         t.Method(1, 3, "none", kPrivateAccess, 30);
         t.Method(1, 4, "caller", kPublicAccess, 40);
         t.Call(4, 1, "used", 41);
         // A method calling itself does not count as used, so self is reported along with none,
         // which has no caller at all.
         t.Call(2, 2, "self", 21);
     },
     {1131},
     {{20, 1131, "私有方法《self(int,String)》没有任何应用"}, {30, 1131, "私有方法《none()》没有任何应用"}}},
    {"MethodCountsOverTheirLimits",
     [](JavaTables& t) {
         Plain(t);
         // The class has four methods: two public constructors, one private and one protected
         // method. Four of the five counts exceed their limits; 3061 is selected to show that a
         // count within its limit is not reported.
         t.inputs.thresholds = {{14, 3}, {15, 0}, {16, 1}, {17, 0}, {18, 1}};
         t.Method(1, 1, "Shape", kPublicAccess, 10);
         t.Method(1, 2, "Shape", kPublicAccess, 20, {"int"});
         t.Method(1, 3, "hidden", kPrivateAccess, 30);
         t.Method(1, 4, "inner", kProtectedAccess, 40);
         t.Call(4, 3, "hidden", 41);
     },
     {3059, 3060, 3061, 3062, 3063},
     {{2, 3059, "Shape"}, {2, 3063, "Shape"}, {2, 3060, "Shape"}, {2, 3062, "Shape"}}},
    {"FlaggedClassWithoutAParameterlessConstructor",
     [](JavaTables& t) {
         Plain(t).classNum11 = 1;
         // A constructor with a parameter does not satisfy 1001; the next case adds one without
         // parameters and the finding goes away.
         t.Method(1, 1, "Shape", kPublicAccess, 10, {"int"});
     },
     {1001},
     {{2, 1001, "Shape"}}},
    {"FlaggedClassWithAParameterlessConstructor",
     [](JavaTables& t) {
         Plain(t).classNum11 = 1;
         t.Method(1, 1, "Shape", kPublicAccess, 10, {"int"});
         t.Method(1, 2, "Shape", kPublicAccess, 20);
     },
     {1001},
     {}},
    {"LocalNamedLikeAnAttribute",
     [](JavaTables& t) {
         Plain(t);
         t.Method(1, 1, "grow", kPublicAccess, 10);
         t.Method(2, 2, "other", kPublicAccess, 50);
         t.Class(2, "Other", 45, 60);
         t.Attribute(1, 1, "step", kPrivateAccess, 3);
         t.Local(1, 2, "step", app::rules::kLocalKind, 11, 10);
         // A parameter of the same name is not reported, since the rule concerns local variables
         // only.
         t.Local(1, 3, "step", app::rules::kParameterKind, 10, 10);
         // Function 2 belongs to class 2, so its step does not clash with the attribute of class
         // 1.
         t.Local(2, 4, "step", app::rules::kLocalKind, 51, 50);
         // A very long name must reach the message whole, without being cut.
         const std::string longName(300, 'n');
         t.Attribute(1, 5, longName, kPrivateAccess, 4);
         t.Local(1, 6, longName, app::rules::kLocalKind, 12, 10);
     },
     {1084},
     {{11, 1084, "局部变量<step>与属性同名"}, {12, 1084, "局部变量<" + std::string(300, 'n') + ">与属性同名"}}},
    {"StaticMembersOfTheClass",
     [](JavaTables& t) {
         Plain(t);
         t.Attribute(1, 1, "count", kPrivateAccess, 3, "static int");
         // The rule looks for static as a whole word in the type text, so a type that merely
         // starts with those letters does not match.
         t.Attribute(1, 2, "statics", kPrivateAccess, 4, "staticky");
     },
     {1244},
     {{3, 1244, "count"}}},
    // 1439 runs only for a method whose second text is set, which the loader never sets.
    {"CallOfASharedNameNeedsTheSecondText",
     [](JavaTables& t) {
         Plain(t);
         t.Method(1, 1, "put", kPublicAccess, 10, {"int"});
         t.Method(1, 2, "put", kPublicAccess, 20, {"int", "int"});
         t.Method(1, 3, "plain", kPublicAccess, 30);
         t.Method(1, 4, "marked", kPublicAccess, 40).spareText = "  x";
         t.Call(3, 1, "put", 31);
         t.Call(4, 1, "put", 41);
         // The caller is marked, but plain is not overloaded, so this call gives nothing.
         t.Call(4, 3, "plain", 42);
     },
     {1439},
     {{41, 1439, "marked"}}},
};

// The case name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, JavaClassRules, ::testing::ValuesIn(kClassCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The framework base classes, one row each: the base, the methods of the class (name,
// parameter count), the rule and where it reports; 0 expects nothing.
struct BaseCase {
    const char* name;
    const char* base;
    std::vector<std::pair<std::string, int>> methods;  // ids from 1, lines 10, 20, ...
    int rule;
    int line;
    const char* message;
};

class JavaFrameworkBases : public ::testing::TestWithParam<BaseCase> {};

TEST_P(JavaFrameworkBases, ReportTheirRuleWhereTheClassBreaksIt) {
    const BaseCase& c = GetParam();
    JavaTables tables;
    Plain(tables).baseClasses = {{c.base, 5}};
    int id = 0;
    for (const auto& [name, count] : c.methods) {
        ++id;
        // Only the number of parameters matters to a row, so each parameter is simply an int.
        tables.Method(1, id, name, kPublicAccess, 10 * id, std::vector<std::string>(count, "int"));
    }
    const Findings found = Summary(tables.Engine().CheckJavaClass(1), {c.rule});
    if (c.line == 0) {
        EXPECT_TRUE(found.empty());
    } else {
        EXPECT_EQ(found, (Findings{{c.line, c.rule, c.message}}));
    }
}

const BaseCase kBaseCases[] = {
    {"ActionPublicMethod", "Action", {{"execute", 0}}, 1537, 10, "execute"},
    {"ThreadWithoutRun", "Thread", {{"run", 1}, {"start", 0}}, 1249, 2, "Shape"},
    {"QualifiedThreadWithRun", "java.lang.Thread", {{"run", 0}}, 1249, 0, ""},
    {"TestCaseWithoutMain", "TestCase", {{"setUp", 0}, {"testArea", 0}}, 3074, 20, "main"},
    {"TestCaseWithSuite", "TestCase", {{"suite", 0}, {"main", 1}}, 3075, 20, "suite"},
    {"TestCaseWithoutMethods", "TestCase", {}, 3074, 2, "main"},
    {"ActivityWithoutSaveState", "Activity", {{"onCreate", 1}}, 1583, 10, "onSaveInstanceState()"},
    {"ActivityWithoutMethods", "Activity", {}, 1583, 2, "onSaveInstanceState()"},
    {"ActivityWithSaveState", "Activity", {{"onSaveInstanceState", 1}}, 1583, 0, ""},
    {"EntityBeanPaired", "EntityBean", {{"ejbCreate", 0}, {"ejbPostCreate", 0}}, 1558, 0, ""},
    {"EntityBeanUnpaired", "EntityBean", {{"ejbCreate", 0}, {"ejbCreate", 1}, {"ejbPostCreate", 0}, {"load", 0}},
     1558, 30, "ejbPostCreate"},
    {"UnpairedButNoEntityBean", "Bean", {{"ejbCreate", 0}}, 1558, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, JavaFrameworkBases, ::testing::ValuesIn(kBaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JavaClassRules, ThirtyOneAttributesExceedTheDefaultAndThirtyDoNot) {
    // No threshold is set, so the default applies: 30 attributes are still within it and 31 are
    // the first count over it.
    for (const int count : {30, 31}) {
        JavaTables tables;
        Plain(tables);
        for (int id = 1; id <= count; ++id) tables.Attribute(1, id, "a" + std::to_string(id), kProtectedAccess, 3);
        const Findings found = Summary(tables.Engine().CheckJavaClass(1), {3055});
        const Findings expected = count == 31 ? Findings{{2, 3055, "Shape"}} : Findings{};
        EXPECT_EQ(found, expected) << count;
    }
}

// Two classes of one name: each id is checked as its own class, in every check.
TEST(JavaClassRules, TwoClassesOfOneNameAreEachCheckedAsThemselves) {
    JavaTables tables;
    tables.Class(1, "Twin", 2, 20);
    tables.Class(2, "Twin", 30, 50);
    tables.Attribute(1, 1, "first", kProtectedAccess, 3);
    tables.Attribute(2, 2, "second", kPublicAccess, 31);
    // Function 1 belongs to class 2: method ids and class ids are numbered apart, so an equal
    // number ties nothing together.
    tables.Method(2, 1, "run", kPublicAccess, 35);
    tables.Local(1, 3, "second", app::rules::kLocalKind, 36, 35);
    tables.Method(2, 2, "equals", kPublicAccess, 40, {"Object"});
    const CRuleEngine engine = tables.Engine();
    const std::set<int> rules = {1506, 1084, 1195};
    // Class 1 has none of these faults itself; a lookup by the shared name instead of the id would
    // bring in those of class 2.
    EXPECT_TRUE(Summary(engine.CheckJavaClass(1), rules).empty());
    EXPECT_EQ(Summary(engine.CheckJavaClass(2), rules),
              (Findings{{31, 1506, "second"}, {36, 1084, "局部变量<second>与属性同名"}, {40, 1195, "equals"}}));
}

TEST(JavaClassRules, UnknownClassGivesNothing) {
    JavaTables tables;
    Plain(tables);
    const CRuleEngine engine = tables.Engine();
    EXPECT_TRUE(engine.CheckJavaClass(5).empty());
    // The name passed does exist, but the unknown id decides, so the separate checks find nothing
    // either.
    EXPECT_TRUE(engine.CheckJavaAttributes(5, "Shape").empty());
    EXPECT_TRUE(engine.CheckJavaMethods(5, "Shape").empty());
    EXPECT_TRUE(engine.CheckLocalHidesAttribute(5, "Shape").empty());
}

// The parser's class-level violations of selected rules inside the class come first.
TEST(JavaClassRules, PassesOnTheSelectedClassViolationsOfItsLines) {
    JavaTables tables;
    Plain(tables);
    for (const auto& [line, rule, kind] : {std::tuple{5, 1506, 12}, {6, 1506, 39}, {95, 1506, 12}, {7, 9999, 12}}) {
        ViolationEntry entry;
        entry.line = line;
        entry.ruleId = rule;
        entry.kind = kind;
        tables.inputs.vioMap.emplace(line, entry);
    }
    // Without a rule set Summary keeps every finding, so this also shows that a class without
    // members draws none of its own.
    EXPECT_EQ(Summary(tables.Engine().CheckJavaClass(1)), (Findings{{5, 1506, ""}}));
}

TEST(JavaClassRules, ToUpperTextChangesOnlyAsciiLowercase) {
    // The two escaped bytes are one non-ASCII letter in UTF-8 and must come through unchanged, as
    // must the digit and the underscore. The z after them also ends the hex escape, because it is
    // no hex digit.
    EXPECT_EQ(app::rules::ToUpperText("getX_9\xc3\xa9z"), "GETX_9\xc3\xa9Z");
    EXPECT_EQ(app::rules::ToUpperText(""), "");
}

}  // namespace KELVO_TEST_UNIT
