#include "tools/probe/probe.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/program_folder.h"

namespace probe {
namespace {

std::map<std::string, Command>& Registry() {
    static std::map<std::string, Command> registry;
    return registry;
}

// A usage text names a command's forms separated by " | " outside brackets ("[a | b]" and
// "(a | b)" are choices within one form).
std::vector<std::string> Forms(const char* usage) {
    std::vector<std::string> forms;
    const std::string text = usage;
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '[' || text[at] == '(') ++depth;
        if (text[at] == ']' || text[at] == ')') --depth;
        if (depth == 0 && text.compare(at, 3, " | ") == 0) {
            forms.push_back(text.substr(start, at - start));
            start = at + 3;
        }
    }
    forms.push_back(text.substr(start));
    return forms;
}

// Each form of the command on a line of its own: in the list the name once and the other
// forms under the first; in a command's usage each form as a whole command line.
void PrintForms(std::FILE* out, const Command& command, bool asUsage) {
    const std::string lead = asUsage ? "usage: probe " : "  ";
    const std::string named = lead + command.name + " ";
    bool first = true;
    for (const std::string& form : Forms(command.usage)) {
        if (first) {
            std::fprintf(out, "%s%s\n", named.c_str(), form.c_str());
        } else if (asUsage) {
            std::fprintf(out, "%*sprobe %s %s\n", static_cast<int>(lead.size() - 6), "", command.name, form.c_str());
        } else {
            std::fprintf(out, "%*s%s\n", static_cast<int>(named.size()), "", form.c_str());
        }
        first = false;
    }
}

void PrintCommandList(std::FILE* out) {
    std::fprintf(out, "usage: probe COMMAND [ARGS...]   (probe COMMAND --help: one command's usage)\ncommands:\n");
    for (const auto& [name, command] : Registry()) PrintForms(out, command, false);
}

// "--help" anywhere, or "-h" where an option may stand (not as an operand after "--").
bool AsksForHelp(const Args& args) {
    for (const std::string& arg : args) {
        if (arg == "--") return false;
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

}  // namespace

bool RegisterCommand(const Command& command) {
    Registry().emplace(command.name, command);
    return true;
}

std::string ProbeFolder() { return platform::ProgramFolder(); }

}  // namespace probe

int main(int argc, char** argv) {
    if (argc < 2) {
        probe::PrintCommandList(stderr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        probe::PrintCommandList(stdout);
        return 0;
    }
    auto found = probe::Registry().find(name);
    if (found == probe::Registry().end()) {
        std::fprintf(stderr, "unknown command %s\n", name.c_str());
        probe::PrintCommandList(stderr);
        return 2;
    }
    probe::Args args(argv + 2, argv + argc);
    // Help is answered here, before the command runs, so that asking for it never writes.
    if (probe::AsksForHelp(args)) {
        probe::PrintForms(stdout, found->second, true);
        return 0;
    }
    return found->second.run(args);
}
