#include "model/loader/loader_text.h"

#include <cctype>

#include "model/auxformat/aux_text.h"

namespace model::loader {

std::string TrimLeadingSpace(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] != '\n' && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    return std::string(text.substr(at));
}

std::vector<std::string> SplitByChar(std::string_view text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    // Only the writer's item lists escape their items; a '$' split hands its parts on
    // to a ',' split, which decodes them.
    const bool itemList = separator == ',' || separator == ';';
    auto part = [itemList](std::string_view item) {
        return itemList ? model::auxformat::UnescapeListItem(item) : std::string(item);
    };
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            parts.push_back(part(text.substr(from)));
            return parts;
        }
        parts.push_back(part(text.substr(from, at - from)));
        from = at + 1;
    }
}

}  // namespace model::loader
