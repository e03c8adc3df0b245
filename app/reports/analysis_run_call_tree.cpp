// The call-tree run of AnalysisRun: builds the root list of the current file, or of one
// namespace of it, into the run's call-tree caches.
#include "app/reports/analysis_run.h"

#include "platform/messages.h"

namespace reports {

namespace {

constexpr std::uintptr_t kCallTreeStep = 60;
constexpr std::uintptr_t kCallTreeRunDone = 50;
constexpr int kNamespaceNodeBase = 40000;

bool IsFileNode(int node) { return node == 0 || (node >= 20001 && node <= 30000); }
bool IsNamespaceNode(int node) { return node >= 40001 && node <= 49999; }

}  // namespace

void AnalysisRun::RunCallTree() {
    const std::string path = currentFile;
    if (!path.empty() && (IsFileNode(treeNode) || IsNamespaceNode(treeNode))) {
        Post(platform::WM_ANLY_PROGRESS, kCallTreeStep, 0);
        if (IsFileNode(treeNode)) {
            BuildFileCallTree(path);
        } else {
            BuildNamespaceCallTree(path, treeNode - kNamespaceNodeBase);
        }
        Post(platform::WM_ANLY_PROGRESS, kCallTreeStep, 1);
    }
    PostDone(kCallTreeRunDone);
}

CallTreeInputs AnalysisRun::LoadCallTreeInputs(const std::string& path) const {
    CallTreeInputs inputs;
    const std::unique_ptr<CFlowDataLoader> loader = loadDataSet(folders, path);
    if (!loader) return inputs;
    inputs.calls = loader->GetFuiList();
    inputs.functions = loader->GetFunctionMap();
    inputs.classes = loader->GetClassMap();
    inputs.namespaces = loader->GetNamespaceMap();
    return inputs;
}

// A list once made for a file stays as it is, so a cached file is not loaded again.
void AnalysisRun::BuildFileCallTree(const std::string& path) {
    if (results.fileCallTrees.contains(path)) return;
    results.fileCallTrees.emplace(path, BuildFileRootList(LoadCallTreeInputs(path)));
}

void AnalysisRun::BuildNamespaceCallTree(const std::string& path, int namespaceId) {
    const auto file = results.namespaceCallTrees.find(path);
    if (file != results.namespaceCallTrees.end() && file->second.contains(namespaceId)) return;
    results.namespaceCallTrees[path].emplace(namespaceId, BuildNamespaceRootList(LoadCallTreeInputs(path), namespaceId));
}

}  // namespace reports
