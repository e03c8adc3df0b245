#pragma once
// Runs a save as on a full disk: in a child process that may not write a file past a few
// bytes and ignores SIGXFSZ, so that the write itself fails with "File too large".
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace ui_testing {

// Bytes a file may grow to in the failing child: less than any saved file of the tests.
inline constexpr rlim_t kSmallFileLimit = 16;

// The child's answer: 1 when save returned true, 0 when it returned false, -1 when the child
// ended otherwise. What the save wrote stays on disk for the caller to look at.
inline int UnderFileSizeLimit(const std::function<bool()>& save) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{kSmallFileLimit, kSmallFileLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
        ::_exit(save() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace ui_testing
