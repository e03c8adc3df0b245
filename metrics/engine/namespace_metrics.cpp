// Namespace metrics. A namespace is known by its id: every body of one qualified name
// (reopened in the source or in the headers it includes) has a record of its own that
// carries the shared id, so sub-namespaces are counted by id, not by record. The depth
// walk carries the ids on its chain and does not follow a sub-namespace already on it,
// so damaged records that close a cycle end the walk.
#include <algorithm>
#include <set>

#include "metrics/engine/fun_metric_engine.h"

namespace {

// Far above what real namespace trees need (a step is one namespace visited on one chain).
constexpr int kMaxNamespaceWalkSteps = 1000000;

// The ids of the namespaces directly inside `parentId`, each once.
std::set<int> SubNamespaces(const std::map<int, NamespaceInfo>& namespaces, int parentId) {
    std::set<int> ids;
    for (const auto& [key, record] : namespaces) {
        if (record.parentId == parentId && record.namespaceId != parentId) ids.insert(record.namespaceId);
    }
    return ids;
}

}  // namespace

bool CFunMetricEngine::GetNamespaceMetrics(int namespaceId, int /*n*/, int* out) const {
    const std::set<int> subs = SubNamespaces(tables.namespaces, namespaceId);
    int deepest = 0;
    NamespaceWalk depthWalk{{namespaceId}, 0};
    for (int sub : subs) deepest = std::max(deepest, NamespaceDepthBelow(1, sub, depthWalk));

    int classes = 0;
    for (const auto& [id, record] : tables.classes) classes += record.namespaceId == namespaceId ? 1 : 0;
    int variables = 0;
    for (const auto& [id, record] : tables.variables) variables += record.namespaceId == namespaceId ? 1 : 0;
    int functions = 0;
    for (const auto& [id, record] : tables.functions) functions += record.namespaceId == namespaceId ? 1 : 0;

    const int values[kNamespaceMetricCount] = {static_cast<int>(subs.size()), deepest, classes, variables, functions};
    std::copy(std::begin(values), std::end(values), out);
    return true;
}

int CFunMetricEngine::GetNamespaceDepth(int depth, int namespaceId) const {
    NamespaceWalk depthWalk;
    return NamespaceDepthBelow(depth, namespaceId, depthWalk);
}

int CFunMetricEngine::NamespaceDepthBelow(int depth, int namespaceId, NamespaceWalk& depthWalk) const {
    depthWalk.chain.push_back(namespaceId);
    int result = depth;
    for (int sub : SubNamespaces(tables.namespaces, namespaceId)) {
        if (std::find(depthWalk.chain.begin(), depthWalk.chain.end(), sub) != depthWalk.chain.end()) continue;
        if (++depthWalk.steps > kMaxNamespaceWalkSteps) break;
        result = std::max(result, NamespaceDepthBelow(depth + 1, sub, depthWalk));
    }
    depthWalk.chain.pop_back();
    return result;
}
