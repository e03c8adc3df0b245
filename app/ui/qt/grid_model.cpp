/*
 * Serves the grid's rows and columns to Qt views and tells them about changes made through its
 * inserting, removing, editing and sorting methods. Rows may hold fewer cells than there are
 * columns: CellText reads a missing cell as empty and SetCellText fills the row up on demand, so
 * texts should be reached through these two. Changes of shape are bracketed by Qt's begin and end
 * calls, and row and column numbers passed to the plain accessors must be in range, since they are
 * not checked.
 */
#include "app/ui/qt/grid_model.h"

#include <algorithm>

#include "app/ui/shell/grid_compare.h"

namespace ui {

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(rows.size()); }

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const GridRow& row = rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return CellText(index.row(), index.column());
    // An unset colour gives an empty variant, which leaves the view to its own palette.
    case Qt::BackgroundRole: return row.background.isValid() ? QVariant(row.background) : QVariant();
    case Qt::ForegroundRole: return row.text.isValid() ? QVariant(row.text) : QVariant();
    case Qt::TextAlignmentRole: return QVariant::fromValue(columns[index.column()].alignment | Qt::AlignVCenter);
    case Qt::CheckStateRole:
        if (checkBoxes && index.column() == 0) return row.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    default: return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    if (role == Qt::CheckStateRole && checkBoxes && index.column() == 0) {
        // Anything but Qt::Checked, a partial tick included, is stored as unticked.
        rows[index.row()].checked = value.toInt() == Qt::Checked;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    if (role != Qt::EditRole) return false;
    SetCellText(index.row(), index.column(), value.toString());
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns.size())) return {};
    if (role == Qt::DisplayRole) return columns[section].heading;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns[section].alignment | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (checkBoxes && index.column() == 0) flags |= Qt::ItemIsUserCheckable;
    const int kind = columns[index.column()].editKind;
    const bool editorKind = kind == kGridEditBox || kind == kGridDropDown || kind == kGridButton;
    // Both must hold: the row is marked editable and the column's kind is one that
    // GridDelegate::createEditor can build.
    if (rows[index.row()].editable && editorKind) flags |= Qt::ItemIsEditable;
    return flags;
}

int GridModel::InsertColumn(int index, GridColumn column) {
    // With 3 columns, -1 becomes 0 and 9 becomes 3.
    const int at = std::clamp(index, 0, static_cast<int>(columns.size()));
    beginInsertColumns(QModelIndex(), at, at);
    columns.insert(columns.begin() + at, std::move(column));
    for (GridRow& row : rows) {
        // Keeps the texts to the right under their own headings. A row of one cell gets an empty
        // cell for a column at 1, but stays as it is for a column at 3, where CellText reads empty
        // anyway.
        if (at <= row.cells.size()) row.cells.insert(at, QString());
    }
    endInsertColumns();
    return at;
}

int GridModel::InsertRow(int index, const QString& firstCell, QColor background, QColor text) {
    const int at = std::clamp(index, 0, static_cast<int>(rows.size()));
    beginInsertRows(QModelIndex(), at, at);
    GridRow row;
    row.cells.append(firstCell);
    row.background = background;
    row.text = text;
    rows.insert(rows.begin() + at, std::move(row));
    endInsertRows();
    return at;
}

void GridModel::AppendRows(std::vector<GridRow> added) {
    // Qt's range is inclusive: 3 rows added to 5 are announced as 5 to 7. With nothing to add, the
    // last would lie before the first.
    if (added.empty()) return;
    const int first = static_cast<int>(rows.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(added.size()) - 1);
    for (GridRow& row : added) rows.push_back(std::move(row));
    endInsertRows();
}

void GridModel::RemoveAllRows() {
    beginResetModel();
    rows.clear();
    endResetModel();
}

QString GridModel::CellText(int row, int column) const {
    const QStringList& cells = rows[row].cells;
    return column < cells.size() ? cells[column] : QString();
}

bool GridModel::SetCellText(int row, int column, const QString& text) {
    // An unchanged text sends no signal, and an empty text for a missing cell does not lengthen
    // the row.
    if (CellText(row, column) == text) return true;
    // Writing column 3 of a row with one cell first appends three empty cells.
    QStringList& cells = rows[row].cells;
    while (cells.size() <= column) cells.append(QString());
    cells[column] = text;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void GridModel::SetRowBackground(int row, QColor colour) {
    if (rows[row].background == colour) return;
    rows[row].background = colour;
    RowChanged(row);
}

void GridModel::SetCheckBoxes(bool on) {
    // A reset makes views read the flags and ticks of column 0 afresh; the ticks themselves stay
    // in the rows.
    beginResetModel();
    checkBoxes = on;
    endResetModel();
}

void GridModel::SortRows(int column, bool ascending) {
    // Views may create persistent indexes in answer to this signal, so the list of them is taken
    // afterwards.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // The keys are converted once per row here rather than in each comparison.
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) keys.push_back(CellText(static_cast<int>(i), column).toStdString());
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int compared = CompareGridTexts(keys[a], keys[b]);
        // Descending flips the test instead of reversing the result, which would also reverse
        // equal rows.
        return ascending ? compared < 0 : compared > 0;
    });
    std::vector<GridRow> sorted;
    sorted.reserve(rows.size());
    std::vector<int> newPlace(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // order maps new place to old row, newPlace the other way round: order {2, 0, 1} gives
        // newPlace {1, 2, 0}. Selections and other persistent indexes follow their rows through
        // it.
        newPlace[order[i]] = static_cast<int>(i);
        sorted.push_back(std::move(rows[order[i]]));
    }
    rows = std::move(sorted);
    QModelIndexList after;
    for (const QModelIndex& index : before) after.append(this->index(newPlace[index.row()], index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GridModel::RowChanged(int row) {
    // Without columns the last index would be at column -1, which is not valid.
    if (columns.empty()) return;
    emit dataChanged(index(row, 0), index(row, static_cast<int>(columns.size()) - 1));
}

}  // namespace ui
