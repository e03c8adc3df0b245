/*
 * Orders two cell texts by the first reading that fits both: number, then date, then plain bytes.
 * When only one text fits a reading, the pair falls through to the next.
 */
#include "app/ui/shell/grid_compare.h"

#include <cstdlib>

namespace ui {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An empty text passes, since the loop finds nothing to refuse, and atof then reads it as 0.
bool IsNumberText(const std::string& text) {
    for (char c : text) {
        if (!IsDigit(c) && c != '.') return false;
    }
    return true;
}

// dd/dd/dddd: digits everywhere but the two slashes at the third and sixth characters.
bool IsDateText(const std::string& text) {
    if (text.size() != 10) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool slash = i == 2 || i == 5;
        if (slash ? text[i] != '/' : !IsDigit(text[i])) return false;
    }
    return true;
}

int Sign(double difference) { return difference < 0 ? -1 : difference > 0 ? 1 : 0; }

int Part(const std::string& date, std::size_t start, std::size_t length) {
    return std::atoi(date.substr(start, length).c_str());
}

}  // namespace

int CompareGridTexts(const std::string& first, const std::string& second) {
    if (IsNumberText(first) && IsNumberText(second)) {
        return Sign(std::atof(first.c_str()) - std::atof(second.c_str()));
    }
    if (IsDateText(first) && IsDateText(second)) {
        // Offsets and lengths of year, month and day: 31/12/2023 against 01/01/2024 gives a year
        // difference of -1 and stops there.
        for (const auto& [start, length] : {std::pair<std::size_t, std::size_t>{6, 4}, {3, 2}, {0, 2}}) {
            const int difference = Part(first, start, length) - Part(second, start, length);
            if (difference != 0) return Sign(difference);
        }
        return 0;
    }
    return Sign(first.compare(second));
}

}  // namespace ui
