#include "app/ui/shell/selection_page_inputs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ui/shell/flow_page_lines.h"
#include "app/ui/shell/flow_page_model.h"
#include "flow_page_tables.h"
#include "model/loader/flow_data_loader.h"
#include "ui/page_sources.h"

namespace KELVO_TEST_UNIT {

using ui_testing::PageSources;

// The flow page copies the loader's tables once per read of a data set: the selection numbers
// its reads, and a loader handed again under the same number is the same data set. The
// tables of the last three reads before are set aside for a click back into their files.
TEST(SelectionPageInputs, TheFlowPageCopiesTheTablesOfEachDataSetReadOnce) {
    PageSources sources;
    const std::string source = sources.Parse("flow.c", "project/core/flow.c");
    ASSERT_FALSE(source.empty());
    const std::unique_ptr<CFlowDataLoader> full = sources.Load(source);
    const std::unique_ptr<CFlowDataLoader> empty = sources.Load(source + ".none.c");
    ASSERT_TRUE(full && empty);
    ASSERT_EQ(full->GetFunctionMap().size(), 3u);
    ASSERT_TRUE(empty->GetFunctionMap().empty());

    struct Step {
        const char* name;
        const CFlowDataLoader* loader;
        unsigned read;
        std::size_t functions;  // in the page's tables after the step
    };
    // One page's inputs through the steps in order.
    const Step steps[] = {
        {"a first read", full.get(), 1, 3},
        {"the same read again: kept, whatever the loader", empty.get(), 1, 3},
        {"another read", empty.get(), 2, 0},
        {"back to the first read: its tables set aside, whatever the loader", empty.get(), 1, 3},
        {"and to the second's", full.get(), 2, 0},
        {"three reads more", full.get(), 4, 3},
        {"", full.get(), 5, 3},
        {"", full.get(), 6, 3},
        {"the first read's tables were dropped, the second's kept", full.get(), 2, 0},
        {"the first read copied anew", empty.get(), 1, 0},
        {"a read of unknown number is always copied", full.get(), 0, 3},
        {"again unknown", empty.get(), 0, 0},
        {"no loader: no tables", nullptr, 3, 0},
        {"a loader after none", full.get(), 3, 3},
    };
    ui::FlowPageInputs inputs;
    std::size_t before = 0;  // the functions of the tables taken last
    for (const Step& step : steps) {
        ui::FlowPageInput input;
        input.node.nodeId = 1;
        input.node.filePath = source;
        input.node.loader = step.loader;
        input.node.dataSetRead = step.read;
        ui::ApplyFlowInput(inputs, input);
        EXPECT_EQ(inputs.hasLoader, step.loader != nullptr) << step.name;
        // Nothing is copied until the page draws.
        EXPECT_EQ(inputs.tables.functions.size(), before) << step.name;
        ui::TakeSelectedTables(inputs);
        EXPECT_EQ(inputs.tables.functions.size(), step.functions) << step.name;
        before = step.functions;
    }
}

// Several selections before the page draws: it takes the last one's tables, and a click
// back to the tables it holds leaves them in place.
TEST(SelectionPageInputs, TheFlowPageTakesTheTablesOfTheLastSelectionWhenItDraws) {
    PageSources sources;
    const std::string source = sources.Parse("flow.c", "project/core/flow.c");
    ASSERT_FALSE(source.empty());
    const std::unique_ptr<CFlowDataLoader> full = sources.Load(source);
    const std::unique_ptr<CFlowDataLoader> empty = sources.Load(source + ".none.c");
    ASSERT_TRUE(full && empty);
    struct Click {
        const CFlowDataLoader* loader;
        unsigned read;
    };
    struct Case {
        const char* name;
        std::vector<Click> clicks;
        std::size_t functions;  // after the page draws
    };
    const Case cases[] = {
        {"two reads, the last drawn", {{full.get(), 1}, {empty.get(), 2}}, 0},
        {"and the other way round", {{empty.get(), 1}, {full.get(), 2}}, 3},
        {"back to the first read before drawing", {{full.get(), 1}, {empty.get(), 2}, {full.get(), 1}}, 3},
        {"no loader last", {{full.get(), 1}, {nullptr, 2}}, 0},
        {"an unnumbered read last", {{empty.get(), 1}, {full.get(), 0}}, 3},
    };
    for (const Case& c : cases) {
        ui::FlowPageModel page;
        for (const Click& click : c.clicks) {
            ui::FlowPageInput input;
            input.node.nodeId = 1;
            input.node.filePath = source;
            input.node.loader = click.loader;
            input.node.dataSetRead = click.read;
            ui::ApplyFlowInput(page.Inputs(), input);
        }
        EXPECT_TRUE(page.Inputs().tables.functions.empty()) << c.name;
        page.Refresh(1000);
        EXPECT_EQ(page.Inputs().tables.functions.size(), c.functions) << c.name;
        EXPECT_FALSE(page.Inputs().tablesPending) << c.name;
    }
}

// A selection hands the flow page its file's flow map; the page keeps only the selected
// function's graph, and draws each function as it draws it from the whole map.
TEST(SelectionPageInputs, TheFlowPageDrawsTheSelectedFunctionAsFromTheWholeMap) {
    using flow_page_test::Edges;
    PageSources sources;
    const std::string source = sources.Parse("flow.c", "project/core/flow.c");
    ASSERT_FALSE(source.empty());
    const std::unique_ptr<CFlowDataLoader> loader = sources.Load(source);
    ASSERT_TRUE(loader);
    // Three functions, one with a branch; 9 has no graph.
    const ui::FloMap whole = {
        {1, {{0, Edges(0, {10}, {1})}, {10, Edges(10, {11, 12}, {3, 2})}, {11, Edges(11, {-1}, {2})}}},
        {2, {{0, Edges(0, {20}, {1})}, {20, Edges(20, {-1}, {2})}}},
        {3, {{0, Edges(0, {30}, {1})}, {30, Edges(30, {31}, {2})}, {31, Edges(31, {-1}, {2})}}},
    };
    for (int function : {1, 2, 3, 9}) {
        ui::FlowPageInput input;
        input.node.nodeId = function;
        input.node.filePath = source;
        input.node.loader = loader.get();
        input.node.dataSetRead = 1;
        input.floMap = std::make_shared<const ui::FloMap>(whole);
        ui::FlowPageModel handed;
        ui::ApplyFlowInput(handed.Inputs(), input);
        handed.Refresh(1000);
        ui::FlowPageModel fromWhole;
        ui::ApplyFlowInput(fromWhole.Inputs(), input);
        fromWhole.Inputs().floMaps[source] = whole;
        fromWhole.Refresh(1000);
        EXPECT_EQ(ui::FlowPageLines(handed), ui::FlowPageLines(fromWhole)) << "function " << function;
        EXPECT_EQ(handed.Inputs().floMaps[source].size(), whole.count(function)) << "function " << function;
        if (whole.count(function)) {
            EXPECT_FALSE(handed.Drawing().Nodes().empty()) << "function " << function;
        }
    }
}

}  // namespace KELVO_TEST_UNIT
