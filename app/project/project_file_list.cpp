#include "app/project/project_file_list.h"

#include <cstdlib>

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
        list.files.emplace(std::atoi(prj.GetChildAttribute("Index").c_str()) + 20000, prj.GetChildAttribute("WholePath"));
    }
    return list;
}

int ProjectFileKind(const std::map<int, std::string>& files) {
    for (const auto& [nodeId, path] : files) {
        if (FileKindOfPath(path) == FILE_KIND_CPP) return FILE_KIND_CPP;
    }
    return FILE_KIND_C;
}

}  // namespace project
