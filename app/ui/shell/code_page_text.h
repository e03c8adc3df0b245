#pragma once
// The code page's text without a window: the source lines of the node selected in the
// navigation tree, numbered as in the file they come from, each block introduced by a
// header line that names that file.
//
// Node ids: 0 and 20001-30000 a whole file ("number line"), 1-9999 a function's lines
// ("number line"), 40001-49999 every body of a namespace ("number<TAB>line", each body with
// its closing line), 50001-59999 a class's lines ("number<TAB>line"); every other id, a node
// without lines and a Java class show an empty text.
//
// Lines of the analysed text become source lines through the loader's line map; a line the
// map does not know keeps the file to show. Source files are only read: a file that does not
// exist shows its header alone, one that cannot be read fails the rebuild and the shown text
// stays as it was.
#include <string>
#include <utility>
#include <vector>

#include "app/ui/shell/numbered_text.h"
#include "core/paths/file_kind.h"

class CFlowDataLoader;

namespace ui {

// The selection the navigation tree hands the code page.
struct CodeSelection {
    int treeNodeId = 0;
    int fileKind = FILE_KIND_C;
    std::string fileToShow;
    // Set for class nodes; the text does not read it.
    int classId = 0;
    // The selected file's data set; not owned, may be null (then only a file node has lines).
    const CFlowDataLoader* loader = nullptr;
};

// The lines of one class in the analysed text.
struct ClassRange {
    int startLine = 0;
    int endLine = 0;
    std::string name;
};

class CodePageText {
public:
    static constexpr int kNoNodeShown = -100;

    void Select(CodeSelection selection) { this->selection = std::move(selection); }
    const CodeSelection& Selection() const { return selection; }
    void SetRootFolder(std::string folder) { rootFolder = std::move(folder); }

    // Rebuilds the shown text for the selection. False when a source file exists but cannot
    // be read (UnreadableFile() names it); the shown text is then unchanged.
    bool BuildNumberedText();
    // The first class of the loader's class table with this id and a start line above 0.
    std::vector<ClassRange> GetClassRanges(int classId) const;
    // The path of a file name from the line map: a whole path ("/...", "./...", empty or
    // holding a colon) unchanged; else below the root folder, or without one beside the
    // file to show.
    std::string ResolveSourcePath(const std::string& name) const;

    const NumberedText& Shown() const { return shown; }
    std::string Text() const { return shown.Text(); }
    const std::string& LastShownFile() const { return lastShownFile; }
    const std::string& UnreadableFile() const { return unreadableFile; }

private:
    struct Segment {
        int start = 0;
        int end = 0;
        std::string path;
    };

    // The source lines of two analysed lines, and the resolved file they are in.
    Segment MapToSource(int startLine, int endLine) const;
    std::vector<Segment> NamespaceSegments(int namespaceId) const;
    // Adds the lines start..end of the file (end -1: to its end) with the separator;
    // false when the file exists and cannot be read.
    bool AppendSourceLines(NumberedText& text, const std::string& path, int start, int end, char separator);
    void AppendHeader(NumberedText& text, const std::string& path, bool afterBlock) const;
    void AppendClosing(NumberedText& text, const std::string& path) const;

    bool BuildFileOrFunction(NumberedText& text);
    bool BuildClass(NumberedText& text);
    bool BuildNamespace(NumberedText& text);

    CodeSelection selection;
    std::string rootFolder;
    NumberedText shown;
    std::string lastShownFile;
    std::string unreadableFile;
};

}  // namespace ui
