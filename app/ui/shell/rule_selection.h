#pragma once
// The rule-selection dialog without its window: the rule catalogue of a language as a tree
// of check boxes, the check rule of a click, and the confirmation that stores every item's
// state as the `select` attribute of its element and lists the selected rules in
// opt_rule.dat. The navigation tree reads the catalogue again at the next project build.
#include <set>
#include <string>
#include <vector>

#include "core/paths/file_kind.h"
#include "model/xml/xml_doc.h"

namespace ui {

struct RuleTreeItem {
    int id = 0;        // 0 for the root, else the element's `id` read as a number
    int depth = 0;     // 0 for the root
    int parent = -1;   // index of the parent item; -1 for the root
    std::string text;  // the category's description or the rule's header with its suffix
    bool checked = false;
    bool category = false;  // a category, not a rule (nor the root)
};

class RuleSelection {
public:
    static constexpr const char* kRootText = "规则树";
    static constexpr const char* kOptRuleFileName = "opt_rule.dat";
    static constexpr int kJavaLanguage = FILE_KIND_JAVA;
    static constexpr int kFirstRuleId = 1001;

    // The catalogue of the language (103 java_rules.xml, any other c_cpp_rules.xml) in the
    // program folder. The root item always stands; without a loaded catalogue element it
    // is alone and unchecked.
    void Load(const std::string& programFolder, int languageCode);

    // The items in pre-order: an item, then its descendants, then its next sibling.
    const std::vector<RuleTreeItem>& Items() const { return items; }
    // The first item with the id; -1 when none has it.
    int FindItem(int id) const;
    // A click on an item's check box: the item and its descendants take the new state,
    // then each ancestor is checked exactly when one of its children is.
    void ClickCheckBox(std::size_t item);

    bool CatalogueLoaded() const { return catalogueLoaded; }
    const std::string& CataloguePath() const { return cataloguePath; }
    std::string OptRulePath() const;

    struct SaveResult {
        bool catalogueSaved = false;
        bool optRuleSaved = false;
        std::vector<int> optRules;  // the lines of opt_rule.dat, ascending
        std::string failure;        // why the file that was not saved could not be written
    };
    // The confirmation: every item's state into its element's `select` (ids compared as
    // decimal texts), the catalogue and opt_rule.dat each written whole in place of the
    // old file. A catalogue that did not load is never written, nor is opt_rule.dat then.
    SaveResult Save();

private:
    void AddItems(int parent, int depth);
    void StoreItemSelect(int id, bool checked);
    bool SetSelectById(const std::string& idText, bool checked, int depth);

    CXmlDoc catalogue;
    std::string programFolder;
    std::string cataloguePath;
    bool catalogueLoaded = false;
    std::vector<RuleTreeItem> items;
    std::set<int> selectedRules;  // the checked rules' ids, filled while saving
};

}  // namespace ui
