#pragma once
// SourceTextLines: the lines of the source files as they were read, for the rules about how
// the source is written. A file is asked for once per run, on its first question, and kept
// for the run; each line keeps its line break, so its length is the one the line-length
// limit means.
//
// The bytes come from the first stage's file cache, which serves a header's text to every
// source of the process while the file is unchanged; the split lines of such a text are
// kept beside it, so the sources that include the same headers split them once.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SourceTextLines {
public:
    // Line `line` (from 1) of `path`, line break included; nothing when the file cannot be
    // read or has no such line.
    std::optional<std::string_view> Line(const std::string& path, int line);

    // The split lines of one file's text; shared between the runs that read the same text.
    struct FileText {
        std::shared_ptr<const std::string> text;
        std::vector<std::string_view> lines;
    };

private:
    const FileText* Load(const std::string& path);

    std::map<std::string, std::shared_ptr<const FileText>> files;  // null: unreadable
};
