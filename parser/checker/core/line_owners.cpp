// The owners of formatted lines: the function, class or namespace a line-level finding is
// attributed to, and the namespace whose own body (outside its functions and classes)
// holds a line.
#include "parser/checker/core/checker_base.h"

ViolationKind CheckerBase::FindOwnerOfLine(int line, int& ownerId) const {
    ownerId = 0;
    for (const auto& [id, function] : file.tables.functionTable) {
        if (function.declStartLine <= line && line <= function.endLine) {
            ownerId = id;
            return ViolationKind::kOrdinary;
        }
    }
    for (const auto& [id, record] : file.classTable) {
        if (record.startLine <= line && line <= record.endLine) {
            ownerId = id;
            return ViolationKind::kClass;
        }
    }
    for (const auto& [key, record] : file.namespaceTable) {
        if (record.startLine <= line && line <= record.closeLine) {
            ownerId = record.namespaceId;
            return ViolationKind::kNamespace;
        }
    }
    return ViolationKind::kFile;
}

int CheckerBase::OwnerIdOfLine(int line) const {
    // The innermost namespace body around the line; its keyword and closing lines are
    // not inside it. Of two bodies opening on one line the first stays.
    const NamespaceInfo* innermost = nullptr;
    for (const auto& [key, record] : file.namespaceTable) {
        if (record.startLine < line && line < record.closeLine &&
            (innermost == nullptr || record.startLine > innermost->startLine)) {
            innermost = &record;
        }
    }
    if (innermost == nullptr || innermost->namespaceId <= 0) return -1;
    const int namespaceId = innermost->namespaceId;
    for (const auto& [id, function] : file.tables.functionTable) {
        if (function.namespaceId == namespaceId && function.declStartLine <= line && line <= function.endLine) {
            return -1;
        }
    }
    for (const auto& [id, record] : file.classTable) {
        if (record.namespaceId == namespaceId && record.startLine <= line && line <= record.endLine) return -1;
    }
    return namespaceId;
}
