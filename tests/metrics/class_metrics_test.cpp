// Class metrics: own and inherited attributes and methods, parents, children and the
// deepest inheritance level, with the guards that end the walks on a cycle.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "metric_tables_builder.h"

namespace KELVO_TEST_UNIT {

namespace {

using metrics_test::Class;
using metrics_test::ClassTable;
using metrics_test::EngineWith;
using metrics_test::kPrivate;
using metrics_test::kProtected;
using metrics_test::kPublic;
using metrics_test::Method;

// attributes, methods, parents, children, deepest level, attributes and methods with the
// inherited ones.
using ClassFigures = std::array<int, CFunMetricEngine::kClassMetricCount>;

ClassFigures Metrics(CFunMetricEngine& engine, int classId) {
    ClassFigures out{};
    EXPECT_TRUE(engine.GetClassMetrics(classId, CFunMetricEngine::kClassMetricCount, out.data()));
    return out;
}

// Leaf derives from Mid, Mid from Root; Root has two attributes and one method, Mid one
// attribute and two methods, Leaf three attributes.
CFunMetricEngine ChainEngine() {
    MetricTables tables;
    tables.classes = ClassTable({Class(1, "Root", {}, 2), Class(2, "Mid", {{"Root", kPublic}}, 1),
                                 Class(3, "Leaf", {{"Mid", kPublic}}, 3)});
    tables.declarations = {Method("r", 1), Method("m1", 2), Method("m2", 2), Method("free", -1)};
    return EngineWith(tables);
}

TEST(ClassMetrics, LeafMidRoot) {
    CFunMetricEngine engine = ChainEngine();
    EXPECT_EQ(Metrics(engine, 3), (ClassFigures{3, 0, 1, 0, 2, 6, 3}));
    EXPECT_EQ(Metrics(engine, 2), (ClassFigures{1, 2, 1, 1, 1, 3, 3}));
    EXPECT_EQ(Metrics(engine, 1), (ClassFigures{2, 1, 0, 1, 0, 2, 1}));
}

struct ClassCase {
    std::string name;
    std::vector<ClassInfo> classes;
    int classId;
    ClassFigures expected;
};

class ClassShapes : public ::testing::TestWithParam<ClassCase> {};

// Every class with id n declares n methods.
TEST_P(ClassShapes, GiveTheirMetrics) {
    const ClassCase& c = GetParam();
    MetricTables tables;
    tables.classes = ClassTable(c.classes);
    for (const ClassInfo& record : c.classes) {
        for (int i = 0; i < record.classId; ++i) tables.declarations.insert(Method("m", record.classId));
    }
    CFunMetricEngine engine = EngineWith(tables);
    EXPECT_EQ(Metrics(engine, c.classId), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassShapes,
    ::testing::Values(
        // Bottom derives from Left and Right, both from Base: Base counts twice in the sums.
        ClassCase{"TwoParentsOverOneBase",
                  {Class(1, "Base", {}, 4), Class(2, "Left", {{"Base", kPublic}}, 1),
                   Class(3, "Right", {{"Base", kProtected}}, 1),
                   Class(4, "Bottom", {{"Left", kPublic}, {"Right", kPrivate}}, 0)},
                  4,
                  {0, 4, 2, 0, 2, 0 + 1 + 4 + 1 + 4, 4 + 2 + 1 + 3 + 1}},
        // A base that is not in the table (a library class) is a parent and a level.
        ClassCase{"LibraryBase", {Class(1, "Mine", {{"std::exception", kPublic}}, 2)}, 1, {2, 1, 1, 0, 1, 2, 1}},
        ClassCase{"InheritedAttributesOnly",
                  {Class(1, "Parent", {}, 3), Class(2, "Child", {{"Parent", kPublic}}, 0)},
                  2,
                  {0, 2, 1, 0, 1, 3, 3}},
        // A base with an access code other than 5, 6 and 7 is not followed by the sums.
        ClassCase{"UnknownAccessCode",
                  {Class(1, "Parent", {}, 3), Class(2, "Child", {{"Parent", 0}}, 1)},
                  2,
                  {1, 2, 1, 0, 1, 1, 2}},
        // Damaged data: a class that names itself as its base.
        ClassCase{"SelfNamedBase", {Class(1, "Self", {{"Self", kPublic}}, 2)}, 1, {2, 1, 1, 1, 1, 2, 1}},
        // Two classes that derive from each other.
        ClassCase{"TwoClassLoop",
                  {Class(1, "A", {{"B", kPublic}}, 1), Class(2, "B", {{"A", kPublic}}, 2)},
                  1,
                  {1, 1, 1, 1, 2, 3, 3}},
        // Same-named classes of two namespaces, one deriving from the other's name.
        ClassCase{"SameNameInTwoNamespaces",
                  {Class(1, "Node", {}, 1, 1), Class(2, "Node", {{"Node", kPublic}}, 2, 2)},
                  2,
                  {2, 2, 1, 1, 1, 3, 3}},
        // An id that is not in the table: zeros but for the declarations carrying it.
        ClassCase{"UnknownId", {Class(1, "Only", {}, 2)}, 9, {0, 0, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<ClassCase>& info) { return info.param.name; });

TEST(ClassMetrics, UnknownIdStillCountsItsDeclarations) {
    MetricTables tables;
    tables.declarations = {Method("a", 7), Method("b", 7)};
    CFunMetricEngine engine = EngineWith(tables);
    EXPECT_EQ(Metrics(engine, 7), (ClassFigures{0, 2, 0, 0, 0, 0, 0}));
}

// Box declares Get and Put, defines Get outside its body and Size inside it: three
// methods, each counted once; a free function and another class's method are not Box's.
TEST(ClassMetrics, MethodsDefinedInTheBodyCountBesideTheDeclaredOnes) {
    MetricTables tables;
    tables.classes = ClassTable({Class(1, "Box"), Class(2, "Other")});
    auto get = Method("Get", 1);
    get.second.id = 1;
    auto put = Method("Put", 1);
    put.second.id = 2;
    tables.declarations = {get, put};
    auto method = [](int id, int classId, int declaration) {
        FunctionInfo function = metrics_test::Function(id, 10 * id, 10 * id + 1, 10 * id + 2);
        function.classId = classId;
        function.intCol90 = declaration;
        return function;
    };
    tables.functions = {{1, method(1, 1, 1)}, {2, method(2, 1, 0)}, {3, method(3, -1, 0)}, {4, method(4, 2, 0)}};
    CFunMetricEngine engine = EngineWith(tables);
    EXPECT_EQ(Metrics(engine, 1)[1], 3);
    EXPECT_EQ(Metrics(engine, 2)[1], 1);
}

TEST(ClassMetrics, TwoFilesOnOneEngineUseEachFilesParents) {
    MetricTables first;
    first.classes = ClassTable({Class(1, "Base", {}, 1), Class(2, "Shape", {{"Base", kPublic}}, 1)});
    CFunMetricEngine engine = EngineWith(first);
    EXPECT_EQ(Metrics(engine, 2), (ClassFigures{1, 0, 1, 0, 1, 2, 0}));

    MetricTables second;
    second.classes = ClassTable({Class(2, "Shape", {}, 4)});
    engine.SetTables(second);
    EXPECT_EQ(Metrics(engine, 2), (ClassFigures{4, 0, 0, 0, 0, 4, 0}));
}

// Every class of a lattice derives from both classes of the level above: the number of
// chains doubles with each level, and the walks still end.
TEST(ClassMetrics, ADeepLatticeEnds) {
    MetricTables tables;
    constexpr int kLevels = 40;
    int id = 1;
    for (int level = 0; level < kLevels; ++level) {
        for (const char* side : {"L", "R"}) {
            std::map<std::string, int> bases;
            if (level > 0) {
                bases = {{"L" + std::to_string(level - 1), kPublic}, {"R" + std::to_string(level - 1), kPublic}};
            }
            tables.classes.emplace(id, Class(id, side + std::to_string(level), bases, 1));
            ++id;
        }
    }
    CFunMetricEngine engine = EngineWith(tables);
    const ClassFigures figures = Metrics(engine, id - 1);
    EXPECT_EQ(figures[2], 2);
    EXPECT_GT(figures[5], kLevels);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
