#pragma once
// Builds the navigation tree of a project from the project document (.prj) the loading run
// wrote: a single-file build (the file's namespaces, classes and functions under one root)
// and a folder build (the folder's sub-folders and source files, walked in byte order of
// their names, each file with its objects). Both load the rule catalogues and thresholds of
// the program folder. The folder build may run on a worker: it reports each file through
// FileDone and each selection through Selected, and touches nothing else outside the tree.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ui/shell/project_tree.h"

namespace ui {

struct TreeBuildInput {
    std::string programFolder;
    std::string projectFilePath;  // the .prj the loading run wrote
    std::string currentFilePath;  // single file: the source
    std::string projectFolder;    // folder: the folder opened
    std::set<std::string> forbiddenFiles;
    std::set<std::string> failedFiles;
};

class ProjectTreeBuilder {
public:
    // A file item was added: the file's Index (the progress dialog's (1, index)). The build
    // goes on when it returns.
    using FileDone = std::function<void(int fileIndex)>;
    // The build selects an item: the selection handler runs before the build goes on.
    using Selected = std::function<void(int nodeId)>;

    void SetFileDone(FileDone done) { fileDone = std::move(done); }
    void SetSelected(Selected selected) { this->selected = std::move(selected); }

    // Both return true when the project document loaded with a root element.
    bool BuildFileTree(ProjectTree& tree, const TreeBuildInput& input);
    bool BuildFolderTree(ProjectTree& tree, const TreeBuildInput& input);

    // The _sta.cwe of the last folder build: its path, and empty or why it could not be written.
    const std::string& StaPath() const { return staPath; }
    const std::string& StaFailure() const { return staFailure; }
    // The selections of the last build, in order.
    const std::vector<int>& Selections() const { return selections; }

private:
    void LoadRuleData(ProjectTree& tree, const std::string& programFolder);
    void AddObjects(ProjectTree& tree, int parent, const std::vector<project::OutlineObject>& objects);
    void AddFolderItems(ProjectTree& tree, int parent, const std::string& folder);
    void AddFileItem(ProjectTree& tree, int parent, const std::string& path, const std::string& name);
    void Select(int nodeId);
    void WriteSta();

    FileDone fileDone;
    Selected selected;
    // Per build.
    const TreeBuildInput* input = nullptr;
    const project::ProjectOutline* outline = nullptr;
    int folderCounter = node_ids::kFolderBase;
    std::vector<std::string> staLines;
    std::string staPath;
    std::string staFailure;
    std::vector<int> selections;
};

// The progress dialog's file names: Index -> path below the project folder, from the
// document's FileInfo when it is the root's first child; the first path of an index wins.
std::map<int, std::string> ReadFileNameMap(const std::string& projectFilePath, const std::string& projectFolder);

}  // namespace ui
