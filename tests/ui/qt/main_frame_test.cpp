/*
 * Drives the main window through its public accessors and checks its caption, menus, tool bar,
 * status bar, about box and pane layout. Each test makes its own FrameFixture, so no state passes
 * from one test to the next, and the tests that depend on visibility or real sizes call ShowAt
 * first. Commands are looked up by id through Commands() and fired with trigger(), as a click
 * would do. The layout tests turn on the frame's state: while it names no file or project the
 * welcome view fills the client area, and once it does the tree and content panes take over.
 */
#include "app/ui/qt/main_frame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <string>
#include <vector>

#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/frame_command_set.h"
#include "app/ui/qt/vexmor_view.h"
#include "app/ui/shell/frame_commands.h"
#include "ui/frame_fixture.h"
#include "ui/modal_catcher.h"

namespace KELVO_TEST_UNIT {

using ui_testing::FrameFixture;

// A menu's entries: an item's text, "-" for a separator, ">" and the title for a sub-menu.
std::vector<std::string> Entries(const QMenu& menu) {
    // The entries keep the menu's own order, so one vector comparison covers texts, order and
    // separators. A sub-menu gives only its title here; its contents need a case of their own.
    std::vector<std::string> entries;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            entries.push_back("-");
        } else if (action->menu() != nullptr) {
            entries.push_back(">" + action->text().toStdString());
        } else {
            entries.push_back(action->text().toStdString());
        }
    }
    return entries;
}

TEST(MainFrame, TheCaptionNamesTheSystemWhateverTheDocumentsTitle) {
    for (const std::string title : {"", "a.c", "/src/main.cpp"}) {
        // A fresh frame for each title, so that a caption set in an earlier round cannot make a
        // later one pass.
        FrameFixture fixture;
        fixture.document.SetTitle(title);
        fixture.frame->OnUpdateFrameTitle();
        EXPECT_EQ(fixture.frame->windowTitle().toStdString(), "静态分析系统 - vexmor V1.2") << title;
    }
}

TEST(MainFrame, TheMenusHoldTheCommandsInTheirOrderWithTheirSeparators) {
    struct MenuCase {
        const char* title;
        const char* subMenu;  // null: the top menu itself
        std::vector<std::string> entries;
    };
    const MenuCase cases[] = {
        {"文件(&F)", nullptr, {"打开(&O)...", "-", "退出(&X)"}},
        {"查看(&V)", nullptr, {"工具栏(&T)", "状态栏(&S)", "-", "格式化后代码", "解析失败文件"}},
        {"质量分析", nullptr, {"综合质量评估"}},
        {"评估结果", nullptr, {"规则检查", ">度量指标", "-", "质量评估"}},
        {"评估结果", "度量指标", {"度量指标汇总", "-", "可读性报告", "可维护性报告", "可测试性报告"}},
        {"工具", nullptr, {"输出违规信息", "-", "不可达语句检测工具"}},
        {"设置", nullptr, {"基本设置", "指标阀值", ">规则设置"}},
        {"设置", "规则设置", {"c/cpp", "java"}},
        {"帮助(&H)", nullptr, {"关于vexmor(&A)..."}},
    };
    FrameFixture fixture;
    ui::FrameCommandSet& commands = fixture.frame->Commands();
    std::vector<std::string> titles;
    for (QMenu* menu : commands.TopMenus()) titles.push_back(menu->title().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"文件(&F)", "查看(&V)", "质量分析", "评估结果", "工具", "设置", "帮助(&H)"}));
    std::vector<std::string> barTitles;
    for (QAction* action : fixture.frame->menuBar()->actions()) barTitles.push_back(action->text().toStdString());
    // The bar must show the same menus in the same order as the command set reports them, with
    // none added or left out.
    EXPECT_EQ(barTitles, titles);

    for (const MenuCase& one : cases) {
        // Stays null when no top menu has the title. For a sub-menu case the lookup by title pair
        // below replaces whatever the loop found.
        const QMenu* menu = nullptr;
        for (QMenu* top : commands.TopMenus()) {
            if (top->title() == QString::fromUtf8(one.title)) menu = top;
        }
        if (one.subMenu != nullptr) menu = commands.SubMenu(QString::fromUtf8(one.title), QString::fromUtf8(one.subMenu));
        // Has to be an ASSERT, since the next line dereferences the pointer.
        ASSERT_NE(menu, nullptr) << one.title;
        EXPECT_EQ(Entries(*menu), one.entries) << one.title << " " << (one.subMenu ? one.subMenu : "");
    }
    EXPECT_EQ(commands.Action(ui::ID_FILE_OPEN)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
}

