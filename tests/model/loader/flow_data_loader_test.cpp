// The loader object: settings, starting afresh for another file, copies, the block
// records read on first use.
#include <gtest/gtest.h>

#include "model/loader/flow_data_loader.h"
#include "tests/model/loader/loader_test_support.h"
#include "tests/model/loader/qk_reference_text.h"

namespace KELVO_TEST_UNIT {

namespace {

using loader_testing::AuxFolder;
using loader_testing::Caption;
using loader_testing::Header;
using loader_testing::JoinLines;
using loader_testing::Record;

// Checks what a loader keeps and what it gives up when it is pointed at another base path, copied
// or asked for its block records. IfFile supplies a .qk with several kinds of state that must
// vanish on a change of path: header line counts, the 011 flag, one if and the 061 type flags.
// LoadFlowFile and LoadAll fill tables at once, but block records wait for their getter, which
// depends on the path set beforehand.
std::string IfFile(int srcLines, int beginLine, bool mainFlag) {
    return JoinLines({Caption(), Header(srcLines, srcLines, 0), Record("011").Int(mainFlag ? 1 : 0).Finish(),
                      loader_testing::IfLine(1, {1, beginLine, 2, 3, 4, 0, 0, 1, false, "c"}),
                      Record("061").Int(1).Int(1).Finish()});
}

TEST(FlowDataLoader, AnotherAuxBasePathStartsAfresh) {
    AuxFolder folder;
    folder.Write(".qk", IfFile(50, 10, true), "first");
    folder.Write(".qk", "", "second");  // empty: reads nothing
    CFlowDataLoader loader;
    loader.SetAuxBasePath(folder.Base("first"));
    loader.LoadAll(folder.Base("first"));
    ASSERT_EQ(loader.GetIfList().size(), 1u);
    ASSERT_TRUE(loader.GetKind11Flag());

    // The same path again keeps what was read.
    loader.SetAuxBasePath(folder.Base("first"));
    EXPECT_EQ(loader.GetIfList().size(), 1u);

    // LoadAll moves to the new path by itself, without SetAuxBasePath before it. Lists, flags,
    // counts and the load result must all be cleared, or the if of the first file would pass for
    // one of the second.
    loader.LoadAll(folder.Base("second"));
    EXPECT_TRUE(loader.GetIfList().empty());
    EXPECT_FALSE(loader.GetKind11Flag());
    EXPECT_FALSE(loader.InspectTables().declaresBOOL);
    EXPECT_EQ(loader.GetSrcLineCount(), 0);
    EXPECT_EQ(loader.GetFileBaseInfo(), FileBaseInfo{});
    EXPECT_TRUE(loader.GetLoadResult().Skipped(folder.Base("second") + ".qk"));
    EXPECT_FALSE(loader.GetLoadResult().Skipped(folder.Base("first") + ".qk"));
}

TEST(FlowDataLoader, CopiesAreIndependent) {
    AuxFolder folder;
    folder.Write(".qk", IfFile(50, 10, true));
    CFlowDataLoader loader;
    loader.LoadAll(folder.Base());
    CFlowDataLoader copy = loader;
    EXPECT_EQ(copy.GetIfList(), loader.GetIfList());
    // Nothing exists under this base, so the load empties the copy. The original still has its if
    // afterwards, which shows that the two share no table.
    copy.LoadAll(folder.Base("other"));
    EXPECT_TRUE(copy.GetIfList().empty());
    EXPECT_EQ(loader.GetIfList().size(), 1u);

    auto ifs = loader.GetIfList();
    ifs.clear();
    EXPECT_EQ(loader.GetIfList().size(), 1u);  // a getter hands out a copy
}

TEST(FlowDataLoader, BlockRecordsAreReadOnFirstUse) {
    AuxFolder folder;
    auto edge = [](const char* code, int n, int from, int to, int kind) {
        return Record(code).Int(n).Int(from).Int(to).Int(kind).Finish();
    };
    // The same kind of record with its code padded by blanks instead of zeros. It also starts at
    // 10, so accepting it would give three entries there instead of two.
    std::string otherForm = edge("004", 9, 10, 99, 500);
    otherForm.replace(0, 6, "     4");
    folder.Write(".qk", JoinLines({Caption(), Header(1, 1, 0), edge("004", 1, 10, 0, 500),
                                   edge("005", 1, 12, 13, 523), otherForm, edge("008", 1, 10, 1, 1),
                                   edge("007", 1, 10, 11, 516)}));
    CFlowDataLoader loader;
    // The getter takes no path, so the one set here tells it where to read later.
    loader.SetAuxBasePath(folder.Base());
    loader.LoadFlowFile(folder.Base(), 0);
    // InspectTables shows the tables as they are and, unlike the getter, starts no reading.
    EXPECT_TRUE(loader.InspectTables().blockRecordMap.empty());  // not part of the first pass

    auto blocks = loader.GetBlockRecordMap();
    ASSERT_EQ(blocks.size(), 3u);
    auto atTen = blocks.equal_range(10);
    ASSERT_EQ(std::distance(atTen.first, atTen.second), 2);
    // The running number is dropped, and the first number after it is the key. Equal keys stay in
    // file order, so 500 precedes 516.
    EXPECT_EQ(atTen.first->second, (EdgeData{10, 0, 500}));
    EXPECT_EQ(std::next(atTen.first)->second, (EdgeData{10, 11, 516}));
    EXPECT_EQ(blocks.find(12)->second, (EdgeData{12, 13, 523}));
}

TEST(FlowDataLoader, BlockRecordsOfAMissingFileAreEmpty) {
    CFlowDataLoader loader;
    EXPECT_TRUE(loader.GetBlockRecordMap().empty());
    AuxFolder folder;
    loader.SetAuxBasePath(folder.Base());
    // The getter is asked once with no path set and once with a path that has no file; neither
    // counts as a failure.
    EXPECT_TRUE(loader.GetBlockRecordMap().empty());
    EXPECT_TRUE(loader.GetLoadResult().Ok());
}

TEST(FlowDataLoader, LoadAllOnAPathWithoutFilesCompletes) {
    AuxFolder folder;
    CFlowDataLoader loader;
    loader.SetFileKind(CFlowDataLoader::kFileKindJava);
    loader.LoadAll(folder.Base());
    EXPECT_TRUE(loader.GetLoadResult().Ok());
    EXPECT_TRUE(loader.GetClassMap().empty());
    EXPECT_EQ(loader.GetSrcLineCount(), 0);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
