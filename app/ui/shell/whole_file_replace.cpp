/*
 * Both overloads share one write-then-rename sequence; the one for bytes only supplies the writer.
 */
#include "app/ui/shell/whole_file_replace.h"

#include <cstdio>

#include "platform/files.h"

namespace ui {

bool ReplaceFileWhole(const std::string& path, const std::function<bool(const std::string& tempPath)>& write) {
    // Staying in the target's folder matters because rename does not work across file systems.
    const std::string tempPath = path + ".saving";
    if (!write(tempPath) || std::rename(tempPath.c_str(), path.c_str()) != 0) {
        platform::RemoveFile(tempPath);
        return false;
    }
    return true;
}

bool ReplaceFileWhole(const std::string& path, const std::string& bytes) {
    return ReplaceFileWhole(path, [&bytes](const std::string& tempPath) { return platform::WriteFile(tempPath, bytes); });
}

}  // namespace ui
