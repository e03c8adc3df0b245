#pragma once
// The list of the source files that failed to parse: one row per path in the set's order,
// numbered from 1. A click on a path cell shows that path in the information dialog; a
// click on a number cell, and a double click, do nothing.
#include <QDialog>
#include <set>
#include <string>

class QTableWidget;

namespace ui {

class CParseFailDlg : public QDialog {
public:
    static constexpr int kNumberColumn = 0;
    static constexpr int kPathColumn = 1;

    explicit CParseFailDlg(QWidget* parent = nullptr);

    void SetFailedFiles(const std::set<std::string>& files) { failedFiles = files; }
    QTableWidget* List() const { return list; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void OnClickList(int row, int column);

    std::set<std::string> failedFiles;
    bool initialised = false;
    QTableWidget* list;
};

}  // namespace ui
