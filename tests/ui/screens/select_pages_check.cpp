#include "select_pages_check.h"
#include "open_tree_check.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/ui/qt/content_sheet.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/dialog_analysis_host.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/flow_scene.h"
#include "app/ui/qt/flow_view.h"
#include "app/ui/qt/frame_open.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/parse_fail_dlg.h"
#include "app/ui/shell/flow_page_lines.h"
#include "app/ui/shell/selection_controller.h"
#include "tools/probe/page_text.h"

namespace screens {

namespace {

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

std::string Unix(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString();
}

// Brings the tab on top, prints its rebuild time and what the page shows.
void ShowPage(ui::contentSheet& sheet, int tab) {
    static const char* const names[] = {"quality", "code", "metric", "flow"};
    QElapsedTimer clock;
    clock.start();
    sheet.setCurrentIndex(tab);
    Print("time\t" + std::string(names[tab]) + "\t" + std::to_string(clock.elapsed()) + "\n");
    Print("page\t" + std::string(names[tab]) + "\n");
    bool unlike = false;
    if (tab == 1) {
        const std::string text = sheet.codePage.Text().Text();
        Print(probe::PageTextLines(text));
        unlike = sheet.codePage.Editor().document()->blockCount() !=
                 std::max<int>(1, static_cast<int>(sheet.codePage.Text().Shown().lines.size()));
    } else if (tab == 2) {
        const std::string& text = sheet.metricPage.Text().Text();
        Print(probe::PageTextLines(text));
        unlike = sheet.metricPage.TextBox().toPlainText().toStdString() != Unix(text);
    } else {
        Print("width\t" + std::to_string(sheet.flowPage.Model().Width()) + "\n");
        for (const std::string& line : ui::FlowPageLines(sheet.flowPage.Model())) Print(line + "\n");
        unlike = sheet.flowPage.View().Scene().Labels().size() != sheet.flowPage.Model().Drawing().Nodes().size();
    }
    if (unlike) Print("unlike\t" + std::string(names[tab]) + "\n");
}

}  // namespace

int SelectPagesCheck(ui::CVexmorApp& application, const std::string& program, const std::string& folder) {
    ui::CMainFrame* shown = ShowCheckFrame(application, program);
    if (shown == nullptr) return 1;
    ui::CMainFrame& frame = *shown;
    frame.AnalysisHost().SetTeller([](const std::string& text) { Print("message\t" + text + "\n"); });
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [] {
        if (auto* failed = dynamic_cast<ui::CParseFailDlg*>(QApplication::activeModalWidget())) failed->accept();
    });
    poll.start();
    const ui::OpenEnd end = frame.Opener().OpenConfirmed({folder, 1, 1, 100});
    poll.stop();
    if (end != ui::OpenEnd::TreeShown) return 1;

    ui::CFileTree& tree = *frame.FileTreePane();
    const ui::ProjectTree& project = tree.Project();
    ui::contentSheet& sheet = frame.ContentView()->Sheet();
    int fileId = 0;
    for (int item = 0; item < static_cast<int>(project.Items().size()); ++item) {
        const int id = project.Item(item).id;
        if (id > 20000 && id < 30000) fileId = id;
        if (fileId == 0 || !ui::SelectionController::IsAnalysable(id)) continue;
        tree.setCurrentItem(tree.WidgetItem(item));
        QCoreApplication::processEvents();
        Print("select\t" + std::to_string(fileId) + "\t" + std::to_string(id) + "\n");
        for (int tab : {1, 2, 3}) ShowPage(sheet, tab);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace screens
