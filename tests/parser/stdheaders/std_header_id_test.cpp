/*
 * Checks the lookup from a header name to the number under which CStdHeaderLib builds that
 * header's contents. Names must match exactly: other case, backslashes, doubled slashes, blanks or
 * a leading "./" all give -1.
 */
#include "parser/stdheaders/std_header_id.h"

#include <gtest/gtest.h>

namespace KELVO_TEST_UNIT {

namespace {

struct IdCase {
    const char* name;
    int id;
};

// The numbers are not unique: pthread.h and sys/types.h both give 24, so a number cannot be turned
// back into one name.
TEST(StdHeaderId, KnownNames) {
    const IdCase cases[] = {
        {"assert.h", 1},     {"ctype.h", 2},       {"errno.h", 3},      {"float.h", 4},     {"limits.h", 5},
        {"locale.h", 6},     {"math.h", 7},        {"setjmp.h", 8},     {"signal.h", 9},    {"stdarg.h", 10},
        {"stddef.h", 11},    {"stdio.h", 12},      {"stdlib.h", 13},    {"string.h", 14},   {"time.h", 15},
        {"wchar.h", 16},     {"stdint.h", 17},     {"fcntl.h", 18},     {"io.h", 19},       {"sys/socket.h", 20},
        {"netinet/in.h", 21}, {"inttypes.h", 22},  {"sys/stat.h", 23},  {"sys/types.h", 24}, {"pthread.h", 24},
    };
    for (const IdCase& c : cases) EXPECT_EQ(GetStdHeaderId(c.name), c.id) << c.name;
}

TEST(StdHeaderId, OtherNamesAreUnknown) {
    for (const char* name : {"", "STDIO.H", "Stdio.h", "sys\\types.h", "sys//types.h", " stdio.h", "stdio.h ",
                             "stdio", "./stdio.h", "windows.h", "cstdio", "sys/time.h"}) {
        EXPECT_EQ(GetStdHeaderId(name), -1) << name;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
