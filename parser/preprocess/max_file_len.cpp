/*
 * Finds the line limit in the settings file. The first line starting with the key settles the
 * result, even when its value is unusable, so a later line with the same key is never considered.
 */
#include "parser/preprocess/max_file_len.h"

#include <charconv>

#include "parser/preprocess/line_text.h"
#include "platform/files.h"

namespace {

constexpr const char* kKey = "_max_file_len=";

// The positive number that the text holds (blanks around it allowed); 0 for anything else.
int PositiveNumber(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && preprocess::IsSpaceByte(text[begin])) ++begin;
    while (end > begin && preprocess::IsSpaceByte(text[end - 1])) --end;
    int value = 0;
    auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    // The number must fill the trimmed text: "500" gives 500, while "12x" stops early,
    // "99999999999" overflows and "-5" is negative, so all three give 0.
    if (error != std::errc() || stop != text.data() + end || begin == end || text[begin] == '-') return 0;
    return value > 0 ? value : 0;
}

}  // namespace

int ReadMaxFileLen(const std::string& settingsPath, int* limit) {
    for (const std::string& line : platform::ReadLines(settingsPath)) {
        if (line.rfind(kKey, 0) != 0) continue;
        int value = PositiveNumber(line.substr(std::char_traits<char>::length(kKey)));
        if (value > 0) *limit = value;
        return value;
    }
    return 0;
}
