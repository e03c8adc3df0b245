#pragma once
// What a result page showed last: a page that becomes active rebuilds itself only when the
// selected file path or TreeNodeId differs from what it showed last.
#include <string>

namespace ui {

class PageActivation {
public:
    // The selection the navigation tree hands to the page.
    void Select(const std::string& filePath, int treeNodeId);
    const std::string& SelectedFile() const { return selectedFile; }
    int SelectedNode() const { return selectedNode; }

    // On activation: true when the selection differs from what the page showed last, which
    // the selection then becomes.
    bool TakeChange();

private:
    std::string selectedFile;
    int selectedNode = 0;
    std::string shownFile;
    int shownNode = 0;
};

}  // namespace ui
