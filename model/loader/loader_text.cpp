#include "model/loader/loader_text.h"

#include <cctype>

namespace model::loader {

std::string TrimLeadingSpace(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] != '\n' && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    return std::string(text.substr(at));
}

std::vector<std::string> SplitByChar(std::string_view text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(from));
            return parts;
        }
        parts.emplace_back(text.substr(from, at - from));
        from = at + 1;
    }
}

}  // namespace model::loader
