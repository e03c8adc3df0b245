/*
 * Keeps the current selection apart from the one last shown, so several selections between two
 * activations need only one rebuild.
 */
#include "app/ui/shell/page_activation.h"

namespace ui {

void PageActivation::Select(const std::string& filePath, int treeNodeId) {
    selectedFile = filePath;
    selectedNode = treeNodeId;
}

bool PageActivation::TakeChange() {
    if (selectedFile == shownFile && selectedNode == shownNode) return false;
    shownFile = selectedFile;
    shownNode = selectedNode;
    return true;
}

}  // namespace ui
