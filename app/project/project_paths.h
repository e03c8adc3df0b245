#pragma once
// Names and places of a project: relative paths, the project name of a folder, the paths
// of the project documents, and the folders a run creates.
#include <string>
#include <vector>

namespace project {

// The path of a source as the run shows and records it: below the root, the part below it;
// any other path whole ("/src2/b.c" is not below "/src"); with no root, the file name.
std::string ProjectRelativePath(const std::string& path, const std::string& rootFolder);

// The project name of a source folder: its last component once normalised, trailing
// separators ignored ("/proj" and "/proj/" give "proj"); empty for "/" and for an empty text.
std::string GetProjectName(const std::string& projectFolder);
// outputFolder/NAME/NAME.prj; empty when the folder gives no project name.
std::string GetPrjFilePath(const std::string& projectFolder, const std::string& outputFolder);
// outputFolder/NAME/NAME.abs; empty when the folder gives no project name.
std::string GetAbsFilePath(const std::string& projectFolder, const std::string& outputFolder);
// Sets absPath to GetAbsFilePath when the folder gives a project name; else leaves it.
void SetProjectFilePaths(const std::string& projectFolder, const std::string& outputFolder, std::string& absPath);

// The include folders of a project whose user named none: its folder, then the folder's
// include/ when there is one, searched in that order. Both front ends start from these: the
// headless job when no -I is given, the open dialog's include list where the user can
// change them.
std::vector<std::string> DefaultIncludeFolders(const std::string& projectFolder);

// Creates every missing folder of path; true when they all exist afterwards. Nothing is
// created for an empty path or the root folder, and both give false.
bool CreateFolderPath(const std::string& path);

}  // namespace project
