// Reading a source file into its lines once per run.
#include "parser/layout/source_text_lines.h"

#include "platform/files.h"

namespace {

// The lines of `text`, each with its line break ("\n", "\r\n" or a lone "\r").
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lineFeed = text[i] == '\n';
        const bool loneReturn = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
        if (!lineFeed && !loneReturn) continue;
        lines.push_back(text.substr(start, i + 1 - start));
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

const SourceTextLines::FileText* SourceTextLines::Load(const std::string& path) {
    auto [found, inserted] = files.try_emplace(path);
    if (inserted) {
        std::optional<std::string> text = platform::ReadFile(path);
        if (text) {
            found->second.emplace();
            found->second->text = std::move(*text);
            found->second->lines = SplitLines(found->second->text);
        }
    }
    return found->second ? &*found->second : nullptr;
}

std::optional<std::string_view> SourceTextLines::Line(const std::string& path, int line) {
    if (path.empty() || line < 1) return std::nullopt;
    const FileText* file = Load(path);
    if (file == nullptr || static_cast<std::size_t>(line) > file->lines.size()) return std::nullopt;
    return file->lines[static_cast<std::size_t>(line) - 1];
}
