/*
 * Links, walks and frees expression trees, using vectors on the heap in place of recursion so that
 * a deep tree can't exhaust the call stack.
 */
#include "core/expr/exp_node.h"

#include <algorithm>
#include <utility>

void LinkLeft(nodNew* parent, nodNew* child) {
    parent->left = child;
    if (child) child->parent = parent;
}

void LinkRight(nodNew* parent, nodNew* child) {
    parent->right = child;
    if (child) child->parent = parent;
}

std::vector<nodNew*> SubtreeNodes(nodNew* node) {
    std::vector<nodNew*> nodes;
    if (node) nodes.push_back(node);
    // The vector serves as its own queue: children appended here are visited by later turns, so
    // size() must be read anew each time.
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]->left) nodes.push_back(nodes[i]->left);
        if (nodes[i]->right) nodes.push_back(nodes[i]->right);
    }
    return nodes;
}

void DeleteSubtree(nodNew* node) {
    // The list is complete before the first delete, so no freed node is read.
    for (nodNew* n : SubtreeNodes(node)) delete n;
}

int SubtreeHeight(const nodNew* node) {
    int height = 0;
    std::vector<std::pair<const nodNew*, int>> pending;
    if (node) pending.emplace_back(node, 1);
    while (!pending.empty()) {
        auto [n, depth] = pending.back();
        pending.pop_back();
        height = std::max(height, depth);
        if (n->left) pending.emplace_back(n->left, depth + 1);
        if (n->right) pending.emplace_back(n->right, depth + 1);
    }
    return height;
}
