/*
 * Answers questions about the problems of a load run by scanning the list afresh on each call, so
 * the answers follow later notes and clears, and renders one problem as a line of text.
 */
#include "model/loader/load_result.h"

#include <algorithm>

namespace model::loader {

bool LoadResult::Ok() const {
    return std::none_of(problems.begin(), problems.end(), [](const LoadProblem& problem) {
        return problem.kind == LoadProblem::Kind::UnreadableFile || problem.kind == LoadProblem::Kind::BadRecord;
    });
}

bool LoadResult::Skipped(const std::string& path) const {
    return std::any_of(problems.begin(), problems.end(), [&](const LoadProblem& problem) {
        return problem.file == path &&
               (problem.kind == LoadProblem::Kind::MissingFile || problem.kind == LoadProblem::Kind::EmptyFile);
    });
}

std::string Describe(const LoadProblem& problem) {
    std::string text = problem.file;
    if (problem.line > 0) text += ":" + std::to_string(problem.line);
    text += ": ";
    if (!problem.code.empty()) text += "record " + problem.code + ": ";
    switch (problem.kind) {
        case LoadProblem::Kind::MissingFile: text += "missing file"; break;
        case LoadProblem::Kind::EmptyFile: text += "empty file"; break;
        case LoadProblem::Kind::UnreadableFile: text += "cannot read the file"; break;
        case LoadProblem::Kind::BadRecord: text += problem.what; break;
    }
    if (problem.kind != LoadProblem::Kind::BadRecord && !problem.what.empty()) text += ": " + problem.what;
    return text;
}

}  // namespace model::loader