TEST(MainFrame, TheToolBarShowsItsButtonsInOrderWithTheirTipsAndPrompts) {
    FrameFixture fixture;
    std::string order;
    for (QAction* action : fixture.frame->ToolBar()->actions()) {
        // A separator adds a bare "|" and a button a space and its object name, so a button, a
        // separator and a button read " A| B". A separator at either end of the bar would show up
        // as a stray "|".
        order += action->isSeparator() ? std::string("|") : " " + action->objectName().toStdString();
    }
    EXPECT_EQ(order,
              " ID_FILE_OPEN| ID_TB_FORMATTED_CODE ID_TB_PARSE_FAILURES| ID_TB_QUALITY_EVALUATE|"
              " ID_TB_REPORT_RULE_CHECK ID_TB_REPORT_METRIC_SUMMARY ID_TB_REPORT_READABILITY"
              " ID_TB_REPORT_MAINTAINABILITY ID_TB_REPORT_TESTABILITY ID_TB_REPORT_EVALUATION|"
              " ID_TB_SET_BASIC ID_TB_SET_THRESHOLDS ID_TB_SET_RULES_CPP ID_TB_SET_RULES_JAVA|"
              " ID_TB_EXPORT_VIOLATIONS ID_APP_ABOUT| ID_TB_EXIT");
    struct Tip {
        int id;
        const char* status;
        const char* tip;
    };
    const Tip tips[] = {
        {ui::ID_FILE_OPEN, "打开一个现有文档", "打开"},
        {ui::ID_TB_REPORT_TESTABILITY, "分测试性报告", "查看代码可测试性报告"},
        {ui::ID_TB_SET_RULES_CPP, "选用针对c/cpp文件要检查的质量规则", "设置c/cpp质量规则"},
        {ui::ID_TB_EXIT, "退出", "退出系统"},
        {ui::ID_REPORT_RULE_CHECK, "", ""},
    };
    for (const Tip& one : tips) {
        QAction* action = fixture.frame->Commands().Action(one.id);
        EXPECT_EQ(action->statusTip().toStdString(), one.status) << one.id;
        // An empty tip is not compared, because QAction::toolTip() falls back on the action's text
        // when no tip was set.
        if (*one.tip != '\0') {
            EXPECT_EQ(action->toolTip().toStdString(), one.tip) << one.id;
        }
        // ID_FILE_OPEN sits on the tool bar without the ID_TB_ prefix, so it is named here. The
        // menu-only ID_REPORT_RULE_CHECK matches neither condition and its icon is left unchecked.
        if (action->objectName().startsWith(QStringLiteral("ID_TB_")) || one.id == ui::ID_FILE_OPEN) {
            EXPECT_FALSE(action->icon().isNull()) << one.id;
        }
    }
}

// In the welcome state: the commands that need no project; the reports, viewers and the
// export wait for a tree.
TEST(MainFrame, OnlyTheCommandsWithAHandlerAreEnabled) {
    FrameFixture fixture;
    // A command and its tool bar twin have separate ids, so both must be listed.
    const std::set<int> enabled = {ui::ID_FILE_OPEN,    ui::ID_APP_ABOUT,       ui::ID_APP_EXIT,     ui::ID_TB_EXIT,
                                   ui::ID_VIEW_TOOLBAR, ui::ID_VIEW_STATUS_BAR, ui::ID_SET_BASIC,    ui::ID_TB_SET_BASIC,
                                   ui::ID_SET_RULES_CPP, ui::ID_TB_SET_RULES_CPP, ui::ID_SET_THRESHOLDS,
                                   ui::ID_TB_SET_THRESHOLDS};
    for (const ui::FrameCommand& command : ui::FrameCommands()) {
        // The comparison works both ways: a listed command that is disabled fails, and so does an
        // enabled one that is not listed.
        EXPECT_EQ(fixture.frame->Commands().Action(command.id)->isEnabled(), enabled.count(command.id) == 1)
            << command.name;
    }
}

TEST(MainFrame, TheStatusBarShowsTheIdleTextAndTheViewCommandsHideTheBars) {
    FrameFixture fixture;
    // isVisible() is true only when the parent window is shown too, so the frame has to be up
    // before the checks.
    fixture.ShowAt(800, 600);
    EXPECT_EQ(fixture.frame->IdleLabel()->text().toStdString(), "就绪");
    EXPECT_TRUE(fixture.frame->IdleLabel()->isVisible());
    fixture.frame->Commands().Action(ui::ID_VIEW_TOOLBAR)->trigger();
    fixture.frame->Commands().Action(ui::ID_VIEW_STATUS_BAR)->trigger();
    EXPECT_FALSE(fixture.frame->ToolBar()->isVisible());
    EXPECT_FALSE(fixture.frame->statusBar()->isVisible());
    // The same command toggles: the first trigger hid the tool bar, the second brings it back.
    fixture.frame->Commands().Action(ui::ID_VIEW_TOOLBAR)->trigger();
    EXPECT_TRUE(fixture.frame->ToolBar()->isVisible());
}

