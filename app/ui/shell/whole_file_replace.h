#pragma once
// A data file rewritten by a dialog is written beside itself first and then renamed over
// the old one, so a write that fails half way leaves the old file whole.
#include <functional>
#include <string>

namespace ui {

// Has write fill a temporary path in the file's folder, then puts that file in place of
// path. False (and the temporary file removed, the old file untouched) when write fails
// or the rename does.
bool ReplaceFileWhole(const std::string& path, const std::function<bool(const std::string& tempPath)>& write);
// The same for bytes.
bool ReplaceFileWhole(const std::string& path, const std::string& bytes);

}  // namespace ui
