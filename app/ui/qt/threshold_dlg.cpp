/*
 * Lists the thresholds and lets a click change one value at a time. The rows stand in the editor's
 * order, so a table row is also the index given to the editor. A confirmed number goes to the
 * editor first, and the cell then shows the text the editor made of it. Saving happens only in
 * accept.
 */
#include "app/ui/qt/threshold_dlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/rules/decimal_text.h"
#include "app/ui/qt/dialog_buttons.h"
#include "app/ui/qt/threshold_input_dlg.h"
#include "app/ui/qt/ui_fonts.h"
#include "app/ui/shell/save_failure.h"

namespace ui {

CThresholdDlg::CThresholdDlg(std::string programFolder, QWidget* parent) : QDialog(parent), list(new QTableWidget(0, 4)) {
    setWindowTitle(QStringLiteral("指标阀值设置"));
    setFont(WidgetFont());
    list->setHorizontalHeaderLabels(
        {QStringLiteral("序号"), QStringLiteral("指标名称"), QStringLiteral("阀值"), QStringLiteral("说明")});
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Dragging a heading changes only where the column is drawn. The click signal still reports
    // the logical column, so kValueColumn stays right.
    list->horizontalHeader()->setSectionsMovable(true);
    list->verticalHeader()->hide();
    list->setShowGrid(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int widths[] = {40, 260, 80, 180};
    for (int column = 0; column < 4; ++column) list->setColumnWidth(column, widths[column]);
    connect(list, &QTableWidget::cellClicked, this, &CThresholdDlg::OnClickThresholdList);
    auto* buttons = OkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);
    resize(DialogUnitsToPixels(*this, 331, 266));
    editor.Load(programFolder);
    LoadThresholds();
}

void CThresholdDlg::LoadThresholds() {
    const std::vector<ThresholdRow>& rows = editor.Rows();
    list->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        list->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        list->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(rows[row].header)));
        list->setItem(row, kValueColumn, new QTableWidgetItem(QString::fromStdString(rows[row].valueText)));
        list->setItem(row, 3, new QTableWidgetItem);
        list->item(row, 0)->setData(Qt::UserRole, rows[row].id);
    }
}

void CThresholdDlg::OnClickThresholdList(int row, int column) {
    // The method is public and can be called without a real click, hence the row check: in an
    // empty list item() would return null below.
    if (column != kValueColumn || row < 0 || row >= list->rowCount()) return;
    CThresholdInputDlg input(this);
    input.SetName(list->item(row, 1)->text());
    // The number comes from the cell, not from the loaded file, so a second click on the same row
    // starts from the last confirmed edit.
    input.SetValue(app::rules::ReadDecimal(list->item(row, kValueColumn)->text().toStdString()));
    if (input.exec() != QDialog::Accepted) return;
    editor.Edit(static_cast<std::size_t>(row), input.Value());
    list->item(row, kValueColumn)->setText(QString::fromStdString(editor.Rows()[row].valueText));
}

void CThresholdDlg::accept() {
    // Only a failed save keeps the dialog open, so that OK can be tried again; any other result
    // closes it.
    if (editor.Save() == ThresholdEditor::SaveResult::failed) {
        QMessageBox::warning(this, windowTitle(),
                             QString::fromStdString(SaveFailureText(editor.Path(), editor.SaveFailure())));
        return;
    }
    QDialog::accept();
}

}  // namespace ui
