#pragma once
// What the navigation tree reads of a project document (.prj): the completeness flag of the
// root, the files of FileInfo with the namespaces, classes and functions below each one's
// ObjDef, and the file-use table of FileUseTree. One pass over the document; each file is
// then found by its full path without scanning FileInfo again.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace project {

// One namespace, class or function of a file, as its ObjDef nests them.
struct OutlineObject {
    enum class Kind { Namespace, Class, Function };
    Kind kind = Kind::Function;
    int id = 0;            // the decimal value of Id
    std::string name;
    bool hasProblems = false;  // a function with a ProbInfo child that holds an element
    std::vector<OutlineObject> children;
};

// One File of FileInfo.
struct OutlineFile {
    std::string tag;  // the element's name: "File" in a document the run wrote
    int index = 0;  // the decimal value of Index
    std::string wholePath;
    std::vector<OutlineObject> objects;  // the children of its first ObjDef
};

// One File of FileUseTree: the file and the indices of the files it uses.
struct FileUseEntry {
    int index = 0;
    std::string text;  // kept empty, as the tree leaves it
    std::string path;
    std::set<int> sons;
};

struct ProjectOutline {
    bool complete = false;        // the root's IfComplete reads as 1
    bool fileInfoFirst = false;   // FileInfo is the root's first child element
    std::vector<OutlineFile> files;  // the child elements of the first FileInfo, in order
    std::map<int, FileUseEntry> fileUses;  // by index; the first entry of an index wins

    // The first File whose WholePath is path, byte by byte; null when none is.
    const OutlineFile* FindFile(const std::string& path) const;
    // Index -> WholePath for the progress lines; files with an empty path are left out and
    // the first path of an index wins. Empty unless FileInfo is the root's first child.
    std::map<int, std::string> FileNames() const;

    std::map<std::string, std::size_t> fileByPath;  // WholePath -> place in files
};

// The outline of the document at prjPath; nothing when it cannot be read or has no root
// element.
std::optional<ProjectOutline> ReadProjectOutline(const std::string& prjPath);
// The same for a document's text.
std::optional<ProjectOutline> ParseProjectOutline(std::string_view text);

// The used-file list of a SonFileList text: comma-separated decimal values into a set; an
// empty text gives none. An empty item reads as 0 ("5,,6" gives 0, 5 and 6; "4," gives 0
// and 4), and a text that begins with a comma is read whole, as 0 (",4," gives 0).
std::set<int> ParseIndexList(std::string_view text);

}  // namespace project
