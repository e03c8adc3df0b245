#pragma once
// The tables the readability, maintainability and testability reports share: one row per
// indicator with its limits and actual value, "#" for a value outside the limits, and a
// weighted total. The evaluation report scores the same rows again (AreaScore).
#include <map>
#include <string>
#include <vector>

namespace reports {

struct ThresholdItem {
    std::string name;
    float lower = 0;
    float upper = 0;
    // Negative (or not a number): the row is not applicable; it is hidden and counts as passed.
    float actual = 0;
    // Limits and value shown as whole numbers (truncated); the test uses the exact value.
    bool integer = false;
    float weight = 0;
};

using ThresholdItems = std::vector<ThresholdItem>;

// The rows a threshold report kept: its file table and one table per function.
struct ThresholdLists {
    ThresholdItems fileItems;
    std::map<int, ThresholdItems> functionItems;
};

// Hidden rows and rows within [lower, upper] pass.
bool ItemIsHidden(const ThresholdItem& item);
bool ItemPasses(const ThresholdItem& item);

// 100 times the sum of the weights of the passed rows, summed in single precision.
float ThresholdTotal(const ThresholdItems& items);
// A quarter of that total: 25 times the passed weights; 0 for an empty list.
float AreaScore(const ThresholdItems& items);

// The table: hyphen line, one numbered row per shown item, the total. No line break follows.
std::string FormatThresholdTable(const ThresholdItems& items);
// The column header row of every threshold table.
std::string ThresholdHeaderRow();

}  // namespace reports
