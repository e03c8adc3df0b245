#pragma once
// Pieces the writer's files share: the file path of a suffix, writing one record from its
// layout, the lists that a record carries joined into one text, and the rule that every
// record but a file's first begins with a line break. The layouts themselves are in
// model/auxformat/layouts/.
#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/auxformat/record_layout.h"
#include "parser/writer/aux_file_output.h"

namespace writer {

using model::auxformat::FieldValue;

// Every record but a file's first begins with a line break.
inline constexpr std::string_view kRecordStart = "\n";

inline std::string AuxPath(const std::string& auxBase, std::string_view suffix) {
    return auxBase + std::string(suffix);
}

// Writes `start` (a line break or nothing), then the record formatted from its layout
// straight into the file's bytes;
// `free` gives the values of the layout's free fields.
template <class Record, std::size_t N>
    requires(!std::is_same_v<Record, model::auxformat::NoRecord>)
void WriteRecord(AuxFileOutput& out, std::string_view start, const model::auxformat::RecordLayout<Record, N>& layout,
                 const Record& record, std::initializer_list<FieldValue> free = {}) {
    out.Write(start);
    model::auxformat::AppendLayout(out.Buffer(), layout, record, free);
}

template <std::size_t N>
void WriteRecord(AuxFileOutput& out, std::string_view start,
                 const model::auxformat::RecordLayout<model::auxformat::NoRecord, N>& layout,
                 std::initializer_list<FieldValue> free) {
    out.Write(start);
    model::auxformat::AppendLayout(out.Buffer(), layout, model::auxformat::NoRecord{}, free);
}

// The line break that starts every .qk record.
struct QkRecordStart {
    std::string_view Next() const { return "\n"; }
};

// One record per element of `records`, each with its position (from 1) as its ordinal;
// `start` gives the line break before each (RecordStart or QkRecordStart).
template <class Start, class Record, std::size_t N, class Records>
void WriteNumberedRecords(AuxFileOutput& out, Start&& start, const model::auxformat::RecordLayout<Record, N>& layout,
                          const Records& records) {
    int ordinal = 0;
    for (const Record& record : records) WriteRecord(out, start.Next(), layout, record, {{"ordinal", ++ordinal}});
}

// Texts joined with a separator: {"a", "b"} and ',' give "a,b"; an empty list gives "".
// An item that holds the separator is escaped (model/auxformat/aux_text.h).
std::string JoinTexts(const std::vector<std::string>& texts, char separator);
// Numbers in decimal, joined the same way.
std::string JoinInts(const std::vector<int>& numbers, char separator);
// The keys of a map used as a set of ints, ascending, joined the same way.
std::string JoinIntKeys(const std::map<int, int>& set, char separator);
// The keys of a name-to-int map in key order, joined by "," as they are.
std::string JoinNameKeys(const std::map<std::string, int>& names);
// name_value items of a name-to-int map in key order, joined by "," as they are.
std::string JoinNameCodes(const std::map<std::string, int>& codes);

// The line break that starts a record: none before a file's first record.
class RecordStart {
public:
    std::string_view Next() {
        if (first) {
            first = false;
            return {};
        }
        return "\n";
    }

private:
    bool first = true;
};

}  // namespace writer
