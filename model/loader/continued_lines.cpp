/*
 * Puts records back together whose text was broken over several lines, and reads number lists from
 * text. GroupContinuedLines asks IsRecordStart about each line: a yes opens a record, a no appends
 * the line to the latest one. SplitInts stands apart from this and converts each part through
 * LeadingInt.
 */
#include "model/loader/continued_lines.h"

#include <cctype>

#include "model/loader/loader_text.h"

namespace model::loader {

bool IsRecordStart(std::string_view line, bool dashBeforeDigits) {
    bool digitSeen = false;
    for (char c : line.substr(0, 6)) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            // From here on only digits pass: "   -12" is accepted with dashBeforeDigits, while "12
            // abc" fails at its blank.
            digitSeen = true;
        } else if (digitSeen || !(c == ' ' || (dashBeforeDigits && c == '-'))) {
            return false;
        }
    }
    return true;
}

std::vector<ContinuedRecord> GroupContinuedLines(std::span<const std::string_view> lines, bool dashBeforeDigits,
                                                 std::size_t& orphans) {
    std::vector<ContinuedRecord> records;
    orphans = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        // Must come before the test, since "12\r" would otherwise be taken for a continuation.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (IsRecordStart(line, dashBeforeDigits)) {
            records.push_back({i + 1, std::string(line)});
        } else if (records.empty()) {
            ++orphans;
        } else {
            records.back().line += '\n';
            records.back().line += line;
        }
    }
    return records;
}

namespace {

// Saturates instead of overflowing: a list text may hold any digits.
int LeadingInt(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        // Digits past the limit are skipped, so value never exceeds 21474836489 and cannot
        // overflow; "99999999999" stops at 9999999999 and is clamped below. The limit is one above
        // the largest int so that "-2147483648" still reads exactly.
        if (value <= 2147483648LL) value = value * 10 + (text[at] - '0');
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return 2147483647;
    if (value < -2147483648LL) return -2147483647 - 1;
    return static_cast<int>(value);
}

}  // namespace

std::vector<int> SplitInts(std::string_view text, char separator) {
    std::vector<int> numbers;
    for (const std::string& part : SplitByChar(text, separator)) numbers.push_back(LeadingInt(part));
    return numbers;
}

}  // namespace model::loader
