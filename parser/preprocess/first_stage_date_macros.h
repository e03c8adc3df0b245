#pragma once
// The values of the date and time macros, as string literals with their double quotes.
#include <ctime>
#include <string>

namespace preprocess {

// "hh:mm:ss"
std::string FormatTimeMacro(const std::tm& t);
// "Mmm dd yyyy", the day space-filled: "Dec  2 2026".
std::string FormatDateMacro(const std::tm& t);
// "Www Mmm dd hh:mm:ss yyyy", the day space-filled.
std::string FormatTimestampMacro(const std::tm& t);

}  // namespace preprocess
