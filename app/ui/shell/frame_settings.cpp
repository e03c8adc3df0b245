#include "app/ui/shell/frame_settings.h"

#include "app/rules/decimal_text.h"
#include "platform/files.h"

namespace ui {

void ApplyFrameSettingLine(const std::string& line, FrameSettings& settings) {
    const std::size_t lastEquals = line.rfind('=');
    if (lastEquals == std::string::npos) return;
    // _include_deal_style and _check_vio_rule are read as a number with a fraction and cut
    // toward zero, the others as a leading integer: for a decimal text both give its
    // signed integer part, so one reading serves all nine.
    const int value = app::rules::ReadDecimal(std::string_view(line).substr(lastEquals + 1));
    for (const FrameSettingKey& key : kFrameSettingKeys) {
        if (line.find(std::string(key.key) + "=") != std::string::npos) settings.*key.member = value;
    }
}

FrameSettings ParseFrameSettings(const std::vector<std::string>& lines) {
    FrameSettings settings;
    for (const std::string& line : lines) ApplyFrameSettingLine(line, settings);
    return settings;
}

FrameSettings ReadFrameSettings(const std::string& iniPath) {
    return ParseFrameSettings(platform::ReadLines(iniPath));
}

}  // namespace ui
