#pragma once
// Where a violation read from .vio belongs. The violation file mixes the checker's
// records, which carry a formatted line, with the first stage's, which know only the
// source line in some file; those are moved onto the formatted line through the line
// map and sorted by whether a function holds that line.
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/records/records.h"

namespace model::loader {

// The tables a placement looks at, all read before .vio, with the look-ups a placement
// makes indexed once: a file's violations would otherwise scan every path and every
// function each.
class ViolationContext {
public:
    ViolationContext(const std::map<int, std::string>& filePaths,                  // .qk 295: file number -> path
                     const std::map<int, std::map<int, LineRangeEntry>>& lineMap,  // .lin: file -> source line -> range
                     const std::map<int, FunctionInfo>& functions);                // .fun: function id -> function

    // The last file number whose path equals `path`; -1 when none does.
    int FileNumberOf(const std::string& path) const;
    const std::map<int, std::map<int, LineRangeEntry>>& LineMap() const { return lineMap; }
    // True when a function's lines hold `line`: declaration start <= line < end line.
    bool IsLineInAnyFunction(int line) const;

private:
    std::unordered_map<std::string, int> fileNumbers;
    const std::map<int, std::map<int, LineRangeEntry>>& lineMap;
    // The functions' half-open line spans, overlapping and touching ones merged, in order.
    std::vector<std::pair<int, int>> functionSpans;
};

// The scoped table holds what GetVioMap gives, the file table what GetVioMap2 gives.
enum class ViolationTable { Scoped, File };

// The last file number whose path equals `path`; -1 when none does.
int FindFileNumber(const std::map<int, std::string>& filePaths, const std::string& path);
// The first formatted line of a source line of a file; the source line itself when the
// line map holds no entry for it.
int FormattedLineOf(const std::map<int, std::map<int, LineRangeEntry>>& lineMap, int sourceLine, int fileNumber);
// True when a function's lines hold `line`: declaration start <= line < end line.
bool IsLineInAnyFunction(const std::map<int, FunctionInfo>& functions, int line);

// Record 001 goes to the scoped table; 002 and 003 with a formatted line to the file table.
// A record of line 0 is moved to the formatted line of its source line: inside a function
// it goes to the scoped table with kind 39, elsewhere to the file table. One whose file the
// source never read (a project-level record) stays at line 0 in the file table.
ViolationTable PlaceViolation(int code, ViolationEntry& entry, const ViolationContext& context);

}  // namespace model::loader
