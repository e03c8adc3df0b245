#pragma once
// DESIGN parser/layout/: the rules about how the source is written (spacing, brackets, line
// length, comments, statements and declarators per line, bodies without braces) judged on
// the source text itself.
// The stages find these constructs on the expanded, reformatted text; a finding stands only
// where the line of the source it names shows the construct, so a construct that only a
// macro's expansion or the reformatter's layout makes is not charged to the line of the use
// (the macro's own definition is checked where it is written). The same tests tell a
// caller (the probe, the real-code checks) whether a recorded finding holds at its line.
#include <optional>
#include <string>
#include <string_view>

#include "model/rules/rule_registry.h"

namespace layout {

// True for the rules about how the source is written that have a test of the source line.
bool IsLayoutRule(rules::RuleId rule);
bool IsLayoutRuleNumber(int ruleId);

// Whether `sourceLine` (one line of the source as read, its line break included) shows the
// construct of layout rule `ruleId` that a stage found with `findingText`; true for a rule
// that is no layout rule. A line-length limit above 0 is compared with the line's bytes for
// the line-length rule; 0 compares only the line's leading bytes with the finding's text.
bool SourceLineShows(int ruleId, std::string_view sourceLine, std::string_view findingText,
                     int lineLengthLimit = 0);

// The line with its comments blanked out (a comment that the line does not close runs to
// its end); with `blankLiterals` the contents of string and character literals too.
std::string CodeOfLine(std::string_view sourceLine, bool blankLiterals);

}  // namespace layout
