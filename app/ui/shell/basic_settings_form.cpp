/*
 * Keeps the settings as numbers in values and the two numeric edits as text beside them. Typing
 * changes the text alone, and a box click rewrites both texts from the numbers. TakeEdits has to
 * succeed before Save for typed numbers to reach the file, because Save writes values and does not
 * look at the texts.
 */
#include "app/ui/shell/basic_settings_form.h"

#include "app/ui/shell/frame_state.h"
#include "app/ui/shell/integer_field.h"
#include "app/ui/shell/save_failure.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace ui {

namespace {

// Pointers to members let one loop set these four fields on the form's own copy of the settings.
constexpr int FrameSettings::*kAnalysisBoxes[] = {&FrameSettings::checkMaintainable, &FrameSettings::checkReadable,
                                                  &FrameSettings::checkTestable, &FrameSettings::checkVioRule};

std::string IniLine(const char* key, int value) { return std::string(key) + "=" + std::to_string(value) + "\r\n"; }

}  // namespace

BasicSettingsForm::BasicSettingsForm(const FrameSettings& frame) : values(frame) { ShowValues(); }

void BasicSettingsForm::ShowValues() {
    maxFileCountText = std::to_string(values.maxFileCount);
    maxFileLenText = std::to_string(values.maxFileLen);
}

void BasicSettingsForm::ClickSynEva() {
    if (values.checkSynEva == 1) {
        values.checkSynEva = 0;
    } else {
        values.checkSynEva = 1;
        for (int FrameSettings::*box : kAnalysisBoxes) values.*box = 1;
    }
    ShowValues();
}

void BasicSettingsForm::ClickAnalysis(int FrameSettings::*box) {
    if (values.*box == 1) {
        values.*box = 0;
        values.checkSynEva = 0;
    } else {
        values.*box = 1;
    }
    ShowValues();
}

std::optional<SettingRefusal> BasicSettingsForm::TakeEdits() {
    const IntegerFieldResult count = ReadIntegerField(maxFileCountText, 1, kMaxFileCountLimit);
    if (!count.value) return SettingRefusal{"_max_file_count", count.message};
    const IntegerFieldResult length = ReadIntegerField(maxFileLenText, 1, kMaxFileLenLimit);
    if (!length.value) return SettingRefusal{"_max_file_len", length.message};
    // Both numbers have been read before either is stored: with "50" typed for the count and a
    // refused length, maxFileCount keeps its old number.
    values.maxFileCount = *count.value;
    values.maxFileLen = *length.value;
    return std::nullopt;
}

std::string BasicSettingsForm::Save(const std::string& programFolder) const {
    const std::string path = platform::JoinPath(programFolder, FrameState::kSettingsFileName);
    std::string why;
    if (platform::ReplaceFile(path, KelvoIniText(values), &why)) return {};
    return SaveFailureText(path, why);
}

std::string KelvoIniText(const FrameSettings& settings) {
    // Each IniLine carries its own line end, as does the literal line, so the pieces join without
    // separators: a maxFileCount of 200 gives "_max_file_count=200\r\n".
    return IniLine("_include_deal_style", settings.includeDealStyle) +
           IniLine("_check_vio_rule", settings.checkVioRule) +
           IniLine("_check_maintainable", settings.checkMaintainable) +
           IniLine("_check_readable", settings.checkReadable) + IniLine("_check_testable", settings.checkTestable) +
           IniLine("_check_syn_eva", settings.checkSynEva) + IniLine("_max_file_count", settings.maxFileCount) +
           "_disp_code_mode=0\r\n" + IniLine("_max_file_len", settings.maxFileLen) +
           IniLine("_max_fun_anly_path_count", settings.maxFunAnlyPathCount);
}

}  // namespace ui
