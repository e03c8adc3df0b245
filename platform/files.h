#pragma once
// File access as every stage needs it: bytes in, lines without their line ends.
#include <functional>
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
// place: a full disk, a size limit or a kill during the write leaves the earlier file whole,
// processes that write one file at once each leave it whole, and a reader sees the earlier
// bytes or the new ones, never a mix. False (the path untouched, the writer's own file
// removed) when it cannot; then `why` gets the system's reason ("No space left on device").
// Every file a dialog or a run saves goes through here.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string* why = nullptr);
// The same with a writer of its own: `write` fills the temporary path it is given (true when
// it wrote it whole), which then replaces path.
bool ReplaceFile(const std::string& path, const std::function<bool(const std::string& tempPath)>& write,
                 std::string* why = nullptr);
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
