#pragma once
// What a load run could not read. Readers never stop on bad content: a file that is
// missing or empty is skipped, a record that cannot be read is dropped, and each case
// is noted here so that callers and tools can say what failed.
#include <string>
#include <vector>

namespace model::loader {

struct LoadProblem {
    enum class Kind {
        MissingFile,     // the file does not exist: its tables stay empty
        EmptyFile,       // the file holds nothing: its tables stay empty
        UnreadableFile,  // the file exists but cannot be read
        BadRecord,       // one record line could not be read; the record was dropped
    };
    Kind kind = Kind::BadRecord;
    std::string file;  // path of the file
    int line = 0;      // line of the file (from 1); 0 for the file as a whole
    std::string code;  // record code ("029"), empty when the file has none
    std::string what;  // what failed

    bool operator==(const LoadProblem&) const = default;
};

class LoadResult {
public:
    void Note(LoadProblem problem) { problems.push_back(std::move(problem)); }
    void Clear() { problems.clear(); }

    const std::vector<LoadProblem>& Problems() const { return problems; }
    // True when nothing was unreadable or damaged; missing and empty files are no failure.
    bool Ok() const;
    // True when the file of that path was missing or empty.
    bool Skipped(const std::string& path) const;

private:
    std::vector<LoadProblem> problems;
};

// One line of text per problem: "PATH:LINE: record CODE: WHAT".
std::string Describe(const LoadProblem& problem);

}  // namespace model::loader
