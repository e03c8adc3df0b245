#pragma once
// The rule-selection dialog "规则设置": the rule catalogue of a language as a tree of check
// boxes under "规则树". A click on a box checks or clears the item with everything below it
// and recomputes the items above (RuleSelection's rule, not Qt's tri-state); OK stores
// the selection in the catalogue and opt_rule.dat.
#include <QDialog>
#include <string>
#include <vector>

#include "app/ui/shell/rule_selection.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

class CRuleSetDlg : public QDialog {
public:
    CRuleSetDlg(const std::string& programFolder, int languageCode, QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return tree; }
    const RuleSelection& Selection() const { return selection; }
    // The widget item of a tree item index (RuleSelection's order).
    QTreeWidgetItem* WidgetItem(int index) const { return widgetItems.at(static_cast<std::size_t>(index)); }
    // What confirming saved; set once OK ran.
    const RuleSelection::SaveResult& Saved() const { return saved; }

    void accept() override;

private:
    void LoadRuleTree();
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void ShowChecks();

    RuleSelection selection;
    RuleSelection::SaveResult saved;
    QTreeWidget* tree;
    std::vector<QTreeWidgetItem*> widgetItems;
    bool showing = false;
};

}  // namespace ui
