/*
 * Keeps the navigation tree as one flat vector in which parent and children are indexes into
 * items. Items are therefore appended and removed only at the end here, since any other removal
 * would shift the indexes. Searches return such an index, or kNone, and GetFileOfNode climbs the
 * parent links to find the file a node belongs to.
 */
#include "app/ui/shell/project_tree.h"

#include "core/paths/file_kind.h"

namespace ui {

int ProjectTree::AddItem(int parent, int id, std::string text, int image, int selectedImage, bool bold) {
    TreeItem item;
    item.id = id;
    item.text = std::move(text);
    item.image = image;
    item.selectedImage = selectedImage;
    item.bold = bold;
    item.parent = parent;
    const int index = static_cast<int>(items.size());
    items.push_back(std::move(item));
    // The parent must already be in items, so a tree is built from the top down.
    if (parent != kNone) items[parent].children.push_back(index);
    return index;
}

void ProjectTree::RemoveLastLeaf() {
    if (items.empty() || !items.back().children.empty()) return;
    const int index = static_cast<int>(items.size()) - 1;
    if (items.back().parent != kNone) {
        std::vector<int>& brothers = items[items.back().parent].children;
        // The item is the newest, so if its parent lists it, it stands last there; without this
        // the parent would keep an index past the end.
        if (!brothers.empty() && brothers.back() == index) brothers.pop_back();
    }
    items.pop_back();
}

void ProjectTree::Reset() {
    items.clear();
    nodePaths.clear();
    fileUses.clear();
    projectComplete = false;
}

namespace {

bool IsFunctionId(int id) { return id > 0 && id <= node_ids::kLastFunction; }

}  // namespace

int ProjectTree::FindFirstFunctionItem(int item) const {
    if (item == kNone || items[item].children.empty()) return kNone;
    const std::vector<int>& children = items[item].children;
    int child = children.front();
    if (items[child].id != 0 && items[child].id <= 10000) return child;
    // Siblings are walked by their place among the parent's children.
    std::size_t place = 0;
    const std::vector<int>* siblings = &children;
    while (child != kNone) {
        if (IsFunctionId(items[child].id)) return child;
        // The subtree of a child is searched before its next sibling, so a function nested below
        // an earlier item is found before a later one beside it.
        const int found = FindFirstFunctionItem(child);
        if (found != kNone) {
            // The found item is tested in turn; its siblings are walked from there on.
            child = found;
            siblings = &items[items[found].parent].children;
            place = 0;
            while ((*siblings)[place] != found) ++place;
            continue;
        }
        ++place;
        child = place < siblings->size() ? (*siblings)[place] : kNone;
    }
    return kNone;
}

std::string ProjectTree::GetFileOfNode(int id, int item) const {
    // Ids in these ranges have no path of their own, so the question goes to the parent until a
    // file or the single-file root answers. An item without a parent ends the climb with the empty
    // text.
    const bool asksParent = (id > node_ids::kNamespaceBase && id <= node_ids::kLastClass) ||
                            (id != 0 && id <= node_ids::kLastFunction);
    if (asksParent) {
        if (item == kNone || items[item].parent == kNone) return {};
        const int parent = items[item].parent;
        return GetFileOfNode(items[parent].id, parent);
    }
    if (id == node_ids::kSingleFileRoot) return currentFilePath;
    if (id > node_ids::kFileBase && id <= node_ids::kLastFile) {
        const auto found = nodePaths.find(id);
        return found == nodePaths.end() ? std::string() : found->second;
    }
    return {};
}

// When several items share an id, the first one appended is returned.
int ProjectTree::FindItemById(int id) const {
    // Items are stored in the order appended, which for a built tree is pre-order.
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (items[index].id == id) return static_cast<int>(index);
    }
    return kNone;
}

const app::rules::RuleCatalogue& ProjectTree::CatalogueFor(int kind) const {
    return kind == FILE_KIND_JAVA ? javaCatalogue : cppCatalogue;
}

}  // namespace ui
