#pragma once
// The results of the analyses made since the last folder build, keyed by the source's full
// path: per file its violations, metrics and flow graphs (one run each), the call-relation
// trees of files and namespaces, and the project run's violations and metrics. Every value
// is stored once and never changed: a later run replaces the pointer, so pages that hold
// the old one keep reading a consistent value.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/reports/analysis_run.h"
#include "app/ui/shell/file_results.h"

namespace ui {

class ResultCaches {
public:
    ResultCaches();

    // A file has analysis results exactly when it has metrics.
    bool HasFileResults(const std::string& path) const { return metrics.contains(path); }
    bool HasFileCallTree(const std::string& path) const { return fileCallTrees->contains(path); }
    bool HasNamespaceCallTree(const std::string& path, int namespaceIndex) const;
    std::size_t FileCount() const { return metrics.size(); }

    // A file run's results; an entry already there for the path is kept.
    void StoreFileRun(const std::string& path, const reports::AnalysisRun& run);
    // A file run's results in place of the path's entry.
    void ReplaceFileRun(const std::string& path, const reports::AnalysisRun& run);
    // A call-tree run hands back the whole map it extended.
    void ReplaceFileCallTrees(reports::FileCallTrees trees);
    void ReplaceNamespaceCallTrees(reports::NamespaceCallTrees trees);
    void StoreProjectRun(const reports::AnalysisRun& run);

    // A folder build starts over. The project metrics stay: nothing resets them.
    void Clear();
    // Forgets every result of the files (parsed again by a load).
    void DropFiles(const std::set<std::string>& paths);

    // Null when the file has no entry.
    std::shared_ptr<const FileViolationSet> Violations(const std::string& path) const;
    std::shared_ptr<const FileMetricSet> Metrics(const std::string& path) const;
    std::shared_ptr<const FloMap> Flows(const std::string& path) const;
    // Never null.
    std::shared_ptr<const reports::FileCallTrees> FileCallTrees() const { return fileCallTrees; }
    std::shared_ptr<const reports::NamespaceCallTrees> NamespaceCallTrees() const { return namespaceCallTrees; }
    std::shared_ptr<const reports::ProjectViolations> ProjectViolations() const { return projectViolations; }
    std::shared_ptr<const reports::ProjectMetricData> ProjectMetrics() const { return projectMetrics; }

    // A copy of the file call-tree map for a run to extend.
    reports::FileCallTrees FileCallTreesCopy() const { return *fileCallTrees; }
    reports::NamespaceCallTrees NamespaceCallTreesCopy() const { return *namespaceCallTrees; }

private:
    std::map<std::string, std::shared_ptr<const FileViolationSet>> violations;
    std::map<std::string, std::shared_ptr<const FileMetricSet>> metrics;
    std::map<std::string, std::shared_ptr<const FloMap>> flows;
    std::shared_ptr<const reports::FileCallTrees> fileCallTrees;
    std::shared_ptr<const reports::NamespaceCallTrees> namespaceCallTrees;
    std::shared_ptr<const reports::ProjectViolations> projectViolations;
    std::shared_ptr<const reports::ProjectMetricData> projectMetrics;
};

}  // namespace ui
