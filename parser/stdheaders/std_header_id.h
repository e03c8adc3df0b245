#pragma once
// The numbers of the standard headers that the library builds instead of
// reading a file.
#include <string>

// The header's number (1 to 24) for a name written between the include
// delimiters, compared exactly and case-sensitively; -1 for any other name.
// "sys/types.h" and "pthread.h" share 24.
int GetStdHeaderId(const std::string& name);
