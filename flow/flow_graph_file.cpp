// The .flo writer: the graph is walked depth first from its smallest line with an
// explicit stack, so a long graph cannot exhaust the call stack; the records come in the
// order a recursive walk writes them.
#include <cstdio>
#include <utility>
#include <vector>

#include "flow/pathwork_loader.h"
#include "flow/paths/record_text.h"

void CPathworkLoader::WriteFlowGraphNode(std::string& out, int functionId, int flag, int line, bool& first) const {
    auto found = flowGraph.find(line);
    if (found == flowGraph.end()) return;
    for (const DstNode& dst : found->second.dstNodes) {
        if (!first) out += '\n';
        first = false;
        out += pathwork::SixColumnRecord(nullptr, {functionId, flag, line, dst.line, dst.linkCode});
    }
}

void CPathworkLoader::WriteFlowGraphFile(std::string auxBase, int functionId, int flag) {
    std::FILE* file = std::fopen((auxBase + ".flo").c_str(), "ab");
    if (!file) return;
    writtenNodes.clear();
    std::string out;
    if (!flowGraph.empty()) {
        bool first = functionId == 1 && flag == 0;
        // A node's edges are written when it is first reached; then its successors are
        // walked in list order, each one not reached before.
        struct Step {
            const std::vector<DstNode>* successors;
            std::size_t next;
        };
        std::vector<Step> stack;
        auto reach = [&](int line) {
            writtenNodes.insert(line);
            WriteFlowGraphNode(out, functionId, flag, line, first);
            auto found = flowGraph.find(line);
            if (found != flowGraph.end()) stack.push_back(Step{&found->second.dstNodes, 0});
        };
        reach(flowGraph.begin()->first);
        while (!stack.empty()) {
            Step& step = stack.back();
            if (step.next == step.successors->size()) {
                stack.pop_back();
                continue;
            }
            const int line = (*step.successors)[step.next++].line;
            if (!writtenNodes.contains(line)) reach(line);
        }
    }
    std::fwrite(out.data(), 1, out.size(), file);
    std::fclose(file);
}
