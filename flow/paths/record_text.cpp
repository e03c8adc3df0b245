/*
 * Builds one text record from an optional code and a list of numbers, deciding once for the whole
 * record between aligned columns and blank-separated fields.
 */
#include "flow/paths/record_text.h"

#include <cstdio>
#include <cstring>

namespace pathwork {

// The minus sign takes a column too, so the negative side has one digit less.
bool FitsSixColumns(long long value) { return value >= -99999 && value <= 999999; }

std::string SixColumnRecord(const char* code, std::initializer_list<int> numbers) {
    bool fits = code == nullptr || std::strlen(code) <= 6;
    // One wide value changes every field: 12 and 1000000 give " 12 1000000".
    for (int number : numbers) fits = fits && FitsSixColumns(number);
    std::string text;
    char field[32];
    if (code) {
        if (fits) {
            std::snprintf(field, sizeof field, "%6s", code);
            text += field;
        } else {
            // A code of unlimited length goes straight into the string, not through the 32-byte
            // buffer.
            text += ' ';
            text += code;
        }
    }
    for (int number : numbers) {
        std::snprintf(field, sizeof field, fits ? "%6d" : " %d", number);
        text += field;
    }
    return text;
}

}  // namespace pathwork
