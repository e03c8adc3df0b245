#include "app/ui/shell/frame_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/project/project_paths.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace ui {
namespace {

// Why the file cannot be read, or empty when it can.
std::string UnreadableCause(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY);
    if (descriptor < 0) return std::strerror(errno);
    struct stat status {};
    const bool isFolder = ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
    ::close(descriptor);
    return isFolder ? std::strerror(EISDIR) : std::string();
}

}  // namespace

std::string FrameState::Start(const std::string& folder) {
    const std::string auxFolder = platform::JoinPath(folder, "auxfiles");
    if (!platform::IsDirectory(auxFolder)) platform::CreateFolders(auxFolder);
    return ReadProgramFiles(folder);
}

std::string FrameState::ReadProgramFiles(const std::string& folder) {
    programFolder = folder;
    settings = ReadFrameSettings(platform::JoinPath(folder, kSettingsFileName));
    return LoadForbiddenList(folder);
}

std::string FrameState::LoadForbiddenList(const std::string& folder) {
    // The list reader gives an empty list for a file it cannot read; the frame must not
    // start without the file, so it is tried first.
    const std::string path = platform::JoinPath(folder, kForbiddenFileName);
    const std::string cause = UnreadableCause(path);
    if (!cause.empty()) return "无法读取排除文件列表 " + path + "：" + cause + "。程序无法启动。";
    forbiddenPaths = project::ReadForbiddenFiles(folder);
    return {};
}

std::string FrameState::GetRelativePath(const std::string& path, const std::string& root) {
    return project::ProjectRelativePath(path, root);
}

}  // namespace ui
