/*
 * Settles which file a violation record means and how it is shown: RecordFullPath finds the
 * normalised path, RecordFile shortens it, RecordLocation adds the line.
 */
#include "app/reports/record_location.h"

#include <optional>

#include "platform/paths.h"

namespace reports {

std::string RecordFullPath(const ViolationEntry& entry, const std::string& sourceFile,
                           const std::string& projectFolder) {
    std::string path = entry.fileName.empty() ? sourceFile : entry.fileName;
    if (!path.empty() && path.front() != '/') {
        // An absolute name skips this join. With project folder "/p", the name "a/b.c" becomes
        // "/p/a/b.c".
        path = platform::JoinPath(projectFolder.empty() ? platform::ParentFolder(sourceFile) : projectFolder, path);
    }
    return platform::NormalizePath(path);
}

std::string RecordFile(const ViolationEntry& entry, const std::string& sourceFile, const std::string& projectFolder) {
    const std::string path = RecordFullPath(entry, sourceFile, projectFolder);
    if (projectFolder.empty()) return path;
    const std::optional<std::string> below = platform::RelativeToRoot(projectFolder, path);
    // Without a relative form, or with an empty one, the full path is shown instead of a blank
    // name.
    return below && !below->empty() ? *below : path;
}

std::string RecordLocation(const ViolationEntry& entry, const std::string& sourceFile,
                           const std::string& projectFolder) {
    return RecordFile(entry, sourceFile, projectFolder) + ":" + std::to_string(entry.sourceLine);
}

}  // namespace reports
