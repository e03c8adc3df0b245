// What the pipeline reads for the first stage besides specinfo.txt and met_val.xml: the
// line limit of kelvo.ini and the class names of Cppclass.dat; and the include path map
// that it hands on.
#include "parser/preprocess/first_stage_parser.h"
#include "parser/preprocess/max_file_len.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

constexpr const char* kCollectedSection = "[Standard Template Library]";
constexpr const char* kSkippedSection = "[Microsoft Foundation Class Library Version 6.0]";
constexpr const char* kLastSection = "[User Defined Class Library]";

bool Holds(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

}  // namespace

int CFirstStageParser::ReadMaxFileLen(const std::string& settingsPath) {
    return ::ReadMaxFileLen(settingsPath, &limits.maxFileLength);
}

// Every line after the collected section's line is a name, a blank one too (it adds the
// empty name), until the last section; section lines are never names.
void CFirstStageParser::ReadClassLibraries() {
    bool collecting = false;
    for (const std::string& line : platform::ReadLines(platform::JoinPath(programFolder, "Cppclass.dat"))) {
        if (Holds(line, kLastSection)) break;
        if (Holds(line, kCollectedSection)) {
            collecting = true;
            continue;
        }
        if (!collecting || Holds(line, kSkippedSection)) continue;
        libraryClassNames.emplace(line, line);
    }
}

std::map<int, std::string> CFirstStageParser::GetIncludePathMap() const {
    std::map<int, std::string> paths;
    for (const auto& [number, state] : includeStateTable) paths.emplace(number, state.path);
    return paths;
}
