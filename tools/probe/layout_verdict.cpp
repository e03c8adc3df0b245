// Judging a violation's source line by its layout rule's source-text test.
#include "tools/probe/layout_verdict.h"

#include <filesystem>
#include <sstream>

#include "parser/layout/layout_rules.h"

namespace probe {

namespace {

// The folders are separated by colons and the first one holding a regular file wins: "src/a.c"
// with "/p:/q" tries /p/src/a.c, then /q/src/a.c. If none has it, the name is returned unchanged.
std::string FoundPath(const std::string& file, const std::string& folders) {
    if (file.empty() || file.front() == '/') return file;
    std::stringstream list(folders);
    std::string folder;
    while (std::getline(list, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / file;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    return file;
}

}  // namespace

std::string LayoutVerdict(const LayoutPlace& place, const std::string& folders, int lineLengthLimit,
                          SourceTextLines& sources) {
    // This test comes first, so no source is looked up for a rule that has no source-text test.
    if (!layout::IsLayoutRuleNumber(place.ruleId)) return "-";
    const std::optional<std::string_view> written = sources.Line(FoundPath(place.file, folders), place.line);
    if (!written) return "unread";
    return layout::SourceLineShows(place.ruleId, *written, place.text, lineLengthLimit) ? "holds" : "misses";
}

std::string UnshownText(const std::string& shown) {
    std::string out;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // A backslash at the very end has no partner character and is kept as it is.
        if (shown[i] != '\\' || i + 1 == shown.size()) {
            out += shown[i];
            continue;
        }
        const char next = shown[i + 1];
        if (next == 'n' || next == 'r' || next == 't') {
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : '\t';
            ++i;
        } else {
            // Only the backslash is copied here. The character after it is handled on the next
            // pass, so "\x" stays "\x".
            out += shown[i];
        }
    }
    return out;
}

}  // namespace probe
