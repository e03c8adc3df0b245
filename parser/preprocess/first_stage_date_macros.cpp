// __TIME__, __DATE__ and __TIMESTAMP__: defined once per run when the main file is opened.
#include "parser/preprocess/first_stage_date_macros.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "parser/preprocess/first_stage_parser.h"

namespace {

// Indexed by tm_mon, where January is 0. The names are fixed English, so the result does not
// follow the locale as strftime would.
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// An out-of-range month falls back to "Jan" instead of reading outside the table; Day does
// likewise with "Sun".
const char* Month(const std::tm& t) { return kMonths[t.tm_mon >= 0 && t.tm_mon < 12 ? t.tm_mon : 0]; }
const char* Day(const std::tm& t) { return kDays[t.tm_wday >= 0 && t.tm_wday < 7 ? t.tm_wday : 0]; }

// snprintf ignores surplus arguments, so callers with fewer than three numbers pad with 0.
std::string Format(const char* format, int a, int b, int c) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

std::string Clock(const std::tm& t) { return Format("%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec); }

}  // namespace

namespace preprocess {

std::string FormatTimeMacro(const std::tm& t) { return "\"" + Clock(t) + "\""; }

std::string FormatDateMacro(const std::tm& t) {
    // tm_year counts from 1900: tm_mon 6, tm_mday 4 and tm_year 125 give "Jul  4 2025", quotes
    // included.
    return "\"" + std::string(Month(t)) + Format(" %2d %04d", t.tm_mday, t.tm_year + 1900, 0) + "\"";
}

std::string FormatTimestampMacro(const std::tm& t) {
    return "\"" + std::string(Day(t)) + " " + Month(t) + Format(" %2d ", t.tm_mday, 0, 0) + Clock(t) +
           Format(" %04d", t.tm_year + 1900, 0, 0) + "\"";
}

}  // namespace preprocess

void CFirstStageParser::SetDateTimeMacros() {
    auto add = [this](const char* name, const std::string& value) {
        MacroData macro;
        macro.seq = static_cast<int>(macroTable.size()) + 1;
        macro.name = name;
        macro.signature = name;
        macro.text = value;
        macroTable.emplace(name, macro);
    };
    // One clock reading serves both macros, so a run around midnight cannot pair one day's date
    // with another's time.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    add("__TIME__", preprocess::FormatTimeMacro(local));
    add("__DATE__", preprocess::FormatDateMacro(local));
    struct stat status {};
    // sourcePath must be set by now. __TIMESTAMP__ holds the file's modification time, and is not
    // added when stat fails.
    if (::stat(sourcePath.c_str(), &status) == 0) {
        std::tm modified{};
        std::time_t when = status.st_mtime;
        localtime_r(&when, &modified);
        add("__TIMESTAMP__", preprocess::FormatTimestampMacro(modified));
    }
}
