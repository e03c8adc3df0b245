/*
 * Finds the first non-blank character by index, then copies the rest once.
 */
#include "core/types/trim_leading_space.h"

#include "core/stream/char_class.h"

std::string TrimLeadingSpace(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && char_class::IsBlank(text[start])) ++start;
    return std::string(text.substr(start));
}
