/*
 * A watcher thread reports on standard error while one file keeps a job busy. Begin and End change
 * the file name, start time and report count under the same mutex the watcher holds while it
 * checks and prints. An empty file name means idle.
 */
#include "tools/probe/progress_lines.h"

#include <cstdlib>

namespace probe {

namespace {

std::chrono::seconds IntervalFromEnvironment() {
    const char* text = std::getenv("KELVO_PROGRESS_SECONDS");
    const long seconds = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    // Values from 1 to 3599 are accepted. Text without a leading number parses as 0 and gives 5,
    // as does 3600.
    return std::chrono::seconds(seconds > 0 && seconds < 3600 ? seconds : 5);
}

}  // namespace

ProgressLines::ProgressLines() : interval(IntervalFromEnvironment()), watcher([this] { Watch(); }) {}

ProgressLines::~ProgressLines() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    // The thread uses this object's members, so it must have ended before they are destroyed.
    watcher.join();
}

void ProgressLines::Begin(const std::string& line, const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!line.empty()) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
    file = name;
    started = std::chrono::steady_clock::now();
    reported = 0;
}

void ProgressLines::End() {
    std::lock_guard<std::mutex> lock(mutex);
    file.clear();
}

void ProgressLines::Watch() {
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
        // The wait releases the mutex, which lets Begin and End proceed between checks.
        wake.wait_for(lock, std::chrono::milliseconds(250));
        if (stopping || file.empty()) continue;
        const auto elapsed = std::chrono::steady_clock::now() - started;
        // With an interval of 5 s, the reports fall due at 5, 10 and 15 s, because each one raises
        // the threshold.
        if (elapsed < interval * (reported + 1)) continue;
        ++reported;
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
        std::fprintf(stderr, "        still working on %s (%lld s)\n", file.c_str(), static_cast<long long>(seconds));
        std::fflush(stderr);
    }
}

}  // namespace probe
