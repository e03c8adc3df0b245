/*
 * Scans Cppclass.dat once, top to bottom, with a flag that turns collecting on at the wanted
 * section.
 */
#include "parser/pipeline/class_libraries.h"

#include "platform/files.h"
#include "platform/paths.h"

namespace {

constexpr const char* kCollectedSection = "[Standard Template Library]";
constexpr const char* kSkippedSection = "[Microsoft Foundation Class Library Version 6.0]";
constexpr const char* kLastSection = "[User Defined Class Library]";

// A title is recognised anywhere in a line, so characters around it do not matter.
bool Holds(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

}  // namespace

std::map<std::string, std::string> ReadClassLibraries(const std::string& programFolder) {
    std::map<std::string, std::string> names;
    bool collecting = false;
    for (const std::string& line : platform::ReadLines(platform::JoinPath(programFolder, "Cppclass.dat"))) {
        if (Holds(line, kLastSection)) break;
        if (Holds(line, kCollectedSection)) {
            collecting = true;
            continue;
        }
        // The skipped section's line is passed over without turning collecting off.
        if (!collecting || Holds(line, kSkippedSection)) continue;
        // A repeated name changes nothing, as emplace keeps the first entry.
        names.emplace(line, line);
    }
    return names;
}
