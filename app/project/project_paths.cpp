/*
 * Derives the names and places of a project from its source folder and an output folder. The
 * functions keep no state; the document paths all go through GetProjectName and DocumentPath, so
 * the .prj and the .abs of a project land side by side in one folder. An empty text is how a
 * folder without a usable name is passed up to the callers.
 */
#include "app/project/project_paths.h"

#include <optional>

#include "platform/files.h"
#include "platform/paths.h"

namespace project {

std::string ProjectRelativePath(const std::string& path, const std::string& rootFolder) {
    if (rootFolder.empty()) {
        return platform::FileName(path);
    }
    const std::optional<std::string> below = platform::RelativeToRoot(rootFolder, path);
    // An empty part below the root is treated like no match, so the path comes back whole and not
    // as an empty text.
    return below && !below->empty() ? *below : path;
}

std::string GetProjectName(const std::string& projectFolder) {
    if (projectFolder.empty()) {
        return {};
    }
    const std::string name = platform::FileName(platform::NormalizePath(projectFolder));
    // "." and ".." name no folder of their own, as the aux path builder also holds.
    return name == "." || name == ".." ? std::string() : name;
}

namespace {

std::string DocumentPath(const std::string& projectFolder, const std::string& outputFolder, const char* extension) {
    const std::string name = GetProjectName(projectFolder);
    // Without this stop a nameless folder would give a file called just ".prj" or ".abs".
    if (name.empty()) {
        return {};
    }
    return platform::JoinPath(platform::JoinPath(outputFolder, name), name + extension);
}

}  // namespace

std::string GetPrjFilePath(const std::string& projectFolder, const std::string& outputFolder) {
    return DocumentPath(projectFolder, outputFolder, ".prj");
}

std::string GetAbsFilePath(const std::string& projectFolder, const std::string& outputFolder) {
    return DocumentPath(projectFolder, outputFolder, ".abs");
}

void SetProjectFilePaths(const std::string& projectFolder, const std::string& outputFolder, std::string& absPath) {
    const std::string path = GetAbsFilePath(projectFolder, outputFolder);
    if (!path.empty()) {
        absPath = path;
    }
}

std::vector<std::string> DefaultIncludeFolders(const std::string& projectFolder) {
    if (projectFolder.empty()) return {};
    const std::string folder = platform::NormalizePath(projectFolder);
    std::vector<std::string> folders{folder};
    // The disk is asked at the time of the call, so an include folder created later is not in a
    // list already returned.
    if (const std::string include = platform::JoinPath(folder, "include"); platform::IsDirectory(include)) {
        folders.push_back(include);
    }
    return folders;
}

bool CreateFolderPath(const std::string& path) {
    if (path.empty() || platform::NormalizePath(path) == "/") {
        return false;
    }
    return platform::CreateFolders(path);
}

}  // namespace project
