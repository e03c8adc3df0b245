/*
 * Fills the flow page's inputs in two ways. TakeSelectedTables swaps in the tables of a pending
 * selection, reusing a set put aside under the same read number before it copies from the loader.
 * FlowInputsOfFile builds complete inputs for one file directly from its data set and leaves
 * nothing pending.
 */
#include "app/ui/shell/flow_page_inputs.h"

#include <algorithm>

#include "model/loader/flow_data_loader.h"

namespace ui {

FlowLoaderTables CopyLoaderTables(const CFlowDataLoader& loader) {
    FlowLoaderTables tables;
    tables.functions = loader.GetFunctionMap();
    tables.calls = loader.GetFuiList();
    tables.declarations = loader.GetFdeMap();
    tables.classes = loader.GetClassMap();
    tables.namespaces = loader.GetNamespaceMap();
    tables.definesMain = loader.GetKind11Flag();
    tables.lines = loader.GetSourceLocator();
    return tables;
}

// Sets the tables in use aside (those of a numbered read) and takes the pending ones.
void TakeSelectedTables(FlowPageInputs& inputs) {
    if (!inputs.tablesPending) return;
    const CFlowDataLoader* loader = inputs.pendingLoader;
    const unsigned read = inputs.pendingRead;
    std::list<std::pair<unsigned, FlowLoaderTables>>& aside = inputs.tablesSetAside;
    // The current tables go aside before the search, so selecting the same read again finds them
    // at the front. Trimming waits until after it, so the oldest set can still be found: with read
    // 4 in use and 3, 2, 1 aside, asking for 1 takes it back and leaves 4, 3, 2.
    if (inputs.tablesRead != 0) aside.emplace_front(inputs.tablesRead, std::move(inputs.tables));
    const auto found = std::find_if(aside.begin(), aside.end(), [loader, read](const auto& entry) {
        return loader != nullptr && read != 0 && entry.first == read;
    });
    if (found != aside.end()) {
        inputs.tables = std::move(found->second);
        aside.erase(found);
    } else {
        inputs.tables = loader ? CopyLoaderTables(*loader) : FlowLoaderTables{};
    }
    while (aside.size() > FlowPageInputs::kTablesSetAside) aside.pop_back();
    // Without a loader the tables are empty; read 0 keeps them from being set aside next time.
    inputs.tablesRead = loader ? read : 0;
    inputs.tablesPending = false;
    inputs.pendingLoader = nullptr;
    inputs.pendingRead = 0;
}

FlowPageInputs FlowInputsOfFile(const reports::RunFolders& folders, const std::string& source) {
    FlowPageInputs inputs;
    inputs.selectedFile = source;
    inputs.fileKind = reports::GetFileKind(source);
    inputs.rootFolder = folders.projectFolder;
    const std::unique_ptr<CFlowDataLoader> loader = reports::LoadFileDataSet(folders, source);
    // The selection is already filled in, but hasLoader stays false, so Refresh draws no graph
    // from tables.
    if (!loader) return inputs;
    inputs.hasLoader = true;
    inputs.tables = CopyLoaderTables(*loader);
    CFlowDataLoader flo;
    flo.LoadFloFile(reports::GetAuxBasePath(folders, source));
    inputs.floMaps[source] = flo.GetFloMap();
    reports::CallTreeInputs trees{inputs.tables.functions, inputs.tables.calls, inputs.tables.classes,
                                  inputs.tables.namespaces};
    inputs.fileCallTrees[source] = reports::BuildFileRootList(trees);
    for (const auto& [key, space] : inputs.tables.namespaces) {
        inputs.namespaceCallTrees[source].emplace(space.namespaceId,
                                                  reports::BuildNamespaceRootList(trees, space.namespaceId));
    }
    return inputs;
}

}  // namespace ui
