#include "tools/probe/probe.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "platform/program_folder.h"

namespace probe {
namespace {

std::map<std::string, Command>& Registry() {
    static std::map<std::string, Command> registry;
    return registry;
}

int Usage() {
    std::fprintf(stderr, "usage: probe COMMAND [ARGS...]\ncommands:\n");
    for (const auto& [name, command] : Registry()) {
        std::fprintf(stderr, "  %s %s\n", name.c_str(), command.usage);
    }
    return 2;
}

}  // namespace

bool RegisterCommand(const Command& command) {
    Registry().emplace(command.name, command);
    return true;
}

std::string ProbeFolder() { return platform::ProgramFolder(); }

}  // namespace probe

int main(int argc, char** argv) {
    if (argc < 2) return probe::Usage();
    auto found = probe::Registry().find(argv[1]);
    if (found == probe::Registry().end()) return probe::Usage();
    probe::Args args(argv + 2, argv + argc);
    return found->second.run(args);
}
