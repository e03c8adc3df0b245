/*
 * Selects nodes of an opened folder one after another in the real frame and writes what the code,
 * metric and flow pages show as tab-separated lines on stdout. ClicksOf settles the list of items
 * before the first click. ShowPage prints each page from its model and adds an unlike line when
 * the widget disagrees with it.
 */
#include "select_pages_check.h"
#include "open_tree_check.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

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

// item and fileItem index the project's items, fileId and id are node ids; a click on the file
// itself has item equal to fileItem.
struct Click {
    int item;
    int fileItem;
    int fileId;
    int id;
};

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// The text box gives its lines back with a plain \n, so CRLF text has to be folded before the two
// can compare equal.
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
        // An empty QTextDocument still holds one block, so zero lines have to count as one.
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

// The items to click, in tree order: every file item and every analysable item below one;
// with a sample, that many analysable items drawn with the sample's seed, each after its
// file item.
std::vector<Click> ClicksOf(const ui::ProjectTree& project, const ClickSample& sample) {
    std::vector<Click> every;
    int fileId = 0;
    int fileItem = 0;
    for (int item = 0; item < static_cast<int>(project.Items().size()); ++item) {
        const int id = project.Item(item).id;
        // The last file id met owns what follows: after id 20003, an item with id 12 gets fileId
        // 20003. Items before the first file are dropped.
        if (id > 20000 && id <= 30000) {
            fileId = id;
            fileItem = item;
        }
        if (fileId == 0 || !ui::SelectionController::IsAnalysable(id)) continue;
        every.push_back({item, fileItem, fileId, id});
    }
    if (sample.count <= 0) return every;
    std::vector<Click> below;
    for (const Click& click : every) {
        if (click.item != click.fileItem) below.push_back(click);
    }
    if (static_cast<std::size_t>(sample.count) < below.size()) {
        // The same seed, tree and standard library repeat the same draw; a sample no smaller than
        // the list keeps it whole.
        std::mt19937 draw(sample.seed);
        std::shuffle(below.begin(), below.end(), draw);
        below.resize(static_cast<std::size_t>(sample.count));
        // Back into tree order, so that a file's clicks stand together and the loop below adds its
        // file item once.
        std::sort(below.begin(), below.end(), [](const Click& a, const Click& b) { return a.item < b.item; });
    }
    std::vector<Click> clicks;
    for (const Click& click : below) {
        // Sampled items 6 and 9 of file item 4 and item 13 of file item 12 give the clicks 4, 6,
        // 9, 12, 13, more than sample.count.
        if (clicks.empty() || clicks.back().fileItem != click.fileItem) {
            clicks.push_back({click.fileItem, click.fileItem, click.fileId, click.fileId});
        }
        clicks.push_back(click);
    }
    return clicks;
}

}  // namespace

// An unlike line leaves the status at 0, so a caller has to look for it in the output.
int SelectPagesCheck(ui::CVexmorApp& application, const std::string& program, const std::string& folder,
                     const ClickSample& sample) {
    ui::CMainFrame* shown = ShowCheckFrame(application, program);
    if (shown == nullptr) return 1;
    ui::CMainFrame& frame = *shown;
    frame.AnalysisHost().SetTeller([](const std::string& text) { Print("message\t" + text + "\n"); });
    if (!OpenFolderShowingTree(frame, folder)) return 1;

    ui::CFileTree& tree = *frame.FileTreePane();
    ui::contentSheet& sheet = frame.ContentView()->Sheet();
    for (const Click& click : ClicksOf(tree.Project(), sample)) {
        QElapsedTimer clock;
        clock.start();
        // A message told during the selection is printed ahead of this click's select line.
        tree.setCurrentItem(tree.WidgetItem(click.item));
        QCoreApplication::processEvents();
        Print("select\t" + std::to_string(click.fileId) + "\t" + std::to_string(click.id) + "\n");
        Print("time\tselect\t" + std::to_string(clock.elapsed()) + "\n");
        for (int tab : {1, 2, 3}) ShowPage(sheet, tab);
        // Flushed per click, so a run that dies midway still leaves its finished clicks.
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace screens
