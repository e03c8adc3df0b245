// probe settings [--prog DIR]: what the main frame reads from the program folder DIR
// (default: the probe's folder) at start, read as the frame reads it: one line per setting
// of kelvo.ini in the frame's order, setting<TAB>KEY<TAB>VALUE (a missing file or key gives
// the default), then one line per excluded path of forbiden.txt in byte order,
// forbidden<TAB>PATH. Exit status 0; 1 when forbiden.txt cannot be read (the message, which
// names it, on standard error); 2 on bad usage.
#include <cstdio>
#include <string>

#include "app/ui/shell/frame_state.h"
#include "tools/probe/probe.h"
#include "tools/probe/table_text.h"

namespace {

int SettingsUsage() {
    std::fprintf(stderr, "usage: probe settings [--prog DIR]\n");
    return 2;
}

int RunSettings(const probe::Args& args) {
    std::string program = probe::ProbeFolder();
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--prog" || i + 1 >= args.size()) return SettingsUsage();
        program = args[++i];
    }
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

}  // namespace

KELVO_PROBE_COMMAND("settings", "[--prog DIR]", RunSettings);
