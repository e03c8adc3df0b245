// Reading a source file into its lines once per run, splitting a text the file cache
// serves again only once per process.
#include "parser/layout/source_text_lines.h"

#include <mutex>
#include <unordered_map>

#include "parser/preprocess/header_file_cache.h"

namespace {

using SharedFileText = std::shared_ptr<const SourceTextLines::FileText>;

// Kept splits beyond this many are looked over, and those whose text the file cache no
// longer holds are dropped, so the kept texts stay within the cache's own bound.
constexpr std::size_t kSplitsLookedOver = 1024;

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

// The splits of the texts the file cache served, by path, for every run of the process.
class SharedSplits {
public:
    SharedFileText Of(const std::string& path) {
        preprocess::SharedText text = preprocess::HeaderFileCache::Instance().Read(path);
        if (text == nullptr) return nullptr;
        // A text the file cache did not keep will not be served again: split it for this run.
        if (text.use_count() == 1) return Split(std::move(text));
        std::lock_guard<std::mutex> lock(mutex);
        SharedFileText& kept = splits[path];
        if (kept == nullptr || kept->text != text) {
            kept = Split(std::move(text));
            if (splits.size() > kSplitsLookedOver) DropUnheldTexts();
        }
        return kept;
    }

private:
    static SharedFileText Split(preprocess::SharedText text) {
        std::vector<std::string_view> lines = SplitLines(*text);
        return std::make_shared<const SourceTextLines::FileText>(
            SourceTextLines::FileText{std::move(text), std::move(lines)});
    }

    // A text that only this table holds has left the file cache: it would not be served again.
    void DropUnheldTexts() {
        std::erase_if(splits, [](const auto& entry) { return entry.second->text.use_count() == 1; });
    }

    std::mutex mutex;
    std::unordered_map<std::string, SharedFileText> splits;
};

SharedSplits& ProcessSplits() {
    static SharedSplits splits;
    return splits;
}

}  // namespace

const SourceTextLines::FileText* SourceTextLines::Load(const std::string& path) {
    auto [found, inserted] = files.try_emplace(path);
    if (inserted) found->second = ProcessSplits().Of(path);
    return found->second.get();
}

std::optional<std::string_view> SourceTextLines::Line(const std::string& path, int line) {
    if (path.empty() || line < 1) return std::nullopt;
    const FileText* file = Load(path);
    if (file == nullptr || static_cast<std::size_t>(line) > file->lines.size()) return std::nullopt;
    return file->lines[static_cast<std::size_t>(line) - 1];
}
