#pragma once
// A temporary aux folder for loader tests: files are written under one base path and
// removed with the folder.
#include <filesystem>
#include <fstream>
#include <string>

namespace loader_testing {

class AuxFolder {
public:
    AuxFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvo_loader_XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    ~AuxFolder() { std::filesystem::remove_all(folder); }
    AuxFolder(const AuxFolder&) = delete;
    AuxFolder& operator=(const AuxFolder&) = delete;

    // The aux base path of the one source file of the folder.
    std::string Base(const std::string& stem = "sample") const { return (folder / stem).string(); }

    void Write(const std::string& suffix, const std::string& text, const std::string& stem = "sample") const {
        std::ofstream(Base(stem) + suffix, std::ios::binary) << text;
    }

private:
    std::filesystem::path folder;
};

}  // namespace loader_testing
