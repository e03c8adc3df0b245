#pragma once
// A program folder of its own for one test: a fresh temporary folder, removed at the end,
// into which a test writes the data files it reads.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/paths.h"

namespace rules_testing {

class TestFolder {
public:
    TestFolder() {
        static std::atomic<int> counter{0};
        path = (std::filesystem::temp_directory_path() /
                ("kelvo_rules_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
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
    // Writes a file of the folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string file = platform::JoinPath(path, name);
        platform::WriteFile(file, text);
        return file;
    }

private:
    std::string path;
};

// The folder of the data files the program ships.
inline std::string ShippedDataFolder() { return std::string(KELVO_SOURCE_DIR) + "/data"; }

}  // namespace rules_testing
