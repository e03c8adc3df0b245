/*
 * A table view over a GridModel whose cells open for editing on a mouse press, through
 * BeginCellEdit, not through Qt's edit triggers. The model keeps the cells, row colours and order,
 * the delegate reports changes and button clicks, and the view passes these on as its own signals.
 * Header clicks sort only while the sort header is on. Scrolling and editing depend on each other:
 * a scroll closes an open editor, so a cell is scrolled into view before its editor opens.
 */
#include "app/ui/qt/edit_list_ctrl.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "app/ui/qt/grid_delegate.h"

namespace ui {

CEditListCtrl::CEditListCtrl(QWidget* parent)
    : QTableView(parent), gridModel(new GridModel(this)), delegate(new GridDelegate(*gridModel, this)) {
    setModel(gridModel);
    setItemDelegate(delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Turns off Qt's own ways of starting an edit, which would bypass the width and range checks
    // in BeginCellEdit.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsMovable(true);
    // Columns keep the width their owner gives, however narrow.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    delegate->SetCellChanged([this](int row, int column) { emit cellChanged(row, column); });
    delegate->SetButtonClicked([this](int row, int column) { emit buttonClicked(row, column); });
    QHeaderView* header = horizontalHeader();
    // Resizing, pressing and moving a section are all reported as one signal without saying which
    // it was.
    connect(header, &QHeaderView::sectionResized, this, [this] { emit headerActivity(); });
    connect(header, &QHeaderView::sectionPressed, this, [this] { emit headerActivity(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { emit headerActivity(); });
    // The connection is permanent; the flag is read at the click, so SetSortHeader can switch
    // sorting at any time.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (sortHeader) SortByColumn(column);
    });
}

int CEditListCtrl::InsertColumn(int index, const QString& heading, Qt::Alignment alignment, int width, int editKind,
                                const QStringList& choices) {
    if (index < 0) return -1;
    const int at = gridModel->InsertColumn(index, {heading, width, alignment, editKind, choices});
    // The width is set at the position the model returns, not at the one asked for. A negative
    // index adds nothing and gives -1.
    setColumnWidth(at, width);
    return at;
}

int CEditListCtrl::InsertItem(int index, const QString& text) {
    // The row gets the palette's colours as they are at insertion, as its starting background and
    // text colour.
    const QPalette colours = palette();
    return gridModel->InsertRow(index, text, colours.color(QPalette::Base), colours.color(QPalette::Text));
}

void CEditListCtrl::DeleteAllItems() { gridModel->RemoveAllRows(); }

bool CEditListCtrl::SetCellText(int row, int column, const QString& text) {
    return gridModel->SetCellText(row, column, text);
}

bool CEditListCtrl::SetRowBkColor(int row, QColor colour) {
    gridModel->SetRowBackground(row, colour);
    return true;
}

void CEditListCtrl::SetRowEditable(int row, bool editable) { gridModel->MutableRow(row).editable = editable; }

void CEditListCtrl::SetChecked(int row, bool checked) {
    // The check state belongs to column 0 and is set through the model's setData, the same entry
    // that Qt's item views use.
    gridModel->setData(gridModel->index(row, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void CEditListCtrl::SetSortHeader(bool on) {
    sortHeader = on;
    // Sections stay clickable with sorting off too, because QHeaderView reports presses only for
    // clickable sections and headerActivity relies on them.
    horizontalHeader()->setSectionsClickable(true);
    // The arrow appears only once a column has been sorted; switching sorting off hides it but
    // keeps the last column and direction.
    horizontalHeader()->setSortIndicatorShown(on && sortColumn >= 0);
}

void CEditListCtrl::SortByColumn(int column) {
    // Clicking column 2 twice sorts it ascending, then descending. A click on column 0 starts
    // ascending, and going back to column 2 starts ascending again, since only the last column is
    // remembered.
    if (column == sortColumn) {
        sortAscending = !sortAscending;
    } else {
        sortColumn = column;
        sortAscending = true;
    }
    horizontalHeader()->setSortIndicatorShown(true);
    // The indicator only draws the arrow; the rows are put in order by SortRows below.
    horizontalHeader()->setSortIndicator(column, sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    gridModel->SortRows(column, sortAscending);
}

// Returns true only if an editor is open afterwards. A cell outside the grid, a column narrower
// than kMinimumEditWidth or a cell the model does not flag as editable is refused before anything
// scrolls.
bool CEditListCtrl::BeginCellEdit(int row, int column) {
    if (row < 0 || row >= gridModel->rowCount() || column < 0 || column >= gridModel->columnCount()) return false;
    if (columnWidth(column) < kMinimumEditWidth) return false;
    const QModelIndex index = gridModel->index(row, column);
    if (!(gridModel->flags(index) & Qt::ItemIsEditable)) return false;
    // Must come before edit: scrollContentsBy takes the focus back while a cell is being edited,
    // so scrolling afterwards would close the new editor.
    scrollTo(index);
    edit(index);
    // edit returns nothing here, so success is read from the view: either a widget sits on the
    // cell or the view is in its editing state.
    return indexWidget(index) != nullptr || state() == QAbstractItemView::EditingState;
}

void CEditListCtrl::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, so the row is selected before an editor opens on it.
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // A press beside the cells gives an invalid index and starts no edit.
    if (index.isValid()) BeginCellEdit(index.row(), index.column());
}

void CEditListCtrl::scrollContentsBy(int dx, int dy) {
    // A scroll closes an open editor, as taking the focus does.
    if (state() == QAbstractItemView::EditingState) setFocus();
    QTableView::scrollContentsBy(dx, dy);
}

}  // namespace ui
