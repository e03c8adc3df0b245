#pragma once
// The probe's command registry: each subcommand lives in its own source file and
// registers itself with KELVO_PROBE_COMMAND, so adding one touches no other file.
#include <cstdint>
#include <string>
#include <vector>

namespace probe {

using Args = std::vector<std::string>;
using CommandFn = int (*)(const Args& args);

struct Command {
    const char* name;
    const char* usage;
    CommandFn run;
};

bool RegisterCommand(const Command& command);

// Folder of the probe executable; the build puts the program data files there.
std::string ProbeFolder();

// A violation text on one output line: line breaks and tabs are shown, not printed.
inline std::string ShownText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += c;
        }
    }
    return out;
}

// One window message as a receiver registered by a command saw it.
struct WindowMessage {
    unsigned msg;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

struct CommandRegistrar {
    explicit CommandRegistrar(const Command& command) { RegisterCommand(command); }
};

}  // namespace probe

#define KELVO_PROBE_CONCAT2(a, b) a##b
#define KELVO_PROBE_CONCAT(a, b) KELVO_PROBE_CONCAT2(a, b)
#define KELVO_PROBE_COMMAND(name, usage, fn) \
    static const ::probe::CommandRegistrar KELVO_PROBE_CONCAT(probe_registrar_, __COUNTER__){ \
        ::probe::Command{name, usage, fn}}
