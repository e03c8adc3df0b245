#include "app/ui/qt/file_tree.h"

namespace ui {

CFileTree::CFileTree(QWidget* parent) : QTreeWidget(parent) { setHeaderHidden(true); }

void CFileTree::SetCurrentSelection(const std::string& filePath, int nodeId) {
    currentFilePath = filePath;
    currentNodeId = nodeId;
}

}  // namespace ui
