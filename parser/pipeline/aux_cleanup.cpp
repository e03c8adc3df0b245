/*
 * Deletes the files that an aux base path and the known suffixes name, once the folders of the
 * path show that it lies in the output's auxfiles tree.
 */
#include "parser/pipeline/aux_cleanup.h"

#include <optional>
#include <vector>

#include "core/paths/aux_path.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/program_folder.h"

namespace {

bool LiesInAuxFolder(const std::string& auxBasePath, const std::string& outputFolder) {
    if (platform::FileName(auxBasePath).empty()) return false;
    std::optional<std::string> below = platform::RelativeToRoot(outputFolder, platform::ParentFolder(auxBasePath));
    if (!below) return false;
    const std::vector<std::string> parts = platform::SplitString(*below, "/");
    // Only the first two folders below the output folder are looked at: "ROOT/auxfiles" passes,
    // "a/b/auxfiles" does not.
    for (std::size_t i = 0; i < parts.size() && i < 2; ++i) {
        if (parts[i] == "auxfiles") return true;
    }
    return false;
}

}  // namespace

int RemoveEarlierAuxFiles(const std::string& auxBasePath, const std::string& outputFolder) {
    if (!LiesInAuxFolder(auxBasePath, outputFolder)) return 0;
    int removed = 0;
    const auto removeAll = [&](const auto& suffixes) {
        for (const char* suffix : suffixes) {
            const std::string path = auxBasePath + suffix;
            // A file that is absent or cannot be removed is left out of the count and does not
            // stop the loop.
            if (platform::IsRegularFile(path) && platform::RemoveFile(path)) ++removed;
        }
    };
    removeAll(kAuxFileSuffixes);
    removeAll(kDerivedFileSuffixes);
    return removed;
}
