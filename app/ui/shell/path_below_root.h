#pragma once
// The text a file node of the file-use graph shows: a path below the root folder.
#include <string>

namespace ui {

// Without a root: the text after the last separator when the path holds one past its first
// character, else the empty text. With a root the path begins with (and is longer than):
// the rest after the root and its separator. Any other path comes back unchanged.
std::string GetPathBelowRoot(const std::string& path, const std::string& root);

}  // namespace ui
