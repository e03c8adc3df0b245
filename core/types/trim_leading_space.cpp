#include "core/types/trim_leading_space.h"

namespace {

bool IsSkippedSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string TrimLeadingSpace(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsSkippedSpace(static_cast<unsigned char>(text[start]))) ++start;
    return std::string(text.substr(start));
}
