#pragma once
// The argument classes of C library functions: which arguments of a call the function only
// reads and which it writes through.
#include <string>

namespace lib_function {

enum ArgumentClass : int {
    kReadAll = 0,              // every argument read (also every name not in the list)
    kScanf = 1,                // the first read, every later one written
    kScanfFromSource = 2,      // the first two read, every later one written
    kWritesLast = 3,           // every one read, the last written as well
    kWritesFirst = 4,          // the first written, every later one read
    kReadsAndChangesFirst = 5, // only the first looked at: read and written
    kWritesSecond = 6,         // every one but the second read, the second written
    kWritesOnlyFirst = 8,      // only the first looked at: written
};

}  // namespace lib_function

// The argument class of a called name: its exact, case-sensitive entry in the list of C
// library functions, 0 when it has none.
int ClassifyLibFunction(std::string name);
