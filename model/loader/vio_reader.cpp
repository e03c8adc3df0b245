#include "model/loader/vio_reader.h"

#include <cctype>

#include "model/auxformat/layouts/layouts.h"
#include "platform/files.h"

namespace loader {

namespace {

constexpr std::size_t kCodeWidth = 6;

// The column [from, from + 6) of a line; shorter (or empty) at the line's end.
std::string_view Column(std::string_view line, std::size_t from) {
    if (from >= line.size()) return {};
    return line.substr(from, kCodeWidth);
}

// A decimal number in a column (at most six characters, so it fits an int), blanks
// before it; 0 when the column holds none.
int ColumnInt(std::string_view column) {
    std::size_t i = 0;
    while (i < column.size() && column[i] == ' ') ++i;
    bool negative = false;
    if (i < column.size() && (column[i] == '-' || column[i] == '+')) negative = column[i++] == '-';
    int value = 0;
    for (; i < column.size() && std::isdigit(static_cast<unsigned char>(column[i])); ++i)
        value = value * 10 + (column[i] - '0');
    return negative ? -value : value;
}

// The record code test: blanks and '-' before the first digit, only digits after it.
bool IsRecordCode(std::string_view column) {
    bool digitSeen = false;
    for (char c : column) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digitSeen = true;
        } else if (digitSeen || (c != ' ' && c != '-')) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParseVioRecord(std::string_view line, VioRecord& record) {
    namespace layouts = model::auxformat::layouts;
    constexpr auto& kLayout = layouts::kViolation;  // the three codes share one layout
    if (line.empty() || !IsRecordCode(Column(line, 0))) return false;
    auto number = [line](std::string_view name) {
        return ColumnInt(Column(line, static_cast<std::size_t>(kLayout.ColumnOf(name))));
    };
    record = VioRecord{};
    record.code = number("recordCode");
    record.ordinal = number("ordinal");
    ViolationEntry& entry = record.entry;
    entry.line = number("line");
    entry.ruleId = number("ruleId");
    entry.kind = number("kind");
    entry.reserved = number("reserved");
    entry.sourceLine = number("sourceLine");
    entry.scopeId = number("scopeId");
    const auto textColumn = static_cast<std::size_t>(kLayout.ColumnOf("fileName"));
    if (line.size() <= textColumn) return true;
    std::string_view texts = line.substr(textColumn);
    std::size_t separator = texts.find(model::auxformat::kSeparator);
    if (separator == std::string_view::npos) {
        entry.fileName = model::auxformat::UnescapeText(texts);
        return true;
    }
    entry.fileName = model::auxformat::UnescapeText(texts.substr(0, separator));
    entry.message = model::auxformat::UnescapeText(texts.substr(separator + model::auxformat::kSeparator.size()));
    return true;
}

std::vector<VioRecord> ReadVioFile(const std::string& path) {
    std::vector<VioRecord> records;
    for (const std::string& line : platform::ReadLines(path)) {
        VioRecord record;
        if (ParseVioRecord(line, record)) records.push_back(std::move(record));
    }
    return records;
}

}  // namespace loader
