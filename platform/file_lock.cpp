/*
 * Takes and drops an exclusive flock through one descriptor, -1 when none is held; Lock gives up
 * the old lock before it tries for a new one, so a failed attempt leaves nothing held.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        // Without this the old descriptor would be overwritten while still open and locked.
        Release();
        descriptor = other.descriptor;
        other.descriptor = -1;
    }
    return *this;
}

bool FileLock::Acquire(const std::string& path) { return Lock(path, true); }

bool FileLock::TryAcquire(const std::string& path) { return Lock(path, false); }

bool FileLock::Lock(const std::string& path, bool wait) {
    Release();
    const int opened = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (opened < 0) return false;
    int result = 0;
    // A signal may interrupt the wait, so EINTR tries again; any other error ends it.
    do {
        result = ::flock(opened, wait ? LOCK_EX : LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(opened);
        return false;
    }
    descriptor = opened;
    return true;
}

void FileLock::Release() {
    if (descriptor < 0) return;
    ::flock(descriptor, LOCK_UN);
    ::close(descriptor);
    descriptor = -1;
}

}  // namespace platform
