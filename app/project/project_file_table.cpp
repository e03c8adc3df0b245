// The file table and object tree of the project file: one File per loaded source under
// FileInfo, with the namespaces, classes and functions of the file below its ObjDef.
#include <algorithm>
#include <set>

#include "app/project/database_lookups.h"
#include "app/project/project_database.h"
#include "app/project/project_paths.h"

namespace project {

ProjectDatabase::ProjectDatabase(ProjectDocuments& documents, const SourceFileSet& sourceFiles,
                                 std::string rootFolder)
    : documents(documents), sourceFiles(sourceFiles), rootFolder(std::move(rootFolder)) {}

void ProjectDatabase::SetCurrentFile(CurrentFileTables tables) {
    current = std::move(tables);
    writtenNamespaces.clear();
}

void ProjectDatabase::CacheFileTables(const std::string& source, FileTableData tables) {
    cache.emplace(source, std::move(tables));
}

int ProjectDatabase::BuildFileTable(const std::string& source, const std::set<int>& unitNumbers) {
    if (sourceFiles.count(source) == 0) return 0;
    CXmlDoc& prj = documents.ProjectDocument();
    if (!OpenFileInfo(prj)) return 0;
    const int index = TakeFileIndex(prj, source);
    prj.AppendChildElement("File");
    projectFiles.NoteAdded(prj.GetCursor().child, source, index);
    prj.Descend();
    prj.PutAttribute("Index", std::to_string(index));
    prj.PutAttribute("RelPath", ProjectRelativePath(source, rootFolder));
    prj.PutAttribute("WholePath", source);
    prj.AppendChildElement("ObjDef");
    prj.Descend();
    WriteObjectTree(prj, unitNumbers);
    prj.Ascend();
    projectFiles.NoteSeen(prj);
    documents.MarkModified();
    return index;
}

// Leaves FileInfo current (appended as the root's last child when missing); false
// without a root element.
bool ProjectDatabase::OpenFileInfo(CXmlDoc& prj) {
    prj.SetCursor(0, 0, 0);
    if (!prj.SeekElement()) return false;
    if (!prj.SeekChildElement("FileInfo") && !prj.AppendChildElement("FileInfo")) return false;
    return prj.Descend();
}

namespace {

// The last index the navigation tree can number (its file nodes are Index + 20000, up to
// 30000): the settings' largest file count.
constexpr int kLastTreeFileIndex = 10000;

}  // namespace

// The path's index: the one its File carries (that File is removed, the child position
// left before it), else the one the abstract gave it when no other file of the table holds
// that index, else one above the highest index either document handed out; past the tree's
// last index, the lowest that neither document holds, so that files coming and going over
// many runs do not push the indices out of the tree's range.
int ProjectDatabase::TakeFileIndex(CXmlDoc& prj, const std::string& source) {
    const XmlCursor start = prj.GetCursor();
    projectFiles.Refresh(prj, start.current);
    if (const XmlElemId own = projectFiles.FirstWithPath(source); own != 0) {
        prj.SetCursor(start.parent, start.current, own);
        const int index = LeadingNumber(prj.GetChildAttribute("Index"));
        prj.RemoveChildElement();
        projectFiles.NoteRemoved(source, index);
        SetMaxFileIndex(prj, index);
        return index;
    }
    prj.SeekLastChildElement("File");
    CXmlDoc& abs = documents.AbstractDocument();
    const int fromAbstract = AbstractIndexOf(abs, source);
    int index =
        fromAbstract > 0 && !projectFiles.HoldsIndex(fromAbstract) ? fromAbstract : CommonMaxFileIndex(prj, abs) + 1;
    if (index > kLastTreeFileIndex && index != fromAbstract) index = LowestFreeIndex(index);
    SetMaxFileIndex(prj, index);
    return index;
}

// The lowest index from 1 that neither document's files hold; above when all below it are.
int ProjectDatabase::LowestFreeIndex(int above) const {
    for (int index = 1; index < above; ++index) {
        if (!projectFiles.HoldsIndex(index) && !abstractFiles.HoldsIndex(index)) return index;
    }
    return above;
}

// FileInfo's MaxFileIndex becomes the highest index either document handed out (prj
// cursor on FileInfo); unchanged when it already is.
void ProjectDatabase::SetMaxFileIndex(CXmlDoc& prj, int index) {
    const int highest = std::max(CommonMaxFileIndex(prj, documents.AbstractDocument()), index);
    if (LeadingNumber(prj.GetAttribute("MaxFileIndex")) != highest || prj.GetAttribute("MaxFileIndex").empty()) {
        prj.PutAttribute("MaxFileIndex", std::to_string(highest));
    }
}

// The larger MaxFileIndex of the two documents (prj cursor on FileInfo).
int ProjectDatabase::CommonMaxFileIndex(CXmlDoc& prj, CXmlDoc& abs) {
    int highest = LeadingNumber(prj.GetAttribute("MaxFileIndex"));
    abs.SetCursor(0, 0, 0);
    if (abs.SeekElement()) highest = std::max(highest, LeadingNumber(abs.GetAttribute("MaxFileIndex")));
    return highest;
}

int ProjectDatabase::AbstractIndexOf(CXmlDoc& abs, const std::string& source) {
    abs.SetCursor(0, 0, 0);
    if (!abs.SeekElement()) return 0;
    abstractFiles.Refresh(abs, abs.GetCursor().current);
    const XmlElemId own = abstractFiles.FirstWithPath(source);
    return own == 0 ? 0 : LeadingNumber(abs.GetAttributeValue(own, "Index"));
}

void ProjectDatabase::WriteNamed(CXmlDoc& document, const char* element, int id, const std::string& name) {
    document.AppendChildElement(element);
    document.PutChildAttribute("Id", std::to_string(id));
    document.PutChildAttribute("Name", name);
}

// ObjDef is current: the namespaces with their content, the global classes with their
// member functions, then the file's own functions at file scope.
void ProjectDatabase::WriteObjectTree(CXmlDoc& prj, const std::set<int>& unitNumbers) {
    std::set<int> visitedKeys;
    for (const auto& [key, space] : current.namespaces) BuildObjectTree(prj, space, visitedKeys);
    for (const auto& [id, record] : current.classes) {
        if (record.namespaceId == 0) WriteClass(prj, record);
    }
    for (const auto& [id, function] : current.functions) {
        if (unitNumbers.count(function.FileNumber()) != 0 && function.namespaceId == 0) {
            WriteNamed(prj, "Fun", id, function.name);
        }
    }
}

void ProjectDatabase::WriteClass(CXmlDoc& prj, const ClassInfo& record) {
    WriteNamed(prj, "Class", record.classId, record.className);
    prj.Descend();
    for (const auto& [id, function] : current.functions) {
        if (function.classId == record.classId) WriteNamed(prj, "Fun", id, function.name);
    }
    prj.Ascend();
}

// One namespace body: its element (shared by every body of the namespace), the nested
// namespaces, and the classes and free functions that stand within its lines. A body is
// written once: the table is walked whole, nested bodies included, after their parents
// have written them.
void ProjectDatabase::BuildObjectTree(CXmlDoc& prj, const NamespaceInfo& space, std::set<int>& visitedKeys) {
    if (!visitedKeys.insert(space.recordKey).second) return;
    bool entered = false;
    if (!space.name.empty()) {
        if (!EnterNamespace(prj, space)) return;
        entered = true;
    }
    for (const auto& [key, nested] : current.namespaces) {
        if (nested.parentId == space.namespaceId && nested.namespaceId != space.namespaceId) {
            BuildObjectTree(prj, nested, visitedKeys);
        }
    }
    for (const auto& [id, record] : current.classes) {
        if (record.namespaceId == space.namespaceId && record.startLine >= space.startLine &&
            record.endLine <= space.closeLine) {
            WriteClass(prj, record);
        }
    }
    for (const auto& [id, function] : current.functions) {
        if (function.classId <= 0 && function.namespaceId == space.namespaceId &&
            function.declStartLine >= space.startLine && function.endLine <= space.closeLine) {
            WriteNamed(prj, "Fun", id, function.name);
        }
    }
    if (entered) {
        prj.Ascend();
        const XmlCursor back = prj.GetCursor();
        prj.SetCursor(back.parent, back.current, 0);  // later siblings go last
    }
}

// Descends into the namespace's element: a new one, or the one an earlier body of the same
// namespace wrote among the current element's children. False when that one is not there.
bool ProjectDatabase::EnterNamespace(CXmlDoc& prj, const NamespaceInfo& space) {
    if (!IsNamespaceWritten(space.recordKey, space.namespaceId)) {
        WriteNamed(prj, "Namespace", space.namespaceId, space.name);
        writtenNamespaces.emplace(space.recordKey, space.namespaceId);
        prj.Descend();
        return true;
    }
    const XmlCursor position = prj.GetCursor();
    prj.SetCursor(position.parent, position.current, 0);
    while (prj.SeekChildElement("Namespace")) {
        if (LeadingNumber(prj.GetChildAttribute("Id")) == space.namespaceId) {
            prj.Descend();
            return true;
        }
    }
    prj.SetCursor(position);
    return false;
}

bool ProjectDatabase::IsNamespaceWritten(int key, int id) const {
    if (writtenNamespaces.count(key) != 0) return true;
    return std::any_of(writtenNamespaces.begin(), writtenNamespaces.end(),
                       [id](const auto& entry) { return entry.second == id; });
}

}  // namespace project
