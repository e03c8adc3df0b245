#pragma once
// The probe's command registry: each subcommand lives in its own source file and
// registers itself with KELVO_PROBE_COMMAND, so adding one touches no other source; its row
// in tests/tools/probe_commands.sh (an input that does not exist) comes with it. The probe
// answers --help and -h itself, from the usage text, before a command runs.
#include <cstdint>
#include <string>
#include <vector>

namespace probe {

using Args = std::vector<std::string>;
using CommandFn = int (*)(const Args& args);

struct Command {
    const char* name;
    // The arguments, without the name; a command of several forms separates them by " | "
    // outside brackets ("load ... | show FILE"), and each is listed on a line of its own.
    const char* usage;
    CommandFn run;
};

bool RegisterCommand(const Command& command);

// Folder of the probe executable; the build puts the program data files there.
std::string ProbeFolder();

// True when path names a file that can be read; otherwise says on standard error why not.
bool IsReadableFile(const char* command, const std::string& path);
// True when source has parse results in the program folder, where a run of the source under
// root looks for them; otherwise says on standard error that it was never parsed.
bool SourceWasParsed(const char* command, const std::string& root, const std::string& source,
                     const std::string& program);
// True when auxBase holds a parse's results (its .qk, which every parse writes); otherwise
// says on standard error that command has nothing to read there.
bool HasParseResults(const char* command, const std::string& auxBase);
// After a failed write of path: says on standard error that command cannot write it, and why
// as far as the system tells (platform::WriteRefusal).
void SayCannotWrite(const char* command, const std::string& path);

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
