#pragma once
// File access as every stage needs it: bytes in, lines without their line ends.
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);
// The lines of a file with "\n" or "\r\n" stripped; empty when it cannot be read.
std::vector<std::string> ReadLines(const std::string& path);
// Splits text into lines the same way.
std::vector<std::string> SplitLines(const std::string& text);
// Writes the bytes exactly; false when the file cannot be written.
bool WriteFile(const std::string& path, const std::string& bytes);
// Writes the bytes to a name of this writer's own beside the path and renames that into
// place: processes that write one file at once each leave it whole, and a reader sees the
// earlier bytes or the new ones, never a mix. False (the path untouched) when it cannot.
bool ReplaceFile(const std::string& path, const std::string& bytes);
bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateFolders(const std::string& path);
// Removes a file; true when it is gone afterwards.
bool RemoveFile(const std::string& path);
// Why path cannot be written, as the system says it ("Permission denied", "No such file or
// directory", ...), asked without writing: of the file when it exists, else of its folder.
// Empty when the system names no obstacle (a full disk shows only when writing).
std::string WriteRefusal(const std::string& path);

}  // namespace platform
