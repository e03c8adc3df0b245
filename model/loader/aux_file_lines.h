#pragma once
// Reading one intermediate file whole, as lines.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/loader/load_result.h"

namespace model::loader {

// The lines of one file read whole: views into the file's bytes, which the object keeps. It
// is neither copied nor moved, so the views stay valid as long as it lives; a file has tens
// of thousands of records, and a string of its own for each line cost as much as reading them.
class AuxFileLines {
public:
    AuxFileLines() = default;
    AuxFileLines(const AuxFileLines&) = delete;
    AuxFileLines& operator=(const AuxFileLines&) = delete;

    std::size_t size() const { return lines.size(); }
    bool empty() const { return lines.empty(); }
    std::string_view operator[](std::size_t index) const { return lines[index]; }
    std::span<const std::string_view> Lines() const { return lines; }

private:
    friend bool ReadAuxLines(const std::string& path, LoadResult& result, AuxFileLines& file);

    std::string text;
    std::vector<std::string_view> lines;
};

// Reads the file at `path` into `file` (one entry per line, line ends removed; a final line
// end adds no empty line). Returns false, noting why in `result`, when the file is missing,
// empty or cannot be read; the caller then leaves its tables as they are.
bool ReadAuxLines(const std::string& path, LoadResult& result, AuxFileLines& file);

}  // namespace model::loader
