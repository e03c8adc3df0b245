#pragma once
// One comment of the normalised source, as the line checks record it.
// Members are listed in record order. A new record holds 0 and empty everywhere.
#include <string>

#include "model/records/field_table.h"

struct AnotateData {
    int spareInt1 = 0;     // 1
    int spareInt2 = 0;     // 2
    int startLine = 0;     // 3: first line of the comment
    int endLine = 0;       // 4: last line of the comment
    int spareInt5 = 0;     // 5
    int commentKind = 0;   // 6: 400 "/*" comment, 401 "//" comment
    int extraCount = 0;    // 7: blank lines inside a "/*" comment (0 for "//")
    int contentLines = 0;  // 8: lines holding more than comment marks and blanks
    int spareInt9 = 0;     // 9
    std::string text{};    // 10

    bool operator==(const AnotateData&) const = default;
};

namespace model {

template <>
struct RecordFields<AnotateData> {
    static constexpr std::tuple kFields{
        KELVO_FIELD(AnotateData, spareInt1),   KELVO_FIELD(AnotateData, spareInt2),
        KELVO_FIELD(AnotateData, startLine),   KELVO_FIELD(AnotateData, endLine),
        KELVO_FIELD(AnotateData, spareInt5),   KELVO_FIELD(AnotateData, commentKind),
        KELVO_FIELD(AnotateData, extraCount),  KELVO_FIELD(AnotateData, contentLines),
        KELVO_FIELD(AnotateData, spareInt9),   KELVO_FIELD(AnotateData, text)};
};

}  // namespace model
