#include "app/ui/shell/selection_page_inputs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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
    for (const Step& step : steps) {
        ui::FlowPageInput input;
        input.node.nodeId = 1;
        input.node.filePath = source;
        input.node.loader = step.loader;
        input.node.dataSetRead = step.read;
        ui::ApplyFlowInput(inputs, input);
        EXPECT_EQ(inputs.hasLoader, step.loader != nullptr) << step.name;
        EXPECT_EQ(inputs.tables.functions.size(), step.functions) << step.name;
    }
}

}  // namespace KELVO_TEST_UNIT
