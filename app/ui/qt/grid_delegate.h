#pragma once
// The grid list's in-place editors, chosen by the column's edit kind: an edit box (aligned as
// the column), a drop-down list of the column's choices, or a push button captioned with the
// cell text. An edit box or drop-down list that closes with a text other than the one it
// opened with reports the cell as changed, also after Escape (which leaves the cell as it
// was); a button reports its click.
#include <QStyledItemDelegate>
#include <functional>

namespace ui {

class GridModel;

class GridDelegate : public QStyledItemDelegate {
public:
    using CellReport = std::function<void(int row, int column)>;

    GridDelegate(GridModel& model, QObject* parent);

    void SetCellChanged(CellReport report) { cellChanged = std::move(report); }
    void SetButtonClicked(CellReport report) { buttonClicked = std::move(report); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The editor's text now, and the one it opened with.
    static QString EditorText(const QWidget* editor);
    void ReportIfChanged(const QWidget* editor) const;

    GridModel& model;
    CellReport cellChanged;
    CellReport buttonClicked;
};

}  // namespace ui
