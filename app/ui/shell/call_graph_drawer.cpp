/*
 * Turns call-tree entries and function, class and namespace records into numbered nodes and links.
 * A graph method resets the drawing and hands its top entries over one by one. For each, a Begin
 * method adds the node, records it in drawnEntities and pushes a frame listing its children, and
 * Run then works through the frames depth first. A child becomes either a link to an existing node
 * or a new node with its own frame. Functions, classes and namespaces share one key space, kept
 * apart by the key bases of ScopeMapping.
 */
#include "app/ui/shell/call_graph_drawer.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/ui/shell/node_ids.h"
#include "core/paths/file_kind.h"

namespace ui {

namespace {

// A link from a derived class's node to its base class's node.
void AddInheritanceLink(GraphDrawing& drawing, int derived, int base) {
    // AddLink can give back null, and then there is no link to style.
    if (DrawnLink* link = drawing.AddLink(derived, base)) {
        link->shape = drawing_codes::kLinkShapeInheritance;
        link->style = drawing_codes::kStyleInheritance;
    }
}

}  // namespace

CallGraphDrawer::CallGraphDrawer(const FlowPageInputs& inputs, FlowDrawState& state, int width)
    : inputs(inputs),
      state(state),
      width(width),
      mapping(inputs.tables.functions, inputs.tables.classes, inputs.tables.namespaces) {
    SetScope();
}

// Sets the pair that later calls of GetScopeEntity use to decide which entity stands for a callee.
// A class selection gives namespace -1 and that class, a namespace selection gives that namespace
// and class -1, and anything else keeps namespace 0 and class -1. Tree node ids of classes and
// namespaces carry the same bases as entity keys, which is why subtracting the base gives the
// plain id.
void CallGraphDrawer::SetScope() {
    scopeNamespace = 0;
    scopeClass = -1;
    if (node_ids::IsClassNode(inputs.selectedNode)) {
        scopeNamespace = -1;
        scopeClass = inputs.selectedNode - ScopeMapping::kClassKeyBase;
    } else if (node_ids::IsNamespaceNode(inputs.selectedNode)) {
        scopeNamespace = inputs.selectedNode - ScopeMapping::kNamespaceKeyBase;
    }
}

// Called once per whole graph, not per top entry. The top entries of one graph therefore share
// drawnEntities, and a later entry can link to nodes an earlier one drew.
void CallGraphDrawer::ResetDrawing() {
    state.Reset();
    stack.clear();
    namespacesOnChain.clear();
}

void CallGraphDrawer::DrawTopEntries(const reports::CallTreeRootList& entries) {
    const int n = static_cast<int>(entries.size());
    int k = 0;
    // The position comes from k, not from the entry's number, so three entries take places 1, 2
    // and 3 of 3 whatever their numbers. An entry that DrawCallTreeEntry skips as already drawn
    // still uses up its place.
    for (const auto& [number, entry] : entries) DrawCallTreeEntry(entry, TopRowX(++k, n, width));
}

void CallGraphDrawer::DrawFileCallGraph() {
    ResetDrawing();
    auto tree = inputs.fileCallTrees.find(inputs.selectedFile);
    // The reset has already run, so a file without a tree does not keep the graph shown before.
    if (tree == inputs.fileCallTrees.end()) return;
    DrawTopEntries(tree->second);
}

ClassEntryList CallGraphDrawer::CollectClassEntryMethods(int classId) const {
    ClassEntryList entries;
    if (!inputs.tables.classes.contains(classId)) return entries;
    const bool java = inputs.fileKind == FILE_KIND_JAVA;
    auto ofClass = [&](const FunctionInfo& function) {
        return java ? function.classId == inputs.selectedNode : function.classId == classId;
    };
    // The functions some method of the class calls, from one pass over the calls.
    std::set<int> calledInClass;
    // Only calls whose caller belongs to the class count, so a method called just from outside
    // remains an entry. A method that calls itself counts as called, and a class whose methods all
    // call each other in a cycle yields no entries.
    for (const FunUseData& call : inputs.tables.calls) {
        auto caller = inputs.tables.functions.find(call.clientFunSeq);
        if (caller != inputs.tables.functions.end() && caller->second.classId == classId) {
            calledInClass.insert(call.serverFunSeq);
        }
    }
    for (const auto& [id, function] : inputs.tables.functions) {
        if (!ofClass(function) || calledInClass.contains(id)) continue;
        reports::CallTreeNode entry;
        entry.kind = reports::kCallTreeFunction;
        entry.entityId = id;
        entry.functionId = id;
        entry.classId = classId;
        // The size before insertion plus one numbers the entries 1, 2, 3 without gaps, even where
        // functions were passed over.
        entries.emplace(static_cast<int>(entries.size()) + 1, entry);
    }
    return entries;
}

void CallGraphDrawer::DrawClassCallGraph(const ClassEntryList& entries) {
    ResetDrawing();
    int n = 0;
    // Counts the matching entries first, because TopRowX needs the total before the first node is
    // placed. With five entries of which two match, the places are 1 and 2 of 2.
    for (const auto& [number, entry] : entries) n += entry.classId == inputs.selectedClass;
    int k = 0;
    for (const auto& [number, entry] : entries) {
        if (entry.classId != inputs.selectedClass) continue;
        DrawFunctionNode(1, entry.functionId, TopRowX(++k, n, width), -1);
    }
}

void CallGraphDrawer::DrawNamespaceCallGraph(int namespaceId) {
    ResetDrawing();
    auto file = inputs.namespaceCallTrees.find(inputs.selectedFile);
    if (file == inputs.namespaceCallTrees.end()) return;
    auto tree = file->second.find(namespaceId);
    if (tree == file->second.end()) return;
    DrawTopEntries(tree->second);
}

std::vector<int> CallGraphDrawer::OwnEntryKeys(int namespaceId) const {
    // Declared outside the branch that fills it, since entries may point to it until the loop
    // below has finished. The list is built here only when the inputs hold none for this file and
    // namespace.
    reports::CallTreeRootList built;
    const reports::CallTreeRootList* entries = nullptr;
    if (auto file = inputs.namespaceCallTrees.find(inputs.selectedFile); file != inputs.namespaceCallTrees.end()) {
        if (auto tree = file->second.find(namespaceId); tree != file->second.end()) entries = &tree->second;
    }
    if (!entries) {
        const reports::CallTreeInputs tables{inputs.tables.functions, inputs.tables.calls, inputs.tables.classes,
                                             inputs.tables.namespaces};
        built = reports::BuildNamespaceRootList(tables, namespaceId);
        entries = &built;
    }
    std::vector<int> keys;
    for (const auto& [number, entry] : *entries) {
        if (entry.kind != reports::kCallTreeFunction) continue;
        // A root the list picked outside the namespace to cover a cycle is not its own.
        const int key = mapping.GetScopeEntity(entry.functionId, reports::kCallTreeFunction, namespaceId, -1);
        if (key == entry.functionId && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    return keys;
}

// Normally returns the key for the selected scope. The exception needs a free function as caller,
// its namespace on the chain, and a free function of that same namespace as callee. With namespace
// 7 being drawn, a free function of 7 calling another free function of 7 gets that callee's own
// id, while a callee in namespace 8 keeps the scope's key.
int CallGraphDrawer::CalleeKey(const FunctionInfo& caller, int callee) const {
    const int key = mapping.GetScopeEntity(callee, reports::kCallTreeFunction, scopeNamespace, scopeClass);
    if (caller.namespaceId <= 0 || caller.classId > 0 || !namespacesOnChain.contains(caller.namespaceId)) return key;
    auto found = inputs.tables.functions.find(callee);
    if (found == inputs.tables.functions.end()) return key;
    const FunctionInfo& function = found->second;
    return function.namespaceId == caller.namespaceId && function.classId <= 0 ? callee : key;
}

void CallGraphDrawer::DrawCallTreeEntry(const reports::CallTreeNode& entry, int x) {
    if (entry.kind == reports::kCallTreeNamespace) {
        // drawnEntities holds all kinds in one map, so the lookup must add the same base that the
        // Begin method used when recording the node.
        if (!state.drawnEntities.contains(entry.entityId + ScopeMapping::kNamespaceKeyBase)) {
            DrawNamespaceNode(1, entry.entityId, x, -1);
        }
    } else if (entry.kind == reports::kCallTreeClass) {
        if (!state.drawnEntities.contains(entry.classId + ScopeMapping::kClassKeyBase)) {
            DrawClassNode(1, entry.classId, x, -1, false);
        }
    } else if (entry.kind == reports::kCallTreeFunction) {
        DrawFunctionNode(1, entry.functionId, x, -1);
    }
}

int CallGraphDrawer::DrawFunctionNode(int level, int functionId, int x, int parent) {
    const int drawn = BeginFunctionNode(level, functionId, x, parent);
    // Begin has pushed at most one frame, and Run returns once the stack is empty, so the whole
    // subtree is finished here. If no frame was pushed, Run does nothing.
    Run();
    return drawn;
}

int CallGraphDrawer::DrawClassNode(int level, int classId, int x, int parent, bool inheritance) {
    const int drawn = BeginClassNode(level, classId, x, parent, inheritance);
    Run();
    return drawn;
}

int CallGraphDrawer::DrawNamespaceNode(int level, int namespaceId, int x, int parent) {
    const int drawn = BeginNamespaceNode(level, namespaceId, x, parent);
    Run();
    return drawn;
}

int CallGraphDrawer::BeginFunctionNode(int level, int functionId, int x, int parent) {
    const FunctionInfo* function = nullptr;
    std::string name;
    std::string lineText;
    if (auto found = inputs.tables.functions.find(functionId); found != inputs.tables.functions.end()) {
        function = &found->second;
        name = function->name;
        lineText = std::to_string(function->declStartLine);
    } else if (functionId >= 0) {
        return 0;
    } else {
        bool declared = false;
        for (const auto& [key, declaration] : inputs.tables.declarations) {
            // A function that is only declared arrives as the negative of its declaration's id:
            // -12 looks for the declaration with id 12. The map is keyed by name, hence the search
            // through its entries.
            if (declaration.id != -functionId) continue;
            name = key;
            declared = true;
            break;
        }
        if (!declared) return 0;
        lineText = "-1";
    }
    const int k = state.drawing.AddNode(x, level * kRowHeight);
    // Recorded before any child is drawn. A recursive call then finds this node and becomes a
    // link; without the entry, recursion would go on adding nodes.
    state.drawnEntities[functionId] = k;
    DrawnNode& node = *state.drawing.NodeByNumber(k);
    node.text = std::to_string(k);
    node.lineText = lineText;
    node.description = "函数:" + name;
    if (parent >= 0) state.drawing.AddLink(parent, k);

    Frame frame;
    frame.kind = FrameKind::kFunction;
    frame.parent = Parent{level, x, k, 0};
    if (function) {
        const int callees = static_cast<int>(function->calleeIds.size());
        // The count covers the full lists, including children left out below, and a callee keeps
        // its index i from the full list. With three callees and two classes the count is 5, and
        // leaving out callee 0 still gives the next one index 1.
        frame.parent.count = callees + static_cast<int>(function->idSet.size());
        for (int i = 0; i < callees; ++i) {
            const int callee = function->calleeIds[i];
            if (callee == inputs.selectedNode) continue;
            const bool declaredOnly = callee < 0;
            const int key = declaredOnly ? callee : CalleeKey(*function, callee);
            frame.children.push_back(Child{key, i, declaredOnly});
        }
        for (const auto& [classId, same] : function->idSet) {
            if (classId + ScopeMapping::kClassKeyBase == inputs.selectedNode) continue;
            const int key = mapping.GetScopeEntity(classId, reports::kCallTreeClass, scopeNamespace, scopeClass);
            // A key of zero or less names no entity that could be drawn for this class.
            if (key <= 0) continue;
            frame.children.push_back(Child{key, callees, false});
        }
    }
    node.shape = TreeNodeShape(level, frame.parent.count);
    if (functionId < 0) node.external = 1;
    stack.push_back(std::move(frame));
    return 1;
}

int CallGraphDrawer::BeginClassNode(int level, int classId, int x, int parent, bool inheritance) {
    auto found = inputs.tables.classes.find(classId);
    if (found == inputs.tables.classes.end()) return 1;
    const ClassInfo& info = found->second;
    const int k = state.drawing.AddNode(x, level * kRowHeight);
    state.drawnEntities[classId + ScopeMapping::kClassKeyBase] = k;
    DrawnNode& node = *state.drawing.NodeByNumber(k);
    node.text = std::to_string(k);
    node.lineText = std::to_string(info.startLine);
    node.description = "类：" + info.className;
    if (parent >= 0) {
        if (inheritance) {
            // The new node is the derived class and its parent the base, so the link runs from the
            // new node to the parent, opposite to the plain link below.
            AddInheritanceLink(state.drawing, k, parent);
        } else {
            state.drawing.AddLink(parent, k);
        }
    }
    Frame frame;
    frame.kind = FrameKind::kClass;
    frame.parent = Parent{level, x, k, 0};
    frame.parent.count = static_cast<int>(info.relatedIds.size());
    node.shape = TreeNodeShape(level, frame.parent.count);
    int index = 0;
    // Derived classes are found by looking for this class's name among the bases of every class.
    // The index counts matches only, so the first derived class has index 0 wherever it stands in
    // the table.
    for (const auto& [id, derived] : inputs.tables.classes) {
        if (derived.baseClasses.contains(info.className)) {
            frame.children.push_back(Child{id + ScopeMapping::kClassKeyBase, index++, false});
        }
    }
    stack.push_back(std::move(frame));
    return 1;
}

int CallGraphDrawer::BeginNamespaceNode(int level, int namespaceId, int x, int parent) {
    const NamespaceInfo* info = mapping.GetNamespaceInfo(namespaceId);
    if (!info) return 1;
    const int k = state.drawing.AddNode(x, level * kRowHeight);
    state.drawnEntities[namespaceId + ScopeMapping::kNamespaceKeyBase] = k;
    DrawnNode& node = *state.drawing.NodeByNumber(k);
    node.text = std::to_string(k);
    node.lineText = std::to_string(info->startLine);
    node.description = "命名空间:" + info->name;
    if (parent >= 0) state.drawing.AddLink(parent, k);
    Frame frame;
    frame.kind = FrameKind::kNamespace;
    frame.parent = Parent{level, x, k, 0};
    frame.namespaceId = namespaceId;
    // The children come in three groups: outside classes, outside functions, then own entries.
    // Their index stays 0 because DrawNamespaceMember places them by the number of members drawn
    // so far.
    for (const auto& [classId, count] : info->outsideClasses) {
        frame.children.push_back(
            Child{mapping.GetScopeEntity(classId, reports::kCallTreeClass, namespaceId, -1), 0, false});
    }
    for (const auto& [functionId, count] : info->outsideFunctions) {
        frame.children.push_back(
            Child{mapping.GetScopeEntity(functionId, reports::kCallTreeFunction, namespaceId, -1), 0, false});
    }
    // Then what the namespace holds, so that a file's graph shows the namespace's functions
    // and their calls below its node, not the node alone.
    for (const int key : OwnEntryKeys(namespaceId)) {
        // An entry already listed as an outside member is not added again, so the same key does
        // not appear a second time through the own entries.
        const bool listed = std::any_of(frame.children.begin(), frame.children.end(),
                                        [&](const Child& child) { return child.key == key; });
        if (!listed) frame.children.push_back(Child{key, 0, false, true});
    }
    frame.parent.count = static_cast<int>(frame.children.size());
    // Entered before the members are drawn and taken out by Run when this frame is finished. In
    // between, DrawNamespaceMember and CalleeKey can tell that drawing is going on below this
    // namespace.
    namespacesOnChain.emplace(namespaceId, k);
    stack.push_back(std::move(frame));
    return 1;
}

int CallGraphDrawer::BeginKey(int key, bool declaredOnly, int level, int x, int parent) {
    // declaredOnly is tested first, so a negative id goes straight to the function node without
    // passing through the key ranges. A key in no range draws nothing and returns 0.
    if (declaredOnly || ScopeMapping::IsFunctionKey(key)) return BeginFunctionNode(level, key, x, parent);
    if (ScopeMapping::IsClassKey(key)) {
        return BeginClassNode(level, key - ScopeMapping::kClassKeyBase, x, parent, false);
    }
    if (ScopeMapping::IsNamespaceKey(key)) {
        return BeginNamespaceNode(level, key - ScopeMapping::kNamespaceKeyBase, x, parent);
    }
    return 0;
}

void CallGraphDrawer::Run() {
    while (!stack.empty()) {
        // The top is looked up anew each round, because drawing a child may have pushed a frame.
        // For a node with children A and B, A's frame lies on top until everything below A is
        // drawn; only then does the node's next lead to B.
        const std::size_t top = stack.size() - 1;
        if (stack[top].next == stack[top].children.size()) {
            if (stack[top].kind == FrameKind::kNamespace) namespacesOnChain.erase(stack[top].namespaceId);
            stack.pop_back();
            continue;
        }
        DrawNextChild(top);
    }
}

// A child may push a frame and move the stack, so no reference into it is held across one.
void CallGraphDrawer::DrawNextChild(std::size_t frameIndex) {
    // The child is copied and next moved on before anything is drawn, so the frame is already up
    // to date when a push reallocates the stack.
    const Child child = stack[frameIndex].children[stack[frameIndex].next++];
    switch (stack[frameIndex].kind) {
    case FrameKind::kFunction: DrawCallChild(stack[frameIndex].parent, child); break;
    case FrameKind::kClass: DrawDerivedClass(stack[frameIndex].parent, child); break;
    case FrameKind::kNamespace: DrawNamespaceMember(frameIndex, child); break;
    }
}

void CallGraphDrawer::DrawCallChild(const Parent& frame, const Child& child) {
    auto drawn = state.drawnEntities.find(child.key);
    // The selected entity gets no new node as a callee; it is linked if it already has one and
    // otherwise left out.
    if (drawn != state.drawnEntities.end() || child.key == inputs.selectedNode) {
        if (drawn != state.drawnEntities.end()) state.drawing.AddLink(frame.node, drawn->second);
        return;
    }
    const int x = state.layout.GetNodeX(frame.level + 1, frame.x, frame.count, child.index, drawing_codes::kNodeSize);
    // frame refers into the stack. Its numbers are passed by value before BeginKey can push, and
    // frame must not be read after this call.
    BeginKey(child.key, child.declaredOnly, frame.level + 1, x, frame.node);
}

void CallGraphDrawer::DrawDerivedClass(const Parent& frame, const Child& child) {
    auto drawn = state.drawnEntities.find(child.key);
    // This lookup also ends a cycle of base classes, since a class met again becomes a link.
    if (drawn != state.drawnEntities.end()) {
        AddInheritanceLink(state.drawing, drawn->second, frame.node);
        return;
    }
    const int x = state.layout.GetNodeX(frame.level + 1, frame.x, frame.count, child.index, drawing_codes::kNodeSize);
    BeginClassNode(frame.level + 1, child.key - ScopeMapping::kClassKeyBase, x, frame.node, true);
}

void CallGraphDrawer::DrawNamespaceMember(std::size_t frameIndex, const Child& child) {
    // A copy, unlike in the two methods above, so the parent's numbers do not depend on where the
    // stack lies.
    const Parent frame = stack[frameIndex].parent;
    // Placed by the number of members drawn so far, so links leave no gap: if the first of three
    // members becomes a link, the second gets index 0 of 3.
    const int x = state.layout.GetNodeX(frame.level + 1, frame.x, frame.count, stack[frameIndex].drawnMembers,
                                        drawing_codes::kNodeSize);
    if (ScopeMapping::IsNamespaceKey(child.key)) {
        auto onChain = namespacesOnChain.find(child.key - ScopeMapping::kNamespaceKeyBase);
        if (onChain != namespacesOnChain.end()) {
            state.drawing.AddLink(frame.node, onChain->second);
            return;
        }
    }
    // Only own entries are looked up in drawnEntities here; the namespace's outside members go on
    // to BeginKey.
    if (child.ownEntry) {
        if (auto drawn = state.drawnEntities.find(child.key); drawn != state.drawnEntities.end()) {
            state.drawing.AddLink(frame.node, drawn->second);
            return;
        }
    }
    // The frame is reached by index again after BeginKey, because a push may have moved it. A key
    // that draws nothing returns 0 and takes no place in the row.
    if (BeginKey(child.key, false, frame.level + 1, x, frame.node) == 1) ++stack[frameIndex].drawnMembers;
}

}  // namespace ui
