#include "app/project/source_files.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"

namespace project {

namespace fs = std::filesystem;

bool IsExcludedSourceName(const std::string& fileName) {
    // Instrumented copies and isolated units that other tools leave beside the sources.
    return fileName.starts_with("inszt_") || fileName.starts_with("isolate_");
}

namespace {

const std::array<std::string, 7> kWalkedExtensions{"c", "C", "cpp", "CPP", "cc", "cxx", "c++"};
const std::array<std::string, 2> kSingleFileExtensions{"h", "java"};

// The extension after the last dot; empty for a name without one or a dot-file's name.
std::string ExtensionOf(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string() : fileName.substr(dot + 1);
}

template <std::size_t N>
bool Holds(const std::array<std::string, N>& extensions, const std::string& extension) {
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

}  // namespace

bool IsWalkedSourceName(const std::string& fileName) {
    const std::string extension = ExtensionOf(fileName);
    return !extension.empty() && Holds(kWalkedExtensions, extension);
}

std::string SingleFileRefusal(const std::string& fileName) {
    const std::string extension = ExtensionOf(fileName);
    if (!extension.empty() && (Holds(kWalkedExtensions, extension) || Holds(kSingleFileExtensions, extension))) {
        return {};
    }
    std::string taken;
    for (const std::string& one : kWalkedExtensions) taken += "." + one + ", ";
    taken += "." + kSingleFileExtensions[0] + " or ." + kSingleFileExtensions[1];
    return "not a source file: " + fileName + " (a single file is taken with the extension " + taken + ")";
}

namespace {

// PATH_MAX of Linux, the terminating zero included: a longer path cannot be opened.
constexpr std::size_t kSystemPathLimit = 4096;

std::string TooLongReason() {
    return "path longer than the system's limit of " + std::to_string(kSystemPathLimit) + " bytes";
}

std::string ListingFailure(const std::error_code& error) {
    return error == std::errc::filename_too_long ? TooLongReason() : error.message();
}

void Skip(WalkNotes* notes, const std::string& path, std::string reason) {
    if (notes != nullptr) {
        notes->skipped.push_back({path, std::move(reason)});
    }
}

// One entry of a listing, with what the walk needs to know of it.
struct ListedEntry {
    std::string name;
    bool isFolder = false;   // a folder reached without a link
    bool isRegular = false;  // a regular file, possibly through a link
};

// The folder's entries in byte order of their names, so that the numbers the walk hands
// out and every list made from it come out the same on every file system. A folder that
// cannot be listed to its end is named in notes with what was listed before the failure.
void ListFolder(const std::string& folder, std::vector<ListedEntry>& listed, WalkNotes* notes) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        Skip(notes, folder, ListingFailure(error));
        return;
    }
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        if (error) {
            Skip(notes, folder, ListingFailure(error));
            break;
        }
        ListedEntry entry;
        entry.name = entries->path().filename().string();
        // A link to a folder is not followed: it could lead back up and never end.
        entry.isFolder = entries->is_directory(error) && !entries->is_symlink(error);
        entry.isRegular = entries->is_regular_file(error);
        listed.push_back(std::move(entry));
    }
    std::sort(listed.begin(), listed.end(),
              [](const ListedEntry& a, const ListedEntry& b) { return a.name < b.name; });
}

void WalkFolder(const std::string& folder, const std::set<std::string>& forbidden, SourceFileSet& files,
                int& sequence, WalkNotes* notes) {
    std::vector<ListedEntry> listed;
    ListFolder(folder, listed, notes);
    for (const ListedEntry& entry : listed) {
        const std::string path = platform::JoinPath(folder, entry.name);
        if (entry.isFolder) {
            WalkFolder(path, forbidden, files, sequence, notes);
            continue;
        }
        if (!entry.isRegular || !IsWalkedSourceName(entry.name) || IsExcludedSourceName(entry.name) ||
            forbidden.count(path) != 0) {
            continue;
        }
        if (path.size() >= kSystemPathLimit) {
            Skip(notes, path, TooLongReason());
            continue;
        }
        ++sequence;
        files.emplace(path, sequence);
    }
}

// One file under several names stays under one of them: its own name (no link) when the set
// holds it, else the first name in path order.
void MergeSameFiles(SourceFileSet& files, WalkNotes* notes) {
    std::map<std::string, std::vector<std::string>> namesByFile;
    for (const auto& [path, number] : files) {
        std::error_code error;
        const fs::path target = fs::canonical(path, error);
        if (!error) {
            namesByFile[target.string()].push_back(path);
        }
    }
    for (const auto& [target, names] : namesByFile) {
        if (names.size() < 2) {
            continue;
        }
        std::string kept = names.front();
        for (const std::string& name : names) {
            std::error_code error;
            if (!fs::is_symlink(name, error)) {
                kept = name;
                break;
            }
        }
        for (const std::string& name : names) {
            if (name == kept) {
                continue;
            }
            files.erase(name);
            if (notes != nullptr) {
                notes->sameFiles.push_back({name, kept});
            }
        }
    }
}

}  // namespace

void CollectSourceFiles(const std::string& folder, const std::set<std::string>& forbidden,
                        SourceFileSet& files, int& sequence, WalkNotes* notes) {
    WalkFolder(folder, forbidden, files, sequence, notes);
    MergeSameFiles(files, notes);
}

std::set<std::string> ReadForbiddenFiles(const std::string& programFolder) {
    std::set<std::string> paths;
    for (const std::string& line : platform::ReadLines(platform::JoinPath(programFolder, "forbiden.txt"))) {
        if (!line.empty()) {
            paths.insert(line);
        }
    }
    return paths;
}

}  // namespace project
