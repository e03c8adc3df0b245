#pragma once
// InitCountingFlow: the engine's flow object until pathwork is bound. It builds no graph
// (every count is 0, every map empty) and counts the Init calls, which is what the load
// step's reset of the flow object can be seen by.
#include "metrics/flow_seam/flow_queries.h"

class InitCountingFlow : public FlowQueries {
public:
    std::unique_ptr<FlowQueries> Clone() const override;

    void Init() override;
    void SetMaxPathCount(int limit) override;
    int GetAllFunPath(const char* root, const char* source, const char* folder, int functionId, int flag) override;
    int GetFunNodeCount() override;
    int GetPathNodeCount(int functionId) override;
    int GetFunFlowOriginLine(int which) override;
    int GetDstNodes(int nodeLine, int which) override;
    float GetFunLinePathAverageDensity(int* out) override;
    int GetFunAllNode(const char* root, const char* source, const char* folder, int functionId, int flag) override;

    int InitCount() const { return initCount; }
    int MaxPathCount() const { return maxPathCount; }

private:
    int initCount = 0;
    int maxPathCount = 3000;
};
