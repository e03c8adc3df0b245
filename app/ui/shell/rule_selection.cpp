/*
 * Turns an XML rule catalogue into a flat pre-order list of check-box items and writes their
 * states back into the same document. Load fills the list by recursive descent, ClickCheckBox
 * changes states in the list alone, and Save carries them to the elements and then to the two
 * files. The list holds no pointers into the document, so Save finds each element again by its id.
 * The walks share the catalogue's one cursor, so each successful Descend has to be matched by an
 * Ascend.
 */
#include "app/ui/shell/rule_selection.h"

#include "app/rules/catalogue_listing.h"
#include "app/rules/decimal_text.h"
#include "app/rules/rule_catalogue.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace ui {

namespace {

// An empty value and "0" are unchecked; other text, such as "1" or "2", is checked.
bool IsSelectChecked(const std::string& select) { return !select.empty() && select != "0"; }

std::string RuleItemText(const CXmlDoc& catalogue) {
    std::string text = catalogue.GetChildAttribute("header");
    const int language = app::rules::ReadDecimal(catalogue.GetChildAttribute("language"));
    if (language == 101) text += "(仅适用cpp文件)";
    if (language == 100) text += "(仅适用c文件)";
    return text;
}

}  // namespace

void RuleSelection::Load(const std::string& folder, int languageCode) {
    programFolder = folder;
    cataloguePath = platform::JoinPath(folder, app::rules::CatalogueFileName(languageCode));
    // The root goes in before anything can fail, so items[0] exists after each Load and the items
    // of an earlier catalogue are gone.
    items.assign(1, RuleTreeItem{0, 0, -1, kRootText, false, false});
    catalogueLoaded = false;
    // A damaged catalogue shows as missing: its partial document must never be saved.
    if (!catalogue.LoadFromFile(cataloguePath)) return;
    // The catalogue element is the first child of the first top-level element; the cursor stays on
    // it for the attribute read and for the Descend in AddItems.
    catalogue.SetCursor(XmlCursor{});
    if (!catalogue.SeekElement() || !catalogue.SeekChildElement()) return;
    catalogueLoaded = true;
    // Here a missing `select` counts as checked, unlike on categories and rules.
    items[0].checked = catalogue.GetChildAttribute("select") != "0";
    AddItems(0, 1);
}

// Appends the entries below the cursor's child element, recursing into categories. Parents are
// kept as indices because push_back may move the items.
void RuleSelection::AddItems(int parent, int depth) {
    if (depth > app::rules::kMaxCategoryDepth + 1 || !catalogue.Descend()) return;
    while (catalogue.SeekChildElement()) {
        const std::string name = catalogue.GetChildName();
        const bool category = name == "category";
        // A rule is left out only when `done` is exactly "0"; elements other than rules and
        // categories are passed over.
        if (!category && (name != "rule" || catalogue.GetChildAttribute("done") == "0")) continue;
        RuleTreeItem item;
        item.id = app::rules::ReadDecimal(catalogue.GetChildAttribute("id"));
        item.depth = depth;
        item.parent = parent;
        item.text = category ? catalogue.GetChildAttribute("description") : RuleItemText(catalogue);
        item.checked = IsSelectChecked(catalogue.GetChildAttribute("select"));
        item.category = category;
        items.push_back(std::move(item));
        // The category was pushed last, so size() - 1 is its index, and its descendants land
        // directly behind it.
        if (category) AddItems(static_cast<int>(items.size()) - 1, depth + 1);
    }
    catalogue.Ascend();
}

int RuleSelection::FindItem(int id) const {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// Unchecking the only checked rule of a category also unchecks the category, and then the root if
// no other category is checked.
void RuleSelection::ClickCheckBox(std::size_t item) {
    if (item >= items.size()) return;
    const bool state = !items[item].checked;
    // Pre-order keeps an item's descendants right after it.
    for (std::size_t i = item; i < items.size() && (i == item || items[i].depth > items[item].depth); ++i) {
        items[i].checked = state;
    }
    // Goes from the nearest ancestor upwards, since each level reads the state just computed for
    // the level below. The root's parent of -1 ends the loop.
    for (int ancestor = items[item].parent; ancestor >= 0; ancestor = items[ancestor].parent) {
        bool anyChildChecked = false;
        for (const RuleTreeItem& child : items) anyChildChecked = anyChildChecked || (child.parent == ancestor && child.checked);
        items[ancestor].checked = anyChildChecked;
    }
}

std::string RuleSelection::OptRulePath() const { return platform::JoinPath(programFolder, kOptRuleFileName); }

RuleSelection::SaveResult RuleSelection::Save() {
    SaveResult result;
    if (!catalogueLoaded) return result;
    selectedRules.clear();
    // The root has no id to search for, so its state is stored here through the cursor and the
    // loop below starts at item 1.
    catalogue.SetCursor(XmlCursor{});
    if (catalogue.SeekElement() && catalogue.SeekChildElement()) {
        catalogue.PutChildAttribute("select", items[0].checked ? "1" : "0");
    }
    for (std::size_t i = 1; i < items.size(); ++i) StoreItemSelect(items[i].id, items[i].checked);
    // The catalogue goes first; if it cannot be written, opt_rule.dat is left alone and does not
    // get ahead of it.
    result.catalogueSaved =
        platform::ReplaceFile(cataloguePath, [this](const std::string& tempPath) { return catalogue.SaveToFile(tempPath); },
                              &result.failure);
    if (!result.catalogueSaved) return result;
    std::string lines;
    // The set gives ascending ids without repeats, one per line: 1003 and 1001 become
    // "1001\n1003\n".
    for (const int id : selectedRules) {
        result.optRules.push_back(id);
        lines += std::to_string(id) + "\n";
    }
    result.optRuleSaved = platform::ReplaceFile(OptRulePath(), lines, &result.failure);
    return result;
}

// Each search starts again from the top of the document, so the items may be stored in any order.
void RuleSelection::StoreItemSelect(int id, bool checked) {
    const std::string idText = std::to_string(id);
    catalogue.SetCursor(XmlCursor{});
    if (!catalogue.SeekElement()) return;
    while (catalogue.SeekChildElement()) {
        if (SetSelectById(idText, checked, 0)) return;
    }
}

// Searches the cursor's child element and then its rules and categories, depth first, stopping at
// the first match. Depth 0 is the catalogue element, so an item of depth d is reached with depth
// d, and the limit covers the deepest items AddItems can list.
bool RuleSelection::SetSelectById(const std::string& idText, bool checked, int depth) {
    if (depth > app::rules::kMaxCategoryDepth + 1 || !catalogue.Descend()) return false;
    bool found = catalogue.GetAttribute("id") == idText;
    if (found) {
        catalogue.PutAttribute("select", checked ? "1" : "0");
        const int id = app::rules::ReadDecimal(idText);
        // Ids below kFirstRuleId get their `select` but stay out of opt_rule.dat: a checked 1001
        // is listed, a checked 1000 is not.
        if (checked && id >= kFirstRuleId) selectedRules.insert(id);
    }
    while (!found && catalogue.SeekChildElement()) {
        const std::string name = catalogue.GetChildName();
        if (name == "rule" || name == "category") found = SetSelectById(idText, checked, depth + 1);
    }
    // Ascends after a match too, which leaves the caller's cursor on the level where it was.
    catalogue.Ascend();
    return found;
}

}  // namespace ui
