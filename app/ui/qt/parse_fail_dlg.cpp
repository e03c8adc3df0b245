/*
 * Lists the files that failed to parse and opens the full text of a row on a click. SetFailedFiles
 * only stores the paths and reasons; the first show turns them into table rows, so they must be
 * set before it. A click then reads the path and reason back from the table cells, not from the
 * stored containers.
 */
#include "app/ui/qt/parse_fail_dlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/qt/info_dlg.h"
#include "app/ui/qt/dialog_buttons.h"
#include "app/ui/qt/ui_fonts.h"

namespace ui {

CParseFailDlg::CParseFailDlg(QWidget* parent) : QDialog(parent), list(new QTableWidget(0, 3)) {
    setWindowTitle(QStringLiteral("解析失败文件列表"));
    setFont(WidgetFont());
    list->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("文件"), QStringLiteral("原因")});
    list->setTextElideMode(Qt::ElideMiddle);
    list->setWordWrap(false);
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Dragging a header changes only the visual order; cellClicked and item() use the logical
    // column, so the column constants still hold.
    list->horizontalHeader()->setSectionsMovable(true);
    list->horizontalHeader()->setStretchLastSection(true);
    list->verticalHeader()->hide();
    list->setShowGrid(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnWidth(kNumberColumn, 40);
    list->setColumnWidth(kPathColumn, 300);
    list->setColumnWidth(kReasonColumn, 300);
    connect(list, &QTableWidget::cellClicked, this, &CParseFailDlg::OnClickList);

    QHBoxLayout* buttons = ClosingButtonRow(*this, QStringLiteral("关  闭"), DialogClose::Accept, true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("解析失败文件列表")));
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    // Wide enough for a path and its reason side by side.
    resize(DialogUnitsToPixels(*this, 400, 181));
}

void CParseFailDlg::showEvent(QShowEvent* event) {
    if (!initialised) {
        initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CParseFailDlg::OnInitDialog() {
    list->setRowCount(static_cast<int>(failedFiles.size()));
    int row = 0;
    for (const std::string& path : failedFiles) {
        list->setItem(row, kNumberColumn, new QTableWidgetItem(QString::number(row + 1)));
        list->setItem(row, kPathColumn, new QTableWidgetItem(QString::fromStdString(path)));
        // find does not add an entry for a path without a reason, as operator[] would. Such a path
        // still gets a reason item with empty text, which OnClickList needs because it reads the
        // cell without a null test.
        const auto reason = failureReasons.find(path);
        const std::string because = reason == failureReasons.end() ? std::string() : reason->second;
        list->setItem(row, kReasonColumn, new QTableWidgetItem(QString::fromStdString(because)));
        ++row;
    }
}

void CParseFailDlg::OnClickList(int row, int column) {
    if (column != kPathColumn && column != kReasonColumn) return;
    CInfoDlg info;
    info.text = list->item(row, kPathColumn)->text().toStdString();
    const std::string reason = list->item(row, kReasonColumn)->text().toStdString();
    // With the path a.c and the reason "bad token" the dialog shows the two on separate lines;
    // without a reason it shows a.c alone.
    if (!reason.empty()) info.text += "\r\n" + reason;
    info.exec();
}

}  // namespace ui
