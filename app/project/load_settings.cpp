/*
 * Starts from the defaults and goes through kelvo.ini once, replacing a field only when its value
 * parses and lies in range. For the include policy and the file count the last valid line wins,
 * whereas the first _max_file_len line settles the line limit.
 */
#include "app/project/load_settings.h"

#include <charconv>
#include <optional>
#include <system_error>

#include "platform/files.h"
#include "platform/paths.h"

namespace project {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::optional<int> SettingValue(const std::string& line, const std::string& key, bool blanksAround = false) {
    const std::string prefix = key + "=";
    if (line.rfind(prefix, 0) != 0) {
        return std::nullopt;
    }
    int value = 0;
    const char* first = line.data() + prefix.size();
    const char* last = line.data() + line.size();
    if (blanksAround) {
        while (first < last && IsBlank(*first)) ++first;
        while (last > first && IsBlank(last[-1])) --last;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole rest of the line must be the number: "50x" stops short of last, and a value too
    // large for int sets error. Without blanksAround, "= 50" is refused too, as from_chars skips
    // no blanks.
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

LoadSettings ReadLoadSettings(const std::string& programFolder) {
    LoadSettings settings;
    bool lineLimitRead = false;
    for (const std::string& line : platform::ReadLines(platform::JoinPath(programFolder, "kelvo.ini"))) {
        if (!lineLimitRead && line.rfind("_max_file_len=", 0) == 0) {
            // Set before the value is checked: after "_max_file_len=abc", a later
            // "_max_file_len=900" is ignored and 50000 stays.
            lineLimitRead = true;
            if (auto limit = SettingValue(line, "_max_file_len", true); limit && *limit > 0) {
                settings.lineLimit = *limit;
            }
        }
        if (auto policy = SettingValue(line, "_include_deal_style"); policy && (*policy == 0 || *policy == 1)) {
            settings.includePolicy = *policy;
        }
        if (auto count = SettingValue(line, "_max_file_count"); count && *count >= 1 && *count <= 10000) {
            settings.maxFileCount = *count;
        }
    }
    return settings;
}

}  // namespace project
