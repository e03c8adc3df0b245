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

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool IsExcludedName(const std::string& fileName) {
    // Instrumented copies and isolated units that other tools leave beside the sources.
    return StartsWith(fileName, "inszt_") || StartsWith(fileName, "isolate_");
}

}  // namespace

bool IsWalkedSourceName(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return false;
    }
    static const std::array<std::string, 7> kExtensions{"c", "C", "cpp", "CPP", "cc", "cxx", "c++"};
    const std::string extension = fileName.substr(dot + 1);
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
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

void WalkFolder(const std::string& folder, const std::set<std::string>& forbidden, SourceFileSet& files,
                int& sequence, WalkNotes* notes) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        Skip(notes, folder, ListingFailure(error));
        return;
    }
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        if (error) {
            Skip(notes, folder, ListingFailure(error));
            return;
        }
        const std::string path = platform::JoinPath(folder, entries->path().filename().string());
        // A link to a folder is not followed: it could lead back up and never end.
        if (entries->is_directory(error) && !entries->is_symlink(error)) {
            WalkFolder(path, forbidden, files, sequence, notes);
            continue;
        }
        const std::string name = platform::FileName(path);
        if (!entries->is_regular_file(error) || !IsWalkedSourceName(name) || IsExcludedName(name) ||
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
