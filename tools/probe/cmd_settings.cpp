// probe settings [--prog DIR]: what the main frame reads from the program folder DIR
// (default: the probe's folder) at start, read as the frame reads it: one line per setting
// of kelvo.ini in the frame's order, setting<TAB>KEY<TAB>VALUE (a missing file or key gives
// the default), then one line per excluded path of forbiden.txt in byte order,
// forbidden<TAB>PATH. Exit status 0; 1 when forbiden.txt cannot be read (the message, which
// names it, on standard error); 2 on bad usage.
//
// probe settings [--prog DIR] --dialog [--click syn|maint|read|test|vio]... [--set KEY=VALUE]...
// [--ok]: the basic-settings dialog opened on DIR's kelvo.ini; the clicks on its boxes and
// the edits (KEY _max_file_count, _max_file_len or _include_deal_style 0|1) in the order
// given, then dialog<TAB>KEY<TAB>VALUE for the eight values it shows (an edit as typed).
// With --ok it takes the edits and writes DIR's kelvo.ini, or prints
// invalid<TAB>KEY<TAB>MESSAGE and exits 1 (also when the file cannot be written).
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/shell/basic_settings_form.h"
#include "app/ui/shell/frame_state.h"
#include "platform/paths.h"
#include "tools/probe/probe.h"
#include "tools/probe/table_text.h"

namespace {

int SettingsUsage() {
    std::fprintf(stderr,
                 "usage: probe settings [--prog DIR] [--dialog [--click syn|maint|read|test|vio]... "
                 "[--set KEY=VALUE]... [--ok]]\n");
    return 2;
}

struct SettingsOptions {
    std::string program = probe::ProbeFolder();
    bool dialog = false;
    bool ok = false;
    // The clicks and edits in order: ("click", box) or ("set", KEY=VALUE).
    std::vector<std::pair<std::string, std::string>> actions;
};

std::optional<SettingsOptions> ParseSettingsOptions(const probe::Args& args) {
    SettingsOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool valued = arg == "--prog" || arg == "--click" || arg == "--set";
        if (valued && i + 1 >= args.size()) return std::nullopt;
        if (arg == "--prog") {
            options.program = args[++i];
        } else if (arg == "--dialog") {
            options.dialog = true;
        } else if (arg == "--ok") {
            options.ok = true;
        } else if (valued) {
            options.actions.emplace_back(arg.substr(2), args[++i]);
        } else {
            return std::nullopt;
        }
    }
    if (!options.dialog && (options.ok || !options.actions.empty())) return std::nullopt;
    return options;
}

int FrameReading(const std::string& program) {
    ui::FrameState state;
    const std::string failure = state.ReadProgramFiles(program);
    std::string out;
    for (const ui::FrameSettingKey& key : ui::kFrameSettingKeys) {
        out += std::string("setting\t") + key.key + "\t" + std::to_string(state.settings.*key.member) + "\n";
    }
    for (const std::string& path : state.forbiddenPaths) out += "forbidden\t" + probe::EscapeTableText(path, false) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (failure.empty()) return 0;
    std::fprintf(stderr, "probe settings: %s\n", failure.c_str());
    return 1;
}

bool Click(ui::BasicSettingsForm& form, const std::string& box) {
    using ui::FrameSettings;
    if (box == "syn") {
        form.ClickSynEva();
        return true;
    }
    const std::pair<const char*, int FrameSettings::*> boxes[] = {{"maint", &FrameSettings::checkMaintainable},
                                                                 {"read", &FrameSettings::checkReadable},
                                                                 {"test", &FrameSettings::checkTestable},
                                                                 {"vio", &FrameSettings::checkVioRule}};
    for (const auto& [name, member] : boxes) {
        if (box == name) {
            form.ClickAnalysis(member);
            return true;
        }
    }
    return false;
}

bool Set(ui::BasicSettingsForm& form, const std::string& assignment) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) return false;
    const std::string key = assignment.substr(0, equals);
    const std::string value = assignment.substr(equals + 1);
    if (key == "_max_file_count") {
        form.TypeMaxFileCount(value);
    } else if (key == "_max_file_len") {
        form.TypeMaxFileLen(value);
    } else if (key == "_include_deal_style" && (value == "0" || value == "1")) {
        form.ChooseIncludeDealStyle(value == "1" ? 1 : 0);
    } else {
        return false;
    }
    return true;
}

std::string DialogLines(const ui::BasicSettingsForm& form) {
    const ui::FrameSettings& v = form.Values();
    const std::pair<const char*, std::string> shown[] = {
        {"_include_deal_style", std::to_string(v.includeDealStyle)},
        {"_check_syn_eva", std::to_string(v.checkSynEva)},
        {"_check_maintainable", std::to_string(v.checkMaintainable)},
        {"_check_readable", std::to_string(v.checkReadable)},
        {"_check_testable", std::to_string(v.checkTestable)},
        {"_check_vio_rule", std::to_string(v.checkVioRule)},
        {"_max_file_count", form.MaxFileCountText()},
        {"_max_file_len", form.MaxFileLenText()},
    };
    std::string out;
    for (const auto& [key, value] : shown) out += std::string("dialog\t") + key + "\t" + probe::EscapeTableText(value, false) + "\n";
    return out;
}

int Dialog(const SettingsOptions& options) {
    const std::string ini = platform::JoinPath(options.program, ui::FrameState::kSettingsFileName);
    ui::BasicSettingsForm form(ui::ReadFrameSettings(ini));
    for (const auto& [kind, value] : options.actions) {
        if (!(kind == "click" ? Click(form, value) : Set(form, value))) return SettingsUsage();
    }
    std::string out = DialogLines(form);
    int status = 0;
    if (options.ok) {
        if (const auto refusal = form.TakeEdits()) {
            out += "invalid\t" + refusal->key + "\t" + refusal->message + "\n";
            status = 1;
        } else if (const std::string failure = form.Save(options.program); !failure.empty()) {
            std::fprintf(stderr, "probe settings: %s\n", failure.c_str());
            status = 1;
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return status;
}

int RunSettings(const probe::Args& args) {
    const std::optional<SettingsOptions> options = ParseSettingsOptions(args);
    if (!options) return SettingsUsage();
    return options->dialog ? Dialog(*options) : FrameReading(options->program);
}

}  // namespace

KELVO_PROBE_COMMAND("settings", "[--prog DIR] [--dialog [--click syn|maint|read|test|vio]... [--set KEY=VALUE]... [--ok]]",
                    RunSettings);
