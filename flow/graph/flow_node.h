#pragma once
// The node model of a function's control-flow graph: the node map holds, per line, the
// node on that line (SrcNode) with its ordered successor entries (DstNode). A path is a
// vector of DstNode. Lines of zero or below are virtual exit nodes without successors.
#include <map>
#include <set>
#include <string>
#include <vector>

// One successor entry: an edge and the node it leads to.
struct DstNode {
    int line = 0;      // target line; the key of the target's own successors
    int linkCode = 0;  // 2 enters from the line before, 3 branch, jump or back edge
    int nodeType = 0;  // type code of the target as the adding step knows it, -1 none
    int spare = 0;
    // Carried with every entry and never filled by the builder.
    std::string text1{};
    std::string text2{};
    std::string text3{};
    std::multimap<int, int> multiMap1{};
    std::multimap<int, int> multiMap2{};
    std::vector<int> list1{};
    std::map<int, int> map1{};
    std::map<int, int> map2{};
    std::vector<int> list2{};
    std::set<int> set1{};

    bool operator==(const DstNode&) const = default;
};

// One graph node: its line, its own type code and its successors in insertion order.
struct SrcNode {
    int line = 0;
    int nodeType = 0;
    std::vector<DstNode> dstNodes{};

    bool operator==(const SrcNode&) const = default;
};

using NodeMap = std::map<int, SrcNode>;
using FlowPath = std::vector<DstNode>;
