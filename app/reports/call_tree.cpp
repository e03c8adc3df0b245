#include "app/reports/call_tree.h"

#include <vector>

namespace reports {

namespace {

// A function of a scope: class id -1 stands for the functions outside any class, which the
// loaded table marks with 0 or less.
bool InScope(const FunctionInfo& function, int namespaceId, int classId) {
    if (function.namespaceId != namespaceId) return false;
    return classId < 0 ? function.classId <= 0 : function.classId == classId;
}

// The reachability walk over the functions of `table` that `present` still holds (all of
// them when present is null): a callee outside them is added but not entered.
void AddReachable(int f, const FunctionTable& table, const std::set<int>* present, std::set<int>& reached) {
    std::vector<int> pending{f};
    while (!pending.empty()) {
        const int current = pending.back();
        pending.pop_back();
        if (present && !present->contains(current)) continue;
        const auto found = table.find(current);
        if (found == table.end()) continue;
        for (int callee : found->second.calleeIds) {
            if (reached.insert(callee).second) pending.push_back(callee);
        }
    }
}

// The qualifying function with the most callee entries among `remaining`, lower id first
// on a tie; scoped to namespace n and class k when `scoped`. 0 when none has a callee.
bool PickRoot(const FunctionTable& table, const std::set<int>& remaining, bool scoped, int namespaceId,
              int classId, int& picked) {
    std::size_t best = 0;
    for (int id : remaining) {
        const FunctionInfo& function = table.at(id);
        if (scoped && !InScope(function, namespaceId, classId)) continue;
        if (function.calleeIds.size() > best) {
            best = function.calleeIds.size();
            picked = id;
        }
    }
    return best > 0;
}

// Greedy root picking over `remaining` (ids of `table`), which it empties as it covers.
std::set<int> PickGreedyRoots(const FunctionTable& table, std::set<int> remaining, bool scoped, int namespaceId,
                              int classId) {
    std::set<int> roots;
    while (!remaining.empty()) {
        int picked = 0;
        if (!PickRoot(table, remaining, scoped, namespaceId, classId, picked)) break;
        std::set<int> covered;
        AddReachable(picked, table, &remaining, covered);
        for (int id : covered) remaining.erase(id);
        remaining.erase(picked);
        roots.insert(picked);
        scoped = false;  // later picks consider every remaining function
    }
    return roots;
}

std::set<int> AllIds(const FunctionTable& table) {
    std::set<int> ids;
    for (const auto& entry : table) ids.insert(ids.end(), entry.first);
    return ids;
}

CallTreeNode FunctionNode(int functionId, int namespaceId, int classId) {
    CallTreeNode node;
    node.entityId = functionId;
    node.functionId = functionId;
    node.classId = classId;
    node.namespaceId = namespaceId;
    node.kind = kCallTreeFunction;
    return node;
}

void AddNode(CallTreeRootList& list, CallTreeNode node) {
    const int number = static_cast<int>(list.size()) + 1;
    list.emplace(number, std::move(node));
}

// Namespaces directly inside `parent`, each id once, in table order.
void AddNamespaceNodes(const CallTreeInputs& inputs, int parent, CallTreeRootList& list) {
    std::set<int> listed;
    for (const auto& [key, space] : inputs.namespaces) {
        if (space.parentId != parent || !listed.insert(space.namespaceId).second) continue;
        CallTreeNode node;
        node.entityId = space.namespaceId;
        node.namespaceId = space.namespaceId;
        node.kind = kCallTreeNamespace;
        AddNode(list, node);
    }
}

bool ListedByAnotherClass(const CallTreeInputs& inputs, int classId) {
    for (const auto& [id, other] : inputs.classes) {
        if (id != classId && other.relatedIds.contains(classId)) return true;
    }
    return false;
}

// Classes of namespace n that no other class lists and whose id no function holds in its
// class-id set (only the functions of namespace n count when `ownFunctionsOnly`).
void AddClassNodes(const CallTreeInputs& inputs, int namespaceId, bool ownFunctionsOnly, CallTreeRootList& list) {
    std::set<int> heldByFunctions;
    for (const auto& [id, function] : inputs.functions) {
        if (ownFunctionsOnly && function.namespaceId != namespaceId) continue;
        for (const auto& entry : function.idSet) heldByFunctions.insert(entry.first);
    }
    for (const auto& [id, info] : inputs.classes) {
        if (info.namespaceId != namespaceId) continue;
        if (ListedByAnotherClass(inputs, id) || heldByFunctions.contains(id)) continue;
        CallTreeNode node;
        node.entityId = id;
        node.classId = id;
        node.namespaceId = namespaceId;
        node.kind = kCallTreeClass;
        AddNode(list, node);
    }
}

}  // namespace

std::set<int> GetReachableFunctions(int f, const FunctionTable& table, const std::set<int>& visited) {
    std::set<int> reached = visited;
    AddReachable(f, table, nullptr, reached);
    return reached;
}

std::set<int> GetGreedyRoots(const FunctionTable& table) { return PickGreedyRoots(table, AllIds(table), false, 0, 0); }

std::set<int> GetScopeGreedyRoots(const FunctionTable& table, int namespaceId, int classId) {
    return PickGreedyRoots(table, AllIds(table), true, namespaceId, classId);
}

CallTreeRootList GetScopeRootNodes(const FunctionTable& table, const std::vector<FunUseData>& calls,
                                   int namespaceId, int classId) {
    std::set<int> calledByOthers;
    for (const FunUseData& call : calls) {
        if (call.clientFunSeq != call.serverFunSeq) calledByOthers.insert(call.serverFunSeq);
    }
    CallTreeRootList list;
    std::set<int> uncovered = AllIds(table);
    for (const auto& [id, function] : table) {
        if (!InScope(function, namespaceId, classId) || calledByOthers.contains(id)) continue;
        AddNode(list, FunctionNode(id, namespaceId, classId));
        std::set<int> covered;
        AddReachable(id, table, nullptr, covered);
        for (int reached : covered) uncovered.erase(reached);
        uncovered.erase(id);
    }
    if (uncovered.empty()) return list;
    for (int id : PickGreedyRoots(table, uncovered, true, namespaceId, classId)) {
        AddNode(list, FunctionNode(id, namespaceId, classId));
    }
    return list;
}

CallTreeRootList BuildFileRootList(const CallTreeInputs& inputs) {
    CallTreeRootList list = GetScopeRootNodes(inputs.functions, inputs.calls, 0, -1);
    AddNamespaceNodes(inputs, 0, list);
    AddClassNodes(inputs, 0, false, list);
    return list;
}

CallTreeRootList BuildNamespaceRootList(const CallTreeInputs& inputs, int namespaceId) {
    CallTreeRootList list = GetScopeRootNodes(inputs.functions, inputs.calls, namespaceId, -1);
    AddNamespaceNodes(inputs, namespaceId, list);
    AddClassNodes(inputs, namespaceId, true, list);
    return list;
}

}  // namespace reports
