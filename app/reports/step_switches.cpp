/*
 * Reads the settings file into a map of keys and turns four of them into the switches of the
 * optional report steps.
 */
#include "app/reports/step_switches.h"

#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/paths.h"

namespace reports {

namespace {

// The key=value lines of the settings file; a trailing '\r' is dropped.
std::map<std::string, std::string> ReadSettings(const std::string& path) {
    std::map<std::string, std::string> settings;
    // If the file cannot be opened, the first getline fails and the map stays empty, which leaves
    // every switch off.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        // The first '=' splits the line, so "a=b=c" gives "b=c" for "a". Blanks are kept as part
        // of the key, and a repeated key takes its last value.
        settings[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return settings;
}

bool SwitchedOn(const std::map<std::string, std::string>& settings, const std::string& key) {
    const auto found = settings.find(key);
    // atoi yields 0 for text without a leading number, so "true" or an empty value means off,
    // while "2" means on.
    return found != settings.end() && std::atoi(found->second.c_str()) != 0;
}

}  // namespace

StepSwitches ReadStepSwitches(const std::string& programFolder) {
    const auto settings = ReadSettings(platform::JoinPath(programFolder, "kelvo.ini"));
    StepSwitches switches;
    switches.readable = SwitchedOn(settings, "_check_readable");
    switches.maintainable = SwitchedOn(settings, "_check_maintainable");
    switches.testable = SwitchedOn(settings, "_check_testable");
    switches.evaluation = SwitchedOn(settings, "_check_syn_eva");
    return switches;
}

}  // namespace reports
