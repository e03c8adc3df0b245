/*
 * Shortens a path by comparing its text with the root.
 */
#include "app/ui/shell/path_below_root.h"

namespace ui {

std::string GetPathBelowRoot(const std::string& path, const std::string& root) {
    if (root.empty()) {
        const std::size_t last = path.rfind('/');
        if (last == std::string::npos || last == 0) return {};
        return path.substr(last + 1);
    }
    if (root.size() < path.size() && path.compare(0, root.size(), root) == 0) {
        std::size_t rest = root.size();
        // A root without a final separator needs one more character skipped: "/a/b/c.c" below
        // "/a/b" gives "c.c".
        if (root.back() != '/') ++rest;
        return path.substr(rest);
    }
    return path;
}

}  // namespace ui
