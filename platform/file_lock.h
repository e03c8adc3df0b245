#pragma once
// An exclusive lock held through a lock file, so that two processes (or two runs in one
// process) that work on the same files take turns. The lock belongs to the open file, not
// to the process: it ends when the holder releases it or its process ends in any way, so a
// killed holder leaves no stale lock behind. The lock file itself stays; it holds nothing.
#include <string>

namespace platform {

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(FileLock&& other) noexcept : descriptor(other.descriptor) { other.descriptor = -1; }
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the lock file when missing and waits until the lock is this object's; false
    // when the file cannot be opened or locked (nothing is held then).
    bool Acquire(const std::string& path);
    // The lock without waiting; false when another holder has it.
    bool TryAcquire(const std::string& path);
    void Release();
    bool Held() const { return descriptor >= 0; }

private:
    bool Lock(const std::string& path, bool wait);

    int descriptor = -1;
};

}  // namespace platform
