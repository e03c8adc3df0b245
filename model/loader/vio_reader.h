#pragma once
// Reads the violation file (.vio) record by record, by the layout its writer uses:
// columns 0-5 the record code, 6-11 the ordinal, 12-17 line, 18-23 rule id, 24-29 kind,
// 30-35 the spare, 36-41 source line, 42-47 scope, then from column 49 the file name,
// the separator and the message (free texts, decoded as model/auxformat says).
#include <string>
#include <string_view>
#include <vector>

#include "model/records/violations.h"

namespace loader {

struct VioRecord {
    int code = 0;     // 1, 2 or 3 (records 001, 002, 003)
    int ordinal = 0;  // position within the write that produced it
    ViolationEntry entry{};

    bool operator==(const VioRecord&) const = default;
};

// One line of the file. False when the line is not a record: its code column holds
// something other than blanks and '-' before the first digit and digits after it (the
// empty line that the file's leading line break leaves fails this test). A line cut
// short reads its missing columns as 0 and its missing texts as empty.
bool ParseVioRecord(std::string_view line, VioRecord& record);

// Every record of a file, in file order; empty when the file is missing.
std::vector<VioRecord> ReadVioFile(const std::string& path);

}  // namespace loader
