#include "platform/thread_stack.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace KELVO_TEST_UNIT {

// A recursion that only the room check stops, each level holding a frame of some size: the
// levels it went down.
int DescendUntilLow(int level) {
    volatile char frame[512];
    std::memset(const_cast<char*>(frame), level, sizeof frame);
    if (platform::StackRoomLow()) return level;
    return DescendUntilLow(level + 1) + (frame[level % sizeof frame] & 0);
}

// A worker gets the stack it was given; on it, a walk that stops when the room runs low
// stops before the end of the stack, with the reserve left, on a stack of 1 MB as on the
// program's own workers.
TEST(ThreadStack, AWalkStopsWithTheReserveLeftOnAnyWorkersStack) {
    for (const std::size_t size : {std::size_t{1} << 20, platform::kWorkerStackSize}) {
        std::size_t roomAtStart = 0;
        std::size_t roomAtStop = 0;
        int levels = 0;
        platform::WorkerThread worker(
            [&] {
                roomAtStart = platform::StackRoomLeft();
                levels = DescendUntilLow(0);
                roomAtStop = platform::StackRoomLeft();
            },
            size);
        worker.join();
        EXPECT_GT(roomAtStart, size - 64 * 1024) << size;
        EXPECT_LE(roomAtStart, size) << size;
        EXPECT_GT(levels, 0) << size;
        EXPECT_GE(roomAtStop + 4096, platform::kStackReserve) << size;
    }
}

TEST(ThreadStack, AWorkerIsJoinedOnceAndMovedWhole) {
    int runs = 0;
    platform::WorkerThread first([&] { ++runs; });
    platform::WorkerThread second = std::move(first);
    EXPECT_FALSE(first.joinable());
    EXPECT_TRUE(second.joinable());
    second.join();
    EXPECT_FALSE(second.joinable());
    second.join();
    EXPECT_EQ(runs, 1);
}

}  // namespace KELVO_TEST_UNIT
