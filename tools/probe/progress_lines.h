#pragma once
// Progress on standard error for a long headless job: a line when a file begins, and while
// one file takes long, a line every few seconds that names it, so that a run over a large
// file never looks hung.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace probe {

class ProgressLines {
public:
    // The interval is KELVO_PROGRESS_SECONDS when that names a positive number, else 5 s.
    ProgressLines();
    ~ProgressLines();
    ProgressLines(const ProgressLines&) = delete;
    ProgressLines& operator=(const ProgressLines&) = delete;

    // Prints line (unless empty) and names the file being worked on from now.
    void Begin(const std::string& line, const std::string& file);
    // Nothing is being worked on.
    void End();

private:
    void Watch();

    std::chrono::seconds interval;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::string file;
    std::chrono::steady_clock::time_point started;
    int reported = 0;
    std::thread watcher;
};

}  // namespace probe
