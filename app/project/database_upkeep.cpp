// Keeping the project documents true to the files of the folder: the paths each document
// lists, files taken out again, and the results that hold for one set of files dropped.
#include "app/project/project_database.h"

namespace project {

namespace {

// The root's elements that a run computes from the whole set of files.
constexpr const char* kStoredResults[] = {"FileUseTree", "PrjVioInfo", "PrjMetInfo"};

// Every File's WholePath among the current element's children.
std::set<std::string> WholePaths(CXmlDoc& document) {
    std::set<std::string> paths;
    while (document.SeekChildElement("File")) paths.insert(document.GetChildAttribute("WholePath"));
    return paths;
}

// Removes the current element's File children of those paths; true when any was removed.
bool RemoveFileChildren(CXmlDoc& document, const std::set<std::string>& paths) {
    bool removed = false;
    while (document.SeekChildElement("File")) {
        if (paths.count(document.GetChildAttribute("WholePath")) != 0) {
            document.RemoveChildElement();  // the child before it becomes current
            removed = true;
        }
    }
    return removed;
}

// Leaves the root current; false without one.
bool OpenRoot(CXmlDoc& document) {
    document.SetCursor(0, 0, 0);
    if (!document.SeekElement()) return false;
    document.SetCursor(0, document.GetCursor().current, 0);
    return true;
}

}  // namespace

std::set<std::string> ProjectDatabase::ProjectFilePaths() {
    CXmlDoc& prj = documents.ProjectDocument();
    if (!OpenRoot(prj) || !prj.SeekChildElement("FileInfo")) return {};
    prj.Descend();
    return WholePaths(prj);
}

std::set<std::string> ProjectDatabase::AbstractFilePaths() {
    CXmlDoc& abs = documents.AbstractDocument();
    if (!OpenRoot(abs)) return {};
    return WholePaths(abs);
}

void ProjectDatabase::RemoveFiles(const std::set<std::string>& paths) {
    if (paths.empty()) return;
    CXmlDoc& prj = documents.ProjectDocument();
    if (OpenRoot(prj) && prj.SeekChildElement("FileInfo")) {
        prj.Descend();
        if (RemoveFileChildren(prj, paths)) documents.MarkModified();
    }
    for (const std::string& path : paths) cache.erase(path);
    CXmlDoc& abs = documents.AbstractDocument();
    if (OpenRoot(abs) && RemoveFileChildren(abs, paths)) documents.MarkModified();
}

bool ProjectDatabase::DropStoredResults() {
    CXmlDoc& prj = documents.ProjectDocument();
    if (!OpenRoot(prj)) return false;
    bool dropped = false;
    while (prj.SeekChildElement()) {
        const std::string name = prj.GetChildName();
        for (const char* stored : kStoredResults) {
            if (name == stored) {
                prj.RemoveChildElement();
                dropped = true;
                break;
            }
        }
    }
    prj.SetCursor(0, 0, 0);
    if (prj.SeekElement() && prj.GetAttribute("IfComplete") == "1") {
        prj.PutAttribute("IfComplete", "0");
        dropped = true;
    }
    if (dropped) documents.MarkModified();
    return dropped;
}

}  // namespace project
