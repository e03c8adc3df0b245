/*
 * Checks that the rule engine gets the same input whether a loader's tables are copied or moved to
 * it. A small C++ source is parsed and loaded once, then handed over twice from the one loader, by
 * copy first because the move empties it. The two inputs are compared while both still hold their
 * tables. Each then fills an engine of its own, and the findings for the file, namespaces, classes
 * and functions must match.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/reports/data_sets.h"
#include "app/rules/rule_engine.h"
#include "app/rules/rule_engine_inputs.h"
#include "metrics/parsed_sources.h"

namespace KELVO_TEST_UNIT {

using app::rules::CRuleEngine;
using app::rules::RuleEngineInputs;

// A namespace, a class with members and methods, free functions with unused locals and
// parameters, globals, a loop without braces: tables of every kind the engine reads, and
// parser violations in both maps.
const char* const kSource = R"(#include <stdlib.h>

int shared;
static int lonely;

namespace shapes {
class Box {
public:
    int Area() const { return w * h; }
    void Grow(int by, int unused) { w += by; }
    int w;
    int h;
};
}

static int helper(int x, int unused)
{
    int once = x;
    int never;
    for (int i = 0; i < x; i++)
        once += i;
    if (once > 3)
        return once;
    return 0;
}

int main()
{
    shapes::Box box;
    box.Grow(2, 0);
    shared = helper(box.Area(), 1);
    return shared;
}
)";

// Selects ids 1000 to 1409. The inputs are taken by value, so a caller that moves its tables in
// can no longer read them afterwards.
void FillWithEveryRule(CRuleEngine& engine, RuleEngineInputs inputs) {
    for (int id = 1000; id < 1410; ++id) inputs.selectedRules.emplace(id, 0);
    engine.Fill(std::move(inputs));
}

// The moving hand-over gives the engine the very tables the copying one does, so every
// finding of the file, the namespaces, the classes and the functions is the same; the
// loader it moved them out of is left empty.
TEST(RuleEngineInputs, MovedTablesCheckAsCopiedOnesAndLeaveTheLoaderEmpty) {
    metrics_test::ParsedSources sources;
    const std::string source = sources.Parse("shapes.cpp", kSource);
    ASSERT_FALSE(source.empty());
    const reports::RunFolders folders{"", sources.Prog(), sources.Prog()};
    const auto loader = reports::LoadFileDataSet(folders, source);
    ASSERT_TRUE(loader);
    // Must run before both hand-overs, so that each of them takes the violations loaded here.
    loader->LoadVioFile(reports::GetAuxBasePath(folders, source));

    RuleEngineInputs copied;
    app::rules::TakeLoaderTables(*loader, copied);
    // Empty tables would make the comparisons below pass without showing anything. For violations,
    // one filled map of the two is enough.
    ASSERT_FALSE(copied.functionMap.empty());
    ASSERT_FALSE(copied.classMap.empty());
    ASSERT_FALSE(copied.namespaceMap.empty());
    ASSERT_FALSE(copied.vioMap.empty() && copied.vioMap2.empty());
    // Kept as a plain number, so the same line can be looked up through both inputs.
    const int someLine = copied.functionMap.begin()->second.declStartLine;
    std::string copiedFile;
    const int copiedSourceLine = copied.loader.GetSourceLocation(someLine, copiedFile);

    RuleEngineInputs moved;
    app::rules::TakeLoaderTables(std::move(*loader), moved);
    EXPECT_EQ(moved.vioMap, copied.vioMap);
    EXPECT_EQ(moved.vioMap2, copied.vioMap2);
    EXPECT_EQ(moved.kind11Flag, copied.kind11Flag);
    // These tables are compared by size only; differences in their content can show up later in
    // the findings.
    EXPECT_EQ(moved.functionMap.size(), copied.functionMap.size());
    EXPECT_EQ(moved.variantMap.size(), copied.variantMap.size());
    EXPECT_EQ(moved.varUseMap.size(), copied.varUseMap.size());
    EXPECT_EQ(moved.fnmList.size(), copied.fnmList.size());
    EXPECT_EQ(moved.forMap.size(), copied.forMap.size());
    EXPECT_EQ(moved.ifList.size(), copied.ifList.size());
    std::string movedFile;
    EXPECT_EQ(moved.loader.GetSourceLocation(someLine, movedFile), copiedSourceLine);
    EXPECT_EQ(movedFile, copiedFile);

    // The loader is read after the move on purpose: being left empty is part of what the hand-over
    // promises.
    EXPECT_TRUE(loader->GetFunctionMap().empty());
    EXPECT_TRUE(loader->GetVioMap().empty());
    EXPECT_TRUE(loader->GetVioMap2().empty());
    EXPECT_TRUE(loader->GetClassMap().empty());
    EXPECT_TRUE(loader->GetNamespaceMap().empty());
    EXPECT_TRUE(loader->InspectLineTables().formattedLineTable.empty());

    CRuleEngine fromCopy;
    // Both inputs are given away here, so the loops below take their ids from the engine's own
    // tables.
    FillWithEveryRule(fromCopy, std::move(copied));
    CRuleEngine fromMove;
    FillWithEveryRule(fromMove, std::move(moved));
    const auto fileFindings = fromCopy.CheckFile();
    EXPECT_FALSE(fileFindings.empty());
    EXPECT_EQ(fromMove.CheckFile(), fileFindings);
    for (const auto& [key, space] : fromCopy.Inputs().namespaceMap) {
        EXPECT_EQ(fromMove.CheckNamespace(space.namespaceId), fromCopy.CheckNamespace(space.namespaceId)) << space.name;
    }
    for (const auto& [id, info] : fromCopy.Inputs().classMap) {
        EXPECT_EQ(fromMove.CheckCppClass(id), fromCopy.CheckCppClass(id)) << info.className;
    }
    // A single function may have no finding, so the total is what proves that the loop did not
    // compare empty lists throughout.
    std::size_t functionFindings = 0;
    for (const auto& [id, function] : fromCopy.Inputs().functionMap) {
        const auto expected = fromCopy.CheckFunction(id);
        functionFindings += expected.size();
        EXPECT_EQ(fromMove.CheckFunction(id), expected) << function.name;
    }
    EXPECT_GT(functionFindings, 0u);
}

}  // namespace KELVO_TEST_UNIT
