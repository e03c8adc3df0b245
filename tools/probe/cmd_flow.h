#pragma once
// The figures `probe flow` prints beside a graph: its size and cyclomatic number, the block
// tree in pre-order, and the counts that tell the graph's cyclomatic number from a
// token-counting tool's.
#include <string>
#include <vector>

#include "flow/file_tables.h"
#include "flow/graph/block_tree.h"
#include "flow/graph/flow_node.h"

namespace flow_command {

struct GraphFigures {
    std::size_t nodes = 0;
    std::size_t edges = 0;
    long long cyclomatic = 1;
};

// NODES, EDGES and CYCLO: 1 plus, over the nodes reachable from the body start that have
// successors, the sum of (successors - 1).
GraphFigures Figures(const NodeMap& map, int bodyStartLine);
// The node and edge lines of a graph.
void PrintGraph(const NodeMap& map, int id, std::string& out);
// The block lines: the function node (depth 0) and its subtree in pre-order.
void PrintTree(const pathwork::BlockTree& tree, int id, std::string& out);
// The lines of the &&, || and ? tokens of the formatted file, in file order, read by the
// token scanner (comments, literals and directive lines hold no operators); read once per
// file, not per function.
std::vector<int> LogicalOperatorLines(const std::string& refPath);
// The adjust line: the function's &&, || and ? tokens on its formatted lines, its switches
// with case labels and no default label, its for loops without a condition.
void PrintAdjust(const pathwork::FileTables& tables, const std::vector<int>& operatorLines, const FunctionInfo& function,
                 std::string& out);

}  // namespace flow_command
