#pragma once
// The navigation tree: folders, files, namespaces, classes and functions of the open
// project, each item with its TreeNodeId. Empty until a project is built into it; it shows
// the ProjectTree a build made and reports each selection (node id and its file) to its
// listener, the selection handler of the result pages.
#include <QTreeWidget>
#include <functional>
#include <string>

#include "app/ui/shell/project_tree.h"

namespace ui {

class CFileTree : public QTreeWidget {
public:
    // Told the node id selected and the file it belongs to.
    using SelectionListener = std::function<void(int nodeId, const std::string& filePath)>;

    explicit CFileTree(QWidget* parent = nullptr);

    const std::string& GetCurrentFilePath() const { return currentFilePath; }
    int GetCurrentNodeId() const { return currentNodeId; }
    int GetPreviousNodeId() const { return previousNodeId; }
    // The selection the tree reports to the frame and the pages.
    void SetCurrentSelection(const std::string& filePath, int nodeId);
    void SetSelectionListener(SelectionListener listener) { selectionListener = std::move(listener); }
    // Told the index (into Project()'s items) of every item selected, the selection handler's
    // entry; it runs before the selection listener.
    using ItemListener = std::function<void(int item)>;
    void SetItemListener(ItemListener listener) { itemListener = std::move(listener); }

    // Deletes every item and forgets the project shown.
    void ResetTree();
    // Shows a built tree (replacing what was shown); the previous node id becomes -1.
    void ShowProject(ProjectTree built);
    // Selects the first item with the id; false when none has it (70000 selects nothing).
    bool SelectNode(int nodeId);

    const ProjectTree& Project() const { return project; }
    // The widget item of a tree item index; null when out of range.
    QTreeWidgetItem* WidgetItem(int index) const;

private:
    void OnCurrentItemChanged(QTreeWidgetItem* current);

    ProjectTree project;
    std::vector<QTreeWidgetItem*> widgetItems;  // by tree item index
    std::string currentFilePath;
    int currentNodeId = -1;
    int previousNodeId = -1;
    SelectionListener selectionListener;
    ItemListener itemListener;
};

}  // namespace ui
