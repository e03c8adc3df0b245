#pragma once
// PathworkFlow: the engine's flow object, pathwork's CControlFlow held by value. Every
// query goes to that object unchanged; the successors of a node come from its in-memory
// list, so the walks write no successor file. The object also counts the Init calls,
// which is what the load step's reset of the flow object can be seen by.
#include "flow/control_flow.h"
#include "metrics/flow_seam/flow_queries.h"

class PathworkFlow : public FlowQueries {
public:
    std::unique_ptr<FlowQueries> Clone() const override;

    void Init() override;
    void SetMaxPathCount(int limit) override;
    int GetAllFunPath(const char* root, const char* source, const char* folder, int functionId, int flag) override;
    bool GetIfPathWalkCut() override;
    int GetFunNodeCount() override;
    int GetPathNodeCount(int functionId) override;
    int GetFunFlowOriginLine(int which) override;
    int GetDstNodes(int nodeLine, int which) override;
    std::map<int, int> GetSuccessorMap(int nodeLine, int which, const std::string& successorFile) override;
    float GetFunLinePathAverageDensity(int* out) override;
    void BuildBlockTree(int functionId, int mode) override;
    void GetFunPathGraph(int functionId, int mode) override;

    int InitCount() const { return initCount; }

private:
    CControlFlow flow;
    int initCount = 0;
};
