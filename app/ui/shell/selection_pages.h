#pragma once
// What the selection hands each result page. SelectionController fills one input per page
// and passes it through SelectionPages, which the result sheet implements (and the probe
// and the tests record). Results are shared, immutable values: a page keeps the pointers
// it is given and reads them until its next input. The loader is the selection's own and
// stays valid only until an analysable selection hands the pages another one (a selection
// in the same file may hand the same one again); a page that needs source positions beyond
// that keeps the loader's SourceLocator.
#include <map>
#include <memory>
#include <string>

#include "app/project/project_outline.h"
#include "app/reports/call_tree.h"
#include "app/ui/shell/file_results.h"
#include "core/paths/file_kind.h"

class CFlowDataLoader;

namespace ui {

// The selected node as every page sees it.
struct NodeSelection {
    int nodeId = 0;                // TreeNodeId of the selected item
    std::string filePath;          // the file that owns the node; empty for the project root
    int fileKind = FILE_KIND_C;
    int classIndex = 0;            // nodeId - 50000 for a class node, else 0
    std::string nodeName;          // the item's text
    std::string rootFolder;        // the folder project's root; empty for a single file
    // The selection's intermediate data: only the tables the pages read
    // (reports::LoadPageDataSet); a page that reads another must have it read there.
    const CFlowDataLoader* loader = nullptr;
    // Numbers the reads of data sets: selections with the same non-zero number were handed
    // the same loader as it was read, so a page may keep what it took from it. 0: unknown.
    unsigned dataSetRead = 0;
};

struct QualityPageInput {
    NodeSelection node;
    std::shared_ptr<const FileViolationSet> violations;  // the file's; null when it has none
    std::shared_ptr<const RuleDefinitions> ruleDefs;
    std::shared_ptr<const reports::ProjectViolations> projectViolations;  // project root only
};

struct CodePageInput {
    NodeSelection node;
};

struct MetricPageInput {
    NodeSelection node;
    std::shared_ptr<const FileMetricSet> metrics;  // the file's; null when it has none
    std::shared_ptr<const reports::ProjectMetricData> projectMetrics;
};

struct FlowPageInput {
    NodeSelection node;
    std::shared_ptr<const FloMap> floMap;  // the file's; null when it has none
    std::shared_ptr<const reports::FileCallTrees> fileCallTrees;
    std::shared_ptr<const reports::NamespaceCallTrees> namespaceCallTrees;
    std::shared_ptr<const std::map<int, project::FileUseEntry>> fileUses;  // project root only
};

// The result sheet as the selection reaches it. Tab indices as in result_tabs.h.
class SelectionPages {
public:
    virtual ~SelectionPages() = default;
    virtual int ActiveTab() const = 0;
    virtual void SetQualityInput(const QualityPageInput& input) = 0;
    virtual void SetCodeInput(const CodePageInput& input) = 0;
    virtual void SetMetricInput(const MetricPageInput& input) = 0;
    virtual void SetFlowInput(const FlowPageInput& input) = 0;
    // Rebuilds the page of the tab from its input.
    virtual void RefreshPage(int tab) = 0;
};

}  // namespace ui
