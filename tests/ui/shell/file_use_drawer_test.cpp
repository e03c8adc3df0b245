/*
 * Feeds small hand-made file-use trees to a flow page and checks the drawing, the node texts and
 * the properties that come out. The fixture's page holds all the state: a test fills its inputs,
 * Refresh builds the drawing from them, and the label and property functions then read that same
 * page, so they must come after a Refresh. Whole drawings are compared as one text, which also
 * pins the order of nodes and links. The last test needs no page and checks how a path is
 * shortened against a root folder.
 */
#include "app/ui/shell/file_use_drawer.h"

#include <gtest/gtest.h>

#include "app/ui/shell/flow_page_model.h"
#include "app/ui/shell/node_properties.h"
#include "app/ui/shell/path_below_root.h"
#include "flow_page_tables.h"

namespace KELVO_TEST_UNIT {

using namespace flow_page_test;
using ui::DrawnLink;

class FileUseTest : public testing::Test {
protected:
    // Node 40000 selects the file-use graph. The tree is cleared first because emplace keeps an
    // entry already stored under an index, so files of an earlier call would otherwise stay. The
    // result is the page's own drawing, which the next call redraws.
    const ui::GraphDrawing& Draw(std::vector<project::FileUseEntry> files, bool definesMain) {
        ui::FlowPageInputs& in = page.Inputs();
        in.selectedNode = 40000;
        in.hasLoader = true;
        in.rootFolder = "/src/proj";
        in.tables.definesMain = definesMain;
        in.fileUseTree.clear();
        for (auto& file : files) in.fileUseTree.emplace(file.index, file);
        page.Refresh(kWidth);
        return page.Drawing();
    }
    // The lookup is dereferenced unchecked, so the number must belong to a drawn node.
    const ui::DrawnNode& Node(int number) { return *page.Drawing().NodeByNumber(number); }

