#pragma once
// The records of the file-wide tables that a function's graph asks for by one line (the for
// beginning on a line, the cases of a switch, the else-ifs of an if and the one after an
// else-if), grouped by that line once per load. The graph of every function asks for the
// records of its own statements, and a pass over the whole file's table for each made the
// graphs of a file take time growing with the square of its statements. Each line keeps
// its records in table order (vectors) or key order (maps), so the first of a line is the
// one a pass over the table finds first.
#include <unordered_map>
#include <vector>

#include "flow/file_tables.h"

namespace pathwork {

template <class Record>
class RecordsByLine {
public:
    void Add(int line, const Record& record) { groups[line].push_back(record); }
    // Every record of the line in table order; empty when none.
    const std::vector<Record>& All(int line) const {
        static const std::vector<Record> none;
        auto found = groups.find(line);
        return found == groups.end() ? none : found->second;
    }
    // The first record of the line; a value-initialised record when none.
    Record First(int line) const {
        const std::vector<Record>& all = All(line);
        return all.empty() ? Record{} : all.front();
    }

private:
    std::unordered_map<int, std::vector<Record>> groups;
};

struct RecordLineIndex {
    RecordLineIndex() = default;
    explicit RecordLineIndex(const FileTables& tables);

    RecordsByLine<ForData> forsByBeginLine;
    RecordsByLine<CaseData> casesBySwitchBeginLine;
    RecordsByLine<ElseIfData> elseIfsByIfBeginLine;
    RecordsByLine<ElseIfData> elseIfsByPrevBeginLine;
};

}  // namespace pathwork
