// Closing a scope: its variables, its local function declarations and its using records
// get their end line.
#include "parser/checker/core/checker_base.h"

// Closes one scope by its key and returns how many variables and function declarations it closed;
// using records are not counted.
int CheckerBase::CloseScope(int key, int endLine) {
    int closed = 0;
    for (auto [it, last] = file.declaredNameMap.equal_range(key); it != last; ++it) {
        auto found = file.variableTable.find(it->second);
        if (found == file.variableTable.end()) continue;
        found->second.intCol36 = currentLine;
        ++closed;
    }
    for (auto [it, last] = file.declaratorNameMap.equal_range(key); it != last; ++it) {
        auto [first, stop] = file.tables.funDeclTable.equal_range(it->second);
        for (auto decl = first; decl != stop; ++decl) {
            // Declarations sharing a name may belong to other scopes, so the scope key picks the
            // one to close.
            if (decl->second.spareInt1 == key) {
                decl->second.spareInt2 = currentLine;
                ++closed;
                break;
            }
        }
    }
    for (auto it = file.scopeNameList.rbegin(); it != file.scopeNameList.rend(); ++it) {
        // Reading from the back and stopping at the first smaller key relies on keys never
        // decreasing along the list.
        if (it->scopeKey < key) break;
        if (it->scopeKey == key) it->endLine = endLine;
    }
    return closed;
}
