/*
 * Cuts type texts after a keyword and finds typedef records by exact alias. The search over
 * several lists asks the one-list search in turn, so an earlier list hides a later one; results
 * point into the caller's records.
 */
#include "core/types/type_name_text.h"

std::string TextAfterKeyword(std::string_view text, std::string_view keyword) {
    const std::size_t at = text.find(keyword);
    if (at == std::string_view::npos) return std::string(text);
    return std::string(text.substr(at + keyword.size()));
}

const TypedefData* FindTypedefByAlias(std::span<const TypedefData> typedefs, std::string_view alias) {
    for (const TypedefData& typedefRecord : typedefs)
        if (typedefRecord.secondText == alias) return &typedefRecord;
    return nullptr;
}

const TypedefData* FindTypedefByAlias(std::span<const std::span<const TypedefData>> lists, std::string_view alias) {
    for (std::span<const TypedefData> list : lists) {
        if (const TypedefData* found = FindTypedefByAlias(list, alias)) return found;
    }
    return nullptr;
}
