#pragma once
// The base of the four result pages. The navigation tree hands a page its selection (file
// path and TreeNodeId); when the page's tab comes on top, the page rebuilds itself only
// when that selection differs from what it showed last, then tells the main frame
// (WM_PAGE_ACTIVE with its page code).
#include <QWidget>
#include <string>

#include "app/ui/shell/frame_messages.h"
#include "app/ui/shell/page_activation.h"

namespace ui {

class ResultPage : public QWidget {
public:
    ResultPage(int pageCode, FrameMessages& frame, QWidget* parent = nullptr);

    int PageCode() const { return pageCode; }
    void Select(const std::string& filePath, int treeNodeId) { activation.Select(filePath, treeNodeId); }
    const std::string& SelectedFile() const { return activation.SelectedFile(); }
    int SelectedNode() const { return activation.SelectedNode(); }

    // The page's tab came on top.
    void Activate();
    // The navigation tree rebuilds the page on top after a selection. The page then shows
    // that selection, so its tab coming on top again does not rebuild it once more.
    void RefreshFromSelection() {
        activation.TakeChange();
        Refresh();
    }

protected:
    // Rebuilds the page's contents from its selection.
    virtual void Refresh() {}

private:
    const int pageCode;
    FrameMessages& frame;
    PageActivation activation;
};

}  // namespace ui
