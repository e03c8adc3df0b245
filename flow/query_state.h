#pragma once
// The members of CControlFlow that only the exported query interface (block trees per
// statement kind, path conditions, ultimate values, macro expansion) reads and writes.
// The object constructs, copies and destroys them; their operations come with that
// interface.
#include <map>
#include <string>
#include <vector>

#include "core/scanner/token_scanner.h"
#include "flow/graph/block_tree.h"
#include "flow/graph/flow_node.h"
#include "flow/query/expression_trees.h"
#include "flow/query/folded_texts.h"
#include "flow/query/index_record.h"
#include "flow/query/value_table_mark.h"
#include "flow/query/walk_bound.h"
#include "model/records/declarations.h"
#include "model/records/variable_uses.h"

namespace pathwork {

struct QueryState {
    // The token scanner on which the macro expansion fetches tokens (mode 31, comments
    // ignored, file kind 100, no output stream).
    CTokenScanner scanner{};
    // The two block-tree slots of the block-tree builder (mode 0 and every other mode) and
    // the mode of the last build.
    BlockTree blockTree{};
    BlockTree secondBlockTree{};
    int blockTreeMode = 0;
    // The second node map, filled only by the exported graph builder with a non-zero mode.
    NodeMap secondNodeMap{};
    // Working data of the ultimate-value and macro-expansion queries: the assignments met
    // so far by variable name (records of one name in the order they were met), one entry
    // per indirection level of every assigned variable met as a leaf, one list of index
    // records per subscript chain being resolved, the open member-access chains, whether
    // everything walked so far is a number, and whether an assignment target is resolved.
    std::multimap<std::string, VarUseData> ultimateValues{};
    // The table as the path-condition walk last marked it, for its replay shortcut.
    ValueTableMark valueMark{};
    std::vector<std::string> indirectionList{};
    std::vector<std::vector<IndexRecord>> indexListStack{};
    std::vector<std::string> expansionTexts{};
    ExpressionTrees expressionTrees{};
    FoldedTexts foldedTexts{};
    int openMemberChains = 0;
    bool valueComputed = true;
    bool targetMode = false;
    // The replay bound of the ultimate path-condition walk, its replays so far (or in the
    // last walk), and whether it met the bound.
    int loopReplayLimit = kMaxLoopReplays;
    int loopReplays = 0;
    bool replayBoundMet = false;
    // Copies of the struct and union lists that the longer load of the path-to-line
    // queries takes.
    std::vector<StructData> structList{};
    std::vector<UnionData> unionList{};
};

}  // namespace pathwork
