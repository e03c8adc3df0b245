#pragma once
// The table of encoding names the XML document recognises, with their code page numbers.
#include <string_view>

// Code page of an encoding name already folded to lower case; -1 when it is not in the table.
int LookupCharsetAlias(std::string_view foldedName);
