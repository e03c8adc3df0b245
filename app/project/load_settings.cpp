#include "app/project/load_settings.h"

#include <charconv>
#include <optional>
#include <system_error>

#include "platform/files.h"
#include "platform/paths.h"

namespace project {

namespace {

std::optional<int> SettingValue(const std::string& line, const std::string& key) {
    const std::string prefix = key + "=";
    if (line.rfind(prefix, 0) != 0) {
        return std::nullopt;
    }
    int value = 0;
    const char* first = line.data() + prefix.size();
    const char* last = line.data() + line.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

LoadSettings ReadLoadSettings(const std::string& programFolder) {
    LoadSettings settings;
    for (const std::string& line : platform::ReadLines(platform::JoinPath(programFolder, "kelvo.ini"))) {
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
