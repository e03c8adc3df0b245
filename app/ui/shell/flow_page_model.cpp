/*
 * Maps the selected tree node to a graph kind and has the matching drawer fill the page's state.
 * The drawers are temporaries that work on references to inputs and state, so the drawing outlives
 * them. Refresh must take the pending tables before it picks a drawer, since the drawers read them
 * from inputs.
 */
#include "app/ui/shell/flow_page_model.h"

#include "app/ui/shell/call_graph_drawer.h"
#include "app/ui/shell/control_flow_drawer.h"
#include "app/ui/shell/file_use_drawer.h"
#include "app/ui/shell/node_ids.h"

namespace ui {

FlowGraphKind GraphKindOf(int treeNodeId) {
    if (treeNodeId >= 1 && treeNodeId <= node_ids::kLastFunction) return FlowGraphKind::kFunctionFlow;
    if (node_ids::IsFileNode(treeNodeId)) return FlowGraphKind::kFileCalls;
    if (treeNodeId == node_ids::kFolderRoot) return FlowGraphKind::kFileUse;
    if (node_ids::IsNamespaceNode(treeNodeId)) return FlowGraphKind::kNamespaceCalls;
    if (node_ids::IsClassNode(treeNodeId)) return FlowGraphKind::kClassCalls;
    return FlowGraphKind::kNone;
}

void FlowPageModel::Refresh(int pageWidth) {
    width = pageWidth;
    TakeSelectedTables(inputs);
    // A selection that draws no graph shows none, not the previous selection's.
    state.Reset();
    kind = GraphKindOf(inputs.selectedNode);
    // The project's file-use graph is drawn from the tree's file uses alone; every other
    // graph reads the selected file's tables.
    if (!inputs.hasLoader && kind != FlowGraphKind::kFileUse) kind = FlowGraphKind::kNone;
    switch (kind) {
    case FlowGraphKind::kFunctionFlow: ControlFlowDrawer(inputs, state, width).DrawFunctionFlow(); break;
    case FlowGraphKind::kFileCalls: CallGraphDrawer(inputs, state, width).DrawFileCallGraph(); break;
    case FlowGraphKind::kFileUse: FileUseDrawer(inputs, state, width).DrawFileUseGraph(); break;
    // The braces give drawer its own scope; without them the later case labels would jump past its
    // initialization. The class comes from selectedClass, so a caller must set that together with
    // selectedNode.
    case FlowGraphKind::kClassCalls: {
        CallGraphDrawer drawer(inputs, state, width);
        drawer.DrawClassCallGraph(drawer.CollectClassEntryMethods(inputs.selectedClass));
        break;
    }
    case FlowGraphKind::kNamespaceCalls:
        // The namespace id is worked out from the node id itself, with no separate field to keep
        // in step.
        CallGraphDrawer(inputs, state, width).DrawNamespaceCallGraph(inputs.selectedNode - node_ids::kNamespaceBase);
        break;
    case FlowGraphKind::kNone: break;
    }
}

}  // namespace ui
