#pragma once
// The call-relation trees of a file or of one namespace: short lists of root entries
// (functions nothing else calls, functions picked to cover call cycles, then the top-level
// namespaces and classes) that the flow page shows. Each list is kept in one of two caches
// that the navigation tree hands to a call-tree run and takes back after it.
//
// Every walk here runs with an explicit stack over tables taken by reference, so a call
// chain of any length is walked without deep recursion.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/loader/flow_records.h"
#include "model/records/records.h"

namespace reports {

// Kind codes of the flow page.
inline constexpr int kCallTreeFunction = 8;
inline constexpr int kCallTreeClass = 12;
inline constexpr int kCallTreeNamespace = 102;

struct CallTreeNode {
    int entityId = 0;    // the function, namespace or class id, by kind
    int functionId = 0;  // the function id of a function node, else 0
    std::string name;    // left empty: the flow page names the entity itself
    int fourthInt = 0;
    int spareInt1 = 0;   // the three ints no builder sets
    int spareInt2 = 0;
    int spareInt3 = 0;
    int classId = -1;    // the class id of a class node, else -1
    int namespaceId = 0; // the namespace of the scope, or of a namespace node its own id
    int kind = 0;        // kCallTreeFunction, kCallTreeClass or kCallTreeNamespace
    std::vector<CallTreeNode> sons;

    bool operator==(const CallTreeNode&) const = default;
};

// Running number (from 1, in the order the entries are made) to entry.
using CallTreeRootList = std::map<int, CallTreeNode>;
// Source path to its root list.
using FileCallTrees = std::map<std::string, CallTreeRootList>;
// Source path to namespace id to that namespace's root list.
using NamespaceCallTrees = std::map<std::string, std::map<int, CallTreeRootList>>;

using FunctionTable = std::map<int, FunctionInfo>;

// What the builders read of a file's data set.
struct CallTreeInputs {
    FunctionTable functions;
    std::vector<FunUseData> calls;
    std::map<int, ClassInfo> classes;
    std::map<int, NamespaceInfo> namespaces;
};

// Everything reachable from f through calls, plus the visited ids passed in; f itself only
// when a chain of calls leads back to it. Callee ids the table lacks are added but lead
// nowhere.
std::set<int> GetReachableFunctions(int f, const FunctionTable& table, const std::set<int>& visited);
// Roots that cover the table: repeatedly the function with the most callee entries (at
// least one; the lower id on a tie), with all it reaches taken out.
std::set<int> GetGreedyRoots(const FunctionTable& table);
// The same, except that the first pick is made among the functions of namespace n and
// class k only.
std::set<int> GetScopeGreedyRoots(const FunctionTable& table, int namespaceId, int classId);
// The function roots of one scope: uncalled functions of the scope, then picked roots for
// whatever those leave uncovered.
CallTreeRootList GetScopeRootNodes(const FunctionTable& table, const std::vector<FunUseData>& calls,
                                   int namespaceId, int classId);

// The root list of a whole file (the free functions of the global namespace, the top-level
// namespaces and classes) and of one namespace of it.
CallTreeRootList BuildFileRootList(const CallTreeInputs& inputs);
CallTreeRootList BuildNamespaceRootList(const CallTreeInputs& inputs, int namespaceId);

}  // namespace reports
