/*
 * Mirrors a built ProjectTree into Qt tree items and turns a change of the current item into calls
 * to two listeners. ShowProject resets the widget, then makes one widget item per project item in
 * the same order, so an index means the same in both. SelectNode goes from node id to index to
 * widget item; the change it makes reaches OnCurrentItemChanged through Qt's signal, just as a
 * click does.
 */
#include "app/ui/qt/file_tree.h"

#include <QBrush>
#include <QFont>

#include "app/ui/qt/tree_icons.h"

namespace ui {

namespace {

constexpr int kNodeIdRole = Qt::UserRole;
// The item's index in the shown ProjectTree, so a selection finds its item at once.
constexpr int kItemIndexRole = Qt::UserRole + 1;
const QColor kItemTextColour(127, 0, 0);

}  // namespace

CFileTree::CFileTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(true);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnCurrentItemChanged(current); });
}

void CFileTree::SetCurrentSelection(const std::string& filePath, int nodeId) {
    currentFilePath = filePath;
    currentNodeId = nodeId;
}

void CFileTree::ResetTree() {
    // Keeps OnCurrentItemChanged from running while the items and the project are being torn down.
    const QSignalBlocker quiet(this);
    clear();
    widgetItems.clear();
    project = ProjectTree();
    // The current file path is not reset, so GetCurrentFilePath still names the last file
    // afterwards.
    currentNodeId = -1;
    previousNodeId = -1;
}

void CFileTree::ShowProject(ProjectTree built) {
    ResetTree();
    project = std::move(built);
    const QSignalBlocker quiet(this);
    widgetItems.reserve(project.Items().size());
    for (const TreeItem& item : project.Items()) {
        // A parent must precede its children in Items(), since its widget is looked up among those
        // already made: for item 3 only indexes 0 to 2 exist.
        auto* widget = item.parent == ProjectTree::kNone ? new QTreeWidgetItem(this)
                                                         : new QTreeWidgetItem(widgetItems[item.parent]);
        widget->setText(0, QString::fromStdString(item.text));
        widget->setIcon(0, TreeItemIcon(item.image, item.selectedImage));
        widget->setForeground(0, QBrush(kItemTextColour));
        widget->setData(0, kNodeIdRole, item.id);
        widget->setData(0, kItemIndexRole, static_cast<int>(widgetItems.size()));
        if (item.bold) {
            QFont font = widget->font(0);
            font.setBold(true);
            widget->setFont(0, font);
        }
        widgetItems.push_back(widget);
    }
}

QTreeWidgetItem* CFileTree::WidgetItem(int index) const {
    return index < 0 || index >= static_cast<int>(widgetItems.size()) ? nullptr : widgetItems[index];
}

bool CFileTree::SelectNode(int nodeId) {
    if (nodeId == node_ids::kNoSelection) return false;
    QTreeWidgetItem* widget = WidgetItem(project.FindItemById(nodeId));
    if (widget == nullptr) return false;
    // Qt signals only a change, so selecting the item that is already current calls no listener.
    setCurrentItem(widget);
    return true;
}

void CFileTree::OnCurrentItemChanged(QTreeWidgetItem* current) {
    if (current == nullptr) return;
    bool hasIndex = false;
    const int index = current->data(0, kItemIndexRole).toInt(&hasIndex);
    if (!hasIndex || WidgetItem(index) != current) return;  // not an item of the shown tree
    const int id = project.Item(index).id;
    const std::string file = project.GetFileOfNode(id, index);
    // The frame reads the current file while the selection handler runs.
    if (!file.empty() && id != node_ids::kNoSelection) currentFilePath = file;
    // Runs before the node ids move on: going from node 7 to 9, this listener still reads 7 as
    // current, while the selection listener reads 9, with 7 as previous. An item without a
    // selectable id gets this call only.
    if (itemListener) itemListener(index);
    if (id == node_ids::kNoSelection) return;
    previousNodeId = currentNodeId;
    currentNodeId = id;
    if (selectionListener) selectionListener(id, file);
}

}  // namespace ui
