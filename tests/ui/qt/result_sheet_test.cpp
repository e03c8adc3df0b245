/*
 * Checks the tabbed result sheet and the rule by which its pages rebuild. A page gets its node
 * through Select, rebuilds in Refresh, and sends its page code to the frame when activated;
 * RecordingFrame collects those codes in order. CountingPage replaces the rebuild with a counter,
 * so the tests see when ResultPage decides to call it.
 */
#include "app/ui/qt/content_sheet.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "app/ui/qt/content_view.h"
#include "ui/frame_fixture.h"
#include "ui/recording_frame.h"

namespace KELVO_TEST_UNIT {

using ui_testing::RecordingFrame;

TEST(ResultSheet, FourTabsInOrderWithTheirCaptionsAndPageCodesTheQualityPageOnTop) {
    RecordingFrame frame;
    ui::contentSheet sheet(frame);
    struct Tab {
        const char* caption;
        int code;
    };
    const Tab tabs[] = {{"  规则检查  ", 3}, {"  代  码  ", 0}, {"  度量指标  ", 2}, {"  文件(函数)调用关系/控制流图简图  ", 1}};
    ASSERT_EQ(sheet.count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sheet.tabText(i).toStdString(), tabs[i].caption) << i;
        EXPECT_EQ(sheet.PageAt(i).PageCode(), tabs[i].code) << i;
    }
    // Compares addresses, to make sure the tab holds the sheet's own member and not another page
    // with the same code.
    EXPECT_EQ(&sheet.PageAt(0), &sheet.qualityPage);
    EXPECT_EQ(&sheet.PageAt(3), &sheet.flowPage);
    EXPECT_EQ(sheet.currentIndex(), 0);
}

TEST(ResultSheet, EachPageThatComesOnTopSendsItsCode) {
    RecordingFrame frame;
    ui::contentSheet sheet(frame);
    EXPECT_TRUE(frame.pageCodes.empty()) << "no page is active before the sheet is shown";
    sheet.show();
    QCoreApplication::processEvents();
    // Showing the sheet sends 3 for the first tab, then tabs 1, 2, 3 and 0 send 0, 2, 1 and 3. The
    // repeated 0 changes no tab and sends nothing.
    for (int tab : {1, 2, 3, 0, 0}) sheet.setCurrentIndex(tab);
    EXPECT_EQ(frame.pageCodes, (std::vector<std::uintptr_t>{3, 0, 2, 1, 3}));
}

// A page that counts its rebuilds.
class CountingPage : public ui::ResultPage {
public:
    using ResultPage::ResultPage;
    int refreshes = 0;

protected:
    void Refresh() override { ++refreshes; }
};

TEST(ResultSheet, APageRebuildsOnlyForANewFileOrNodeAndAlwaysTellsTheFrame) {
    RecordingFrame frame;
    CountingPage page(2, frame);
    struct Step {
        const char* file;
        int node;
        int refreshes;
    };
    // The counts are running totals: a change of node alone or of file alone adds one, a repeated
    // pair adds none.
    const Step steps[] = {
        {"/p/a.c", 20001, 1}, {"/p/a.c", 20001, 1}, {"/p/a.c", 7, 2}, {"/p/b.c", 7, 3}, {"/p/b.c", 7, 3},
    };
    int activations = 0;
    for (const Step& step : steps) {
        page.Select(step.file, step.node);
        page.Activate();
        ++activations;
        EXPECT_EQ(page.refreshes, step.refreshes) << step.file << " " << step.node;
    }
    // Parentheses make a vector of that many codes, each 2; braces would make a list of two
    // numbers.
    EXPECT_EQ(frame.pageCodes, std::vector<std::uintptr_t>(activations, 2));
}

// The selection rebuilds the page on top; the page then shows that selection, so its tab
// coming on top again (after another tab) rebuilds nothing until the selection changes.
TEST(ResultSheet, APageTheSelectionRebuiltIsNotRebuiltAgainWhenItsTabComesOnTop) {
    RecordingFrame frame;
    CountingPage page(2, frame);
    enum class Act { kSelect, kRefresh, kActivate };
    struct Step {
        Act act;
        const char* file;
        int node;
        int refreshes;
    };
    // A direct refresh rebuilds even for an unchanged selection, as the step from 3 to 4 shows. An
    // activation rebuilds only if the selection changed since the last rebuild, whichever way that
    // came about. File and node matter only in the select steps.
    const Step steps[] = {
        {Act::kSelect, "/p/a.c", 20001, 0},  {Act::kRefresh, "", 0, 1},  {Act::kActivate, "", 0, 1},
        {Act::kActivate, "", 0, 1},          {Act::kSelect, "/p/a.c", 7, 1}, {Act::kActivate, "", 0, 2},
        {Act::kSelect, "/p/b.c", 7, 2},      {Act::kRefresh, "", 0, 3},  {Act::kRefresh, "", 0, 4},
        {Act::kActivate, "", 0, 4},
    };
    int at = 0;
    for (const Step& step : steps) {
        if (step.act == Act::kSelect) page.Select(step.file, step.node);
        if (step.act == Act::kRefresh) page.RefreshFromSelection();
        if (step.act == Act::kActivate) page.Activate();
        EXPECT_EQ(page.refreshes, step.refreshes) << "step " << at;
        ++at;
    }
}

TEST(ResultSheet, AResizeOfTheFrameKeepsTheTabAndTheSheetFillsItsView) {
    ui::FrameState opened;
    // With a file open the frame leaves the welcome state, in which the content pane would have no
    // height.
    opened.currentFilePath = "/p/a.c";
    ui_testing::FrameFixture fixture(opened);
    fixture.ShowAt(1000, 700);
    ui::contentView& view = *fixture.frame->ContentView();
    view.Sheet().setCurrentIndex(2);
    for (const auto& [width, height] : {std::pair{700, 500}, std::pair{1300, 900}}) {
        fixture.Resize(width, height);
        EXPECT_EQ(view.GetActiveIndex(), 2);
        EXPECT_EQ(view.Sheet().size(), view.size()) << width;
        // Keeps the size comparison from passing on two empty widgets.
        EXPECT_GT(view.Sheet().width(), 0) << width;
    }
}

}  // namespace KELVO_TEST_UNIT