TEST(MainFrame, TheAboutCommandRunsTheAboutBox) {
    FrameFixture fixture;
    std::string title;
    std::vector<std::string> labels;
    std::vector<std::string> buttons;
    // The first callback opens the dialog and the second inspects it. Texts are copied into the
    // locals there, so that the checks below need nothing from the dialog itself.
    const bool opened = ui_testing::CatchModal([&] { fixture.frame->Commands().Action(ui::ID_APP_ABOUT)->trigger(); },
                                               [&](QDialog& dialog) {
                                                   title = dialog.windowTitle().toStdString();
                                                   for (QLabel* label : dialog.findChildren<QLabel*>()) {
                                                       labels.push_back(label->text().toStdString());
                                                   }
                                                   for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                                                       buttons.push_back(button->text().toStdString());
                                                   }
                                               });
    EXPECT_TRUE(opened);
    EXPECT_EQ(title, "关于 vexmor");
    // One matching label among the others is enough, whereas the buttons must be exactly the
    // single one.
    EXPECT_THAT(labels, ::testing::Contains("vexmor V1.2---静态分析系统"));
    EXPECT_EQ(buttons, (std::vector<std::string>{"确定"}));
}

TEST(MainFrame, TheWelcomeViewCoversTheClientWhileNothingIsOpenWhateverTheSize) {
    FrameFixture fixture;
    fixture.ShowAt(900, 700);
    for (const auto& [width, height] : {std::pair{900, 700}, std::pair{640, 480}, std::pair{1200, 300}}) {
        fixture.Resize(width, height);
        // The inner splitter is squeezed to height 0, but the handle between it and the welcome
        // view keeps its space. With a client 480 high and a handle of 5, the view would get 475.
        EXPECT_EQ(fixture.frame->WelcomeView()->height(),
                  fixture.ClientHeight() - fixture.frame->OuterSplitter()->handleWidth())
            << width << "x" << height;
        EXPECT_EQ(fixture.frame->InnerSplitter()->height(), 0) << width << "x" << height;
        EXPECT_EQ(fixture.frame->State().lastWelcomeWidth, fixture.ClientWidth());
        EXPECT_EQ(fixture.frame->State().lastWelcomeHeight, fixture.ClientHeight());
    }
}

TEST(MainFrame, AnOpenProjectHidesTheWelcomeViewAndGivesTheTreeAFifthAfterEveryResize) {
    ui::FrameState opened;
    opened.currentFilePath = "/p/a.c";
    FrameFixture fixture(opened);
    // The tree has a starting width of 200 before a size event has reached the layout; the fifth
    // applies only from then on.
    EXPECT_EQ(fixture.TreeWidth(), 200) << "before the first resize";
    fixture.ShowAt(1000, 700);
    // 777 and 1283 do not divide by five, so the rounding is checked too: a client 1283 wide gives
    // 1283 / 5 = 256.
    for (const auto& [width, height] : {std::pair{1000, 700}, std::pair{777, 500}, std::pair{1283, 801}}) {
        fixture.Resize(width, height);
        EXPECT_EQ(fixture.frame->WelcomeView()->height(), 0) << width;
        EXPECT_EQ(fixture.TreeWidth(), fixture.ClientWidth() / 5) << width;
    }
}

TEST(MainFrame, OpeningAProjectLaysTheFrameOutAgainWithTheLastWelcomeSize) {
    FrameFixture fixture;
    fixture.ShowAt(1000, 700);
    const int width = fixture.frame->State().lastWelcomeWidth;
    fixture.frame->State().projectFolderPath = "/p";
    // The window keeps its size here, so Qt would send no resize event. Calling OnSize with the
    // remembered size is what makes the changed state show.
    fixture.frame->OnSize(width, fixture.frame->State().lastWelcomeHeight);
    // Lets pending layout events run before the geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.frame->WelcomeView()->height(), 0);
    EXPECT_EQ(fixture.TreeWidth(), width / 5);
}

TEST(MainFrame, TreeSelectTakesTheTreesCurrentFileAndPageActiveChangesNothing) {
    FrameFixture fixture;
    ui::CMainFrame& frame = *fixture.frame;
    // The message is answered with 1 even without a tree to ask, and the current file stays empty.
    EXPECT_EQ(frame.SendWmTreeSelect(0, 20001), 1);
    EXPECT_EQ(frame.State().currentFilePath, "") << "no navigation tree yet";

    frame.SetNavigationTree(frame.FileTreePane());
    // The path reaches the frame through the tree's current selection; the message itself carries
    // only two numbers.
    frame.FileTreePane()->SetCurrentSelection("/p/b.c", 20002);
    EXPECT_EQ(frame.SendWmTreeSelect(1, 20002), 1);
    EXPECT_EQ(frame.State().currentFilePath, "/p/b.c");

    // A copy, not a reference, so the later comparison sees a change that the page messages might
    // make. Codes 0 to 3 are those the four result pages send.
    const ui::FrameState before = frame.State();
    for (std::uintptr_t code : {0u, 1u, 2u, 3u}) EXPECT_EQ(frame.SendWmPageActive(code), 1);
    EXPECT_EQ(frame.State().currentFilePath, before.currentFilePath);
    EXPECT_EQ(frame.State().settings, before.settings);
}

}  // namespace KELVO_TEST_UNIT
