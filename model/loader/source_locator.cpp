/*
 * Two look-ups in turn, table entry then path; since either can miss alone, a translated line may
 * come back with the caller's old path.
 */
#include "model/loader/source_locator.h"

namespace model::loader {

int SourceLocationOf(const FormattedLineTable& formattedLines, const std::map<int, std::string>& filePaths,
                     int formattedLine, std::string& path) {
    const FormattedLineInfo* found = formattedLines.Find(formattedLine);
    if (found == nullptr) return formattedLine;
    const auto file = filePaths.find(found->fileNumber);
    if (file != filePaths.end()) path = file->second;
    return found->sourceLine;
}

}  // namespace model::loader
