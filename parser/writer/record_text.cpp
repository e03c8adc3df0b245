/*
 * Turns lists and map keys into one separated text for a record field; only JoinTexts escapes its
 * items, while the other joins write names and numbers unchanged.
 */
#include "parser/writer/record_text.h"

namespace writer {

std::string JoinTexts(const std::vector<std::string>& texts, char separator) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += separator;
        out += model::auxformat::EscapeListItem(texts[i], separator);
    }
    return out;
}

std::string JoinInts(const std::vector<int>& numbers, char separator) {
    std::string out;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) out += separator;
        out += std::to_string(numbers[i]);
    }
    return out;
}

std::string JoinIntKeys(const std::map<int, int>& set, char separator) {
    std::string out;
    for (const auto& [key, value] : set) {
        // A decimal number is never empty, so an empty text here can only mean the first key.
        if (!out.empty()) out += separator;
        out += std::to_string(key);
    }
    return out;
}

std::string JoinNameKeys(const std::map<std::string, int>& names) {
    std::string out;
    // A flag marks the first name because the text alone cannot: with the keys "" and "b" it is
    // still empty after the first, and the result is ",b".
    bool first = true;
    for (const auto& [name, value] : names) {
        if (!first) out += ',';
        out += name;
        first = false;
    }
    return out;
}

std::string JoinNameCodes(const std::map<std::string, int>& codes) {
    std::string out;
    bool first = true;
    for (const auto& [name, code] : codes) {
        if (!first) out += ',';
        out += name;
        out += '_';
        out += std::to_string(code);
        first = false;
    }
    return out;
}

}  // namespace writer
