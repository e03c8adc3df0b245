// Namespace metrics: sub-namespaces and their depth, counted by namespace id over the
// records of every body, and the classes, variables and functions of a namespace.
#include <gtest/gtest.h>

#include <array>

#include "metric_tables_builder.h"

namespace KELVO_TEST_UNIT {

namespace {

using metrics_test::Class;
using metrics_test::ClassTable;
using metrics_test::EngineWith;
using metrics_test::Function;
using metrics_test::FunctionTable;
using metrics_test::Namespace;

// direct sub-namespaces, deepest descendant level, classes, variables, functions
using NamespaceFigures = std::array<int, CFunMetricEngine::kNamespaceMetricCount>;

NamespaceFigures Metrics(const CFunMetricEngine& engine, int namespaceId) {
    NamespaceFigures out{};
    EXPECT_TRUE(engine.GetNamespaceMetrics(namespaceId, CFunMetricEngine::kNamespaceMetricCount, out.data()));
    return out;
}

VariantData Variable(int id, int namespaceId) {
    VariantData variable;
    variable.id = id;
    variable.namespaceId = namespaceId;
    return variable;
}

FunctionInfo FunctionIn(int id, int namespaceId) {
    FunctionInfo function = Function(id, id * 10, id * 10 + 1, id * 10 + 5);
    function.namespaceId = namespaceId;
    return function;
}

// outer (1) holds mid (2), which holds inner (3); outer is opened three times (the source
// and two headers), mid twice. A second top-level namespace (4) stands beside outer.
MetricTables NestedAndReopened() {
    MetricTables tables;
    int key = 1;
    for (const auto& [id, parent, name] : std::vector<std::tuple<int, int, std::string>>{
             {1, 0, "outer"}, {1, 0, "outer"}, {2, 1, "mid"}, {1, 0, "outer"}, {2, 1, "mid"}, {3, 2, "inner"},
             {4, 0, "other"}}) {
        tables.namespaces.emplace(key, Namespace(key, id, parent, name));
        ++key;
    }
    tables.classes = ClassTable({Class(1, "A", {}, 0, 1), Class(2, "B", {}, 0, 3), Class(3, "C", {}, 0, 1)});
    tables.variables = {{1, Variable(1, 1)}, {2, Variable(2, 2)}, {3, Variable(3, 0)}};
    tables.functions = FunctionTable({FunctionIn(1, 1), FunctionIn(2, 1), FunctionIn(3, 1), FunctionIn(4, -1)});
    return tables;
}

TEST(NamespaceMetrics, CountRealNamespacesOverReopenedBodies) {
    const CFunMetricEngine engine = EngineWith(NestedAndReopened());
    EXPECT_EQ(Metrics(engine, 1), (NamespaceFigures{1, 2, 2, 1, 3}));
    EXPECT_EQ(Metrics(engine, 2), (NamespaceFigures{1, 1, 0, 1, 0}));
    EXPECT_EQ(Metrics(engine, 3), (NamespaceFigures{0, 0, 1, 0, 0}));
    EXPECT_EQ(Metrics(engine, 0), (NamespaceFigures{2, 3, 0, 1, 0}));
    EXPECT_EQ(engine.GetNamespaceDepth(1, 1), 3);
}

TEST(NamespaceMetrics, AnEmptyNamespaceTableStillCountsByNamespaceId) {
    MetricTables tables = NestedAndReopened();
    tables.namespaces.clear();
    const CFunMetricEngine engine = EngineWith(tables);
    EXPECT_EQ(Metrics(engine, 1), (NamespaceFigures{0, 0, 2, 1, 3}));
}

TEST(NamespaceMetrics, ACycleOfDamagedRecordsEnds) {
    MetricTables tables;
    tables.namespaces = {{1, Namespace(1, 1, 2, "a")}, {2, Namespace(2, 2, 1, "b")}, {3, Namespace(3, 3, 3, "self")}};
    const CFunMetricEngine engine = EngineWith(tables);
    EXPECT_EQ(Metrics(engine, 1), (NamespaceFigures{1, 1, 0, 0, 0}));
    EXPECT_EQ(Metrics(engine, 3), (NamespaceFigures{0, 0, 0, 0, 0}));
    EXPECT_EQ(engine.GetNamespaceDepth(1, 2), 2);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
