/*
 * Trims and parses the text into a long long first, then narrows it to int only once the int range
 * and the caller's range have both been checked.
 */
#include "app/ui/shell/integer_field.h"

#include <charconv>
#include <limits>

namespace ui {

namespace {

bool IsFieldBlank(char c) { return c == ' ' || c == '\t'; }

std::optional<long long> WholeInteger(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsFieldBlank(text[begin])) ++begin;
    while (end > begin && IsFieldBlank(text[end - 1])) --end;
    if (begin < end && text[begin] == '+') {
        // from_chars takes a minus but no plus, so the plus is skipped by hand; "+-5" must be
        // refused here or it would read as -5.
        ++begin;
        if (begin < end && text[begin] == '-') return std::nullopt;
    }
    long long value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    const auto [stop, error] = std::from_chars(first, last, value);
    // Refuses an empty rest, an overflow of long long, and trailing characters, such as "12a",
    // where parsing stops at the "a".
    if (first == last || error != std::errc() || stop != last) return std::nullopt;
    // A number an int cannot hold is no integer the field could take.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return value;
}

}  // namespace

IntegerFieldResult ReadIntegerField(const std::string& text, int minimum, int maximum) {
    const std::optional<long long> value = WholeInteger(text);
    if (!value) return {std::nullopt, "请输入一个整数。"};
    if (*value < minimum || *value > maximum) {
        return {std::nullopt,
                "请输入一个介于 " + std::to_string(minimum) + " 和 " + std::to_string(maximum) + " 之间的整数。"};
    }
    return {static_cast<int>(*value), {}};
}

}  // namespace ui
