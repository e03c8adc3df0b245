/*
 * Joins path and reason into one message, dropping the colon when the reason is empty.
 */
#include "app/ui/shell/save_failure.h"

namespace ui {

std::string SaveFailureText(const std::string& path, const std::string& why) {
    return "无法写入 " + path + (why.empty() ? std::string() : "：" + why);
}

}  // namespace ui
