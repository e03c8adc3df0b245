#pragma once
// Text helpers that every reader of the loader uses.
#include <string>
#include <string_view>
#include <vector>

namespace model::loader {

// The text without its leading white space; a line feed is never skipped, so blanks, a
// line feed and a word give the text from the line feed on.
std::string TrimLeadingSpace(std::string_view text);

// The parts of `text` between separators: consecutive separators give empty parts, a
// separator at the end an empty last part, an empty text no part at all. Parts of a ','
// or ';' list have their item escapes (model/auxformat/aux_text.h) undone.
std::vector<std::string> SplitByChar(std::string_view text, char separator);

}  // namespace model::loader
