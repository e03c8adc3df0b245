/*
 * Runs the engine's class checks on small hand-made tables and compares the findings with exact
 * expected lists. A test fills a ClassTables with classes, members, uses and calls, and Engine()
 * then copies those tables into a fresh engine with rules 1000 to 1409 selected. Because of that
 * copy, a change to the tables reaches only engines made afterwards. Summary and RuleIds flatten
 * the result in list order, so the order of findings is tested along with their content. Where a
 * rule filter is passed to Summary, other rules may fire on the same tables without failing the
 * test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/rules/rule_engine.h"
#include "class_tables.h"
#include "rules_test_folder.h"

namespace KELVO_TEST_UNIT {

using namespace class_rules_testing;
using app::rules::kPrivateAccess;
using app::rules::kProtectedAccess;
using app::rules::kPublicAccess;

// Must stay above 0: Declare and Define attach a member to a class record only for a positive
// class id, and treat other ids as free functions.
constexpr int kClass = 1;

// Public access and static storage are two separate grounds for 1337, so a public static attribute
// draws it twice, a protected static one once and a plain protected one not at all.
TEST(CppClassAttributes, PublicAndStaticAttributesEachDraw1337) {
    struct Case {
        int access;
        std::string type;
        std::vector<int> rules;
        bool staticFlag = false;  // as the parser files "static int": the word in the flag
    };
    const std::vector<Case> cases{
        {kPublicAccess, "static int", {1337, 1337}},
        {kPublicAccess, "int", {1337}},
        {kProtectedAccess, "static int", {1337}},
        {kProtectedAccess, "int", {}},
        // A private attribute nobody uses draws the private checks besides.
        {kPrivateAccess, "static int", {1337, 1078}},
        // "static" inside a longer word is no storage class.
        {kPublicAccess, "statics", {1337}},
        {kPublicAccess, "int", {1337, 1337}, true},
        {kProtectedAccess, "int", {1337}, true},
    };
    for (const Case& c : cases) {
        ClassTables tables;
        tables.Class(kClass, "Box");
        tables.Method(kClass, 1, "Get", kPublicAccess);
        // Attribute returns the record in the class's memberVars, made after the copies in
        // variantMap and variantList. The flag set here reaches variantMap when Engine() copies
        // the attributes over; the variantList copy keeps its default.
        tables.Attribute(kClass, 10, "value", c.type, c.access).isStatic = c.staticFlag;
        EXPECT_EQ(RuleIds(tables.Engine().CheckCppClassAttributes("Box", kClass)), c.rules)
            << c.access << " " << c.type << " " << c.staticFlag;
    }
}

TEST(CppClassAttributes, StaticThroughATypedefIs1244AndGlobalNamesDraw1081) {
    ClassTables tables;
    tables.Class(kClass, "Box");
    TypedefData alias;
    // The alias is found by secondText, which equals the type of count, while the word static
    // stands only in name. The attribute's own type text therefore gives no ground for 1337.
    alias.name = "static int";
    alias.secondText = "shared_int";
    tables.inputs.typedefList.push_back(alias);
    // Protected access keeps both attributes out of the public 1337 and out of the use checks made
    // on private attributes, so only the typedef and the shared name can draw findings.
    tables.Attribute(kClass, 10, "count", "shared_int", kProtectedAccess);
    tables.Attribute(kClass, 11, "limit", "int", kProtectedAccess);
    tables.Global(20, "limit", "int");
    EXPECT_EQ(Summary(tables.Engine().CheckCppClassAttributes("Box", kClass)),
              (std::vector<Finding>{{0, 1244, "count"}, {0, 1081, "limit"}}));
}

// Which methods use a private attribute: none, constructors only, exactly one.
TEST(CppClassAttributes, PrivateAttributeUseBySetsOfMethods) {
    struct Case {
        // Use type 0 is a write and 1 a read. Ids 1 and 3 are constructors, 2 is Grow and 9 is a
        // free function.
        std::vector<std::pair<int, int>> uses;  // (function id, use type)
        std::vector<Finding> expected;
    };
    const std::vector<Case> cases{
        {{}, {{0, 1078, "私有属性[size]没有任何应用"}}},
        // Written by the constructor and read by another method: two using methods.
        {{{1, 0}, {2, 1}}, {}},
        // Only the constructor: 1086, and 1335 with the constructor's name at the attribute.
        {{{1, 0}, {1, 1}}, {{0, 1086, "私有属性[size]仅仅在构造函数中使用"}, {7, 1335, "Box"}}},
        // Two constructors (overloads) share the name but are two methods.
        {{{1, 0}, {3, 0}}, {{0, 1086, "私有属性[size]仅仅在构造函数中使用"}}},
        // One ordinary method, read or written.
        {{{2, 1}}, {{7, 1335, "Grow"}}},
        {{{2, 0}, {2, 1}}, {{7, 1335, "Grow"}}},
        // Uses by a function outside the class do not count.
        {{{9, 1}}, {{0, 1078, "私有属性[size]没有任何应用"}}},
    };
    for (const Case& c : cases) {
        ClassTables tables;
        tables.Class(kClass, "Box");
        // Both overloads named Box are constructors because they carry the class name, yet they
        // have their own ids. With uses by 1 and 3, all users are constructors, which gives 1086,
        // but there are two of them, so 1335 for a single using method stays away.
        tables.Method(kClass, 1, "Box", kPublicAccess);
        tables.Method(kClass, 2, "Grow", kPublicAccess, {"int"});
        tables.Method(kClass, 3, "Box", kPublicAccess, {"int"});
        tables.Define(0, 9, "helper", 0);
        tables.Attribute(kClass, 10, "size", "int", kPrivateAccess, 7);
        for (const auto& [function, type] : c.uses) tables.Use(function, 10, type);
        EXPECT_EQ(Summary(tables.Engine().CheckCppClassAttributes("Box", kClass)), c.expected) << c.uses.size();
    }
}

// Each attribute's scan starts afresh.
TEST(CppClassAttributes, AttributeScansAreIndependent) {
    ClassTables tables;
    tables.Class(kClass, "Box");
    tables.Method(kClass, 1, "Box", kPublicAccess);
    tables.Method(kClass, 2, "Grow", kPublicAccess);
    tables.Method(kClass, 3, "Shrink", kPublicAccess);
    tables.Attribute(kClass, 10, "size", "int", kPrivateAccess, 4);
    tables.Attribute(kClass, 11, "origin", "int", kPrivateAccess, 5);
    // Two methods read size, so it draws nothing. If those users were carried over into the scan
    // of origin, it would have three users, not all constructors, and both 1086 and 1335 would be
    // lost.
    tables.Use(2, 10, 1);
    tables.Use(3, 10, 1);
    tables.Use(1, 11, 0);
    EXPECT_EQ(Summary(tables.Engine().CheckCppClassAttributes("Box", kClass)),
              (std::vector<Finding>{{0, 1086, "私有属性[origin]仅仅在构造函数中使用"}, {5, 1335, "Box"}}));
}

// Nested classes of one name in different outer classes are ordinary C++: each class is
// checked with its own attributes.
TEST(CppClassAttributes, TwoClassesOfOneNameAreEachCheckedAsThemselves) {
    ClassTables tables;
    tables.Class(1, "Impl");
    tables.Class(2, "Impl");
    tables.Attribute(1, 10, "first", "int", kPublicAccess);
    // A different access, type and line from first, so a lookup by the shared name instead of the
    // id would show up as the wrong attribute in one of the results.
    tables.Attribute(2, 11, "second", "static int", kProtectedAccess, 3);
    CRuleEngine engine = tables.Engine();
    EXPECT_EQ(Summary(engine.CheckCppClassAttributes("Impl", 1)), (std::vector<Finding>{{0, 1337, "first"}}));
    EXPECT_EQ(Summary(engine.CheckCppClassAttributes("Impl", 2)), (std::vector<Finding>{{0, 1337, "second"}}));
    EXPECT_EQ(Summary(engine.CheckStaticMembers(2, "Impl")), (std::vector<Finding>{{3, 1244, "second"}}));
    EXPECT_TRUE(engine.CheckStaticMembers(1, "Impl").empty());
}

// A count rule fires only above its limit: the default when the threshold map lacks the
// key, the stored value otherwise.
TEST(CppClassLimits, CountRulesFireAboveTheirLimits) {
    struct Case {
        int rule;
        int key;
        int defaultLimit;
        int access;  // of the attributes or methods counted
        bool methods;
        bool constructors;
    };
    const std::vector<Case> cases{
        {1327, 10, 30, kProtectedAccess, false, false}, {1328, 11, 20, kPrivateAccess, false, false},
        {1329, 12, 20, kProtectedAccess, false, false}, {1330, 13, 20, kPublicAccess, false, false},
        {1331, 14, 30, kProtectedAccess, true, false},  {1332, 15, 20, kPrivateAccess, true, false},
        {1333, 16, 20, kProtectedAccess, true, false},  {1334, 17, 20, kPublicAccess, true, false},
        {1336, 18, 5, kPublicAccess, true, true},
    };
    auto count = [](const Case& c, int n, int threshold) {
        ClassTables tables;
        tables.Class(kClass, "Box");
        // A threshold of -1 leaves the key out of the map, which is what makes the engine fall
        // back to its default. Storing a value, even 0, would replace that default.
        if (threshold >= 0) tables.inputs.thresholds[c.key] = threshold;
        // Ids start at 1 because Define keeps a function's name record at index functionId - 1.
        for (int i = 1; i <= n; ++i) {
            if (!c.methods) {
                tables.Attribute(kClass, 100 + i, "a" + std::to_string(i), "int", c.access);
            } else if (c.constructors) {
                // Each constructor gets i int parameters, so the overloads have distinct
                // signatures: the third is Box(int,int,int).
                tables.Method(kClass, i, "Box", c.access, std::vector<std::string>(i, "int"));
            } else {
                tables.Method(kClass, i, "M" + std::to_string(i), c.access);
            }
        }
        CRuleEngine engine = tables.Engine();
        const ViolationList found = c.methods ? engine.CheckCppClassMethods(kClass, "Box")
                                              : engine.CheckCppClassAttributes("Box", kClass);
        // The filter is needed because one set of members can pass several limits: 31 protected
        // attributes exceed the 30 of rule 1327 and also the 20 of rule 1329.
        return Summary(found, {c.rule});
    };
    for (const Case& c : cases) {
        std::vector<Finding> expected{{0, c.rule, "Box"}};
        // Both sides of each limit are tried. For 1336 the default is 5, so five constructors give
        // nothing and six give one finding; with a stored limit of 2, two give nothing and three
        // give one.
        EXPECT_TRUE(count(c, c.defaultLimit, -1).empty()) << c.rule;
        EXPECT_EQ(count(c, c.defaultLimit + 1, -1), expected) << c.rule;
        EXPECT_TRUE(count(c, 2, 2).empty()) << c.rule;
        EXPECT_EQ(count(c, 3, 2), expected) << c.rule;
    }
}

// Overloads are judged separately, and a call from the method itself does not make it used. The
// message joins the parameter types with commas and no spaces, and the finding is filed at the
// method's line, 12 or 20.
TEST(CppClassMethods, UnusedPrivateMethodTexts) {
    ClassTables tables;
    tables.Class(kClass, "Box");
    tables.Method(kClass, 1, "Run", kPublicAccess);
    tables.Method(kClass, 2, "f", kPrivateAccess, {"int", "char*"}, 12);
    tables.Method(kClass, 3, "f", kPrivateAccess, {}, 20);
    tables.Method(kClass, 4, "g", kPrivateAccess, {}, 30);
    tables.Call(3, 3);  // f() calls itself only
    tables.Call(1, 4);  // g() is called by Run
    EXPECT_EQ(Summary(tables.Engine().CheckCppClassMethods(kClass, "Box"), {1079}),
              (std::vector<Finding>{{12, 1079, "私有方法《f(int,char*)》没有任何应用"},
                                    {20, 1079, "私有方法《f()》没有任何应用"}}));
}

// A definition counts only through its declaration: one whose parameter texts differ from
// the declaration's, and a pure virtual one, are neither counted nor reported.
TEST(CppClassMethods, MethodsWithoutTheirDeclarationOrPureVirtualAreNotCounted) {
    ClassTables tables;
    tables.Class(kClass, "Box");
    // With key 15 at 0, a single counted private method is enough for 1332, so an empty result
    // shows that neither method was counted.
    tables.inputs.thresholds[15] = 0;
    tables.Method(kClass, 1, "Run", kPublicAccess);
    tables.Declare(kClass, 600, "Mismatch", kPrivateAccess, {"size_type"});
    tables.Define(kClass, 2, "Mismatch", kPrivateAccess, {"unsigned long"});
    // The mark is put on the declaration in the class record, and Engine() copies that record into
    // fdeMap, so both tables hold the same value.
    tables.Declare(kClass, 601, "Pure", kPrivateAccess).intCol18 = 3;
    tables.Define(kClass, 3, "Pure", kPrivateAccess);
    EXPECT_TRUE(Summary(tables.Engine().CheckCppClassMethods(kClass, "Box"), {1079, 1332}).empty());
    // The same class with a plain private method is counted and reported.
    tables.Method(kClass, 4, "Plain", kPrivateAccess);
    // A new engine is needed, as the earlier one worked on a copy without Plain. Now the count is
    // 1 against a limit of 0, and the unfiltered list shows that Mismatch and Pure still add
    // nothing.
    EXPECT_EQ(RuleIds(tables.Engine().CheckCppClassMethods(kClass, "Box")), (std::vector<int>{1079, 1332}));
}

TEST(CppClassMethods, ClassWithoutAnOpenMethodDraws1338) {
    struct Case {
        std::vector<int> accesses;
        bool expected;
    };
    // Protected methods count as open too, so one beside a private method is enough to avoid 1338.
    // A class with no methods at all does draw it.
    const std::vector<Case> cases{
        {{}, true}, {{kPrivateAccess}, true}, {{kPrivateAccess, kProtectedAccess}, false}, {{kPublicAccess}, false}};
    for (const Case& c : cases) {
        ClassTables tables;
        tables.Class(kClass, "Box");
        int id = 0;
        for (int access : c.accesses) {
            ++id;
            tables.Method(kClass, id, "M" + std::to_string(id), access);
        }
        const bool found = !Summary(tables.Engine().CheckCppClassMethods(kClass, "Box"), {1338}).empty();
        EXPECT_EQ(found, c.expected) << c.accesses.size();
    }
}

// Inline functions of headers carry ids from 70000: they open the class but are neither
// counted nor checked.
TEST(CppClassMethods, HeaderInlineIdsOnlyOpenTheClass) {
    ClassTables tables;
    tables.Class(kClass, "Box");
    // Limits of 0 for public (17) and private (15) methods would turn a single counted method into
    // 1334 or 1332.
    tables.inputs.thresholds[17] = 0;
    tables.inputs.thresholds[15] = 0;
    tables.Method(kClass, 70000, "Open", kPublicAccess);
    tables.Method(kClass, 70001, "Hidden", kPrivateAccess);
    // The result is unfiltered: Hidden is private and never called yet draws no 1079, and Open
    // being public keeps 1338 away.
    EXPECT_TRUE(tables.Engine().CheckCppClassMethods(kClass, "Box").empty());
}

// The rule needs both the abstract mark and a public constructor. A protected constructor can
// still be called by derived classes, so it draws nothing.
TEST(CppClassMethods, AbstractClassWithAPublicConstructorDraws1355) {
    for (int access : {kPublicAccess, kProtectedAccess}) {
        ClassTables tables;
        tables.Class(kClass, "Shape").isAbstract = 1;
        tables.Method(kClass, 1, "Shape", access);
        tables.Method(kClass, 2, "Area", kPublicAccess);
        const std::vector<Finding> expected =
            access == kPublicAccess ? std::vector<Finding>{{0, 1355, "Shape"}} : std::vector<Finding>{};
        EXPECT_EQ(Summary(tables.Engine().CheckCppClassMethods(kClass, "Shape"), {1355}), expected) << access;
    }
}

// Writes in a constructor count for 1343 and 1367; writes by other methods do not.
TEST(CppClassMethods, ConstructorWritesCountForInitialisingAndStatics) {
    for (bool inConstructor : {true, false}) {
        ClassTables tables;
        tables.Class(kClass, "Box");
        tables.Method(kClass, 1, "Box", kPublicAccess);
        tables.Method(kClass, 2, "Reset", kPublicAccess);
        // The pointer star is kept in prefix, apart from the type text, which stays plain char.
        tables.Attribute(kClass, 10, "data", "char", kPrivateAccess).prefix = "*";
        tables.Global(20, "instances", "int").isStatic = true;
        const int writer = inConstructor ? 1 : 2;
        tables.Use(writer, 10, 0, 5);
        tables.Use(writer, 20, 0, 6);
        tables.Use(writer, 10, 1, 7);  // reads write nothing
        const std::vector<Finding> expected =
            inConstructor ? std::vector<Finding>{{6, 1367, "instances"}} : std::vector<Finding>{{0, 1343, "data"}};
        EXPECT_EQ(Summary(tables.Engine().CheckCppClassMethods(kClass, "Box"), {1343, 1367}), expected);
    }
}

// An attribute given its value where it is declared needs no constructor; static
// attributes and those of container or class type are never reported.
TEST(CppClassMethods, AttributesThatNeedNoConstructorWrite) {
    ClassTables tables;
    tables.Class(kClass, "Box");
    tables.Class(2, "Part");
    // This constructor writes nothing, since no use is recorded, so an attribute stays out of the
    // result only through an exemption of its own. The attribute total has none and is the
    // control.
    tables.Method(kClass, 1, "Box", kPublicAccess);
    tables.Attribute(kClass, 10, "count", "int", kPrivateAccess).defaultVal = "0";
    VariantData& flagged = tables.Attribute(kClass, 11, "ready", "bool", kPrivateAccess);
    // No defaultVal text is set for ready, so this flag alone has to mark it as given a value;
    // count covers the other case.
    flagged.flagCol42 = true;
    tables.Attribute(kClass, 12, "shared", "int", kPrivateAccess).isStatic = true;
    tables.Attribute(kClass, 13, "items", "std::vector<int>", kPrivateAccess);
    tables.Attribute(kClass, 14, "part", "Part", kPrivateAccess);
    tables.Attribute(kClass, 15, "total", "int", kPrivateAccess);
    EXPECT_EQ(Summary(tables.Engine().CheckCppClassMethods(kClass, "Box"), {1343}),
              (std::vector<Finding>{{0, 1343, "total"}}));
}

TEST(CppClass, MethodNamesInLowercaseDraw1258) {
    ClassTables tables;
    tables.Class(kClass, "Alpha");
    int id = 0;
    for (const char* name : {"alpha", "_init", "Alpha", "~Alpha", "operator=", "operator==", "operator()",
                             "operator new", "operators"}) {
        ++id;
        tables.Declare(kClass, id, name, kPublicAccess, {}, id);
    }
    tables.Declare(2, 20, "other", kPublicAccess, {}, 20);  // another class's
    EXPECT_EQ(Summary(tables.Engine().CheckCppClass(kClass), {1258}),
              (std::vector<Finding>{{1, 1258, "alpha"}, {2, 1258, "_init"}, {9, 1258, "operators"}}));
}

TEST(CppClass, NonPublicBasesDraw1362InBaseNameOrder) {
    ClassTables tables;
    ClassInfo& info = tables.Class(kClass, "Derived");
    // The bases are listed from B3 down to B1, yet private (B1) is expected before protected (B2).
    // The message holds the access word, not the base's name, and the public B3 gives nothing.
    info.baseClasses = {{"B3", kPublicAccess}, {"B2", kProtectedAccess}, {"B1", kPrivateAccess}};
    tables.Method(kClass, 1, "Run", kPublicAccess);
    EXPECT_EQ(Summary(tables.Engine().CheckCppClass(kClass), {1362}),
              (std::vector<Finding>{{0, 1362, "private"}, {0, 1362, "protected"}}));
}

TEST(CppClass, UnknownClassGivesNothingButTheLibraryListIsRead) {
    rules_testing::TestFolder folder;
    folder.Write("Cppclass.dat", "[Standard Template Library]\nvector\n");
    ClassTables tables;
    // Has to be set before Engine() copies the inputs, so that the engine looks for Cppclass.dat
    // in the test's folder.
    tables.inputs.appFolder = folder.Path();
    tables.Class(kClass, "Box");
    CRuleEngine engine = tables.Engine();
    EXPECT_TRUE(engine.CheckCppClass(7).empty());
    EXPECT_EQ(engine.StlClassNames(), (std::set<std::string>{"vector"}));
    // The id decides, not the name: Box exists under id 1 and, having no methods, would draw 1338
    // there, but id 7 has no record and gives nothing.
    EXPECT_TRUE(engine.CheckCppClassMethods(7, "Box").empty());
}

// The entry gathers every group: attribute, method, declaration, free-function, static,
// base and friend findings of one class, the parser's class violations first.
TEST(CppClass, EntryRunsEveryGroup) {
    ClassTables tables;
    ClassInfo& info = tables.Class(kClass, "Box");
    info.baseClasses = {{"Base", kPrivateAccess}};
    tables.Method(kClass, 1, "Box", kPrivateAccess, {}, 3);
    tables.Declare(kClass, 700, "Missing", kPrivateAccess, {"int"}, 4);
    tables.Declare(kClass, 701, "show", kPublicAccess, {}, 5).intCol30 = 1;  // friend, defined nowhere
    tables.Define(0, 2, "Box", 0, {}, 40);
    tables.Attribute(kClass, 10, "count", "static int", kPublicAccess, 6);
    ViolationEntry parsed;
    parsed.line = 2;
    parsed.ruleId = 1200;
    parsed.kind = 12;
    tables.inputs.vioMap.emplace(2, parsed);
    info.startLine = 1;
    info.endLine = 10;
    const std::vector<Finding> expected{
        {0, 1337, "count"},
        {0, 1337, "count"},
        {0, 1338, "Box"},
        {0, 1343, "count"},
        {0, 1080, "声明的方法Missing(int)没有实现"},
        {0, 1362, "private"},
        {0, 1407, ""},
        {2, 1200, ""},
        {3, 1079, "私有方法《Box()》没有任何应用"},
        {5, 1258, "show"},
        {6, 1244, "count"},
        {40, 1082, "类外函数<Box>与方法同名"},
    };
    EXPECT_EQ(Summary(tables.Engine().CheckCppClass(kClass)), expected);
}

}  // namespace KELVO_TEST_UNIT
