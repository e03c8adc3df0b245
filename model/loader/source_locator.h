#pragma once
// The way back from a formatted line to the source line and file it came from, kept apart
// from the loader so a holder of many tables need not keep a whole loader for it.
#include <map>
#include <string>
#include <utility>

#include "model/loader/line_tables.h"

namespace model::loader {

// The source line of a formatted line, and in `path` the file that holds it (left as it
// was when the file number has no path). A line without an entry is returned as it is,
// `path` untouched.
int SourceLocationOf(const FormattedLineTable& formattedLines, const std::map<int, std::string>& filePaths,
                     int formattedLine, std::string& path);

// Its own copy of the two tables the way back reads.
class SourceLocator {
public:
    SourceLocator() = default;
    SourceLocator(FormattedLineTable formattedLines, std::map<int, std::string> filePaths)
        : formattedLines(std::move(formattedLines)), filePaths(std::move(filePaths)) {}

    int GetSourceLocation(int formattedLine, std::string& path) const {
        return SourceLocationOf(formattedLines, filePaths, formattedLine, path);
    }

private:
    FormattedLineTable formattedLines;
    std::map<int, std::string> filePaths;
};

}  // namespace model::loader
