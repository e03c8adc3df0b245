#pragma once
// The grid list control: a report list of coloured rows over GridModel. The owner inserts
// columns (heading, alignment, width, edit kind, choices) and rows, sets cell texts and row
// colours and reads texts back. On request it sorts by a click on a heading (Qt's arrow in
// the sorted heading; the same heading again flips the direction) and ticks rows with check
// boxes in column 0. A click on a cell of an editable row in a column with an edit kind
// opens that column's in-place editor (none in a column narrower than 5 pixels). What the
// owner is told: a cell changed by an editor, an editor's button clicked, header activity.
#include <QColor>
#include <QStringList>
#include <QTableView>

#include "app/ui/qt/grid_model.h"

namespace ui {

class GridDelegate;

class CEditListCtrl : public QTableView {
    Q_OBJECT

public:
    static constexpr int kMinimumEditWidth = 5;

    explicit CEditListCtrl(QWidget* parent = nullptr);

    // The index of the new column, or -1 when it was refused (a negative index).
    int InsertColumn(int index, const QString& heading, Qt::Alignment alignment, int width,
                     int editKind = kGridNoEdit, const QStringList& choices = {});
    // A new row at index (at the end when beyond) with the list's current colours.
    int InsertItem(int index, const QString& text);
    void DeleteAllItems();
    int GetItemCount() const { return gridModel->rowCount(); }
    QString GetItemText(int row, int column) const { return gridModel->CellText(row, column); }
    // True; a cell that already holds the text is left untouched.
    bool SetCellText(int row, int column, const QString& text);
    bool SetRowBkColor(int row, QColor colour);
    // The row's cells may be opened by their column's editor.
    void SetRowEditable(int row, bool editable);

    void SetSortHeader(bool on);
    // What a click on the heading does.
    void SortByColumn(int column);
    int SortColumn() const { return sortColumn; }
    bool SortAscending() const { return sortAscending; }

    void SetCheckBoxes(bool on) { gridModel->SetCheckBoxes(on); }
    bool IsChecked(int row) const { return gridModel->Row(row).checked; }
    void SetChecked(int row, bool checked);

    // Opens the cell's editor when its row and column allow one; false when none opened.
    bool BeginCellEdit(int row, int column);

    GridModel& Model() { return *gridModel; }

signals:
    void cellChanged(int row, int column);     // the owner's WM_USER+8
    void buttonClicked(int row, int column);   // the owner's WM_USER+10
    void headerActivity();                     // the owner's WM_USER+5

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    GridModel* gridModel;
    GridDelegate* delegate;
    bool sortHeader = false;
    int sortColumn = -1;
    bool sortAscending = true;
};

}  // namespace ui
