#pragma once
// The progress dialog of the folder tree's build ("DISPLAYWINDOW"): a text box with the
// DisplayLog, newest file on top. It registers its title as it is made, so the build's
// worker, started afterwards, always reaches it; WM_TREE_DONE closes it. The user cannot
// close it meanwhile: the close box is off and Esc does nothing.
#include <QDialog>
#include <map>
#include <string>

#include "app/ui/shell/display_log.h"
#include "platform/window_registry.h"

class QPlainTextEdit;

namespace ui {

class CDisplayWindowDlg : public QDialog {
public:
    explicit CDisplayWindowDlg(std::map<int, std::string> fileNames, QWidget* parent = nullptr);
    ~CDisplayWindowDlg() override;

    platform::WindowHandle Handle() const { return handle; }
    std::string LogText() const { return log.Text(); }

    long OnTreeProgress(std::uintptr_t wParam, std::intptr_t lParam);
    long OnTreeDone();

protected:
    void reject() override {}  // only WM_TREE_DONE ends the dialog

private:
    void ShowLog();

    DisplayLog log;
    QPlainTextEdit* textBox;
    platform::WindowHandle handle = 0;
};

}  // namespace ui
