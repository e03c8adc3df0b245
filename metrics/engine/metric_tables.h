#pragma once
// MetricTables: the loaded tables of one source file that the metrics engine computes
// from. The load step fills them from the intermediate data loader; tests fill them by
// hand. Every computation of the engine reads these tables and nothing else.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/records/records.h"

struct MetricTables {
    std::map<int, FunctionInfo> functions;                // by function id
    std::vector<AnotateData> comments;                    // comment blocks, ascending first line
    std::set<int> blankLines;                             // empty lines of the formatted source
    std::map<int, VariantData> variables;                 // by variable id
    std::vector<IfData> ifs;                              // file order
    std::vector<WhileData> whiles;                        // file order
    std::vector<DoData> dos;                              // file order
    std::map<int, ForData> fors;                          // by line
    std::multimap<int, VarUseData> varUses;               // by the id of the using function
    std::map<int, ClassInfo> classes;                     // by class id
    std::multimap<std::string, FunDeclData> declarations; // .fde records by name
    std::map<int, NamespaceInfo> namespaces;              // one record per namespace body
    std::multimap<int, FunUseData> calls;                 // call records by calling function id
};
