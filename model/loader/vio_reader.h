#pragma once
// Reads the violation file (.vio) record by record, at the columns of its layout
// (model/auxformat/layouts/line_layouts.h), forgiving short lines: a tool's reader, where
// the loader's own (CFlowDataLoader::LoadVioFile) rejects a damaged record.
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
