#pragma once
// Helpers of the .qk and .for tests: a scratch folder for the aux base path, the file's
// bytes, expected number columns written independently of the writer, and the record
// codes of a file in order.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/files.h"

namespace qk_test {

class ScratchFolder {
public:
    ScratchFolder() {
        static int count = 0;
        rootFolder = (std::filesystem::temp_directory_path() /
                 ("kelvo_qk_" + std::to_string(::getpid()) + "_" + std::to_string(++count)))
                    .string();
        std::filesystem::remove_all(rootFolder);
        std::filesystem::create_directories(rootFolder);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(rootFolder, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The aux base path of a source file "unit" in this folder.
    std::string Base() const { return rootFolder + "/unit"; }
    const std::string& Root() const { return rootFolder; }

private:
    std::string rootFolder;
};

inline std::string FileText(const std::string& path) { return platform::ReadFile(path).value_or("<missing>"); }

// printf's "%6d" (or "%<width>d") for each number, run together.
inline std::string Cols(std::initializer_list<int> numbers, int width = 6) {
    std::string out;
    for (int number : numbers) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%*d", width, number);
        out += buffer;
    }
    return out;
}

// A record line as printf would write it: "\n", the code in six columns, the numbers.
inline std::string Rec(const char* code, std::initializer_list<int> numbers) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\n%6s", code);
    return buffer + Cols(numbers);
}

// The count summary (205): its seven counts in eleven columns each.
inline std::string CountSummaryRec(std::initializer_list<int> counts) {
    return std::string("\n   205") + Cols(counts, 11);
}

// printf's "%<width>s".
inline std::string Right(const std::string& text, int width) {
    return text.size() >= static_cast<std::size_t>(width) ? text : std::string(width - text.size(), ' ') + text;
}

// The codes of the records of a .qk text (the caption line excepted), in order.
inline std::vector<std::string> RecordCodes(const std::string& text) {
    std::vector<std::string> codes;
    std::size_t at = text.find('\n');
    while (at != std::string::npos) {
        std::string code = text.substr(at + 1, 6);
        code.erase(0, code.find_first_not_of(' '));
        codes.push_back(code);
        at = text.find('\n', at + 1);
    }
    return codes;
}

}  // namespace qk_test
