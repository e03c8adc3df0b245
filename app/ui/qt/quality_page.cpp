/*
 * Shows the quality violations of the selected node as a list with check boxes above a text box,
 * and exports the rows the user ticks. SetInput stores the input and the selection, Refresh builds
 * a listing from it, and ShowListing fills both panes. Clicks and exports find a violation by its
 * position in the list, so the list and the rows member must stay in the same order.
 */
#include "app/ui/qt/quality_page.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/ui/qt/info_dlg.h"
#include "app/ui/qt/ui_fonts.h"
#include "app/ui/shell/result_tabs.h"
#include "app/ui/shell/save_failure.h"
#include "app/ui/shell/vexmor_doc.h"
#include "platform/files.h"

namespace ui {

namespace {

// Turns a CRLF into one LF, so "a\r\nb" becomes "a\nb"; a lone CR or LF is left as it is.
QString Shown(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

CQualityPage::CQualityPage(FrameMessages& frame, QWidget* parent)
    : ResultPage(kQualityPageCode, frame, parent),
      splitter(new QSplitter(Qt::Vertical)),
      list(new CEditListCtrl),
      textBox(new QPlainTextEdit) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    splitter->addWidget(list);
    splitter->addWidget(textBox);
    splitter->setChildrenCollapsible(false);
    list->SetCheckBoxes(true);
    for (std::size_t column = 0; column < kQualityColumns.size(); ++column) {
        list->InsertColumn(static_cast<int>(column), QString::fromUtf8(kQualityColumns[column].heading), Qt::AlignLeft,
                           kQualityColumns[column].width);
    }
    textBox->setReadOnly(true);
    textBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    textBox->setFont(MonospaceFont());
    QPalette white = textBox->palette();
    white.setColor(QPalette::Base, Qt::white);
    textBox->setPalette(white);
    connect(list, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { OnClickViolationList(index.row(), index.column()); });
}

void CQualityPage::SetInput(const QualityPageInput& value) {
    input = value;
    Select(input.node.filePath, input.node.nodeId);
}

void CQualityPage::Refresh() {
    // A node without rows of its own (a folder) shows none, not the last node's.
    const std::optional<QualityListing> listing = BuildQualityListing(input);
    ShowListing(listing ? *listing : QualityListing{});
    textBox->setFocus();
}

void CQualityPage::ShowListing(const QualityListing& listing) {
    rows = listing.rows;
    // The old items go before the new rows are appended, so that list row 0 is again rows[0];
    // otherwise a click would look up the wrong violation.
    list->DeleteAllItems();
    std::vector<GridRow> gridRows;
    gridRows.reserve(rows.size());
    const QColor base = list->palette().color(QPalette::Base);
    const QColor text = list->palette().color(QPalette::Text);
    for (const QualityRow& row : rows) {
        GridRow grid;
        for (const std::string& cell : row.cells) grid.cells.append(QString::fromStdString(cell));
        // A row without a colour of its own takes the list's normal background.
        grid.background = row.colour ? QColor(row.colour->red, row.colour->green, row.colour->blue) : base;
        grid.text = text;
        gridRows.push_back(std::move(grid));
    }
    list->Model().AppendRows(std::move(gridRows));
    textBox->setPlainText(Shown(listing.text));
}

// Gives the number of rows exported, or null when the write failed. With nothing ticked the write
// still goes ahead and the result is 0, so 0 does not mean failure.
std::optional<int> CQualityPage::ExportCheckedViolations(const std::string& path) {
    std::vector<const QualityRow*> ticked;
    // Both bounds are tested because the list position also indexes rows. The pointers stay valid
    // since rows is not changed before the text is built.
    for (int row = 0; row < list->GetItemCount() && row < static_cast<int>(rows.size()); ++row) {
        if (list->IsChecked(row)) ticked.push_back(&rows[row]);
    }
    std::string why;
    if (!platform::ReplaceFile(path, BuildExportText(ticked), &why)) {
        const std::string message = SaveFailureText(path, why);
        if (teller) teller(message);
        else QMessageBox::warning(this, QString::fromUtf8(kApplicationName), QString::fromStdString(message));
        return std::nullopt;
    }
    return static_cast<int>(ticked.size());
}

std::optional<int> CQualityPage::ExportWithDialog() {
    // Qt's save dialog asks before it names an existing file.
    const std::string path =
        saveChooser ? saveChooser()
                    : QFileDialog::getSaveFileName(this, QString(), QString(), QString::fromUtf8(kExportFilter))
                          .toStdString();
    // A cancelled choice gives null just as a failed write does, but only the failure shows a
    // message.
    if (path.empty()) return std::nullopt;
    return ExportCheckedViolations(path);
}

void CQualityPage::OnClickViolationList(int row, int column) {
    const std::optional<CellInfo> info = InfoForCell(rows, row, column);
    if (!info) return;
    CInfoDlg dialog;
    dialog.text = info->text;
    dialog.SetLabel(info->label);
    // The callback has to run before exec, which does not return until the dialog is closed.
    if (infoShown) infoShown(dialog);
    dialog.exec();
}

void CQualityPage::resizeEvent(QResizeEvent* event) {
    ResultPage::resizeEvent(event);
    const int height = event->size().height();
    // The list gets a fifth and the text the rest: a height of 503 gives 100 and 403, the
    // subtraction keeping the pixels that integer division drops. This runs on each resize, so a
    // split dragged by hand lasts until the next one.
    splitter->setSizes({height / 5, height - height / 5});
}

}  // namespace ui
