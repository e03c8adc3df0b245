#pragma once
// Everything a CControlFlow object holds, behind the public header so that the loader's
// and the graph builder's types stay out of it. Copying the state copies every table.
#include <map>
#include <string>
#include <vector>

#include "flow/file_tables.h"
#include "flow/graph/block_begin_index.h"
#include "flow/graph/block_records.h"
#include "flow/graph/flow_node.h"
#include "flow/graph/record_line_index.h"
#include "flow/paths/path_store.h"
#include "flow/query_state.h"
#include "flow/slice_index.h"
#include "model/records/declarations.h"
#include "model/records/functions.h"
#include "model/records/variable_uses.h"

namespace pathwork {

// Path limit of a new object.
inline constexpr int kDefaultPathLimit = 3000;

struct FlowState {
    // ---- What the load step read --------------------------------------------------------
    FileTables tables{};
    SliceIndex index{};
    // The block records of the whole file by enclosing start line, for the exported tree.
    BlockRecordIndex fileBlocks{};
    // The block records of the whole file by kind and begin line.
    BlockBeginIndex blockBegins{};
    // The records that the graphs ask for by one line (fors, cases, else-ifs).
    RecordLineIndex recordLines{};
    // The load step of the graph requests has loaded the tables above for this base.
    bool loaded = false;
    std::string loadedAuxBase{};
    // The longer load of the path-to-line queries (variable tables, variable-use map,
    // special-symbol table, struct and union lists) has run; it has its own flag so that
    // it runs whatever loaded first.
    bool lineQueryLoaded = false;

    // ---- Tables of the longer load -----------------------------------------------------------
    std::multimap<int, VarUseData> varUseMap{};         // by funSeq
    std::map<int, VariantData> variableMap{};
    std::multimap<std::string, VariantData> fileVariables{};
    std::multimap<int, VariantData> parameters{};       // by function id
    std::map<std::string, int> specialSymbols{};

    // ---- The last request's graph and paths ----------------------------------------------
    NodeMap nodeMap{};
    FunctionInfo currentFunction{};
    std::vector<RetData> currentReturns{};
    // The stored paths, keyed 0, 1, 2, ... in finding order, with their node counts. The
    // walk's current path and on-path counts live in the enumeration only.
    PathStore paths{};
    std::multimap<int, VarUseData> assignments{};       // by line
    std::multimap<int, VarUseData> references{};        // by line
    std::map<std::string, int> parameterMap{};          // parameter name to index
    int nodeCount = 0;
    // What the last exported tree or graph build skipped or stopped at.
    std::vector<std::string> graphNotes{};

    // ---- Arguments and settings -----------------------------------------------------------------
    std::string sourcePath{};
    std::string outputFolder{};
    std::string rootFolder{};
    bool useInputData = false;
    int pathLimit = kDefaultPathLimit;
    // Whether GetAllFunPath appends the graph to the source's .flo.
    bool writeFlowGraph = true;
    bool targetReached = false;

    // ---- The exported query interface's own members -------------------------------------------
    QueryState query{};
};

}  // namespace pathwork
