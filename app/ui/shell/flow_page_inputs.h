#pragma once
// What the flow page is handed before it draws: the selection (TreeNodeId, class, file, file
// kind), the maps the navigation tree's runs produced (flow graphs read back from .flo, the
// call-relation trees, the file-use tree, the root folder) and copies of the selected file's
// loader tables. The page owns copies of all of them.
#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/project/project_outline.h"
#include "app/reports/call_tree.h"
#include "app/reports/data_sets.h"
#include "core/paths/file_kind.h"
#include "model/loader/result_tables.h"
#include "model/loader/source_locator.h"
#include "model/records/records.h"

class CFlowDataLoader;

namespace ui {

// Function id -> from line -> successors of one file, as .flo reads back.
using FlowGraphMap = std::map<int, std::map<int, FlowNodeEdges>>;
// Line -> successors of one function.
using SuccessorTable = std::map<int, FlowNodeEdges>;

// The loader's tables the page reads, copied so that the page does not keep the loader.
struct FlowLoaderTables {
    std::map<int, FunctionInfo> functions;
    std::vector<FunUseData> calls;
    std::multimap<std::string, FunDeclData> declarations;
    std::map<int, ClassInfo> classes;
    std::map<int, NamespaceInfo> namespaces;
    bool definesMain = false;  // the kind-11 flag
    model::loader::SourceLocator lines;
};

FlowLoaderTables CopyLoaderTables(const CFlowDataLoader& loader);

struct FlowPageInputs {
    int selectedNode = 0;   // TreeNodeId
    int selectedClass = 0;  // selectedNode - 50000 for a class node, else 0
    std::string selectedFile;
    int fileKind = FILE_KIND_C;
    std::string rootFolder;
    std::map<std::string, FlowGraphMap> floMaps;  // from a selection: the selected function's graph
    reports::FileCallTrees fileCallTrees;
    reports::NamespaceCallTrees namespaceCallTrees;
    std::map<int, project::FileUseEntry> fileUseTree;
    bool hasLoader = false;  // without a loader the page draws nothing
    FlowLoaderTables tables;
    unsigned tablesRead = 0;  // the NodeSelection::dataSetRead the tables were copied from
    // The tables of the last few data sets before, by their read, the latest first: a click
    // back into a file whose data set the selection kept takes its tables back from here
    // instead of copying them again.
    static constexpr std::size_t kTablesSetAside = 3;
    std::list<std::pair<unsigned, FlowLoaderTables>> tablesSetAside;
    // The selection's data set whose tables the page takes when it next draws
    // (TakeSelectedTables): a click while another page is on top copies nothing. The
    // selection keeps the loader alive until it hands the page another.
    bool tablesPending = false;
    const CFlowDataLoader* pendingLoader = nullptr;
    unsigned pendingRead = 0;
};

// Takes the tables of the data set the last selection handed, if not taken yet: set aside
// before under its read, else copied from its loader.
void TakeSelectedTables(FlowPageInputs& inputs);

// The inputs of one analysed file as a file run leaves them, for the tools and tests that
// draw without the navigation tree: the file's loader tables, its .flo, its call-relation
// tree and the trees of its namespaces; the file selected, the node left for the caller.
FlowPageInputs FlowInputsOfFile(const reports::RunFolders& folders, const std::string& source);

}  // namespace ui
