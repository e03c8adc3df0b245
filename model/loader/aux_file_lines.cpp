/*
 * Loads a file into one buffer and cuts it into line views that point into that buffer.
 * ReadAuxLines first checks that the path names a regular file, then has ReadWholeFile fill the
 * buffer. Each failure is noted in the result and leaves the line list empty.
 */
#include "model/loader/aux_file_lines.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace model::loader {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole file in one buffer sized from the file's length (read on to the end should the
// file have grown since); false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::uintmax_t expectedSize, std::string& text) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    text.resize(static_cast<std::size_t>(expectedSize));
    std::size_t got = std::fread(text.data(), 1, text.size(), file.get());
    text.resize(got);
    // A short first read means the end of the file or an error, so only a full one goes on to look
    // for further bytes.
    if (got == static_cast<std::size_t>(expectedSize)) {
        char more[65536];
        while ((got = std::fread(more, 1, sizeof more, file.get())) > 0) text.append(more, got);
    }
    // fread stops short both at the end and on an error; only ferror tells them apart.
    return std::ferror(file.get()) == 0;
}

}  // namespace

bool ReadAuxLines(const std::string& path, LoadResult& result, AuxFileLines& file) {
    std::string& text = file.text;
    std::vector<std::string_view>& lines = file.lines;
    // Cleared before the first check, so a reused object shows no lines of its previous file after
    // a failure.
    text.clear();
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
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // If the size query fails, 0 is passed and the chunk loop reads the entire file.
    if (!ReadWholeFile(path, error ? 0 : size, text)) {
        result.Note({LoadProblem::Kind::UnreadableFile, path, 0, "", ""});
        return false;
    }
    if (text.empty()) {
        result.Note({LoadProblem::Kind::EmptyFile, path, 0, "", ""});
        return false;
    }
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    const std::string_view bytes = text;
    std::size_t from = 0;
    while (from < bytes.size()) {
        std::size_t end = bytes.find('\n', from);
        if (end == std::string_view::npos) end = bytes.size();
        lines.push_back(bytes.substr(from, end - from));
        // For "a\nb\n" this moves from 0 to 2 to 4, which ends the loop without an empty last
        // line; "a\n\n" still yields "a" and "".
        from = end + 1;
    }
    return true;
}

}  // namespace model::loader
