/*
 * Gives the engine the names of two scratch files and parses the successor file back into a map.
 * Reading works line by line: each line is taken apart by two calls of NextInteger that share one
 * position, and it counts only when nothing but blanks is left behind the second number.
 */
#include "metrics/engine/scratch_files.h"

#include <unistd.h>

#include <charconv>
#include <optional>
#include <string_view>

#include "platform/files.h"
#include "platform/paths.h"

namespace {

bool IsLineBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The next blank-separated integer of the text from `pos` on; pos moves past it.
std::optional<int> NextInteger(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && IsLineBlank(text[pos])) ++pos;
    // from_chars skips no leading blanks itself, hence the loop before it.
    int value = 0;
    const char* first = text.data() + pos;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    // A number must end at a blank or at the end of the line, so "12a" gives nothing rather than
    // 12. A value too large for int is refused as well.
    if (error != std::errc{} || (end != last && !IsLineBlank(*end))) return std::nullopt;
    pos = static_cast<std::size_t>(end - text.data());
    return value;
}

}  // namespace

std::string FunNodeFolder(const std::string& outputFolder) { return platform::JoinPath(outputFolder, "auxfiles"); }

std::string FunNodeFileBase(const std::string& outputFolder) {
    return platform::JoinPath(FunNodeFolder(outputFolder), "fun_node");
}

void RemoveFunNodeFile(const std::string& outputFolder) {
    // unlink never removes a folder; a missing file is what the caller wants anyway.
    ::unlink((FunNodeFileBase(outputFolder) + ".dat").c_str());
}

std::string SuccessorFilePath(const std::string& auxBasePath) {
    return platform::JoinPath(platform::ParentFolder(auxBasePath), "temp_data.txt");
}

std::map<int, int> ReadSuccessorFile(const std::string& path) {
    std::map<int, int> successors;
    for (const std::string& line : platform::ReadLines(path)) {
        std::size_t pos = 0;
        const std::optional<int> successor = NextInteger(line, pos);
        if (!successor) continue;
        const std::optional<int> linkCode = NextInteger(line, pos);
        if (!linkCode) continue;
        while (pos < line.size() && IsLineBlank(line[pos])) ++pos;
        // A third field disqualifies the whole line: "12 3 4" adds no successor.
        if (pos != line.size()) continue;
        // emplace leaves an existing key alone, which is how the first link code wins.
        successors.emplace(*successor, *linkCode);
    }
    return successors;
}
