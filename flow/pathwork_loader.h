#pragma once
// CPathworkLoader: pathwork's loader, the shared CFlowDataLoader with two additions that
// only pathwork needs: the writer of the .flo file (the edges of each function's
// control-flow graph, appended per function) and the reader of the special-symbol file
// specinfo.txt.
#include <map>
#include <set>
#include <string>

#include "flow/graph/flow_node.h"
#include "model/loader/flow_data_loader.h"

class CPathworkLoader : public CFlowDataLoader {
public:
    // ---- .flo -----------------------------------------------------------------------------
    // The graph that WriteFlowGraphFile writes next.
    void SetFlowGraph(NodeMap graph) { flowGraph = std::move(graph); }
    // Appends the edges of every node that the graph's smallest line reaches to auxBase +
    // ".flo", each node's edges once, depth first in successor order: records "%6d" x 5
    // (function id, flag, from line, to line, link code), each after a line break except
    // the very first record of the file (function 1, flag 0). Nothing when the file cannot
    // be opened or the graph is empty.
    void WriteFlowGraphFile(std::string auxBase, int functionId, int flag);

    // ---- specinfo.txt -----------------------------------------------------------------------
    // Adds the names of records 003 and 033 (columns 42-71, trimmed on both sides) and of
    // records 012 and 013 (columns 12-41, leading blanks removed) to their tables; a name
    // already present stays. A missing or empty file adds nothing.
    void LoadSpecInfo(std::string path);
    // The names of records 033.
    std::map<std::string, int> GetSpecInfoMap() const { return specInfo033; }
    const std::map<std::string, int>& SpecInfo003() const { return specInfo003; }
    const std::map<std::string, std::string>& SpecInfo012() const { return specInfo012; }
    const std::map<std::string, std::string>& SpecInfo013() const { return specInfo013; }

private:
    // The records of one node's edges; `first` is set while nothing has been written.
    void WriteFlowGraphNode(std::string& out, int functionId, int flag, int line, bool& first) const;

    NodeMap flowGraph;
    std::set<int> writtenNodes;
    std::map<std::string, int> specInfo003;
    std::map<std::string, int> specInfo033;
    std::map<std::string, std::string> specInfo012;
    std::map<std::string, std::string> specInfo013;
};
