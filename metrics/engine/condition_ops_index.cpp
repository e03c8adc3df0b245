/*
 * Keeps the begin lines sorted with a running operator total beside them, and answers a line range
 * as the difference of two totals. The constructor reads the tables once, so changed tables need a
 * new index.
 */
#include "metrics/engine/condition_ops_index.h"

#include <algorithm>

#include "metrics/engine/fun_metric_engine.h"
#include "metrics/engine/metric_tables.h"

ConditionOpsIndex::ConditionOpsIndex(const MetricTables& tables) {
    std::vector<std::pair<int, int>> statements;  // (begin line, operators)
    statements.reserve(tables.ifs.size() + tables.whiles.size() + tables.dos.size() + tables.fors.size());
    auto add = [&](int beginLine, const std::string& condition) {
        statements.emplace_back(beginLine, CFunMetricEngine::CountLogicalOps(condition));
    };
    for (const IfData& record : tables.ifs) add(record.beginLine, record.condText);
    for (const WhileData& record : tables.whiles) add(record.beginLine, record.condText);
    for (const DoData& record : tables.dos) add(record.beginLine, record.condText);
    for (const auto& [line, record] : tables.fors) add(record.beginLine, record.condText);
    // The four tables are appended one after another, while both searches in Between need
    // ascending lines.
    std::sort(statements.begin(), statements.end());
    beginLines.reserve(statements.size());
    runningOps.reserve(statements.size());
    long long total = 0;
    for (const auto& [line, ops] : statements) {
        total += ops;
        beginLines.push_back(line);
        runningOps.push_back(total);
    }
}

int ConditionOpsIndex::Between(int low, int high) const {
    if (high <= low) return 0;
    // The statements of lines low+1 .. high-1: from the first above low to the last below high.
    const auto first = std::upper_bound(beginLines.begin(), beginLines.end(), low) - beginLines.begin();
    const auto end = std::lower_bound(beginLines.begin(), beginLines.end(), high) - beginLines.begin();
    if (end <= first) return 0;
    const long long before = first > 0 ? runningOps[first - 1] : 0;
    return static_cast<int>(runningOps[end - 1] - before);
}
