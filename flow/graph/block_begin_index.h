#pragma once
// The block records of the file-wide tables by kind and begin line, each key holding the
// first record of its kind in table order (vectors) or key order (maps), as a pass over the
// table would find it. Made once per load: the graph of every function asks for the blocks
// it meets, and a pass over the whole file's tables for each made the graphs of a file take
// time growing with the square of its functions.
#include <unordered_map>

#include "flow/file_tables.h"
#include "flow/graph/block_data.h"

namespace pathwork {

class BlockBeginIndex {
public:
    BlockBeginIndex() = default;
    explicit BlockBeginIndex(const FileTables& tables);

    // The start line, end line and type of the first record of the kind (a block type of
    // namespace kind) that begins on the line; type 0 when there is none.
    BlockData Of(int type, int beginLine) const;

private:
    static long long Key(int type, int line) { return (static_cast<long long>(type) << 32) ^ static_cast<unsigned>(line); }
    void Add(int type, int beginLine, int startLine, int endLine);
    std::unordered_map<long long, BlockData> firstByBegin;
};

}  // namespace pathwork
