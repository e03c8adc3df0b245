#pragma once
// FlowQueries: what the metrics engine asks of pathwork's control-flow object, and nothing
// more. The engine owns one and reaches pathwork only through it, so a test can hand the
// engine a table-driven fake in place of pathwork's object.
//
// The operations mirror CControlFlow's exported members that the engine calls, with their
// arguments and results unchanged; GetSuccessorMap is the successor query as the engine
// reads it. Clone() is how a copied engine gets its own flow object
// with the same state (a copied CAnlySta copies its flow object).
#include <map>
#include <memory>
#include <string>

class FlowQueries {
public:
    virtual ~FlowQueries() = default;
    virtual std::unique_ptr<FlowQueries> Clone() const = 0;

    // Forgets the loaded file, so that the next query reads the intermediate files again.
    virtual void Init() = 0;
    // Path limit of the next enumeration.
    virtual void SetMaxPathCount(int limit) = 0;
    // Builds the function's graph and enumerates its paths; the number of stored paths.
    virtual int GetAllFunPath(const char* root, const char* source, const char* folder, int functionId,
                              int flag) = 0;
    // Whether a bound of the enumeration's own (not the path limit) cut the last
    // GetAllFunPath short: its path count is then no complete count.
    virtual bool GetIfPathWalkCut() = 0;
    // Nodes of the last graph built.
    virtual int GetFunNodeCount() = 0;
    // Writes fun_node.dat; the path count.
    virtual int GetPathNodeCount(int functionId) = 0;
    // Lowest node line of 1 or more of node map 0 or 1; -1 when that map is empty.
    virtual int GetFunFlowOriginLine(int which) = 0;
    // Writes temp_data.txt with the node's successors; their number.
    virtual int GetDstNodes(int nodeLine, int which) = 0;
    // The node's successors, line -> link code (a line listed twice keeps its first code).
    // Here through GetDstNodes and the successor file it writes, which the caller names; a
    // flow object that holds its graph in this process answers from memory instead.
    virtual std::map<int, int> GetSuccessorMap(int nodeLine, int which, const std::string& successorFile);
    // Average path density of the stored paths; the density count into *out.
    virtual float GetFunLinePathAverageDensity(int* out) = 0;
    // The block tree of the function from the loaded file's tables, in full mode (0) or
    // essential mode (1); it replaces that mode's tree.
    virtual void BuildBlockTree(int functionId, int mode) = 0;
    // The graph of the function from the stored tree of the mode, into node map 0 (mode 0)
    // or the second node map (mode 1), which is emptied first.
    virtual void GetFunPathGraph(int functionId, int mode) = 0;
};

// The flow object a new engine starts with.
std::unique_ptr<FlowQueries> MakeDefaultFlow();
