/*
 * Reads the file list back from a .prj and derives one file kind for the whole project. A document
 * without FileInfo still yields its source folder with an empty list.
 */
#include "app/project/project_file_list.h"

#include "app/project/database_lookups.h"
#include "core/paths/file_kind.h"
#include "model/xml/xml_doc.h"

namespace project {

std::optional<ProjectFileList> ReadProjectFileList(const std::string& prjPath) {
    CXmlDoc prj;
    if (!prj.LoadFromFile(prjPath)) return std::nullopt;
    prj.SetCursor(0, 0, 0);
    if (!prj.SeekElement()) return std::nullopt;
    ProjectFileList list;
    list.sourceFolder = prj.GetAttribute("SrcFolder");
    if (!prj.SeekChildElement("FileInfo")) return list;
    prj.Descend();
    while (prj.SeekChildElement()) {
        // The first element with a given node id stays; a later one with the same id is ignored.
        list.files.emplace(FileNodeIdOf(prj.GetChildAttribute("Index")), prj.GetChildAttribute("WholePath"));
    }
    return list;
}

int ProjectFileKind(const std::map<int, std::string>& files) {
    for (const auto& [nodeId, path] : files) {
        // A single C++ path decides for all files; an empty list ends as C.
        if (FileKindOfPath(path) == FILE_KIND_CPP) return FILE_KIND_CPP;
    }
    return FILE_KIND_C;
}

}  // namespace project
