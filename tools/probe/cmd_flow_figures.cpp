/*
 * Turns one function's flow graph, block tree and file tables into numbers and tab-separated lines
 * whose first field tells their kind. The printing functions append to the caller's string, so the
 * caller decides when the text is written out. The operator scan runs once for a file, and its
 * ascending line list is then handed to the adjust step of each function, which searches it by
 * binary search. No state is kept between calls.
 */
#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "core/stream/bren_stream.h"
#include "core/scanner/token_scanner.h"
#include "tools/probe/cmd_flow.h"

namespace flow_command {

// Nodes and edges are counted over the whole map, the cyclomatic number only over what a walk from
// the body start reaches. One two-way node and one three-way node on that walk give 1 + 1 + 2 = 4.
GraphFigures Figures(const NodeMap& map, int bodyStartLine) {
    GraphFigures figures;
    figures.nodes = map.size();
    for (const auto& [line, node] : map) figures.edges += node.dstNodes.size();
    std::set<int> reached{bodyStartLine};
    std::vector<int> pending{bodyStartLine};
    while (!pending.empty()) {
        const int line = pending.back();
        pending.pop_back();
        auto found = map.find(line);
        // A successor line may have no entry in the map. A node without successors is passed over
        // because it would otherwise add -1.
        if (found == map.end() || found->second.dstNodes.empty()) continue;
        figures.cyclomatic += static_cast<long long>(found->second.dstNodes.size()) - 1;
        for (const DstNode& next : found->second.dstNodes) {
            // insert reports true only for a new line, so a loop in the graph cannot keep the walk
            // going.
            if (reached.insert(next.line).second) pending.push_back(next.line);
        }
    }
    return figures;
}

void PrintGraph(const NodeMap& map, int id, std::string& out) {
    const std::string fun = std::to_string(id);
    for (const auto& [line, node] : map) {
        out += "node\t" + fun + "\t" + std::to_string(line) + "\t" + std::to_string(node.nodeType) + "\t" +
               std::to_string(node.line) + "\t" + std::to_string(node.dstNodes.size()) + "\n";
    }
    for (const auto& [line, node] : map) {
        for (const DstNode& next : node.dstNodes) {
            out += "edge\t" + fun + "\t" + std::to_string(line) + "\t" + std::to_string(next.line) + "\t" +
                   std::to_string(next.linkCode) + "\t" + std::to_string(next.nodeType) + "\n";
        }
    }
}

void PrintTree(const pathwork::BlockTree& tree, int id, std::string& out) {
    // At most this many lines: shared son lists could unfold into far more.
    constexpr std::size_t kMaxLines = 100000;
    std::size_t printed = 0;
    std::vector<std::pair<int, int>> pending;  // node, depth
    const std::vector<int>& functions = tree.Sons(0);
    // Sons go on the stack in reverse so that the first is popped first, and its whole subtree
    // comes out before the second. Node 0 itself is not printed.
    for (auto it = functions.rbegin(); it != functions.rend(); ++it) pending.emplace_back(*it, 0);
    while (!pending.empty() && printed < kMaxLines) {
        const auto [index, depth] = pending.back();
        pending.pop_back();
        const pathwork::TreeNode& n = tree.Node(index);
        out += "block\t" + std::to_string(id) + "\t" + std::to_string(depth) + "\t" + std::to_string(n.ownerLine) +
               "\t" + std::to_string(n.startLine) + "\t" + std::to_string(n.beginLine) + "\t" +
               std::to_string(n.endLine) + "\t" + std::to_string(n.type) + "\n";
        ++printed;
        const std::vector<int>& sons = tree.Sons(index);
        for (auto it = sons.rbegin(); it != sons.rend(); ++it) pending.emplace_back(*it, depth + 1);
    }
}

std::vector<int> LogicalOperatorLines(const std::string& refPath) {
    std::vector<int> lines;
    std::FILE* file = std::fopen(refPath.c_str(), "rb");
    // An unreadable file gives the same empty list as a file without operators.
    if (file == nullptr) return lines;
    BrenStream stream(file);
    std::fclose(file);
    CTokenScanner scanner;
    scanner.SetMode(37);
    scanner.SetLine(1);
    scanner.SetStreamEnd(stream.end());
    for (TokenRange t = scanner.GetToken(stream.begin(), stream.end(), true); !(t.first == stream.end());
         t = scanner.GetToken(t.second, stream.end(), true)) {
        std::string text;
        // Three characters are enough, since a longer token already differs from all three
        // operators.
        for (BrenStream::iterator it = t.first; !(it == t.second) && text.size() < 3; ++it) text += *it;
        if (text == "&&" || text == "||" || text == "?") lines.push_back(scanner.GetLine());
    }
    return lines;
}

void PrintAdjust(const pathwork::FileTables& tables, const std::vector<int>& operatorLines, const FunctionInfo& function,
                 std::string& out) {
    int withoutDefault = 0;
    for (const SwitchData& s : tables.switchList) {
        if (s.funSeq != function.id) continue;
        bool labels = false, hasDefault = false;
        for (const CaseData& c : tables.caseList) {
            if (c.switchBeginLine != s.beginLine) continue;
            labels = true;
            hasDefault = hasDefault || c.caseFlag;
        }
        // A switch with no case records is not counted.
        if (labels && !hasDefault) ++withoutDefault;
    }
    int withoutCondition = 0;
    for (const auto& [key, loop] : tables.forMap) {
        if (loop.funSeq == function.id && loop.condText.empty()) ++withoutCondition;
    }
    // The scanner's lines only grow, so the function's operators are one run of the list.
    const auto first = std::lower_bound(operatorLines.begin(), operatorLines.end(), function.bodyStartLine);
    const auto last = std::upper_bound(first, operatorLines.end(), function.endLine);
    const auto logical = last - first;
    out += "adjust\t" + std::to_string(function.id) + "\t" + std::to_string(logical) + "\t" +
           std::to_string(withoutDefault) + "\t" + std::to_string(withoutCondition) + "\n";
}

}  // namespace flow_command
