#pragma once
// The one message of a file a dialog could not save: the file and the system's reason.
#include <string>

namespace ui {

// "无法写入 PATH：WHY", or without the reason when the system gave none.
std::string SaveFailureText(const std::string& path, const std::string& why);

}  // namespace ui
