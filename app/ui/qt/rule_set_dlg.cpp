/*
 * Mirrors a RuleSelection in a tree of check boxes and saves it on OK. The selection decides: a
 * click is passed to it by index, and all boxes are then set again from its items. The widget list
 * and the selection's items share one order, which each lookup by index relies on.
 */
#include "app/ui/qt/rule_set_dlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/ui/qt/dialog_buttons.h"
#include "app/ui/qt/ui_fonts.h"
#include "app/ui/shell/save_failure.h"

namespace ui {

CRuleSetDlg::CRuleSetDlg(const std::string& programFolder, int languageCode, QWidget* parent)
    : QDialog(parent), tree(new QTreeWidget) {
    setWindowTitle(QStringLiteral("规则设置"));
    setFont(WidgetFont());
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(true);
    connect(tree, &QTreeWidget::itemChanged, this, &CRuleSetDlg::OnItemChanged);
    auto* buttons = OkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree, 1);
    layout->addWidget(buttons);
    resize(DialogUnitsToPixels(*this, 321, 319));
    selection.Load(programFolder, languageCode);
    LoadRuleTree();
}

void CRuleSetDlg::LoadRuleTree() {
    // The itemChanged signal is already connected, and setting up an item that is in the tree
    // emits it. Without the flag, filling the tree would reach the selection as a series of
    // clicks.
    showing = true;
    QTreeWidgetItem* firstCategory = nullptr;
    for (const RuleTreeItem& item : selection.Items()) {
        // A negative parent makes a top-level item. Any other parent must come earlier in the
        // list, because its widget is looked up among those already made; at() throws otherwise.
        auto* widget = item.parent < 0 ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(WidgetItem(item.parent));
        widget->setText(0, QString::fromStdString(item.text));
        // A plain check box: the check rule is the selection's, never Qt's tri-state.
        widget->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        widget->setCheckState(0, item.checked ? Qt::Checked : Qt::Unchecked);
        widget->setData(0, Qt::UserRole, item.id);
        if (firstCategory == nullptr && item.category) firstCategory = widget;
        widgetItems.push_back(widget);
    }
    tree->expandAll();
    if (firstCategory != nullptr) tree->setCurrentItem(firstCategory);
    showing = false;
}

void CRuleSetDlg::OnItemChanged(QTreeWidgetItem* item, int column) {
    if (showing || column != 0) return;
    for (std::size_t index = 0; index < widgetItems.size(); ++index) {
        if (widgetItems[index] != item) continue;
        // The box toggled; the selection toggles the same item and carries the change.
        selection.ClickCheckBox(index);
        ShowChecks();
        return;
    }
}

void CRuleSetDlg::ShowChecks() {
    showing = true;
    for (std::size_t index = 0; index < widgetItems.size(); ++index) {
        widgetItems[index]->setCheckState(0, selection.Items()[index].checked ? Qt::Checked : Qt::Unchecked);
    }
    showing = false;
}

void CRuleSetDlg::accept() {
    saved = selection.Save();
    // A catalogue that did not load never holds the dialog open. Otherwise both files must be
    // saved before it closes, and if both failed the message names the catalogue.
    if (selection.CatalogueLoaded() && !(saved.catalogueSaved && saved.optRuleSaved)) {
        const std::string path = saved.catalogueSaved ? selection.OptRulePath() : selection.CataloguePath();
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(SaveFailureText(path, saved.failure)));
        return;
    }
    QDialog::accept();
}

}  // namespace ui
