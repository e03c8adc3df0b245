// The violation file through the writer and back through the loader: the checker's
// records keep their table and fields, the first stage's records move to their formatted
// line, and a record of a file the source never read is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

#include "model/loader/flow_data_loader.h"
#include "parser/writer/aux_file_writer.h"
#include "tests/model/loader/loader_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

using loader_testing::AuxFolder;

ViolationEntry Violation(int line, int rule, int kind, int scope, int sourceLine, std::string message,
                         std::string fileName) {
    ViolationEntry v;
    v.line = line;
    v.ruleId = rule;
    v.kind = kind;
    v.scopeId = scope;
    v.sourceLine = sourceLine;
    v.message = std::move(message);
    v.fileName = std::move(fileName);
    return v;
}

std::multimap<int, ViolationEntry> MapOf(std::initializer_list<ViolationEntry> entries) {
    std::multimap<int, ViolationEntry> map;
    for (const ViolationEntry& entry : entries) map.emplace(entry.line, entry);
    return map;
}

LineRangeEntry Range(int first, int last) {
    LineRangeEntry range;
    range.start = first;
    range.end = last;
    return range;
}

bool NoBadRecords(const CFlowDataLoader& loader) { return loader.GetLoadResult().Ok(); }

// Three writers, as in a parse: the first stage creates the file with its records, the
// reformatter and the checker append theirs. The .qk names files 0 and 1, .lin maps their
// source lines.
TEST(VioLoaderRoundTrip, ViolationsReadBackThroughTheWriter) {
    AuxFolder folder;
    const std::string base = folder.Base();
    FileTables firstStageTables;
    CAuxFileWriter firstStage;
    firstStageTables.secondViolationMap = MapOf({
        Violation(0, 1201, 36, 0, 3, "#define 宏", "/src/main.c"),        // file 0, line 3 -> 7
        Violation(0, 1202, 12, 0, 2, "头文件", "/src/inc/b.h"),           // file 1, no entry for line 2
        Violation(0, 1203, 22, 0, 4, "project", "/elsewhere/prj.h"),      // a file the source never read
        Violation(6, 1204, 25, 0, 6, "has a line", "/src/main.c"),
    });
    ASSERT_TRUE(firstStage.CreateVioFile(firstStageTables, base));
    FileTables checkerTables;
    CAuxFileWriter checker;
    checkerTables.violationMap = MapOf({
        Violation(9, 1101, 39, 4, 5, "a_Q_K_b", "/src/main.c"),
        Violation(9, 1102, 102, 2, 5, "", "/src/main.c"),
        Violation(11, 1103, 39, -1, -1, "中文 消息", "/src/x_Q_K_y.c"),
    });
    checkerTables.secondViolationMap = MapOf({Violation(12, 1301, 36, 0, 8, "second", "/src/main.c")});
    checkerTables.lineFileMap = {{0, "/src/main.c"}, {1, "/src/inc/b.h"}};
    checkerTables.lineMap = {{0, {{3, Range(7, 8)}, {8, Range(12, 12)}}}, {1, {{1, Range(1, 1)}}}};
    ASSERT_TRUE(checker.AppendVioFile(checkerTables, base));
    ASSERT_TRUE(checker.CreateQkFile(checkerTables, base));
    ASSERT_TRUE(checker.WriteLinIncFiles(checkerTables, base));

    CFlowDataLoader loader;
    loader.SetAuxBasePath(base);
    loader.LoadAll(base);
    loader.LoadLinFile(base);
    loader.LoadVioFile(base);
    EXPECT_TRUE(NoBadRecords(loader));

    EXPECT_EQ(loader.GetVioMap(), MapOf({
                                      Violation(9, 1101, 39, 4, 5, "a_Q_K_b", "/src/main.c"),
                                      Violation(9, 1102, 102, 2, 5, "", "/src/main.c"),
                                      Violation(11, 1103, 39, -1, -1, "中文 消息", "/src/x_Q_K_y.c"),
                                  }));
    // No function holds a line here, so the first stage's records stay in the second
    // table: moved to their formatted line, or kept at line 0 when the file is unknown.
    std::multimap<int, ViolationEntry> second = MapOf({
        Violation(7, 1201, 36, 0, 3, "#define 宏", "/src/main.c"),
        Violation(2, 1202, 12, 0, 2, "头文件", "/src/inc/b.h"),
        Violation(0, 1203, 22, 0, 4, "project", "/elsewhere/prj.h"),
        Violation(6, 1204, 25, 0, 6, "has a line", "/src/main.c"),
        Violation(12, 1301, 36, 0, 8, "second", "/src/main.c"),
    });
    EXPECT_EQ(loader.GetVioMap2(), second);

    // A second read starts from empty tables; a missing file leaves them empty.
    loader.LoadVioFile(base);
    EXPECT_EQ(loader.GetVioMap2(), second);
    std::filesystem::remove(base + ".vio");
    loader.LoadVioFile(base);
    EXPECT_TRUE(loader.GetVioMap().empty() && loader.GetVioMap2().empty());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
