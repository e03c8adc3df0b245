#pragma once
// The grid list's rows and columns behind CEditListCtrl: per column its heading, width,
// alignment, edit kind and drop-down choices; per row its cells, background and text colour,
// whether its cells may be edited and, with check boxes on, whether it is ticked. Sorting
// reorders the rows by one column's texts (CompareGridTexts), keeping equal rows in order.
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <vector>

namespace ui {

// What an in-place editor of a column is; any other value: not editable.
enum GridEditKind : int { kGridNoEdit = 0, kGridEditBox = 1, kGridDropDown = 2, kGridButton = 4 };

struct GridColumn {
    QString heading;
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    int editKind = kGridNoEdit;
    QStringList choices;
};

struct GridRow {
    QStringList cells;
    QColor background;
    QColor text;
    bool editable = false;
    bool checked = false;
};

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Inserts a column before `index` (at the end when beyond); the index it took.
    int InsertColumn(int index, GridColumn column);
    // Appends a row (at `index` when inside) with the given colours; its index.
    int InsertRow(int index, const QString& firstCell, QColor background, QColor text);
    // Appends the rows at once (a page fills thousands).
    void AppendRows(std::vector<GridRow> added);
    void RemoveAllRows();

    const GridColumn& Column(int column) const { return columns[column]; }
    const GridRow& Row(int row) const { return rows[row]; }
    GridRow& MutableRow(int row) { return rows[row]; }
    QString CellText(int row, int column) const;
    // True when the cell held the text already (nothing changes).
    bool SetCellText(int row, int column, const QString& text);
    void SetRowBackground(int row, QColor colour);
    void SetCheckBoxes(bool on);
    bool CheckBoxes() const { return checkBoxes; }

    // Rows in the column's order, ascending or descending; equal rows keep their order.
    void SortRows(int column, bool ascending);

private:
    void RowChanged(int row);

    std::vector<GridColumn> columns;
    std::vector<GridRow> rows;
    bool checkBoxes = false;
};

}  // namespace ui
