#include "app/ui/shell/selection_page_inputs.h"

#include <algorithm>

#include "app/ui/shell/flow_page_model.h"
#include "app/ui/shell/node_ids.h"

namespace ui {

namespace {

// A function's TreeNodeId is its function id.
int FunctionIdOf(int treeNodeId) { return node_ids::IsResultPageFunctionNode(treeNodeId) ? treeNodeId : 0; }

// The entry of one file in a map keyed by file path, or nothing.
template <typename Map>
void CopyFileEntry(const Map* from, const std::string& path, Map& to) {
    to.clear();
    if (!from) return;
    const auto found = from->find(path);
    if (found != from->end()) to.emplace(found->first, found->second);
}

}  // namespace

CodeSelection CodeSelectionOf(const CodePageInput& input) {
    CodeSelection selection;
    selection.treeNodeId = input.node.nodeId;
    selection.fileKind = input.node.fileKind;
    selection.fileToShow = input.node.filePath;
    selection.classId = input.node.classIndex;
    selection.loader = input.node.loader;
    return selection;
}

void ApplyMetricInput(MetricPageText& text, const MetricPageInput& input) {
    const NodeSelection& node = input.node;
    text.SetFileMetrics(node.filePath, input.metrics);
    text.SetProjectMetrics(input.projectMetrics ? input.projectMetrics->values
                                                : std::array<int, MetricPageText::kProjectCountCount>{});
    text.SetRootFolder(node.rootFolder);
    text.Select(node.filePath, node.nodeId, FunctionIdOf(node.nodeId), node.classIndex);
}

void ApplyFlowInput(FlowPageInputs& inputs, const FlowPageInput& input) {
    const NodeSelection& node = input.node;
    const std::string& path = node.filePath;
    inputs.selectedNode = node.nodeId;
    inputs.selectedClass = node.classIndex;
    inputs.selectedFile = path;
    inputs.fileKind = node.fileKind;
    inputs.rootFolder = node.rootFolder;
    inputs.hasLoader = node.loader != nullptr;
    // A file's tables are large: those of the data set already copied are not copied again,
    // and the others only when the page draws.
    const unsigned latestRead = inputs.tablesPending ? inputs.pendingRead : inputs.tablesRead;
    const bool copied = node.loader != nullptr && node.dataSetRead != 0 && node.dataSetRead == latestRead;
    if (!copied) {
        inputs.tablesPending = true;
        inputs.pendingRead = node.dataSetRead;
    }
    if (inputs.tablesPending) inputs.pendingLoader = node.loader;

    const FlowGraphKind kind = GraphKindOf(node.nodeId);
    inputs.floMaps.clear();
    if (kind == FlowGraphKind::kFunctionFlow && input.floMap) {
        // The drawing reads the selected function's graph alone: a file's whole map is large.
        FlowGraphMap& graphs = inputs.floMaps[path];
        const auto function = input.floMap->find(node.nodeId);
        if (function != input.floMap->end()) graphs.insert(*function);
    }
    CopyFileEntry(kind == FlowGraphKind::kFileCalls || kind == FlowGraphKind::kClassCalls ? input.fileCallTrees.get()
                                                                                           : nullptr,
                  path, inputs.fileCallTrees);
    CopyFileEntry(kind == FlowGraphKind::kNamespaceCalls ? input.namespaceCallTrees.get() : nullptr, path,
                  inputs.namespaceCallTrees);
    inputs.fileUseTree.clear();
    if (kind == FlowGraphKind::kFileUse && input.fileUses) inputs.fileUseTree = *input.fileUses;
}

}  // namespace ui
