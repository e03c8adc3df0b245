/*
 * Drives the real main window through a fixed series of screens and saves a picture of each, then
 * writes an index saying what each must show. Run creates the frame and calls the screen methods
 * in an order that matters, because they share that one frame and the state earlier screens leave
 * in it. Modal dialogs block their caller, so their pictures are taken in a callback while they
 * are open. A missing dialog or an unwritten picture sets a shared failure flag, and the run goes
 * on; the flag decides the exit code.
 */
#include "screen_harness.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <cstdio>

#include "app/ui/qt/frame_command_set.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/parse_fail_dlg.h"
#include "app/ui/qt/report_view_dlg.h"
#include "app/ui/qt/src_view_dlg.h"
#include "app/ui/shell/frame_commands.h"
#include "platform/program_folder.h"
#include "screen_pictures.h"
#include "ui/modal_catcher.h"

namespace screens {
namespace {

// The size of the frame for the first pictures. ProjectLayout shrinks the frame from it and comes
// back to it.
constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// The texts are UTF-8. The title must match the menu's own in full, mnemonic included, because
// Menus finds the menu by comparing titles; name goes into the picture's file name.
struct MenuShot {
    const char* name;
    const char* title;
    const char* subMenu;  // opened too; null for none
};

// Both the index and Menus loop over this table, so a new row adds the picture and its index line
// together. The row "file" gives 03-menu-file.png.
constexpr MenuShot kMenus[] = {
    {"file", "文件(&F)", nullptr},      {"view", "查看(&V)", nullptr},       {"quality", "质量分析", nullptr},
    {"results", "评估结果", "度量指标"}, {"tools", "工具", nullptr},          {"settings", "设置", "规则设置"},
    {"help", "帮助(&H)", nullptr},
};

// Lets the event loop run for 150 ms, so that what was just opened or resized is laid out and
// painted before the grab.
void Settle() { QTest::qWait(150); }

}  // namespace

// Builds the index's list in the order in which Run makes the groups. It tells what is expected,
// not what was saved.
std::vector<std::pair<QString, QString>> ExpectedPictures() {
    std::vector<std::pair<QString, QString>> pictures = {
        {"01-welcome.png",
         "the caption \"静态分析系统 - vexmor V1.2\" (drawn above the window by the harness), seven menus, the tool "
         "bar in its order with its separators, the welcome line in purple at a quarter of the view's width and a "
         "fifth of its height with three notice lines below, and \"就绪\" in the status bar"},
        {"02-about.png", "the about box \"关于 vexmor\": the program icon, \"vexmor V1.2---静态分析系统\" and \"确定\""},
    };
    for (const MenuShot& menu : kMenus) {
        QString shows = QStringLiteral("the menu %1 open over the welcome window").arg(QString::fromUtf8(menu.title));
        if (menu.subMenu != nullptr) shows += QStringLiteral(" with its sub-menu %1 open").arg(QString::fromUtf8(menu.subMenu));
        shows += QStringLiteral("; the commands of later parts greyed");
        pictures.emplace_back(QStringLiteral("03-menu-%1.png").arg(QString::fromUtf8(menu.name)), shows);
    }
    pictures.insert(pictures.end(), {
        {"04-report-viewer.png",
         "the report viewer with the rule-check report of examples/stack.c (UTF-8), its CJK columns aligned in the "
         "monospaced font, under the title \"《stack.c》规则检查分析报告\""},
        {"05-source-viewer.png", "the source viewer with the formatted source stack.ref, each line as its number, a tab "
                                 "and the line"},
        {"06-parse-failures.png", "the failed-files list with two paths as rows 1 and 2"},
        {"07-info.png", "the information dialog opened by a click on row 2's path cell: \"信息\" above that path"},
        {"08-project-layout.png",
         "the project state after a resize: no welcome view, the empty navigation tree a fifth of the width, the "
         "result sheet with its four tabs, \"  规则检查  \" on top"},
    });
    // Kept in a variable because begin and end must come from the same vector; two calls would
    // give iterators into two different ones.
    const auto open = OpenPictures();
    pictures.insert(pictures.end(), open.begin(), open.end());
    const auto selection = SelectionPictures();
    pictures.insert(pictures.end(), selection.begin(), selection.end());
    const auto pages = PagePictures();
    pictures.insert(pictures.end(), pages.begin(), pages.end());
    const auto flow = FlowPictures();
    pictures.insert(pictures.end(), flow.begin(), flow.end());
    const auto dialogs = DialogPictures();
    pictures.insert(pictures.end(), dialogs.begin(), dialogs.end());
    const auto tour = TourPictures();
    pictures.insert(pictures.end(), tour.begin(), tour.end());
    return pictures;
}

// The application is held by reference and has to outlive the harness. The strings are moved into
// members that stay constant afterwards.
ScreenHarness::ScreenHarness(ui::CVexmorApp& application, QString outFolder, std::string report,
                             std::string formattedSource)
    : application(application),
      outFolder(std::move(outFolder)),
      report(std::move(report)),
      formattedSource(std::move(formattedSource)) {}

int ScreenHarness::Run() {
    // Creates missing parent folders too, and an existing folder is fine.
    QDir().mkpath(outFolder);
    // Qt's dialogs (the file dialog, the question before a replace) speak as in the program.
    application.InstallTranslations();
    const std::string failure = application.CreateMainFrame(platform::ProgramFolder());
    if (!failure.empty()) {
        std::fprintf(stderr, "kelvo_screens: %s\n", failure.c_str());
        return 1;
    }
    // The screen methods use this pointer without a test, so none may run before this point.
    frame = application.MainFrame();
    // Brought to the normal state first, because a maximised window does not keep a size of its
    // own.
    frame->showNormal();
    frame->resize(kWidth, kHeight);
    Settle();
    // The welcome picture and the menus come before ProjectLayout, which gives the frame a project
    // and so ends the welcome view. OpenScreens then leaves a real project for the screens after
    // it.
    Welcome();
    About();
    Menus();
    ReportViewer();
    SourceViewer();
    ParseFailures();
    ProjectLayout();
    OpenScreens();
    SelectionScreens();
    PageScreens();
    FlowScreens();
    DialogScreens();
    TourScreens();

    // Written even when a screen has failed, so the pictures that were made can still be judged;
    // the failure shows in the exit code.
    QFile index(QDir(outFolder).filePath(QStringLiteral("index.md")));
    if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    QString text = QStringLiteral("# Screens of kelvo\n\nMade by scripts/screens.sh; each picture must show:\n\n");
    for (const auto& [name, shows] : ExpectedPictures()) text += QStringLiteral("- `%1`: %2.\n").arg(name, shows);
    index.write(text.toUtf8());
    return failed ? 1 : 0;
}

// A picture that cannot be written is reported and fails the run, but does not stop the later
// ones.
void ScreenHarness::Save(const QString& name, const QImage& picture) {
    const QString path = QDir(outFolder).filePath(name);
    if (!picture.save(path)) {
        std::fprintf(stderr, "kelvo_screens: cannot write %s\n", path.toUtf8().constData());
        failed = true;
    }
    written.push_back(name);
}

void ScreenHarness::Welcome() { Save(QStringLiteral("01-welcome.png"), WindowPicture(*frame)); }

void ScreenHarness::About() {
    // The trigger returns only when the about box closes, so the box is pictured from the second
    // function.
    const bool opened = ui_testing::CatchModal([this] { frame->Commands().Action(ui::ID_APP_ABOUT)->trigger(); },
                                               [this](QDialog& about) {
                                                   Settle();
                                                   Save(QStringLiteral("02-about.png"), WindowPicture(about));
                                               });
    failed = failed || !opened;
}

void ScreenHarness::Menus() {
    QMenuBar& bar = *frame->menuBar();
    for (const MenuShot& shot : kMenus) {
        QMenu* menu = nullptr;
        for (QMenu* top : frame->Commands().TopMenus()) {
            if (top->title() == QString::fromUtf8(shot.title)) menu = top;
        }
        // A title not found in the frame fails the run, and the other menus are still pictured.
        if (menu == nullptr) {
            failed = true;
            continue;
        }
        bar.setActiveAction(menu->menuAction());
        Settle();
        // An open menu is a window of its own and is missing from a grab of the frame. It is
        // grabbed apart and laid over the frame's picture at its place.
        std::vector<Overlay> overlays{{menu->grab().toImage(), PlaceInWindowPicture(*frame, *menu)}};
        if (shot.subMenu != nullptr) {
            QMenu* sub = frame->Commands().SubMenu(menu->title(), QString::fromUtf8(shot.subMenu));
            menu->setActiveAction(sub->menuAction());
            // The sub-menu opens at the top right corner of its entry. The entry's place is
            // relative to the menu, while popup wants screen coordinates.
            sub->popup(menu->mapToGlobal(menu->actionGeometry(sub->menuAction()).topRight()));
            Settle();
            // Grabbed again, because the entry is now marked as active and the first picture of
            // the menu is out of date.
            overlays.front().picture = menu->grab().toImage();
            overlays.push_back({sub->grab().toImage(), PlaceInWindowPicture(*frame, *sub)});
            sub->hide();
        }
        Save(QStringLiteral("03-menu-%1.png").arg(QString::fromUtf8(shot.name)),
             WithOverlays(WindowPicture(*frame), overlays));
        // Closed and deselected before the next round, so that the next menu opens from a bar at
        // rest.
        menu->hide();
        bar.setActiveAction(nullptr);
        Settle();
    }
}

void ScreenHarness::ReportViewer() {
    ui::CReportViewDlg viewer(frame);
    viewer.SetReportPath(report);
    viewer.SetTitle("《stack.c》规则检查分析报告");
    const bool opened = ui_testing::CatchModal([&] { viewer.exec(); }, [this](QDialog& dialog) {
        Settle();
        Save(QStringLiteral("04-report-viewer.png"), WindowPicture(dialog));
    });
    failed = failed || !opened;
}

void ScreenHarness::SourceViewer() {
    ui::CSrcViewDlg viewer(frame);
    // Set before the viewer is shown, so the file is known when the dialog appears.
    viewer.filePath = formattedSource;
    viewer.show();
    Settle();
    Save(QStringLiteral("05-source-viewer.png"), WindowPicture(viewer));
    viewer.hide();
}

void ScreenHarness::ParseFailures() {
    ui::CParseFailDlg failures(frame);
    // The paths are only text for the list. One holds Chinese characters, so the picture also
    // covers a name outside ASCII.
    failures.SetFailedFiles({"/home/user/proj/src/parser/grammar.c", "/home/user/proj/src/输入/lexer.c"});
    const bool opened = ui_testing::CatchModal([&] { failures.exec(); }, [&](QDialog& dialog) {
        Settle();
        Save(QStringLiteral("06-parse-failures.png"), WindowPicture(dialog));
        QTableWidget& list = *failures.List();
        // Model rows count from 0, so index 1 is row 2. The rectangle is in the viewport's
        // coordinates, which is why the click below goes to the viewport and not to the table.
        const QPoint pathCell = list.visualRect(list.model()->index(1, ui::CParseFailDlg::kPathColumn)).center();
        // A second catch inside the first: the click returns only after the information dialog has
        // closed, and the failed-files list stays open beneath it.
        const bool infoOpened = ui_testing::CatchModal(
            [&] { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pathCell); },
            [this](QDialog& info) {
                Settle();
                Save(QStringLiteral("07-info.png"), WindowPicture(info));
            });
        failed = failed || !infoOpened;
    });
    failed = failed || !opened;
}

void ScreenHarness::ProjectLayout() {
    ui::FrameState& state = frame->State();
    state.projectFolderPath = "/home/user/proj";
    state.currentFilePath = "/home/user/proj/src/main.c";
    // The paths above are set by hand and open nothing. Calling OnSize with the size last used for
    // the welcome view makes the frame take in the new state though its size has not changed.
    frame->OnSize(state.lastWelcomeWidth, state.lastWelcomeHeight);
    // Shrinks to 1120 by 700 and then returns to 1280 by 800, so the layout is also worked out by
    // two real size changes.
    frame->resize(kWidth - 160, kHeight - 100);
    Settle();
    frame->resize(kWidth, kHeight);
    Settle();
    Save(QStringLiteral("08-project-layout.png"), WindowPicture(*frame));
}

}  // namespace screens
