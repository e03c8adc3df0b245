#include "model/loader/aux_file_lines.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace model::loader {

bool ReadAuxLines(const std::string& path, LoadResult& result, std::vector<std::string>& lines) {
    lines.clear();
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        result.Note({LoadProblem::Kind::MissingFile, path, 0, "", ""});
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        result.Note({LoadProblem::Kind::UnreadableFile, path, 0, "", "not a regular file"});
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        result.Note({LoadProblem::Kind::UnreadableFile, path, 0, "", ""});
        return false;
    }
    if (text.empty()) {
        result.Note({LoadProblem::Kind::EmptyFile, path, 0, "", ""});
        return false;
    }
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        lines.emplace_back(text, from, end - from);
        from = end + 1;
    }
    return true;
}

}  // namespace model::loader
