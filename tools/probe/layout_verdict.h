#pragma once
// Whether a recorded violation of a layout rule holds at the source line it names, by the
// source-text test of its rule (parser/layout), for `probe check --precision` and
// `probe layout-judge`.
#include <string>

#include "parser/layout/source_text_lines.h"

namespace probe {

struct LayoutPlace {
    int ruleId = 0;
    std::string file;  // as the record names it: a full path, or relative to the root or the source folder
    int line = 0;
    std::string text;
};

// "holds" or "misses" for a layout rule, "unread" when its source line could not be read,
// "-" for a rule without a source-text test. `folders` are tried in order for a relative
// file name; `lineLengthLimit` is the line-length rule's limit.
std::string LayoutVerdict(const LayoutPlace& place, const std::string& folders, int lineLengthLimit,
                          SourceTextLines& sources);

// A shown text (ShownText) with its line breaks and tabs back.
std::string UnshownText(const std::string& shown);

}  // namespace probe
