#pragma once
// The open dialog ("打开待分析文件(夹)"): file or folder mode, reuse or parse again, the
// chosen path on a white read-only field beside "...", and the 30 rows of extra include
// folders (a left click on a row chooses a folder, a right click empties it), hidden with
// their hint until the first browse. OK writes incl_path.txt. What it decides lives in
// OpenDialogState; the system's choosers sit behind OpenChoosers, which tests replace.
#include <QDialog>
#include <functional>
#include <string>

#include "app/ui/shell/open_dialog_state.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace ui {

struct OpenChoosers {
    // A folder (empty when cancelled), with the chooser's title.
    std::function<std::string(QWidget* parent, const std::string& title)> folder;
    // A file (empty when cancelled), with the chooser's filter.
    std::function<std::string(QWidget* parent, const std::string& filter)> file;
    // A message box.
    std::function<void(QWidget* parent, const std::string& text)> message;
    // Qt's own dialogs.
    static OpenChoosers System();
};

class COpenFileDlg : public QDialog {
public:
    COpenFileDlg(std::string programFolder, OpenChoosers choosers = OpenChoosers::System(), QWidget* parent = nullptr);

    const OpenDialogState& State() const { return state; }

    // The controls' handlers, also for tests.
    void OnModeFile();
    void OnModeFolder();
    void OnBrowse();
    void OnClickIncludeList(int row);
    void OnRClickIncludeList(int row);
    void accept() override;

    QTableWidget* IncludeList() const { return includeList; }
    QLineEdit* PathField() const { return pathField; }

private:
    void ShowData();

    const std::string programFolder;
    OpenChoosers choosers;
    OpenDialogState state;
    QRadioButton* fileMode;
    QRadioButton* folderMode;
    QRadioButton* reuse;
    QRadioButton* reparse;
    QLabel* pathLabel;
    QLineEdit* pathField;
    QGroupBox* includeGroup;
    QTableWidget* includeList;
    QLabel* includeHint;
};

}  // namespace ui
