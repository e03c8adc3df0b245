#pragma once
// SourceTextLines: the lines of the source files as they were read, for the rules about how
// the source is written. A file is read once, on its first question, and kept for the run;
// each line keeps its line break, so its length is the one the line-length limit means.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SourceTextLines {
public:
    // Line `line` (from 1) of `path`, line break included; nothing when the file cannot be
    // read or has no such line.
    std::optional<std::string_view> Line(const std::string& path, int line);

private:
    struct FileText {
        std::string text;
        std::vector<std::string_view> lines;
    };

    const FileText* Load(const std::string& path);

    std::map<std::string, std::optional<FileText>> files;
};
