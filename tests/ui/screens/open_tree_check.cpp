/*
 * Opens a real folder in the program's main frame without a user and reports the outcome as
 * tab-separated lines on stdout, keeping messages for stderr so that a script can read the
 * results. ShowCheckFrame makes the frame, and the open then runs as one blocking call. While it
 * blocks, a polling timer still fires inside the modal dialogs' event loops; it closes a
 * failed-files list and, in the timed check, notes when the tree step begins.
 */
#include "open_tree_check.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidgetItem>
#include <cstdio>

#include "app/ui/qt/display_window_dlg.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/frame_open.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/parse_fail_dlg.h"

namespace screens {

namespace {

// These words are part of the printed format, so a script reading the end line depends on them.
const char* EndName(ui::OpenEnd end) {
    switch (end) {
    case ui::OpenEnd::Cancelled: return "cancelled";
    case ui::OpenEnd::LoadFailed: return "load-failed";
    case ui::OpenEnd::NoTree: return "no-tree";
    case ui::OpenEnd::TreeShown: return "tree-shown";
    }
    return "?";
}

// Prints an item before its children, which with the depth is enough to rebuild the tree. The id
// is the number kept under UserRole in column 0.
void PrintItems(const QTreeWidgetItem& item, int depth) {
    std::printf("item\t%d\t%d\t%s\n", depth, item.data(0, Qt::UserRole).toInt(), item.text(0).toUtf8().constData());
    for (int child = 0; child < item.childCount(); ++child) PrintItems(*item.child(child), depth + 1);
}

}  // namespace

ui::CMainFrame* ShowCheckFrame(ui::CVexmorApp& application, const std::string& program) {
    const std::string failure = application.CreateMainFrame(program);
    if (!failure.empty()) {
        std::fprintf(stderr, "kelvo_screens: %s\n", failure.c_str());
        return nullptr;
    }
    ui::CMainFrame& frame = *application.MainFrame();
    frame.showNormal();
    frame.resize(1280, 800);
    frame.Opener().SetTeller([](const std::string& text) { std::fprintf(stderr, "told: %s\n", text.c_str()); });
    return &frame;
}

int OpenTreeCheck(ui::CVexmorApp& application, const std::string& program, const std::string& folder) {
    ui::CMainFrame* shown = ShowCheckFrame(application, program);
    if (shown == nullptr) return 1;
    ui::CMainFrame& frame = *shown;

    // The load ends where the tree's progress dialog first shows; a failed-files list is
    // named and closed at once.
    QElapsedTimer clock;
    // Stays at -1 until the progress dialog is first seen; later ticks leave the first time alone.
    qint64 treeStart = -1;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (treeStart < 0 && dynamic_cast<ui::CDisplayWindowDlg*>(modal) != nullptr) treeStart = clock.elapsed();
        if (auto* failed = dynamic_cast<ui::CParseFailDlg*>(modal)) {
            std::fprintf(stderr, "kelvo_screens: files failed to load\n");
            // Accepting the list ends its modal loop; otherwise the open would wait for a user for
            // ever.
            failed->accept();
        }
    });
    poll.start();
    clock.start();
    const ui::OpenEnd end = frame.Opener().OpenConfirmed({folder, 1, 1, 100});
    const qint64 total = clock.elapsed();
    poll.stop();

    // If the progress dialog was never seen, all the time counts as load and tree is 0. With
    // treeStart 1500 and total 2000 the lines read load 1.500 and tree 0.500.
    const qint64 load = treeStart < 0 ? total : treeStart;
    std::printf("load\t%.3f\ntree\t%.3f\nend\t%s\n", load / 1000.0, (total - load) / 1000.0, EndName(end));
    const ui::CFileTree& tree = *frame.FileTreePane();
    for (int top = 0; top < tree.topLevelItemCount(); ++top) PrintItems(*tree.topLevelItem(top), 0);
    return end == ui::OpenEnd::TreeShown ? 0 : 1;
}

bool OpenFolderShowingTree(ui::CMainFrame& frame, const std::string& folder) {
    QTimer poll;
    // The timer needs no parent or cleanup: it is stopped after the open and destroyed on return,
    // and it never fires once the captured-free handler's dialog is gone.
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [] {
        if (auto* failed = dynamic_cast<ui::CParseFailDlg*>(QApplication::activeModalWidget())) failed->accept();
    });
    poll.start();
    const ui::OpenEnd end = frame.Opener().OpenConfirmed({folder, 1, 1, 100});
    poll.stop();
    return end == ui::OpenEnd::TreeShown;
}

}  // namespace screens
