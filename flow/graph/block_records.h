#pragma once
// The statement records a block tree is built from, reduced to what the tree needs and
// indexed by the start line of the block that holds them (their ownerLine), so that the son
// list of a block is found without walking the tables. Within one kind and one owner the
// records keep their source's order: key order for a slice, table order (vectors) or key
// order (maps) for the file-wide tables.
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "flow/file_tables.h"

class CBaseData;

namespace pathwork {

// Block types and statement codes of tree nodes.
namespace kind {
inline constexpr int kIf = 1, kElse = 2, kWhile = 3, kFor = 4, kCase = 5, kDo = 6, kFunctionBody = 8, kSwitch = 9,
                     kTry = 10, kCatch = 11, kReturn = 27, kBreak = 28, kGoto = 29, kExit = 30, kContinue = 31,
                     kLabel = 32, kFinally = 34, kThrow = 35, kElseIf = 42, kSync = 46;
}

struct BlockRecord {
    int type = 0;
    int ownerLine = 0;
    int startLine = 0;
    int beginLine = 0;
    int endLine = 0;
    int exitType = 0;    // a break: the type of the block it leaves
    std::string name{};  // a goto: its label; a label: its name
};

class BlockRecordIndex {
public:
    // Adds a record after those of its kind already added.
    void Add(const BlockRecord& record);
    // The records of one kind held by the block starting at the line, in source order.
    const std::vector<BlockRecord>& Of(int type, int ownerLine) const;
    // Replaces the return records (the exported builder takes them from the current
    // function record at each build).
    void SetReturns(const std::vector<BlockRecord>& returns);
    // An else record follows the if or else-if beginning at the line.
    bool HasElseAfter(int beginLine) const { return elseFollowed.count(beginLine) != 0; }
    void MarkElseAfter(int beginLine) { elseFollowed.insert(beginLine); }
    // Label lines of the labels with this name, in name order.
    std::vector<int> LabelLines(const std::string& name) const;
    std::size_t Size() const { return count; }

private:
    static long long Key(int type, int ownerLine) { return (static_cast<long long>(type) << 32) ^ static_cast<unsigned>(ownerLine); }
    std::unordered_map<long long, std::vector<BlockRecord>> byOwner;
    std::unordered_map<int, std::vector<BlockRecord>> returnsByOwner;
    std::set<int> elseFollowed;
    std::multimap<std::string, int> labelLines;
    std::size_t count = 0;
};

// The records of a function's slice: every record the slice holds, in its key order.
BlockRecordIndex IndexSliceRecords(const CBaseData& slice);
// The records of the file-wide tables in table order (vectors) and key order (maps); the
// returns are set per build from the current function record.
BlockRecordIndex IndexFileRecords(const FileTables& tables);
// The return records of a function as block records.
std::vector<BlockRecord> ReturnRecords(const std::vector<RetData>& returns, bool endFromRecord);

}  // namespace pathwork
