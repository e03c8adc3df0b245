/*
 * Each builder fills the fields its arguments name and leaves the rest at the struct's defaults,
 * so a test states just what its drawing depends on. The results go into a page's inputs, where
 * the caller picks the map key, usually the same id or line it passed to the builder. After a
 * Refresh, Text turns the drawing into one line that a test can compare or print.
 */
#pragma once
// Hand-made loader tables and trees for the flow page's drawings, and a short text of a
// drawing for failure messages.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/shell/flow_page_inputs.h"
#include "app/ui/shell/graph_drawing.h"

namespace flow_page_test {

inline constexpr int kWidth = 1000;  // page width in pixels: 20000 units

// The callees keep the order given; each class id is stored as both key and value.
inline FunctionInfo Function(int id, const std::string& name, int line, std::vector<int> callees,
                             std::vector<int> classes = {}, int namespaceId = 0, int classId = -1) {
    FunctionInfo function;
    function.id = id;
    function.name = name;
    function.declStartLine = line;
    function.calleeIds = std::move(callees);
    for (int c : classes) function.idSet.emplace(c, c);
    function.namespaceId = namespaceId;
    function.classId = classId;
    return function;
}

// Bases are given by name and all carry the same value 5, while members are given by id and map to
// themselves.
inline ClassInfo Class(int id, const std::string& name, int line, int namespaceId = 0,
                       std::vector<std::string> bases = {}, std::vector<int> members = {}) {
    ClassInfo info;
    info.classId = id;
    info.className = name;
    info.startLine = line;
    info.namespaceId = namespaceId;
    for (const std::string& base : bases) info.baseClasses.emplace(base, 5);
    for (int member : members) info.relatedIds.emplace(member, member);
    return info;
}

// The id serves as record key too. Classes and functions map to the parent, not to this namespace:
// Namespace(5, 2, "n", 10, {7}) stores 7 with 2.
inline NamespaceInfo Namespace(int id, int parent, const std::string& name, int line, std::vector<int> classes = {},
                               std::vector<int> functions = {}) {
    NamespaceInfo info;
    info.recordKey = id;
    info.namespaceId = id;
    info.parentId = parent;
    info.name = name;
    info.startLine = line;
    for (int c : classes) info.outsideClasses.emplace(c, parent);
    for (int f : functions) info.outsideFunctions.emplace(f, parent);
    return info;
}

inline FunUseData Call(int from, int to) {
    FunUseData call;
    call.clientFunSeq = from;
    call.serverFunSeq = to;
    return call;
}

// The id is stored as entityId for every kind, and again in the one field that matches the kind.
inline reports::CallTreeNode Entry(int kind, int id) {
    reports::CallTreeNode node;
    node.kind = kind;
    node.entityId = id;
    if (kind == reports::kCallTreeFunction) node.functionId = id;
    if (kind == reports::kCallTreeClass) node.classId = id;
    if (kind == reports::kCallTreeNamespace) node.namespaceId = id;
    return node;
}

// Keys count from 1 in the order given, since the size is read before each insert; an entity
// listed twice keeps both places.
inline reports::CallTreeRootList Entries(const std::vector<reports::CallTreeNode>& nodes) {
    reports::CallTreeRootList list;
    for (const auto& node : nodes) list.emplace(static_cast<int>(list.size()) + 1, node);
    return list;
}

// Both lists are read by position, so they need equal lengths: kinds[i] belongs to the link to
// to[i]. A target of -1 is the exit.
inline FlowNodeEdges Edges(int from, std::vector<int> to, std::vector<int> kinds) {
    return FlowNodeEdges{from, std::move(to), std::move(kinds)};
}

// Sons are file indexes and may name a file the tree lacks.
inline project::FileUseEntry FileUse(int index, const std::string& path, std::set<int> sons) {
    project::FileUseEntry entry;
    entry.index = index;
    entry.path = path;
    entry.sons = std::move(sons);
    return entry;
}

// "n1(x,y)s3 n2… | 1>2:0/0 …": nodes with place and shape, links with style and shape.
inline std::string Text(const ui::GraphDrawing& drawing) {
    // Nodes and links appear in the drawing's own order, so equal texts mean equal order too. An
    // empty drawing gives just "|".
    std::string text;
    for (const ui::DrawnNode& node : drawing.Nodes()) {
        text += "n" + std::to_string(node.number) + "(" + std::to_string(node.left) + "," + std::to_string(node.top) +
                ")s" + std::to_string(node.shape) + " ";
    }
    text += "|";
    for (const ui::DrawnLink& link : drawing.Links()) {
        text += " " + std::to_string(link.from) + ">" + std::to_string(link.to) + ":" + std::to_string(link.style) +
                "/" + std::to_string(link.shape);
    }
    return text;
}

}  // namespace flow_page_test
