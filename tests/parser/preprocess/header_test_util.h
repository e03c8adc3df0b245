#pragma once
// A folder tree of its own for the include resolver and header preprocessor tests, and the
// `include` environment value set for the length of a test.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/paths.h"

namespace headerpp_test {

class TempTree {
public:
    TempTree() {
        static int count = 0;
        rootFolder = (std::filesystem::temp_directory_path() /
                 ("kelvo_headerpp_" + std::to_string(::getpid()) + "_" + std::to_string(++count)))
                    .string();
        std::filesystem::remove_all(rootFolder);
        std::filesystem::create_directories(rootFolder);
    }
    ~TempTree() {
        std::error_code ignored;
        std::filesystem::remove_all(rootFolder, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& Root() const { return rootFolder; }
    std::string Path(const std::string& relative) const { return platform::JoinPath(rootFolder, relative); }
    // Writes a file below the root, creating its folders; returns its path.
    std::string Write(const std::string& relative, const std::string& text) const {
        std::string path = Path(relative);
        platform::CreateFolders(platform::ParentFolder(path));
        platform::WriteFile(path, text);
        return path;
    }
    std::string Folder(const std::string& relative) const {
        std::string path = Path(relative);
        platform::CreateFolders(path);
        return path;
    }
    std::string Read(const std::string& path) const { return platform::ReadFile(path).value_or("<missing>"); }

private:
    std::string rootFolder;
};

// Sets `include` (and clears `INCLUDE`) for the life of the object.
class IncludeEnv {
public:
    explicit IncludeEnv(const std::string& value) {
        Save("include", &savedInclude);
        Save("INCLUDE", &savedUpperInclude);
        ::setenv("include", value.c_str(), 1);
        ::unsetenv("INCLUDE");
    }
    ~IncludeEnv() {
        Restore("include", savedInclude);
        Restore("INCLUDE", savedUpperInclude);
    }
    IncludeEnv(const IncludeEnv&) = delete;
    IncludeEnv& operator=(const IncludeEnv&) = delete;

private:
    static void Save(const char* name, std::optional<std::string>* slot) {
        const char* value = std::getenv(name);
        if (value) *slot = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    std::optional<std::string> savedInclude;
    std::optional<std::string> savedUpperInclude;
};

// A file whose expansion has no useful end: a chain of macros each twice the one before
// (#define X1 X0 X0 ... #define Xn Xn-1 Xn-1) over one long name X0, then one use of the
// last per line. Each line stays under the per-line budget, the file as a whole does not.
inline std::string DoublingMacros(int chain, int uses, std::size_t nameLength) {
    std::string text = "#define X0 " + std::string(nameLength, 'x') + "\n";
    for (int i = 1; i <= chain; ++i) {
        std::string prev = "X" + std::to_string(i - 1);
        text += "#define X" + std::to_string(i) + " " + prev + " " + prev + "\n";
    }
    for (int i = 0; i < uses; ++i) text += "X" + std::to_string(chain) + "\n";
    return text;
}

}  // namespace headerpp_test
