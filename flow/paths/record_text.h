#pragma once
// The fixed-column records of the files pathwork writes (.flo, fun_node.dat, temp_data.txt):
// every field right-aligned in six columns. A number that needs more than six columns
// (1,000,000 and above, -100,000 and below) would run into its neighbour, so a record
// holding one is written with every field as one blank and the value instead, which a
// reader that splits on blanks reads back; records whose numbers fit keep the columns.
#include <initializer_list>
#include <string>

namespace pathwork {

// True when the number fits in six columns.
bool FitsSixColumns(long long value);
// One record: `code` (a text field, may be null for none) and the numbers. No line end.
std::string SixColumnRecord(const char* code, std::initializer_list<int> numbers);

}  // namespace pathwork
