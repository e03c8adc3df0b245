#pragma once
// DESIGN app/ui/shell/: what the desktop program keeps and computes without a window, so
// that the probe and the tests reach it headless. The main frame's state (frame_state.h)
// with its settings (this header), the frame's layout and the welcome drawing
// (frame_layout.h, welcome_drawing.h), the caption (vexmor_doc.h), the command table
// (frame_commands.h), the result sheet's tabs and the page activation (result_tabs.h,
// page_activation.h), the two messages the tree and the pages send to the frame
// (frame_messages.h), the viewers' texts (viewer_texts.h) and the numeric locale
// (c_locale.h); the navigation tree's selection with its runs and caches
// (selection_controller.h, the pages' inputs in selection_pages.h), the quality page's
// rows and texts (quality_page_model.h) and the grid list's sort order (grid_compare.h).
// app/ui/qt holds the widgets that show them.
#include <array>
#include <string>
#include <vector>

namespace ui {

// The settings the main frame reads from kelvo.ini at start and hands to its dialogs and
// runs. The frame's own default for _max_file_len is srcparse's limit (50000 lines): the
// settings dialog writes the frame's value back, and a smaller default would make every
// longer source fail after an untouched save.
struct FrameSettings {
    int includeDealStyle = 0;         // _include_deal_style: 0 stop at a missing include, 1 go on
    int checkSynEva = 1;              // _check_syn_eva
    int checkMaintainable = 1;        // _check_maintainable
    int checkReadable = 1;            // _check_readable
    int checkTestable = 1;            // _check_testable
    int checkVioRule = 1;             // _check_vio_rule
    int maxFunAnlyPathCount = 3000;   // _max_fun_anly_path_count
    int maxFileCount = 50;            // _max_file_count
    int maxFileLen = 50000;           // _max_file_len

    bool operator==(const FrameSettings&) const = default;
};

struct FrameSettingKey {
    const char* key;
    int FrameSettings::*member;
};

// The nine keys in the frame's order.
inline constexpr std::array<FrameSettingKey, 9> kFrameSettingKeys{{
    {"_include_deal_style", &FrameSettings::includeDealStyle},
    {"_check_syn_eva", &FrameSettings::checkSynEva},
    {"_check_maintainable", &FrameSettings::checkMaintainable},
    {"_check_readable", &FrameSettings::checkReadable},
    {"_check_testable", &FrameSettings::checkTestable},
    {"_check_vio_rule", &FrameSettings::checkVioRule},
    {"_max_fun_anly_path_count", &FrameSettings::maxFunAnlyPathCount},
    {"_max_file_count", &FrameSettings::maxFileCount},
    {"_max_file_len", &FrameSettings::maxFileLen},
}};

// One line of kelvo.ini: every key that stands anywhere in the line followed by "=" takes
// the number after the line's last "=" (leading decimal digits, 0 when there are none; a
// fraction is cut off). Other lines change nothing.
void ApplyFrameSettingLine(const std::string& line, FrameSettings& settings);
// The defaults with every line applied in order, so a later line wins.
FrameSettings ParseFrameSettings(const std::vector<std::string>& lines);
// kelvo.ini at the path; a missing file leaves the defaults.
FrameSettings ReadFrameSettings(const std::string& iniPath);

}  // namespace ui
