#pragma once
// LineDensity: how often the stored paths run over each line, and the average density
// derived from it. A pair of consecutive path nodes (cur, next) counts cur's line when next
// was reached by a jump or branch (link code 3), else every line from cur's up to the line
// before next's. Pairs are added with a weight (the number of stored paths that contain
// them), so a walk can add each pair once for all the paths below it.
#include <cstdint>
#include <map>

namespace pathwork {

struct DensityResult {
    float average = 0;  // sum of the running maximum over the lines / number of lines
    int maximum = 0;    // the largest count of any line
};

class LineDensity {
public:
    void AddPair(int curLine, int nextLine, int nextLinkCode, std::int64_t weight);
    // No counted line: the average is not a number (0 / 0) and the maximum 0.
    DensityResult Result() const;

private:
    // Count changes at line boundaries: a line's count is the sum of the changes at and
    // below it. Every counted line has a count of at least 1.
    std::map<std::int64_t, std::int64_t> changes;
};

}  // namespace pathwork
