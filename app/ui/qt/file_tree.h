#pragma once
// The navigation tree: folders, files, namespaces, classes and functions of the open
// project, each item with its TreeNodeId. Empty until a project is built into it; the main
// frame asks it for the file of the node selected last.
#include <QTreeWidget>
#include <string>

namespace ui {

class CFileTree : public QTreeWidget {
public:
    explicit CFileTree(QWidget* parent = nullptr);

    const std::string& GetCurrentFilePath() const { return currentFilePath; }
    int GetCurrentNodeId() const { return currentNodeId; }
    // The selection the tree reports to the frame and the pages.
    void SetCurrentSelection(const std::string& filePath, int nodeId);

private:
    std::string currentFilePath;
    int currentNodeId = 0;
};

}  // namespace ui
