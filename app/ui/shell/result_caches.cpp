/*
 * Holds analysis results behind shared pointers to const values, so that storing, replacing or
 * dropping a result only swaps or erases pointers and leaves earlier holders undisturbed.
 * Violations, metrics and flows have one entry per file and are filled and erased together; the
 * call trees and project results are whole values replaced in one go. The class does no locking of
 * its own.
 */
#include "app/ui/shell/result_caches.h"

namespace ui {

namespace {

template <typename Value>
std::shared_ptr<const Value> Find(const std::map<std::string, std::shared_ptr<const Value>>& cache,
                                  const std::string& path) {
    const auto found = cache.find(path);
    // A plain find keeps a miss from adding an empty entry.
    return found == cache.end() ? nullptr : found->second;
}

// The map without the paths' entries, as a new shared value.
template <typename Map>
std::shared_ptr<const Map> Without(const Map& map, const std::set<std::string>& paths) {
    // Builds a second map instead of erasing in place, since pages may still hold the current one.
    Map kept;
    for (const auto& entry : map) {
        if (!paths.contains(entry.first)) kept.insert(entry);
    }
    return std::make_shared<const Map>(std::move(kept));
}

}  // namespace

// The metrics get their empty value here because Clear leaves them alone; Clear supplies the other
// shared values, so none is null after construction.
ResultCaches::ResultCaches() : projectMetrics(std::make_shared<const reports::ProjectMetricData>()) { Clear(); }

bool ResultCaches::HasNamespaceCallTree(const std::string& path, int namespaceIndex) const {
    const auto file = namespaceCallTrees->find(path);
    return file != namespaceCallTrees->end() && file->second.contains(namespaceIndex);
}

void ResultCaches::StoreFileRun(const std::string& path, const reports::AnalysisRun& run) {
    // The three maps are tested separately, and the test comes before the copy so that a kept
    // entry costs no new one.
    if (!flows.contains(path)) flows.emplace(path, std::make_shared<const FloMap>(run.Results().floMap));
    if (!violations.contains(path)) violations.emplace(path, std::make_shared<const FileViolationSet>(ViolationsOfRun(run)));
    if (!metrics.contains(path)) metrics.emplace(path, std::make_shared<const FileMetricSet>(FileMetricsOfRun(run)));
}

void ResultCaches::ReplaceFileRun(const std::string& path, const reports::AnalysisRun& run) {
    // The old entries must go first, as StoreFileRun would otherwise keep them.
    violations.erase(path);
    metrics.erase(path);
    flows.erase(path);
    StoreFileRun(path, run);
}

void ResultCaches::ReplaceFileCallTrees(reports::FileCallTrees trees) {
    fileCallTrees = std::make_shared<const reports::FileCallTrees>(std::move(trees));
}

void ResultCaches::ReplaceNamespaceCallTrees(reports::NamespaceCallTrees trees) {
    namespaceCallTrees = std::make_shared<const reports::NamespaceCallTrees>(std::move(trees));
}

void ResultCaches::StoreProjectRun(const reports::AnalysisRun& run) {
    projectViolations = std::make_shared<const reports::ProjectViolations>(run.Results().projectViolations);
    projectMetrics = std::make_shared<const reports::ProjectMetricData>(run.Results().projectMetrics);
}

void ResultCaches::Clear() {
    violations.clear();
    metrics.clear();
    flows.clear();
    // New empty values rather than null pointers: the lookups dereference these without a check.
    fileCallTrees = std::make_shared<const reports::FileCallTrees>();
    namespaceCallTrees = std::make_shared<const reports::NamespaceCallTrees>();
    projectViolations = std::make_shared<const reports::ProjectViolations>();
}

void ResultCaches::DropFiles(const std::set<std::string>& paths) {
    // Paths without an entry are simply passed over; the project run's violations and metrics are
    // left as they are.
    for (const std::string& path : paths) {
        violations.erase(path);
        metrics.erase(path);
        flows.erase(path);
    }
    fileCallTrees = Without(*fileCallTrees, paths);
    namespaceCallTrees = Without(*namespaceCallTrees, paths);
}

std::shared_ptr<const FileViolationSet> ResultCaches::Violations(const std::string& path) const {
    return Find(violations, path);
}

std::shared_ptr<const FileMetricSet> ResultCaches::Metrics(const std::string& path) const {
    return Find(metrics, path);
}

std::shared_ptr<const FloMap> ResultCaches::Flows(const std::string& path) const { return Find(flows, path); }

}  // namespace ui
