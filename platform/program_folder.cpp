/*
 * Takes its answers from the running process: the link /proc/self/exe leads to the program's
 * folder, and an environment variable or a list fixed at build time gives the include folders.
 */
#include "platform/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/paths.h"

namespace platform {

std::string ProgramFolder() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return ".";
    return ParentFolder(self.string());
}

std::vector<std::string> IncludeFolders() {
    const char* value = std::getenv("include");
    // Only an unset variable leads on to the next source; one set to empty text yields an empty
    // list.
    if (value == nullptr) value = std::getenv("INCLUDE");
    if (value == nullptr) return CompilerIncludeFolders();
    return SplitString(value, ";:");
}

std::vector<std::string> CompilerIncludeFolders() {
#ifdef KELVO_COMPILER_INCLUDE_FOLDERS
    return SplitString(KELVO_COMPILER_INCLUDE_FOLDERS, ":");
#else
    return {};
#endif
}

std::vector<std::string> SplitString(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // With "a;" the last round starts at text.size(), finds an empty piece and drops it; start
    // then passes the end and the loop stops.
    while (start <= text.size()) {
        size_t stop = text.find_first_of(delimiters, start);
        if (stop == std::string::npos) stop = text.size();
        if (stop > start) pieces.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return pieces;
}

}  // namespace platform
