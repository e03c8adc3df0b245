#include "app/project/source_files.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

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

void CollectSourceFiles(const std::string& folder, const std::set<std::string>& forbidden,
                        SourceFileSet& files, int& sequence) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        return;
    }
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        if (error) {
            return;
        }
        const std::string path = platform::JoinPath(folder, entries->path().filename().string());
        // A link to a folder is not followed: it could lead back up and never end.
        if (entries->is_directory(error) && !entries->is_symlink(error)) {
            CollectSourceFiles(path, forbidden, files, sequence);
            continue;
        }
        const std::string name = platform::FileName(path);
        if (!entries->is_regular_file(error) || !IsWalkedSourceName(name) || IsExcludedName(name) ||
            forbidden.count(path) != 0) {
            continue;
        }
        ++sequence;
        files.emplace(path, sequence);
    }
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