    ui::FlowPageModel page;
};

// Each file uses the next and the last uses the first, so every file has a user and none qualifies
// as a root.
const std::vector<project::FileUseEntry> kRing{FileUse(20001, "/src/proj/a.c", {20002}),
                                               FileUse(20002, "/src/proj/lib/b.c", {20003}),
                                               FileUse(20003, "/src/proj/c.c", {20001})};

TEST_F(FileUseTest, ARingWithoutARootStandsBelowTheFirstFileAtTheCentreOrAtATenthWithoutTheFlag) {
    struct Case {
        bool definesMain;
        int topX;
    };
    for (const Case one : {Case{true, kWidth * 20 / 2}, Case{false, kWidth * 20 / 10}}) {
        const ui::GraphDrawing& drawing = Draw(kRing, one.definesMain);
        ASSERT_EQ(drawing.Nodes().size(), 3u) << Text(drawing);
        // With the flag the column stands at 1000 * 20 / 2 = 10000, without it at 2000. Each step
        // down the ring adds 1000 to y, and the closing use 3>1 is a link back to the first node,
        // not a fourth node.
        EXPECT_EQ(Text(drawing), "n1(" + std::to_string(one.topX) + ",1000)s3 n2(" + std::to_string(one.topX) +
                                     ",2000)s0 n3(" + std::to_string(one.topX) + ",3000)s0 | 1>2:0/0 2>3:0/0 3>1:0/0");
        EXPECT_EQ(Node(1).description, "文件:a.c");
        EXPECT_EQ(Node(2).description, "文件:lib/b.c");
        EXPECT_EQ(Node(2).lineText, "20002");
        for (const ui::DrawnNode& node : drawing.Nodes()) EXPECT_EQ(node.text, std::to_string(node.number));
    }
}

// Numbers are given depth first: main.c is 1 and its son util.c 2 before the next root, alone.c,
// becomes 3. The top places are 20000 / 3 = 6666 and 2 * 20000 / 3 = 13333, rounded down. The
// starting files get shape 3, even alone.c without sons, while util.c, a sonless file below a
// root, gets shape 1.
TEST_F(FileUseTest, RootsSpreadOverTheTopRowAndUnreachedFilesGoRightOfThePage) {
    const ui::GraphDrawing& drawing = Draw({FileUse(20001, "/src/proj/main.c", {20002, 20009}),
                                            FileUse(20002, "/src/proj/util.c", {}),
                                            FileUse(20003, "/src/proj/x.c", {20004}),
                                            FileUse(20004, "/src/proj/y.c", {20003}),
                                            FileUse(20005, "/src/proj/alone.c", {})},
                                           true);
    // Roots main.c and alone.c at a third and two thirds; main.c's missing 20009 draws
    // nothing; the x.c and y.c ring no root reaches starts at 3 * 20000 / 3.
    EXPECT_EQ(Text(drawing),
              "n1(6666,1000)s3 n2(5866,2000)s1 n3(13333,1000)s3 n4(20000,1000)s3 n5(20000,2000)s0 | 1>2:0/0 4>5:0/0 "
              "5>4:0/0");
    EXPECT_EQ(Node(3).description, "文件:alone.c");
    for (const ui::DrawnNode& node : drawing.Nodes()) EXPECT_EQ(node.text, std::to_string(node.number));
}

// Right after an open no file has been selected, so no file's tables are there: the project's
// file-use graph needs none of them and is drawn all the same.
TEST_F(FileUseTest, TheProjectsGraphIsDrawnBeforeAnyFileIsSelected) {
    // These inputs are set by hand because Draw would turn hasLoader on.
    page.Inputs().hasLoader = false;
    page.Inputs().selectedNode = 40000;
    page.Inputs().rootFolder = "/src/proj";
    for (const auto& file : kRing) page.Inputs().fileUseTree.emplace(file.index, file);
    page.Refresh(kWidth);
    EXPECT_EQ(page.GraphKind(), ui::FlowGraphKind::kFileUse);
    EXPECT_EQ(page.Drawing().Nodes().size(), 3u) << Text(page.Drawing());
}

TEST_F(FileUseTest, AFileNodesPropertiesNameTheFileNumber) {
    // Called for its effect on the page, which the property functions read.
    Draw(kRing, true);
    const ui::NodeProperties properties = ui::PropertiesOfNode(page, 2);
    EXPECT_EQ(properties.lineLabel, "文件号");
    EXPECT_EQ(properties.lineText, "20002");
    EXPECT_EQ(properties.nodeName, "2");
    EXPECT_EQ(properties.description, "文件:lib/b.c");
    EXPECT_EQ(properties.kind, 101);
    // The label is the description without its leading "文件:".
    EXPECT_EQ(ui::NodeLabel(page, *page.Drawing().NodeByNumber(2)), "lib/b.c");
    // A click beside the nodes names no node.
    EXPECT_TRUE(ui::PropertiesOfNode(page, 0).nodeName.empty());
    // The ring draws nodes 1 to 3, so 0 and 4 are the numbers just outside the range.
    EXPECT_TRUE(ui::PropertiesOfNode(page, 4).nodeName.empty());
}

TEST(PathBelowRoot, TheRestBelowTheRootOrThePathUnchanged) {
    struct Case {
        const char* path;
        const char* root;
        const char* below;
    };
    // A separator at the end of the root makes no difference. An empty root leaves just what
    // follows the last separator, and a path with no separator beyond its first place gives an
    // empty text.
    const Case cases[] = {
        {"/src/a/b.c", "/src", "a/b.c"},
        {"/src/a/b.c", "/src/", "a/b.c"},
        {"/other/a/b.c", "/src", "/other/a/b.c"},
        {"/src", "/src", "/src"},  // not longer than the root
        {"/src/a/b.c", "", "b.c"},
        {"b.c", "", ""},
        {"/b.c", "", ""},  // the separator at the first place does not count
    };
    for (const Case& one : cases) {
        EXPECT_EQ(ui::GetPathBelowRoot(one.path, one.root), one.below) << one.path << " below " << one.root;
    }
}

}  // namespace KELVO_TEST_UNIT
