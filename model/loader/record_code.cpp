/*
 * Judges raw lines and reads numbers from fixed columns without reporting errors: short or blank
 * input still gives a plain result.
 */
#include "model/loader/record_code.h"

#include <cctype>
#include <limits>

namespace model::loader {

bool HasRecordCode(std::string_view line) {
    if (line.empty()) return false;
    bool digitSeen = false;
    // A line shorter than six characters is judged by what it has: "029" and " -12" pass, "12-"
    // and "1 2" do not.
    for (char c : line.substr(0, 6)) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digitSeen = true;
        } else if (digitSeen || (c != ' ' && c != '-')) {
            return false;
        }
    }
    return true;
}

std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

int LooseColumnInt(std::string_view line, std::size_t column, std::size_t width) {
    // Must come before substr, which throws when the start lies past the end; a width that runs
    // past the end is merely cut.
    if (column >= line.size()) return 0;
    std::string_view field = line.substr(column, width);
    std::size_t at = 0;
    while (at < field.size() && std::isspace(static_cast<unsigned char>(field[at]))) ++at;
    bool negative = false;
    if (at < field.size() && (field[at] == '-' || field[at] == '+')) negative = field[at++] == '-';
    long long value = 0;
    // One above the largest int, so that -2147483648 survives; clamping after each digit keeps
    // long digit runs from overflowing.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (; at < field.size() && std::isdigit(static_cast<unsigned char>(field[at])); ++at) {
        value = value * 10 + (field[at] - '0');
        if (value > kLimit) value = kLimit;
    }
    if (negative) return static_cast<int>(-value);
    return static_cast<int>(value > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : value);
}

}  // namespace model::loader
