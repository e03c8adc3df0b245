/*
 * Reads a file into lines and joins them into the one string a viewer shows, or splits such a
 * string back into lines; an unreadable file is passed on as nullopt.
 */
#include "app/ui/shell/viewer_texts.h"

#include "platform/files.h"

namespace ui {
namespace {

constexpr const char* kLineBreak = "\r\n";

std::optional<std::vector<std::string>> FileLines(const std::string& path) {
    std::optional<std::string> bytes = platform::ReadFile(path);
    if (!bytes) return std::nullopt;
    return platform::SplitLines(*bytes);
}

}  // namespace

std::string ReportText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // Tests the text, not the position: "", "a", "", "b" gives "a\r\n\r\nb".
        if (text.empty()) {
            text = line;
        } else {
            text += kLineBreak + line;
        }
    }
    return text;
}

std::string SourceText(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Tests the position, so a leading empty line keeps its number: "", "x" gives
        // "1\t\r\n2\tx".
        if (i > 0) text += kLineBreak;
        text += std::to_string(i + 1) + "\t" + lines[i];
    }
    return text;
}

std::optional<std::string> ReportViewText(const std::string& path) {
    std::optional<std::vector<std::string>> lines = FileLines(path);
    if (!lines) return std::nullopt;
    return ReportText(*lines);
}

std::optional<std::string> SourceViewText(const std::string& path) {
    std::optional<std::vector<std::string>> lines = FileLines(path);
    if (!lines) return std::nullopt;
    return SourceText(*lines);
}

std::string UnreadableFileNote(const std::string& path) { return "（无法打开文件 " + path + "）"; }

std::vector<std::string> ViewerTextLines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t stop = text.find(kLineBreak, start);
        // The rest after the last break is a line even when empty: "a\r\n" gives "a" and "".
        if (stop == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, stop - start));
        // 2 is the length of kLineBreak; the two must change together.
        start = stop + 2;
    }
}

}  // namespace ui
