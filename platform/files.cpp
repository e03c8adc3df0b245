/*
 * Reads, writes, replaces and checks files, and reports failure through return values: an empty
 * optional, false or a reason as text. ReplaceFile lets a callback fill a temporary file beside
 * the target and then renames it over the target, so the old content stays until the new one is
 * complete. The line reader builds on the whole-file reader and the bytes form of ReplaceFile on
 * WriteFile.
 */
#include "platform/files.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace platform {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
    if (!IsRegularFile(path)) return std::nullopt;
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string bytes;
    // Sized once from the file's length; a file that grows while read still reads whole.
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    if (!sizeError) bytes.reserve(static_cast<size_t>(size));
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, got);
    // fread returns 0 at the end and on an error alike; after an error the bytes read so far are
    // dropped.
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

// A final line break adds no empty line: "a\r\nb\n" gives "a" and "b", "\n\n" gives two empty
// lines, and an empty text gives none.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos) stop = text.size();
        size_t end = stop;
        // At most one '\r' is cut; the bound keeps an empty line from looking at the byte before
        // its own start.
        if (end > start && text[end - 1] == '\r') --end;
        lines.push_back(text.substr(start, end - start));
        start = stop + 1;
    }
    return lines;
}

// A file that cannot be read gives the same empty list as an empty file.
std::vector<std::string> ReadLines(const std::string& path) {
    std::optional<std::string> bytes = ReadFile(path);
    return bytes ? SplitLines(*bytes) : std::vector<std::string>{};
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return false;
    if (std::fflush(file.get()) != 0) return false;
    // Buffered bytes may fail to reach the file only at the flush or close, so both results count.
    // release() keeps the deleter from closing the file a second time.
    return std::fclose(file.release()) == 0;
}

namespace {

// A name of this writer's own beside path: the process id tells processes apart and the
// count the threads of one process. A name too long for the folder gives way to a short
// hidden one, so that a file whose own name fits can always be replaced.
std::string OwnTemporaryName(const std::string& path) {
    static std::atomic<unsigned long> written{0};
    const std::string mark = "." + std::to_string(::getpid()) + "-" + std::to_string(++written) + ".part";
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameLength = slash == std::string::npos ? path.size() : path.size() - slash - 1;
    if (nameLength + mark.size() <= NAME_MAX) return path + mark;
    return path.substr(0, slash == std::string::npos ? 0 : slash + 1) + ".kelvo" + mark;
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::function<bool(const std::string& tempPath)>& write,
                 std::string* why) {
    const std::string own = OwnTemporaryName(path);
    // Cleared so that an older error is not reported when the callback fails without setting
    // errno; the value is saved before the clean-up below can change it.
    errno = 0;
    bool written = write(own);
    int error = errno;
    if (written && std::rename(own.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (written) return true;
    std::remove(own.c_str());
    if (why != nullptr) *why = error != 0 ? std::strerror(error) : "the file could not be written whole";
    return false;
}

bool ReplaceFile(const std::string& path, const std::string& bytes, std::string* why) {
    return ReplaceFile(path, [&bytes](const std::string& own) { return WriteFile(own, bytes); }, why);
}

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool IsDirectory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool CreateFolders(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // create_directories returns false for a folder that already exists, so the outcome is judged
    // by whether the folder is there.
    return IsDirectory(path);
}

// An empty text means that no obstacle was found. An existing path is tested itself; for a missing
// one the folder must allow new entries.
std::string WriteRefusal(const std::string& path) {
    errno = 0;
    if (::access(path.c_str(), F_OK) == 0) {
        if (IsDirectory(path)) return std::strerror(EISDIR);
        return ::access(path.c_str(), W_OK) == 0 ? std::string() : std::strerror(errno);
    }
    if (errno != ENOENT) return std::strerror(errno);
    // The slash is kept, so "/x" is tested through "/" and "a/x" through "a/"; a bare name uses
    // the current folder.
    const std::string folder = path.find('/') == std::string::npos ? "." : path.substr(0, path.find_last_of('/') + 1);
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? std::string() : std::strerror(errno);
}

bool RemoveFile(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    // A file that was not there to begin with counts as removed.
    return !std::filesystem::exists(path, error);
}

}  // namespace platform
