#include "core/paths/aux_path.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

#include "platform/files.h"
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

// Extensions of the sources that can share a stem, in the order that decides which of
// them keeps the stem as its name.
constexpr const char* kStemOrder[] = {"c", "C", "cpp", "CPP", "cc", "cxx", "c++", "h", "H"};

// The name of the source's files below auxfiles: its stem, unless a source of the same
// stem with an extension earlier in kStemOrder lies beside it; then its whole file name.
std::string AuxName(const std::string& sourcePath) {
    const std::string stem = platform::GetPureFileName(sourcePath);
    if (stem.empty()) return stem;
    const std::string ext = platform::FileExtension(sourcePath);
    const std::string folder = platform::ParentFolder(sourcePath);
    const std::string stemPath = platform::JoinPath(folder, stem);
    for (const char* earlier : kStemOrder) {
        if (ext == earlier) break;
        if (platform::IsRegularFile(stemPath + "." + earlier)) return platform::FileName(sourcePath);
    }
    return stem;
}

}  // namespace

std::string GetAuxFilePath(std::string rootFolder, std::string sourcePath, std::string outputFolder) {
    std::string stem = AuxName(platform::NormalizePath(sourcePath));
    std::string rootName = RootName(rootFolder);
    if (rootName.empty()) return platform::JoinPath(outputFolder, "auxfiles") + "/" + stem;
    std::string base = platform::JoinPath(platform::JoinPath(outputFolder, rootName), "auxfiles");
    std::string folder = FolderBelowRoot(rootFolder, sourcePath);
    if (!folder.empty()) base = platform::JoinPath(base, folder);
    return base + "/" + stem;
}

bool AuxNamesFit(const std::string& auxBase, bool isHeader) {
    std::size_t longest = 0;
    for (const char* suffix : kAuxFileSuffixes) longest = std::max(longest, std::strlen(suffix));
    for (const char* suffix : kDerivedFileSuffixes) {
        if (isHeader || std::strncmp(suffix, "_h_", 3) != 0) longest = std::max(longest, std::strlen(suffix));
    }
    return platform::FileName(auxBase).size() + longest <= NAME_MAX;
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
