#pragma once
// Builds a function's BlockTree from its block records as a profile says: which kinds are
// listed, how records of one kind that overlap or repeat are treated, which line statements
// become nodes.
//
// Input that breaks the nesting invariant stops nowhere near a hang: a record whose start
// line is already on the chain of blocks being descended (a record that owns itself, records
// that enclose each other) is skipped, nesting deeper than kMaxNesting is left out, and each
// is reported as a note.
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "flow/file_tables.h"
#include "flow/graph/block_records.h"
#include "flow/graph/block_tree.h"
#include "flow/graph/graph_lookups.h"
#include "flow/graph/graph_profile.h"

namespace pathwork {

// Deepest block nesting a tree or graph build follows.
inline constexpr int kMaxNesting = 200;

class BlockTreeBuilder {
public:
    BlockTreeBuilder(const BlockRecordIndex& records, const GraphLookups& lookups, const GraphProfile& profile,
                     const FunctionInfo& current, std::vector<std::string>& notes)
        : records(records), lookups(lookups), profile(profile), current(current), notes(notes) {}

    // The tree of the function with this id (0: every function of the table, ascending).
    BlockTree Build(const FunctionTable& functions, int id);

private:
    int SonList(int line, bool essential, int depth);
    void AddBlocks(int type, int line, bool essential, int depth, std::vector<int>& out);
    void AddEssentialIfs(int line, int depth, std::vector<int>& out);
    void AddLineNodes(int line, bool essential, std::vector<int>& out);
    bool EssentialGotoListed(const BlockRecord& jump, int line) const;
    bool OnChain(const BlockRecord& record);
    int MakeNode(const BlockRecord& record, int ownerLine, int sons);

    const BlockRecordIndex& records;
    const GraphLookups& lookups;
    const GraphProfile& profile;
    const FunctionInfo& current;
    std::vector<std::string>& notes;
    BlockTree tree;
    std::map<std::pair<int, bool>, int> builtLists;  // (start line, essential) to son list
    std::unordered_set<int> chain;
    bool depthNoted = false;
};

}  // namespace pathwork
