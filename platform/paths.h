#pragma once
// Path helpers shared by every deliverable. '/' is the only separator; a '\' is an
// ordinary character here (include operands convert it before they reach these helpers).
#include <optional>
#include <string>

namespace platform {

// a and b with exactly one separator between them; an empty side gives the other.
std::string JoinPath(const std::string& a, const std::string& b);
// The folder part: "/a/b" -> "/a", "/a" -> "/", "a" -> "".
std::string ParentFolder(const std::string& path);
// The text after the last separator.
std::string FileName(const std::string& path);
// The file name without its last extension: "/x/base.tar.gz" -> "base.tar", ".hidden" -> "".
std::string GetPureFileName(std::string path);
// The text after the last '.' of the file name, without the dot; empty when there is none.
std::string FileExtension(const std::string& path);
// Lexical normalisation: repeated separators and "." go, ".." takes back one folder.
// An absolute path never climbs above "/"; a relative one keeps its leading "..".
std::string NormalizePath(const std::string& path);
// A relative path normalised so that it stays below its starting folder;
// nullopt when it is absolute or climbs out with "..".
std::optional<std::string> NormalizeBelow(const std::string& relative);
// The part of path below root ("" when path is root itself); nullopt when path does not
// lie below root. "/src" is not a prefix of "/src2/b.h". Both are normalised first.
std::optional<std::string> RelativeToRoot(const std::string& root, const std::string& path);
// The path of a file as violation records name it, without normalising: the part below
// folder when the path starts with the whole folder ("/src" is no prefix of "/src2/b.h"),
// else the path unchanged. With an empty folder, the file name after the last separator,
// and empty when the path has no separator after its first character.
std::string GetRelativePath(const std::string& path, const std::string& folder);

}  // namespace platform
