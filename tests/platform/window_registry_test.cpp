#include "platform/window_registry.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/messages.h"
#include "platform/thread_dispatcher.h"

namespace KELVO_TEST_UNIT {

namespace {

using namespace platform;

TEST(Messages, NumbersAreTheAgreedOnes) {
    EXPECT_EQ(WM_ANLY_PROGRESS, 1912u);
    EXPECT_EQ(WM_ANLY_ERROR, 1468u);
    EXPECT_EQ(WM_ANLY_DONE, 1124u);
    EXPECT_EQ(WM_TREE_DONE, 2136u);
    EXPECT_EQ(WM_TREE_SELECT, 1324u);
    EXPECT_EQ(WM_PAGE_ACTIVE, 1325u);
}

// The executable offers its registry by name, so the copies of this code inside the
// shared libraries it loads find the windows registered here.
TEST(WindowRegistry, ExecutableOffersItsRegistryToLoadedLibraries) {
    using Accessor = void* (*)();
    void* offered = dlsym(RTLD_DEFAULT, kProcessRegistrySymbol);
    ASSERT_NE(offered, nullptr);
    void* registry = reinterpret_cast<Accessor>(offered)();
    EXPECT_EQ(reinterpret_cast<Accessor>(offered)(), registry);
    WindowHandle window = RegisterWindow("OFFERED", [](unsigned, std::uintptr_t, std::intptr_t) { return 5L; });
    EXPECT_EQ(SendToTitle("OFFERED", WM_ANLY_PROGRESS, 0, 0), 5);
    UnregisterWindow(window);
}

TEST(WindowRegistry, UnknownTitleIsSkippedSilently) {
    EXPECT_EQ(FindWindow("NO SUCH WINDOW"), 0u);
    EXPECT_EQ(SendToTitle("NO SUCH WINDOW", WM_ANLY_PROGRESS, 1, 2), 0);
    EXPECT_EQ(SendMessage(0, WM_ANLY_PROGRESS, 1, 2), 0);
    EXPECT_FALSE(PostMessage(0, WM_ANLY_PROGRESS, 1, 2));
}

TEST(WindowRegistry, SendWithoutDispatcherRunsOnCallerAndReturnsResult) {
    std::thread::id ranOn;
    WindowHandle w = RegisterWindow("T-SEND-DIRECT", [&](unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
        ranOn = std::this_thread::get_id();
        return static_cast<long>(msg + wp + lp);
    });
    EXPECT_EQ(FindWindow("T-SEND-DIRECT"), w);
    EXPECT_EQ(SendToTitle("T-SEND-DIRECT", 10, 20, 30), 60);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    UnregisterWindow(w);
    EXPECT_EQ(FindWindow("T-SEND-DIRECT"), 0u);
    EXPECT_EQ(SendMessage(w, 10, 20, 30), 0);
}

TEST(WindowRegistry, SendFromWorkerRunsOnDispatcherAndBlocksUntilDone) {
    auto dispatcher = std::make_shared<ThreadDispatcher>();
    std::atomic<bool> handlerFinished{false};
    std::thread::id ranOn;
    WindowHandle w = RegisterWindow(
        "T-SEND-DISPATCH",
        [&](unsigned, std::uintptr_t wp, std::intptr_t) {
            ranOn = std::this_thread::get_id();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            handlerFinished = true;
            return static_cast<long>(wp * 2);
        },
        dispatcher);
    long result = -1;
    bool finishedWhenReturned = false;
    std::thread worker([&] {
        result = SendToTitle("T-SEND-DISPATCH", WM_ANLY_PROGRESS, 21, 0);
        finishedWhenReturned = handlerFinished.load();
    });
    worker.join();
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(finishedWhenReturned);
    EXPECT_EQ(ranOn, dispatcher->ThreadId());
    UnregisterWindow(w);
}

TEST(WindowRegistry, SendFromDispatcherThreadDoesNotDeadlock) {
    auto dispatcher = std::make_shared<ThreadDispatcher>();
    WindowHandle inner = RegisterWindow("T-INNER", [](unsigned, std::uintptr_t, std::intptr_t) { return 7L; }, dispatcher);
    WindowHandle outer = RegisterWindow(
        "T-OUTER", [](unsigned, std::uintptr_t, std::intptr_t) { return SendToTitle("T-INNER", 1, 0, 0) + 1; },
        dispatcher);
    EXPECT_EQ(SendMessage(outer, 1, 0, 0), 8);
    UnregisterWindow(outer);
    UnregisterWindow(inner);
}

TEST(WindowRegistry, PostedMessagesArriveInOrder) {
    auto dispatcher = std::make_shared<ThreadDispatcher>();
    std::mutex mutex;
    std::vector<std::uintptr_t> seen;
    WindowHandle w = RegisterWindow(
        "T-POST-ORDER",
        [&](unsigned, std::uintptr_t wp, std::intptr_t) {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back(wp);
            return 0L;
        },
        dispatcher);
    for (std::uintptr_t i = 0; i < 200; ++i) ASSERT_TRUE(PostMessage(w, WM_ANLY_PROGRESS, i, 0));
    SendMessage(w, WM_ANLY_DONE, 999, 0);  // a send queues behind the posts
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(seen.size(), 201u);
    for (std::uintptr_t i = 0; i < 200; ++i) EXPECT_EQ(seen[i], i);
    UnregisterWindow(w);
}

// A receiver may answer some sends at once: those senders go on without waiting for its
// thread, the messages still reach the handler in the order sent, among the posts and the
// sends it keeps waiting.
TEST(WindowRegistry, SendsAnsweredAtOnceDoNotWaitAndArriveInOrderWithTheOthers) {
    auto dispatcher = std::make_shared<ThreadDispatcher>();
    std::mutex mutex;
    std::vector<std::uintptr_t> seen;
    std::vector<std::thread::id> askedOn;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    WindowHandle w = RegisterWindow(
        "T-ANSWER-AT-ONCE",
        [&](unsigned, std::uintptr_t wp, std::intptr_t) {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back(wp);
            return 5L;
        },
        dispatcher,
        [&](unsigned, std::uintptr_t wp, std::intptr_t lp) -> std::optional<long> {
            std::lock_guard<std::mutex> lock(mutex);
            askedOn.push_back(std::this_thread::get_id());
            if (lp != 0) return std::nullopt;
            return static_cast<long>(wp + 1000);
        });
    // The receiver's thread is busy until released: only answers at once can return.
    dispatcher->Post([released] { released.wait(); });
    constexpr std::uintptr_t kAtOnce = 300;
    for (std::uintptr_t i = 0; i < kAtOnce; ++i) {
        EXPECT_EQ(SendMessage(w, WM_ANLY_PROGRESS, i, 0), static_cast<long>(i + 1000));
    }
    ASSERT_TRUE(PostMessage(w, WM_ANLY_PROGRESS, kAtOnce, 0));
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_TRUE(seen.empty()) << "no send waited for the handler";
        EXPECT_EQ(askedOn.size(), kAtOnce);
        for (const std::thread::id& asker : askedOn) EXPECT_EQ(asker, std::this_thread::get_id());
    }
    release.set_value();
    // One the receiver does not answer at once waits for the handler, behind the others.
    EXPECT_EQ(SendMessage(w, WM_ANLY_PROGRESS, kAtOnce + 1, 1), 5);
    {
        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_EQ(seen.size(), kAtOnce + 2);
        for (std::uintptr_t i = 0; i < kAtOnce + 2; ++i) EXPECT_EQ(seen[i], i);
    }
    // On the receiver's own thread the handler runs at once, unasked.
    std::promise<long> inside;
    dispatcher->Post([&] { inside.set_value(SendMessage(w, WM_ANLY_PROGRESS, 7, 0)); });
    EXPECT_EQ(inside.get_future().get(), 5);
    UnregisterWindow(w);
}

TEST(WindowRegistry, UnregisterDuringUseDropsLaterMessages) {
    auto dispatcher = std::make_shared<ThreadDispatcher>();
    std::atomic<int> handled{0};
    std::atomic<bool> release{false};
    WindowHandle w = RegisterWindow(
        "T-UNREGISTER",
        [&](unsigned, std::uintptr_t, std::intptr_t) {
            while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return static_cast<long>(++handled);
        },
        dispatcher);
    ASSERT_TRUE(PostMessage(w, 1, 0, 0));  // blocks the dispatcher until released
    for (int i = 0; i < 10; ++i) PostMessage(w, 1, 0, 0);
    UnregisterWindow(w);
    release = true;
    // A send to the dead handle is skipped; the queued posts behind the first are dropped.
    EXPECT_EQ(SendMessage(w, 1, 0, 0), 0);
    // The queued tasks keep the dispatcher alive past reset(), so wait for a task posted
    // behind them: the handler must be done with this frame's variables before it ends.
    auto drained = std::make_shared<std::promise<void>>();
    std::future<void> done = drained->get_future();
    dispatcher->Post([drained] { drained->set_value(); });
    done.wait();
    dispatcher.reset();
    EXPECT_LE(handled.load(), 1);
}

TEST(WindowRegistry, ConcurrentRegistrationAndSends) {
    std::atomic<long> total{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            std::string title = "T-CONCURRENT-" + std::to_string(t);
            for (int i = 0; i < 200; ++i) {
                WindowHandle w = RegisterWindow(title, [&](unsigned, std::uintptr_t wp, std::intptr_t) {
                    total += static_cast<long>(wp);
                    return 0L;
                });
                SendToTitle(title, 1, 1, 0);
                SendToTitle("T-CONCURRENT-0", 1, 0, 0);
                UnregisterWindow(w);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(total.load(), 8 * 200);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
