#pragma once
// One project-level violation as every path records it: the project checks, the violations
// read back from the .prj, and the analysis run's entry point. It keeps the formatted line
// the check reported (0 when none), which the .prj stores as RefLine and the reports and the
// desktop window show, beside the source line.
#include <string>

#include "model/records/violations.h"

namespace project {

inline constexpr int kProjectViolationKind = 101;

// sourceLine is the caller's, already looked up when it gave none; scope and attribute 0.
inline ViolationEntry MakeProjectViolation(const std::string& path, int sourceLine, int formattedLine, int ruleId,
                                           const std::string& message) {
    ViolationEntry entry;
    entry.line = formattedLine;
    entry.ruleId = ruleId;
    entry.kind = kProjectViolationKind;
    entry.scopeId = 0;
    entry.sourceLine = sourceLine;
    entry.reserved = 0;
    entry.message = message;
    entry.fileName = path;
    return entry;
}

}  // namespace project
