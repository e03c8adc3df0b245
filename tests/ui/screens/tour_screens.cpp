// The tour: the fixture folder project opened, one function selected in the tree, and each
// of the four result pages of that function in turn, as a user first sees them.
#include <QTest>
#include <QTreeWidget>
#include <iterator>
#include <string>
#include <vector>

#include "app/ui/qt/content_sheet.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/frame_open.h"
#include "app/ui/qt/main_frame.h"
#include "platform/paths.h"
#include "screen_harness.h"
#include "screen_pictures.h"

namespace screens {

namespace {

constexpr const char* kTourFile = "core/flow.c";

// The tab of each tour picture, in the sheet's order.
constexpr const char* kTourShots[] = {"tour-quality.png", "tour-code.png", "tour-metric.png", "tour-flow.png"};

}  // namespace

std::vector<std::pair<QString, QString>> TourPictures() {
    const QString function = QStringLiteral("the first function of %1").arg(QString::fromUtf8(kTourFile));
    return {
        {kTourShots[0], "the fixture folder project open, " + function +
                            " selected in the tree and the page 规则检查 on top: its rows and the summary below"},
        {kTourShots[1], "the same selection on the page 代  码: the function's source with its line numbers"},
        {kTourShots[2], "the same selection on the page 度量指标: the function's metrics"},
        {kTourShots[3], "the same selection on the flow page: the function's control-flow graph"},
    };
}

void ScreenHarness::TourScreens() {
    const std::string folder = platform::JoinPath(fixtures, "project");
    frame->Opener().OpenConfirmed({folder, 1, 0, 100});
    ui::CFileTree& tree = *frame->FileTreePane();
    tree.expandAll();
    const ui::ProjectTree& project = tree.Project();
    int fileItem = ui::ProjectTree::kNone;
    for (const auto& [id, path] : project.nodePaths) {
        if (path == platform::JoinPath(folder, kTourFile)) fileItem = project.FindItemById(id);
    }
    const int function = fileItem == ui::ProjectTree::kNone ? fileItem : project.FindFirstFunctionItem(fileItem);
    QTreeWidgetItem* item = function == ui::ProjectTree::kNone ? nullptr : tree.WidgetItem(function);
    if (item == nullptr) {
        failed = true;
        return;
    }
    ui::contentSheet& sheet = frame->ContentView()->Sheet();
    sheet.setCurrentIndex(0);
    tree.setCurrentItem(nullptr);
    // The selection's runs end behind their dialogs before setCurrentItem returns.
    tree.setCurrentItem(item);
    tree.scrollToItem(item);
    for (int tab = 0; tab < static_cast<int>(std::size(kTourShots)); ++tab) {
        sheet.setCurrentIndex(tab);
        QTest::qWait(200);
        Save(QString::fromUtf8(kTourShots[tab]), WindowPicture(*frame));
    }
    sheet.setCurrentIndex(0);
}

}  // namespace screens
