#include "flow/paths/record_text.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace pathwork {

bool FitsSixColumns(long long value) { return value >= -99999 && value <= 999999; }

std::string SixColumnRecord(const char* code, std::initializer_list<int> numbers) {
    bool fits = code == nullptr || std::strlen(code) <= 6;
    for (int number : numbers) fits = fits && FitsSixColumns(number);
    std::string text;
    char field[32];
    if (code) {
        if (fits) {
            std::snprintf(field, sizeof field, "%6s", code);
            text += field;
        } else {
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

bool ReplaceFileWhole(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    if (!platform::WriteFile(temporary, bytes)) {
        platform::RemoveFile(temporary);
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        platform::RemoveFile(temporary);
        return false;
    }
    return true;
}

}  // namespace pathwork
