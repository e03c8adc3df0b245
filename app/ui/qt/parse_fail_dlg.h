#pragma once
// The list of the source files that failed to parse: one row per path in the set's order,
// numbered from 1, with the reason the load gave. A long path is elided in its middle, so
// that the file's name stays in sight. A click on a path or reason cell shows the path and
// the reason in the information dialog; a click on a number cell, and a double click, do
// nothing.
#include <QDialog>
#include <map>
#include <set>
#include <string>

class QTableWidget;

namespace ui {

class CParseFailDlg : public QDialog {
public:
    static constexpr int kNumberColumn = 0;
    static constexpr int kPathColumn = 1;
    static constexpr int kReasonColumn = 2;

    explicit CParseFailDlg(QWidget* parent = nullptr);

    // The paths, and the reason of each path that has one.
    void SetFailedFiles(const std::set<std::string>& files, const std::map<std::string, std::string>& reasons = {}) {
        failedFiles = files;
        failureReasons = reasons;
    }
    QTableWidget* List() const { return list; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void OnClickList(int row, int column);

    std::set<std::string> failedFiles;
    std::map<std::string, std::string> failureReasons;
    bool initialised = false;
    QTableWidget* list;
};

}  // namespace ui
