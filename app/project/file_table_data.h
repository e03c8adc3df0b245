#pragma once
// The tables of one loaded source file that the project database builders read.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/records/classes.h"
#include "model/records/declarations.h"
#include "model/records/functions.h"
#include "model/records/variable_uses.h"

namespace project {

// What the load step keeps of a file for the file-use tree, keyed by the file's full path.
struct FileTableData {
    std::map<int, FunctionInfo> functions;
    std::map<int, NamespaceInfo> namespaces;
    std::map<int, ClassInfo> classes;
    std::map<int, VariantData> variables;          // the file-scope variables by id, first record wins
    std::multimap<int, VarUseData> variableUses;   // by the function the use stands in
    std::map<int, FunUseData> calls;               // .fui records by number
    std::multimap<std::string, FunDeclData> declarations;  // .fde records by name
};

// The tables of the file in hand that the builders consult beside their arguments.
struct CurrentFileTables {
    std::map<int, FunctionInfo> functions;
    std::map<int, ClassInfo> classes;
    std::map<int, NamespaceInfo> namespaces;
    std::vector<FunNameData> functionNames;  // one per definition, in id order
    std::multimap<std::string, FunDeclData> declarations;
};

// One file's abstract: what BuildRelations writes under the file's element of the .abs.
struct AbstractInput {
    std::string source;
    int fileIndex = 0;   // the index the file table gave the path
    // The file's own numbers in its translation unit: one per reading of its text, so more
    // than one when the file includes itself (the functions of every reading are its own).
    std::set<int> unitNumbers;
    std::map<int, FunctionInfo> functions;
    std::map<int, VariantData> variables;
    std::multimap<int, VarUseData> variableUses;
    std::map<int, std::map<int, int>> variableUsers;  // variable id -> user function ids (keys)
    std::map<int, FunUseData> calls;
};

}  // namespace project
