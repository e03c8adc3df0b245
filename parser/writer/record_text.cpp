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
        if (!out.empty()) out += separator;
        out += std::to_string(key);
    }
    return out;
}

void AppendTexts(model::auxformat::RecordBuilder& record, std::initializer_list<std::string_view> texts) {
    bool first = true;
    for (std::string_view text : texts) {
        if (!first) record.Raw(model::auxformat::kSeparator);
        record.Raw(" ").Text(text);
        first = false;
    }
}

}  // namespace writer
