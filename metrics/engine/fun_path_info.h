#pragma once
// The path and graph figures of one function, as the flow object's graph and paths give
// them (CFunMetricEngine::GetPathInfo).
struct FunPathInfo {
    int pathCount = 0;               // 21
    float averagePathSpan = 0;       // 22: nodes per path looked at
    float averagePathDensity = 0;    // 23
    int longestPath = 0;             // 32: nodes of the longest path looked at
    int nodeCount = 0;               // 24
    int basicBlockCount = 0;         // 25
    float averageBlockLength = 0;    // 26: lines per basic block
    int longestBlock = 0;            // 33
    int densityCount = 0;            // 34

    bool operator==(const FunPathInfo&) const = default;
};
