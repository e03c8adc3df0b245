#pragma once
// Hands a list of path records to a caller as the path-condition queries do: an array of
// text buffers that the caller frees, with the codes and lines in two caller arrays.
#include <vector>

#include "flow/query/smt_line_info.h"

namespace pathwork {

// count comes in as the capacity of codes and lines (null arrays are skipped) and goes out
// as the number of records; at most capacity codes and lines are written. Every buffer
// holds at least 2,000 characters and never fewer than its text and its terminator.
char** HandOverRecords(const std::vector<SmtLineInfo>& records, int& count, int* codes, int* lines);

}  // namespace pathwork
