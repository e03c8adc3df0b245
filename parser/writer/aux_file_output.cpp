#include "parser/writer/aux_file_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/files.h"

namespace writer {

namespace {

// The folder that holds path.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a temporary file beside path that no other writer uses; -1 when none can be made.
// Its name does not grow with path's own name, so that it can be made whenever path can.
int CreateTemporaryBeside(const std::string& path, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "/.tmp" + std::to_string(getpid()) + "_" + std::to_string(++counter);
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

// The records go to the end of the present file instead of a copy of the whole file: the
// files that grow stage by stage (.vio, .qk) are large, and rewriting them for every
// append cost more than writing the records. A failed write cuts the file back to its
// former length, so it is left as it was. A folder that may not be written refuses the
// append as it refuses a new file.
bool AppendInPlace(const std::string& path, std::string_view bytes) {
    if (::access(FolderOf(path).c_str(), W_OK) != 0) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return false;
    const off_t before = ::lseek(fd, 0, SEEK_END);
    bool ok = before >= 0 && WriteAll(fd, bytes);
    if (!ok && before >= 0) (void)::ftruncate(fd, before);
    ok = (::close(fd) == 0) && ok;
    return ok;
}

bool ReplaceFileContent(const std::string& path, std::string_view bytes) {
    // A file that may not be written stays as it is, as it would for a plain open.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return false;
    std::string tempPath;
    int fd = CreateTemporaryBeside(path, tempPath);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tempPath.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tempPath.c_str());
    return ok;
}

AuxFileOutput::AuxFileOutput(std::string path, Mode mode) : path(std::move(path)), mode(mode) {}

void AuxFileOutput::Write(std::string_view bytes) { records += bytes; }

bool AuxFileOutput::Commit() {
    if (mode == Mode::kCreate) return ReplaceFileContent(path, records);
    if (::access(path.c_str(), F_OK) != 0) return ReplaceFileContent(path, records);
    if (!platform::IsRegularFile(path)) return false;  // something that is not a file stands in the way
    return AppendInPlace(path, records);
}

}  // namespace writer
