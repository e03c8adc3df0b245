#include "core/paths/aux_path.h"

#include <optional>

#include "platform/paths.h"

namespace {

// The root folder's own name; empty when the root names no folder.
std::string RootName(const std::string& rootFolder) {
    if (rootFolder.empty()) return "";
    std::string name = platform::FileName(platform::NormalizePath(rootFolder));
    if (name == "." || name == "..") return "";
    return name;
}

// The source's folder below the root ("" directly below it or outside it).
std::string FolderBelowRoot(const std::string& rootFolder, const std::string& sourcePath) {
    std::optional<std::string> relative = platform::RelativeToRoot(rootFolder, sourcePath);
    if (!relative) return "";
    std::optional<std::string> folder = platform::NormalizeBelow(platform::ParentFolder(*relative));
    return folder ? *folder : "";
}

}  // namespace

std::string GetAuxFilePath(std::string rootFolder, std::string sourcePath, std::string outputFolder) {
    std::string stem = platform::GetPureFileName(platform::NormalizePath(sourcePath));
    std::string rootName = RootName(rootFolder);
    if (rootName.empty()) return platform::JoinPath(outputFolder, "auxfiles") + "/" + stem;
    std::string base = platform::JoinPath(platform::JoinPath(outputFolder, rootName), "auxfiles");
    std::string folder = FolderBelowRoot(rootFolder, sourcePath);
    if (!folder.empty()) base = platform::JoinPath(base, folder);
    return base + "/" + stem;
}

std::string GetHeaderFullPrePath(const std::string& rootFolder, const std::string& mainSourcePath,
                                 const std::string& programFolder, const std::string& headerPath) {
    std::string mainFolder = platform::ParentFolder(GetAuxFilePath(rootFolder, mainSourcePath, programFolder));
    std::string header = headerPath;
    for (char& c : header) {
        if (c == '\\') c = '/';
    }
    std::string name = platform::FileName(platform::NormalizePath(header));
    return platform::JoinPath(mainFolder, name + kHeaderFullPreSuffix);
}
