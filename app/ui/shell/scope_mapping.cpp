/*
 * Finds which node of a scope's graph stands for an entity by climbing outwards: a function falls
 * back to its class or namespace, a class to its namespace, and a namespace to its parents. The
 * first one directly inside the scope gives the key. The maps are only read, by reference, so they
 * must outlive the object.
 */
#include "app/ui/shell/scope_mapping.h"

#include <set>

#include "app/reports/call_tree.h"

namespace ui {

int ScopeMapping::GetScopeEntity(int id, int kind, int scopeNamespace, int scopeClass) const {
    if (kind == reports::kCallTreeClass) return MapClass(id, scopeNamespace);
    if (kind == reports::kCallTreeNamespace) return MapNamespace(id, scopeNamespace);
    if (kind != reports::kCallTreeFunction) return kNotDrawable;
    auto found = functions.find(id);
    if (found == functions.end()) return kNotDrawable;
    const FunctionInfo& function = found->second;
    if (function.namespaceId == scopeNamespace && function.classId == scopeClass) return id;
    // The class is tried before the namespace because it is the nearer container: for a file
    // scope, a function of class 7 outside any namespace maps to 50007.
    if (function.classId > 0) return MapClass(function.classId, scopeNamespace);
    if (function.namespaceId > 0) return MapNamespace(function.namespaceId, scopeNamespace);
    return kNotDrawable;
}

const NamespaceInfo* ScopeMapping::GetNamespaceInfo(int namespaceId) const {
    // Compares the records' own ids, not the map's keys, hence the linear search.
    for (const auto& [key, record] : namespaces) {
        if (record.namespaceId == namespaceId) return &record;
    }
    return nullptr;
}

int ScopeMapping::MapClass(int classId, int scopeNamespace) const {
    auto found = classes.find(classId);
    if (found == classes.end()) return kNotDrawable;
    const int space = found->second.namespaceId;
    if (space == scopeNamespace) return classId + kClassKeyBase;
    if (space > 0) return MapNamespace(space, scopeNamespace);
    return 0;
}

// Follows the parents up to the one directly inside the scope; the namespaces met so far
// stop a cycle of parent ids.
int ScopeMapping::MapNamespace(int namespaceId, int scopeNamespace) const {
    std::set<int> met;
    for (int space = namespaceId;;) {
        if (!met.insert(space).second) return 0;
        const NamespaceInfo* record = GetNamespaceInfo(space);
        if (!record) return kNotDrawable;
        // Tested before the top-level check, since a file's scope is itself 0. With namespace 5
        // inside 3 and 3 at the top, 5 maps to 40003 for scope 0 and to 40005 for scope 3.
        if (record->parentId == scopeNamespace) return space + kNamespaceKeyBase;
        if (record->parentId == 0) return 0;
        space = record->parentId;
    }
}

}  // namespace ui
