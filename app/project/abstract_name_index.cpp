#include "app/project/abstract_name_index.h"

namespace project {

AbstractNameIndex::AbstractNameIndex(const std::map<int, AbsFileTables>& abstract) {
    for (const auto& [index, tables] : abstract) {
        for (const auto& [name, call] : tables.calls) Add(functionUsers, name, index);
        for (const auto& [useId, target] : tables.pointerUses) {
            if (target >= 0) continue;  // a pointer to a declaration has minus its id
            const auto declaration = tables.declarations.find(-target);
            if (declaration != tables.declarations.end()) Add(functionUsers, declaration->second.name, index);
        }
        for (const auto& [name, definition] : tables.functions) Add(functionDefiners, name, index);
        for (const auto& [id, variable] : tables.globalVariables) Add(globalHolders, variable.name, index);
    }
}

const std::vector<int>& AbstractNameIndex::Of(const FilesByName& table, const std::string& name) {
    static const std::vector<int> kNone;
    const auto found = table.find(name);
    return found == table.end() ? kNone : found->second;
}

// The files come in ascending order, each with all its names: a file is new to a name's
// list unless it is the list's last.
void AbstractNameIndex::Add(FilesByName& table, const std::string& name, int fileIndex) {
    std::vector<int>& files = table[name];
    if (files.empty() || files.back() != fileIndex) files.push_back(fileIndex);
}

}  // namespace project
