#pragma once
// The threshold dialog "指标阀值设置": every threshold of met_val.xml with its name and value
// in a list; a click on a value opens the input dialog, and OK writes the edited values
// back (ThresholdEditor). A file that did not load is listed empty and never written.
#include <QDialog>
#include <functional>
#include <string>

#include "app/ui/shell/threshold_editor.h"

class QTableWidget;

namespace ui {

class CThresholdInputDlg;

class CThresholdDlg : public QDialog {
public:
    static constexpr int kValueColumn = 2;

    explicit CThresholdDlg(std::string programFolder, QWidget* parent = nullptr);

    QTableWidget* List() const { return list; }
    const ThresholdEditor& Editor() const { return editor; }
    // A click on a cell of the list: the value column opens the input dialog.
    void OnClickThresholdList(int row, int column);

    void accept() override;

private:
    void LoadThresholds();

    ThresholdEditor editor;
    QTableWidget* list;
};

}  // namespace ui
