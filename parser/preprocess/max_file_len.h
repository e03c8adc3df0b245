#pragma once
// The line limit of srcparse from the settings file (kelvo.ini): the first line that
// begins with "_max_file_len=" names it. The first stage fails a file that has more lines.
#include <string>

// Reads the settings file at the path and, when its first "_max_file_len=" line (at column
// 0) holds a positive decimal number that fits an int, stores it in *limit. Any other value
// (none, a word, 0, a negative or too large number) is ignored and *limit keeps its value,
// since a limit of 0 would fail every file. Returns the value stored, or 0.
int ReadMaxFileLen(const std::string& settingsPath, int* limit);
