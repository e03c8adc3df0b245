#include "model/loader/vio_reader.h"

#include <cctype>

#include "model/auxformat/aux_text.h"
#include "platform/files.h"

namespace loader {

namespace {

constexpr std::size_t kCodeWidth = 6;
constexpr std::size_t kTextColumn = 49;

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
    if (line.empty() || !IsRecordCode(Column(line, 0))) return false;
    record = VioRecord{};
    record.code = ColumnInt(Column(line, 0));
    record.ordinal = ColumnInt(Column(line, 6));
    ViolationEntry& entry = record.entry;
    entry.line = ColumnInt(Column(line, 12));
    entry.ruleId = ColumnInt(Column(line, 18));
    entry.kind = ColumnInt(Column(line, 24));
    entry.reserved = ColumnInt(Column(line, 30));
    entry.sourceLine = ColumnInt(Column(line, 36));
    entry.scopeId = ColumnInt(Column(line, 42));
    if (line.size() <= kTextColumn) return true;
    std::string_view texts = line.substr(kTextColumn);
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
