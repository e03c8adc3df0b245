#pragma once
// One project-level violation as every path records it: the project checks, the violations
// read back from the .prj, and the analysis run's entry point. It keeps the formatted line
// the check reported (0 when none), which the .prj stores as RefLine and the reports and the
// desktop window show, beside the source line.
#include <string>

#include "model/records/violations.h"
#include "model/rules/rule_registry.h"

namespace project {

inline constexpr int kProjectViolationKind = 101;

// sourceLine is the caller's, already looked up when it gave none; scope and attribute 0.
// ruleNumber is a rule id as a .prj stores it; a check names its rule (MakeProjectViolation).
inline ViolationEntry StoredProjectViolation(const std::string& path, int sourceLine, int formattedLine,
                                             int ruleNumber, const std::string& message) {
    ViolationEntry entry;
    entry.line = formattedLine;
    entry.ruleId = ruleNumber;
    entry.kind = kProjectViolationKind;
    entry.scopeId = 0;
    entry.sourceLine = sourceLine;
    entry.reserved = 0;
    entry.message = message;
    entry.fileName = path;
    return entry;
}

inline ViolationEntry MakeProjectViolation(const std::string& path, int sourceLine, int formattedLine,
                                           rules::RuleId rule, const std::string& message) {
    return StoredProjectViolation(path, sourceLine, formattedLine, rule.Number(), message);
}

}  // namespace project
