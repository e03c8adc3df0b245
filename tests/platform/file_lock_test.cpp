/*
 * Exercises a lock tied to a file path, first between holders and a waiting thread in one process,
 * then between a parent and a forked child. Acquire, which waits for the current holder, is set
 * against TryAcquire, which answers at once. The fork test shows that a process's end frees its
 * lock with no call to Release.
 */
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/test_folder.h"

namespace KELVO_TEST_UNIT {

using platform::FileLock;
using test_support::TestFolder;

TEST(FileLock, OneHolderAtATimeAndAWaiterTakesItOnRelease) {
    TestFolder folder;
    const std::string path = folder.Below("p.lock");
    FileLock first;
    ASSERT_TRUE(first.Acquire(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    FileLock second;
    EXPECT_FALSE(second.TryAcquire(path));
    EXPECT_FALSE(second.Held());

    std::atomic<bool> acquired{false};
    std::thread waiter([&] {
        FileLock third;
        acquired = third.Acquire(path);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(acquired) << "the waiter waits while the lock is held";
    first.Release();
    waiter.join();
    EXPECT_TRUE(acquired);
    // This relies on the join above: `third` goes out of scope with the waiter's lambda, so the
    // lock is free again by now.
    EXPECT_TRUE(second.TryAcquire(path));
}

// A holder that dies without releasing leaves no lock behind.
TEST(FileLock, EndsWithItsProcess) {
    TestFolder folder;
    const std::string path = folder.Below("p.lock");
    int toChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileLock held;
        char go = 0;
        const bool locked = held.Acquire(path);
        // Wait for the parent's word, then end without releasing.
        if (::read(toChild[0], &go, 1) != 1) std::_Exit(2);
        // _Exit runs no destructors, so `held` is never destroyed and the lock ends with the
        // process alone.
        std::_Exit(locked ? 0 : 1);
    }
    FileLock mine;
    // The file's existence does not prove that the child holds the lock, so a second loop probes
    // for that, up to 200 times 10 ms.
    for (int attempt = 0; attempt < 200 && !std::filesystem::exists(path); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    bool heldByChild = false;
    for (int attempt = 0; attempt < 200 && !heldByChild; ++attempt) {
        heldByChild = !mine.TryAcquire(path);
        // A probe that got the lock gives it back at once, or the child's Acquire would wait on
        // the parent.
        if (!heldByChild) mine.Release();
        if (!heldByChild) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(heldByChild);
    ASSERT_EQ(::write(toChild[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(mine.TryAcquire(path));
    ::close(toChild[0]);
    ::close(toChild[1]);
}

TEST(FileLock, FolderThatCannotHoldTheFileGivesNoLock) {
    FileLock lock;
    EXPECT_FALSE(lock.Acquire("/nonexistent/folder/p.lock"));
    EXPECT_FALSE(lock.Held());
}

}  // namespace KELVO_TEST_UNIT
