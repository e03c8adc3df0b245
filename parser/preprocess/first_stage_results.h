#pragma once
// The results that the first stage's runs, line loops and directives hand back. The
// numbers are those its callers know; private to the first stage's sources.

namespace preprocess {

// A run, a file or a group: failed (or stopped), done, or done with a header missing
// under the policy that goes on.
constexpr int kRunFailed = 0;
constexpr int kRunDone = 1;
constexpr int kRunDoneWithoutHeader = 1000;
// A group's branch stopped at an #elif: the next branch follows.
constexpr int kElifFollows = -2;
// A directive that gives the file no result.
constexpr int kNoValue = -1000000;
// The line loop reads on (no file result yet).
constexpr int kGoOn = -2147483647 - 1;

}  // namespace preprocess
