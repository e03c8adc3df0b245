/*
 * Keeps nodes and son lists in flat vectors that refer to each other by index, and answers line
 * queries over them. A builder makes the sons first, then the node that names their list, then
 * sets the root's list and calls IndexStartLines last. Until that call FindByStartLine finds
 * nothing, and so OrderedSons and TypeByBeginLine have nothing to work from. ToBlockNode does not
 * need the index: it follows the stored lists and unfolds them into separate values.
 */
#include "flow/graph/block_tree.h"

#include <unordered_set>
#include <utility>

namespace pathwork {

BlockTree::BlockTree() {
    nodes.push_back(TreeNode{});
    sonLists.emplace_back();
}

int BlockTree::AddNode(const TreeNode& node) {
    nodes.push_back(node);
    return static_cast<int>(nodes.size() - 1);
}

int BlockTree::AddSonList(std::vector<int> sons) {
    // Empty lists share id 0, which the constructor put in place, so a node without sons can still
    // go through Sons and EmptyList.
    if (sons.empty()) return 0;
    sonLists.push_back(std::move(sons));
    return static_cast<int>(sonLists.size() - 1);
}

void BlockTree::IndexStartLines() {
    firstByStartLine.clear();
    // Maps cached before this call were made from the old index and would be stale.
    orderedSons.clear();
    // Pre-order over the nodes; a shared son list is walked only the first time, since its
    // nodes met again later can no longer be the first with their start lines.
    std::unordered_set<int> walkedLists;
    std::vector<std::pair<int, std::size_t>> stack;  // son list, next position
    firstByStartLine.emplace(nodes[0].startLine, 0);
    walkedLists.insert(nodes[0].sons);
    stack.emplace_back(nodes[0].sons, 0);
    while (!stack.empty()) {
        auto& [list, position] = stack.back();
        const std::vector<int>& sons = sonLists[static_cast<std::size_t>(list)];
        if (position == sons.size()) {
            stack.pop_back();
            continue;
        }
        // The position moves on before the push below, because emplace_back may reallocate the
        // stack and leave the references into it dangling.
        const int node = sons[position++];
        firstByStartLine.emplace(nodes[static_cast<std::size_t>(node)].startLine, node);
        const int sonList = nodes[static_cast<std::size_t>(node)].sons;
        if (walkedLists.insert(sonList).second) stack.emplace_back(sonList, 0);
    }
}

int BlockTree::FindByStartLine(int line) const {
    auto found = firstByStartLine.find(line);
    return found == firstByStartLine.end() ? -1 : found->second;
}

const std::map<int, int>& BlockTree::OrderedSons(int startLine) const {
    auto cached = orderedSons.find(startLine);
    if (cached != orderedSons.end()) return cached->second;
    // An unknown line caches an empty map too. The returned reference survives later insertions,
    // since unordered_map does not move its elements, but not the clear in IndexStartLines.
    std::map<int, int>& ordered = orderedSons[startLine];
    const int node = FindByStartLine(startLine);
    if (node >= 0) {
        for (int son : Sons(node)) ordered.emplace(Node(son).beginLine, son);
    }
    return ordered;
}

int BlockTree::TypeByBeginLine(int line, int ownerStart) const {
    const std::map<int, int>& sons = OrderedSons(ownerStart);
    auto found = sons.find(line);
    if (found == sons.end()) return -1;
    const int type = Node(found->second).type;
    return type == 1 || type == 3 || type == 4 || type == 6 ? -1 : type;
}

BlockNode BlockTree::ToBlockNode(int node, std::size_t budget) const {
    auto value = [this](int index) {
        const TreeNode& n = Node(index);
        BlockNode b;
        b.ownerLine = n.ownerLine;
        b.startLine = n.startLine;
        b.beginLine = n.beginLine;
        b.endLine = n.endLine;
        b.type = n.type;
        return b;
    };
    BlockNode top = value(node);
    std::size_t copied = 1;
    // Depth first, building each son list into its parent's vector in place.
    std::vector<std::pair<BlockNode*, int>> pending{{&top, node}};
    while (!pending.empty() && copied < budget) {
        auto [target, index] = pending.back();
        pending.pop_back();
        const std::vector<int>& sons = Sons(index);
        target->sons.reserve(sons.size());
        for (int son : sons) {
            if (copied >= budget) break;
            target->sons.push_back(value(son));
            ++copied;
        }
        // Pointers are taken once the vector is filled, as growth could move its elements. With
        // budget 3 and four sons, the top and two sons are copied, and both still match sons[i].
        for (std::size_t i = 0; i < target->sons.size(); ++i) pending.emplace_back(&target->sons[i], sons[i]);
    }
    return top;
}

}  // namespace pathwork
