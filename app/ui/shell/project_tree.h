#pragma once
// The navigation tree's content without a window: its items (each with its TreeNodeId,
// text, two images and a bold flag), the node-path map (file item id -> full path), the
// file-use map of the project document, and the rule catalogues and thresholds each build
// loads. ProjectTreeBuilder (tree_builder.h) fills it; the Qt tree shows it.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/project/project_outline.h"
#include "app/rules/rule_catalogue.h"
#include "app/ui/shell/node_ids.h"
#include "core/paths/file_kind.h"

namespace ui {

// Image indices of the tree's image list.
namespace tree_images {
constexpr int kSelected = 0;
constexpr int kSelectedWithProblems = 1;
constexpr int kNormal = 2;
constexpr int kWithProblems = 3;
constexpr int kFolder = 4;
constexpr int kFolderSelected = 5;
}  // namespace tree_images

struct TreeItem {
    int id = 0;
    std::string text;
    int image = tree_images::kNormal;
    int selectedImage = tree_images::kSelected;
    bool bold = false;
    int parent = -1;            // index of the parent item; -1 for the root
    std::vector<int> children;  // indices, in the order appended
};

class ProjectTree {
public:
    static constexpr int kNone = -1;

    // Appends an item under parent (kNone: at the top level); its index.
    int AddItem(int parent, int id, std::string text, int image, int selectedImage, bool bold = false);
    // Takes back the item added last, when nothing was added below it.
    void RemoveLastLeaf();
    // Removes every item and empties the per-build tables (not the catalogues).
    void Reset();

    const std::vector<TreeItem>& Items() const { return items; }
    const TreeItem& Item(int index) const { return items[index]; }
    bool Empty() const { return items.empty(); }
    // The first top-level item, kNone when the tree is empty.
    int Root() const { return items.empty() ? kNone : 0; }

    // The first analysable function item at or below item's children (the designed search,
    // which prefers a first child with an id from 1 to 10000); kNone when there is none.
    int FindFirstFunctionItem(int item) const;
    // The file a node belongs to: a function, namespace or class asks its parent; a file
    // item has its path in the node-path map; the single-file root has the current file.
    // Empty for every other node.
    std::string GetFileOfNode(int id, int item) const;
    // The first item carrying id, in pre-order; kNone when none does.
    int FindItemById(int id) const;

    // The catalogue a run of the file kind is handed: Java's for 103, else C/C++'s.
    const app::rules::RuleCatalogue& CatalogueFor(int fileKind) const;

    std::string currentFilePath;                      // the single file; the file of the node last chosen
    std::map<int, std::string> nodePaths;             // file item id -> full path; the first path of an id wins
    std::map<int, project::FileUseEntry> fileUses;    // file index -> entry of FileUseTree
    bool projectComplete = false;
    int fileKind = FILE_KIND_C;                       // the kind of the file last opened or analysed
    app::rules::RuleCatalogue cppCatalogue;           // c_cpp_rules.xml at the last build
    app::rules::RuleCatalogue javaCatalogue;          // java_rules.xml at the last build
    std::map<int, int> thresholds;                    // met_val.xml at the last build

private:
    std::vector<TreeItem> items;
};

}  // namespace ui
