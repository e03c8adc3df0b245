#pragma once
// Numbers of the data files that the program's dialogs and runs read (rule catalogues,
// thresholds): decimal text as the C library's atoi reads it.
#include <string_view>

namespace app::rules {

// Leading blanks, an optional sign and the leading digits; 0 when there are no digits.
// A value beyond the range of int stops at the nearest end of the range.
int ReadDecimal(std::string_view text);

}  // namespace app::rules
