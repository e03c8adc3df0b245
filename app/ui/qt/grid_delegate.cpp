/*
 * Opens editors over grid cells, moves text between them and the model, and reports clicks and
 * changed texts through two callbacks. createEditor stamps the opening text, row and column on the
 * widget as properties; setModelData and the Escape branch of eventFilter later read them in
 * ReportIfChanged. The stamps travel with the editor, so the delegate keeps no record of which
 * cell is open.
 */
#include "app/ui/qt/grid_delegate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/qt/grid_model.h"

namespace ui {

namespace {

constexpr const char* kStartText = "gridStartText";
constexpr const char* kRow = "gridRow";
constexpr const char* kColumn = "gridColumn";
constexpr int kDropDownExtraHeight = 100;

}  // namespace

GridDelegate::GridDelegate(GridModel& gridModel, QObject* parent) : QStyledItemDelegate(parent), model(gridModel) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const GridColumn& column = model.Column(index.column());
    const QString text = model.CellText(index.row(), index.column());
    QWidget* editor = nullptr;
    switch (column.editKind) {
    case kGridButton: {
        auto* button = new QPushButton(text, parent);
        const int row = index.row();
        const int col = index.column();
        connect(button, &QPushButton::clicked, this, [this, row, col] {
            if (buttonClicked) buttonClicked(row, col);
        });
        editor = button;
        break;
    }
    case kGridEditBox: {
        auto* edit = new QLineEdit(parent);
        edit->setAlignment(column.alignment);
        editor = edit;
        break;
    }
    case kGridDropDown: {
        auto* combo = new QComboBox(parent);
        combo->addItems(column.choices);
        editor = combo;
        break;
    }
    // Returns before the setProperty calls below, which would otherwise go through a null pointer;
    // a null editor means the view opens none.
    default: return nullptr;
    }
    editor->setProperty(kStartText, text);
    editor->setProperty(kRow, index.row());
    editor->setProperty(kColumn, index.column());
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = model.CellText(index.row(), index.column());
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
        edit->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // findText gives -1 for a text that is not among the choices, which leaves the box with
        // nothing selected.
        combo->setCurrentIndex(combo->findText(text));
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    // A button holds no text to store: EditorText would give an empty string and wipe the cell.
    if (qobject_cast<QPushButton*>(editor)) return;
    // Stored before the report, so a callback that reads the model finds the new text.
    model.SetCellText(index.row(), index.column(), EditorText(editor));
    ReportIfChanged(editor);
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
    QRect area = option.rect;
    // A drop-down outgrows its cell: a cell 80 wide and 20 high at (10, 40) gives an editor 82 by
    // 122 at (8, 38).
    if (qobject_cast<QComboBox*>(editor)) area.adjust(-2, -2, 0, kDropDownExtraHeight);
    editor->setGeometry(area);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(object);
    if (edit != nullptr && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Cancelled: the cell keeps its text, but what was typed is still reported.
        ReportIfChanged(edit);
    }
    // The base filter closes the editor on Escape, so the report has to come first, while the
    // typed text can still be read.
    return QStyledItemDelegate::eventFilter(object, event);
}

QString GridDelegate::EditorText(const QWidget* editor) {
    if (auto* edit = qobject_cast<const QLineEdit*>(editor)) return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(editor)) return combo->currentText();
    return {};
}

void GridDelegate::ReportIfChanged(const QWidget* editor) const {
    if (!cellChanged || EditorText(editor) == editor->property(kStartText).toString()) return;
    cellChanged(editor->property(kRow).toInt(), editor->property(kColumn).toInt());
}

}  // namespace ui
