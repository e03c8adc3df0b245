// The conditional-operator table (.qk record 008) is keyed as the writer keys it, by
// operator line and running number, so two conditional expressions on one line both
// read back.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "model/loader/flow_data_loader.h"
#include "parser/writer/aux_file_writer.h"
#include "tests/model/loader/loader_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

TEST(CondOpLoaderRoundTrip, TwoOnOneLineKeepARecordEach) {
    CondOpData first{1, 10, 12, 12, 15, 15, 15, 15, 15, "a > b", "a", "b"};
    CondOpData second{2, 10, 12, 12, 15, 15, 15, 15, 15, "c", "x ? y : z", ""};
    CondOpData later{3, 10, 20, 20, 21, 22, 22, 23, 23, "d", "1", "2"};
    FileTables::CondOpTable table = {{{15, 1}, first}, {{15, 2}, second}, {{21, 3}, later}};
    FileTables tables;
    CAuxFileWriter writer;
    tables.condOpTable = table;
    loader_testing::AuxFolder folder;
    ASSERT_TRUE(writer.CreateQkFile(tables, folder.Base()));

    CFlowDataLoader loader;
    loader.LoadAll(folder.Base());
    EXPECT_TRUE(loader.GetLoadResult().Ok());
    std::map<std::pair<int, int>, CondOpData> loaded = loader.GetKind8Map();
    EXPECT_EQ(loaded, table);
    EXPECT_EQ(loaded.count({15, 1}) + loaded.count({15, 2}), 2u);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
