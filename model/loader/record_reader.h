#pragma once
// Reads one record line through its layout (model/auxformat/record_layout.h): the fields
// that the layout binds go straight into the record, the free ones are kept by name for the
// caller (FreeFields). Every read goes through RecordLine, so a damaged line fails the
// record with its first fault and nothing is read outside the line; the caller asks
// line.Finish() whether the record may be stored.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/auxformat/record_layout.h"
#include "model/loader/record_line.h"

namespace model::loader {

// The value of one field as read: a number (flags as their number) or a text.
struct ReadValue {
    long long number = 0;
    std::string text;
};

// Reads every field of a layout from the line, in layout order (literals and the record
// code are checked or passed over and read as 0).
std::vector<ReadValue> ReadLayoutFields(std::span<const auxformat::FieldSpec> fields,
                                        auxformat::TextReading reading, RecordLine& line);

// The free fields of one record line, by name.
class FreeFields {
public:
    FreeFields(std::span<const auxformat::FieldSpec> fields, std::vector<ReadValue> values)
        : fields(fields), values(std::move(values)) {}

    int Number(std::string_view name) const { return static_cast<int>(At(name).number); }
    bool Flag(std::string_view name) const { return At(name).number != 0; }
    const std::string& Text(std::string_view name) const { return At(name).text; }
    std::string TakeText(std::string_view name) { return std::move(At(name).text); }

private:
    const ReadValue& At(std::string_view name) const;
    ReadValue& At(std::string_view name) { return const_cast<ReadValue&>(std::as_const(*this).At(name)); }

    std::span<const auxformat::FieldSpec> fields;
    std::vector<ReadValue> values;
};

template <class Record, std::size_t N>
FreeFields ReadRecord(const auxformat::RecordLayout<Record, N>& layout, RecordLine& line, Record& record) {
    std::vector<ReadValue> values = ReadLayoutFields(layout.fields, layout.textReading, line);
    for (std::size_t i = 0; i < N; ++i) {
        const auxformat::Binding<Record>& bound = layout.bindings[i];
        if (bound.number) {
            record.*bound.number = static_cast<int>(values[i].number);
        } else if (bound.flag) {
            record.*bound.flag = values[i].number != 0;
        } else if (bound.text) {
            record.*bound.text = std::move(values[i].text);
        }
    }
    return FreeFields(layout.fields, std::move(values));
}

template <std::size_t N>
FreeFields ReadRecord(const auxformat::RecordLayout<auxformat::NoRecord, N>& layout, RecordLine& line) {
    return FreeFields(layout.fields, ReadLayoutFields(layout.fields, layout.textReading, line));
}

}  // namespace model::loader
