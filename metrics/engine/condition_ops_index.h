#pragma once
// The logical operators (&& and ||) of every if, while, do and for condition of a file,
// counted once per tables and ordered by the statement's begin line, so that the count of
// one function's lines is two binary searches instead of a pass over every statement of
// the file (which made a file's metrics take time growing with the square of its
// functions).
#include <utility>
#include <vector>

struct MetricTables;

class ConditionOpsIndex {
public:
    ConditionOpsIndex() = default;
    explicit ConditionOpsIndex(const MetricTables& tables);

    // The operators of the statements that begin strictly between the two lines.
    int Between(int low, int high) const;

private:
    std::vector<int> beginLines;     // ascending
    std::vector<long long> runningOps;  // operators of the statements up to and including each
};
