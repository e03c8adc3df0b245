#pragma once
// A temporary folder of its own for one test, removed at the end; files are written below it
// with their folders made as needed.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/paths.h"

namespace test_support {

class TestFolder {
public:
    TestFolder() {
        static std::atomic<int> counter{0};
        path = (std::filesystem::temp_directory_path() /
                ("kelvo_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                   .string();
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string Below(const std::string& relative) const { return platform::JoinPath(path, relative); }
    // Writes a file below the folder and returns its full path.
    std::string Write(const std::string& relative, const std::string& text) const {
        const std::string file = Below(relative);
        platform::CreateFolders(platform::ParentFolder(file));
        platform::WriteFile(file, text);
        return file;
    }

private:
    std::string path;
};

}  // namespace test_support
