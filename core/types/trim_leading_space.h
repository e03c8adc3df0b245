#pragma once
#include <string>
#include <string_view>

// The text without its leading white space (blank, tab, vertical tab, form feed, carriage
// return). A line feed stops the skipping and stays with what follows it; a byte above
// 127 is never white space. A text of white space alone gives "".
std::string TrimLeadingSpace(std::string_view text);
