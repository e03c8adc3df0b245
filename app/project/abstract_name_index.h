#pragma once
// The files of a project abstract by the names their tables hold, made once the abstract is
// read. The cross-file checks ask, for every function and global variable of every file,
// which other files call, define or declare its name: a walk over every file's tables for
// each made a project check take time growing with the square of its files. A file list
// keeps the abstract's order (ascending file index), so a search over it finds what the
// walk over the whole abstract found first.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/project/abstract_tables.h"

namespace project {

class AbstractNameIndex {
public:
    AbstractNameIndex() = default;
    explicit AbstractNameIndex(const std::map<int, AbsFileTables>& abstract);

    // Files whose calls name the function, or whose function pointers take a declaration
    // of that name: the only files that can use a function of the name.
    const std::vector<int>& FunctionUsers(const std::string& name) const { return Of(functionUsers, name); }
    // Files that define a function of the name.
    const std::vector<int>& FunctionDefiners(const std::string& name) const { return Of(functionDefiners, name); }
    // Files with a global variable record (a definition or an extern declaration) of the name.
    const std::vector<int>& GlobalVariableHolders(const std::string& name) const { return Of(globalHolders, name); }

private:
    using FilesByName = std::unordered_map<std::string, std::vector<int>>;
    static const std::vector<int>& Of(const FilesByName& table, const std::string& name);
    static void Add(FilesByName& table, const std::string& name, int fileIndex);

    FilesByName functionUsers;
    FilesByName functionDefiners;
    FilesByName globalHolders;
};

}  // namespace project
