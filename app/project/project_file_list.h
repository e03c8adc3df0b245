#pragma once
// The files a project document (.prj) lists, as the project run takes them: the source root
// and, per file, its node id (file index + 20000) and full path; and the file kind of the
// project's run.
#include <map>
#include <optional>
#include <string>

namespace project {

struct ProjectFileList {
    std::string sourceFolder;          // empty for a single-file project
    std::map<int, std::string> files;  // node id -> full path
};

// Nothing when the document cannot be read or has no root element.
std::optional<ProjectFileList> ReadProjectFileList(const std::string& prjPath);

// 101 when one of the files is a C++ source, else 100: a C++ project matches functions as C++.
int ProjectFileKind(const std::map<int, std::string>& files);

}  // namespace project
