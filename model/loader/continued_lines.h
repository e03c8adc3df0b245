#pragma once
// Record lines and the lines that continue them, for the files whose last text may have
// been broken over several lines (.ret, .fui, .var, .vus), and the number lists of their
// texts.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace model::loader {

// Which first six characters make a record line: blanks before the first digit, then
// only digits; `dashBeforeDigits` also lets '-' stand before the first digit (a negative
// number). An empty line is a record line. Anything else continues the record above.
bool IsRecordStart(std::string_view line, bool dashBeforeDigits);

// One record: its record line joined with the lines that continue it, each after the
// line break that split it off, so a text broken over lines reads back whole and in its
// own field.
struct ContinuedRecord {
    std::size_t lineNumber = 0;  // of the record line, from 1
    std::string line;
};

// Groups the lines of a file into records. Lines that continue nothing (before the first
// record line) are dropped; their count is returned in `orphans`.
std::vector<ContinuedRecord> GroupContinuedLines(std::span<const std::string_view> lines, bool dashBeforeDigits,
                                                 std::size_t& orphans);

// The numbers of a list text split at `separator`, each read as C's atoi reads it
// (leading blanks, a sign, the digits up to the first other character; none gives 0).
std::vector<int> SplitInts(std::string_view text, char separator);

}  // namespace model::loader
