// The function that holds a line, on functions written by the writer and read back: the
// first in id order whose declaration start and end line enclose the line strictly, and
// none for a line that no function holds.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "model/loader/flow_data_loader.h"
#include "parser/writer/aux_file_writer.h"
#include "tests/parser/writer/qk_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

FunctionInfo Function(int id, int declStart, int end) {
    FunctionInfo f;
    f.id = id;
    f.name = "f" + std::to_string(id);
    f.declStartLine = declStart;
    f.bodyStartLine = declStart + 1;
    f.endLine = end;
    f.returnsLoaded = true;
    return f;
}

TEST(FunctionLookupLoader, FunctionByLine) {
    // Function 3 lies inside function 2's lines (a local class's method): the lower id wins.
    std::map<int, FunctionInfo> functions;
    for (const FunctionInfo& f : {Function(1, 10, 20), Function(2, 30, 60), Function(3, 40, 50)}) {
        functions.emplace(f.id, f);
    }
    FileTables tables;
    CAuxFileWriter writer;
    tables.functionTable = functions;
    qk_test::ScratchFolder folder;
    ASSERT_TRUE(writer.WriteEntityFiles(tables, folder.Base()));
    CFlowDataLoader loader;
    loader.LoadRetFunFile(folder.Base());
    ASSERT_EQ(loader.GetFunctionMap(), functions);

    struct Case {
        int line;
        std::optional<int> function;
    } cases[] = {
        {10, std::nullopt},  // a function's own first line does not select it
        {11, 1},           {19, 1},
        {20, std::nullopt},  // nor its last line
        {25, std::nullopt},  // between two functions
        {0, std::nullopt},   {-5, std::nullopt}, {31, 2}, {45, 2},
        {55, 2},           {1000, std::nullopt},  // after the last function: none, not the last one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::optional<FunctionInfo> found = loader.GetFunInfoByLine(c.line);
        ASSERT_EQ(found.has_value(), c.function.has_value());
        if (found) {
            EXPECT_EQ(*found, functions.at(*c.function));
        }
    }
}

TEST(FunctionLookupLoader, NoFunctionsGiveNone) {
    CFlowDataLoader loader;
    EXPECT_FALSE(loader.GetFunInfoByLine(1).has_value());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
