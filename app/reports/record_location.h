#pragma once
// Where a violation record points in the source, as the rule report and the probe show it:
// the file (below the project root, relative to it; outside it, whole) and the source line
// that the record carries, "FILE:LINE".
#include <string>

#include "model/records/violations.h"

namespace reports {

// The record's file as shown. A record without a file name is about the analysed source
// itself; a relative name (the first stage's) is relative to the project root, or, for a
// single file, to the source's folder.
std::string RecordFile(const ViolationEntry& entry, const std::string& sourceFile, const std::string& projectFolder);

// The record's file as a full, normalised path, whatever form the record carries it in.
std::string RecordFullPath(const ViolationEntry& entry, const std::string& sourceFile,
                           const std::string& projectFolder);

// RecordFile, ':' and the record's source line.
std::string RecordLocation(const ViolationEntry& entry, const std::string& sourceFile,
                           const std::string& projectFolder);

}  // namespace reports
