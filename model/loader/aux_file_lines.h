#pragma once
// Reading one intermediate file whole, as lines.
#include <string>
#include <vector>

#include "model/loader/load_result.h"

namespace model::loader {

// Reads the file at `path` into `lines` (one entry per line, line ends removed; a final
// line end adds no empty line). Returns false, noting why in `result`, when the file is
// missing, empty or cannot be read; the caller then leaves its tables as they are.
bool ReadAuxLines(const std::string& path, LoadResult& result, std::vector<std::string>& lines);

}  // namespace model::loader
