#pragma once
// The basic-settings dialog without its window: the eight values it shows, the coupling of
// the comprehensive-evaluation box with the four analysis boxes, the two numeric edits
// with their ranges, and kelvo.ini as the dialog writes it.
#include <optional>
#include <string>

#include "app/ui/shell/frame_settings.h"

namespace ui {

// An edit the dialog refused on confirmation: its key and the message shown.
struct SettingRefusal {
    std::string key;
    std::string message;
};

class BasicSettingsForm {
public:
    static constexpr int kMaxFileCountLimit = 10000;
    static constexpr int kMaxFileLenLimit = 100000;

    // Shows the frame's values; the edits hold their numbers.
    explicit BasicSettingsForm(const FrameSettings& frame);

    // The missing-include radio pair: 0 stop, 1 go on.
    void ChooseIncludeDealStyle(int style) { values.includeDealStyle = style; }
    // 综合评定: clearing it changes nothing else; checking it checks the four analyses.
    void ClickSynEva();
    // One of the four analysis boxes (a member of FrameSettings): clearing it clears
    // 综合评定; checking it changes nothing else.
    void ClickAnalysis(int FrameSettings::*box);
    // What the user typed into an edit, kept as text until confirmation.
    void TypeMaxFileCount(std::string text) { maxFileCountText = std::move(text); }
    void TypeMaxFileLen(std::string text) { maxFileLenText = std::move(text); }

    const FrameSettings& Values() const { return values; }
    const std::string& MaxFileCountText() const { return maxFileCountText; }
    const std::string& MaxFileLenText() const { return maxFileLenText; }

    // The two edits into the values, the file count first; the first refusal when one
    // fails, and then nothing is taken.
    std::optional<SettingRefusal> TakeEdits();
    // kelvo.ini in the program folder, created anew from the values; empty on success,
    // else why it could not be written.
    std::string Save(const std::string& programFolder) const;

private:
    // Every box click shows all values again, so an edit not yet confirmed returns to its
    // stored number.
    void ShowValues();

    FrameSettings values;
    std::string maxFileCountText;
    std::string maxFileLenText;
};

// kelvo.ini as the dialog writes it: the nine designed lines, the eighth always
// "_disp_code_mode=0", then the path limit, which the frame would otherwise lose; each key
// at column 0, every line ended by "\r\n".
std::string KelvoIniText(const FrameSettings& settings);

}  // namespace ui
