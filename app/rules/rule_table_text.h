#pragma once
// The rule tables crule.rul and java_rule.rul, written from the catalogue of their
// language: one row per catalogue rule, in catalogue order, numbered from 1. The row
// holds, in fixed columns counted in bytes: the row number (5), the rule id (5), the id of
// the category that holds the rule (5), the severity (5), the selection (2: 1 when `select`
// is "1", else 0), a blank, the header's first part cut on a character boundary to at most
// 50 bytes and padded with blanks to 50, and the rest of the header.
#include <cstddef>
#include <string>

#include "app/rules/catalogue_listing.h"

namespace app::rules {

// The text of the rule table, one row a line, each ended by "\n".
std::string RuleTableText(const CatalogueListing& listing);

// The header split as a row holds it: the first part at most `width` bytes long, ending on
// a character boundary of the UTF-8 text, and the rest.
struct SplitHeader {
    std::string shortText;
    std::string restText;
};
SplitHeader SplitRuleHeader(const std::string& header, std::size_t width = 50);

}  // namespace app::rules
