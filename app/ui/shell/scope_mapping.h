#pragma once
// Maps a function, class or namespace to the key of the entity that stands for it in a
// call-relation graph drawn for one scope (a file, a class or a namespace): the entity itself
// when it belongs to the scope, else the class or namespace around it that belongs to it.
// Keys: function ids 1 to 9999, namespace id + 40000, class id + 50000; 0 and kNotDrawable
// draw nothing.
#include <map>

#include "app/ui/shell/node_ids.h"
#include "model/records/records.h"

namespace ui {

class ScopeMapping {
public:
    static constexpr int kNotDrawable = -123;
    static constexpr int kNamespaceKeyBase = node_ids::kNamespaceBase;
    static constexpr int kClassKeyBase = node_ids::kClassBase;

    ScopeMapping(const std::map<int, FunctionInfo>& functions, const std::map<int, ClassInfo>& classes,
                 const std::map<int, NamespaceInfo>& namespaces)
        : functions(functions), classes(classes), namespaces(namespaces) {}

    // kind 8 function, 12 class, 102 namespace; scopeNamespace and scopeClass as the selected
    // node sets them (file: 0 and -1; class: -1 and its id; namespace: its id and -1). A
    // namespace met again while its parents are followed (parent ids in a cycle) maps to 0.
    int GetScopeEntity(int id, int kind, int scopeNamespace, int scopeClass) const;
    // The first namespace record, in table order, of namespace id; null when none is.
    const NamespaceInfo* GetNamespaceInfo(int namespaceId) const;

    static bool IsFunctionKey(int key) { return key >= 1 && key <= node_ids::kLastFunction; }
    static bool IsNamespaceKey(int key) { return node_ids::IsNamespaceNode(key); }
    static bool IsClassKey(int key) { return node_ids::IsClassNode(key); }

private:
    int MapClass(int classId, int scopeNamespace) const;
    int MapNamespace(int namespaceId, int scopeNamespace) const;

    const std::map<int, FunctionInfo>& functions;
    const std::map<int, ClassInfo>& classes;
    const std::map<int, NamespaceInfo>& namespaces;
};

}  // namespace ui
