#include "model/loader/source_locator.h"

namespace model::loader {

int SourceLocationOf(const std::map<int, FormattedLineInfo>& formattedLines, const std::map<int, std::string>& filePaths,
                     int formattedLine, std::string& path) {
    const auto found = formattedLines.find(formattedLine);
    if (found == formattedLines.end()) return formattedLine;
    const auto file = filePaths.find(found->second.fileNumber);
    if (file != filePaths.end()) path = file->second;
    return found->second.sourceLine;
}

}  // namespace model::loader
