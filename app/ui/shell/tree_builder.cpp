/*
 * Turns a project outline into navigation tree items, either for one source file or for a folder
 * walked on disk. Both builds reset the tree, read the outline, add items depth first and report a
 * start node through Select. The folder build adds a file only when it is found both on disk and
 * in the outline; its recursive helpers share the build input, the outline and the folder counter
 * through members. Paths of added files gather in staLines during the walk and are written out
 * once it ends.
 */
#include "app/ui/shell/tree_builder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/project/project_paths.h"
#include "app/project/source_files.h"
#include "app/reports/data_sets.h"
#include "app/rules/thresholds.h"
#include "app/ui/shell/frame_state.h"
#include "core/paths/file_kind.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace ui {

namespace fs = std::filesystem;

namespace {

struct FolderEntry {
    std::string name;
    bool isFolder = false;
};

// The entries of a folder in byte order of their names; a link to a folder is not a folder
// here, so a link back up ends the walk. An unreadable folder or entry gives what was read.
std::vector<FolderEntry> ListFolder(const std::string& folder) {
    // The directory iterator promises no order, so the sort below is what makes folder numbers and
    // written paths repeatable between builds.
    std::vector<FolderEntry> entries;
    std::error_code error;
    fs::directory_iterator listing(folder, error);
    for (; !error && listing != fs::directory_iterator(); listing.increment(error)) {
        FolderEntry entry;
        entry.name = listing->path().filename().string();
        std::error_code kindError;
        // is_directory follows links, hence the second test. kindError is separate from the loop's
        // error, so an entry whose kind cannot be read counts as a non-folder and the listing goes
        // on.
        entry.isFolder = listing->is_directory(kindError) && !listing->is_symlink(kindError);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace

std::map<int, std::string> ReadFileNameMap(const std::string& projectFilePath, const std::string& projectFolder) {
    std::map<int, std::string> names;
    const auto document = project::ReadProjectOutline(projectFilePath);
    if (!document) return names;
    for (auto& [index, path] : document->FileNames()) names.emplace(index, FrameState::GetRelativePath(path, projectFolder));
    return names;
}

void ProjectTreeBuilder::LoadRuleData(ProjectTree& tree, const std::string& programFolder) {
    tree.cppCatalogue = app::rules::LoadRuleCatalogue(programFolder, FILE_KIND_C);
    tree.javaCatalogue = app::rules::LoadRuleCatalogue(programFolder, FILE_KIND_JAVA);
    tree.thresholds = app::rules::LoadThresholds(programFolder);
}

void ProjectTreeBuilder::Select(int nodeId) {
    // Recorded before the callback runs, so a handler that reads Selections() already finds this
    // node in it.
    selections.push_back(nodeId);
    if (selected) selected(nodeId);
}

bool ProjectTreeBuilder::BuildFileTree(ProjectTree& tree, const TreeBuildInput& buildInput) {
    tree.Reset();
    selections.clear();
    tree.currentFilePath = buildInput.currentFilePath;
    if (!tree.currentFilePath.empty()) tree.fileKind = reports::GetFileKind(platform::FileName(tree.currentFilePath));
    LoadRuleData(tree, buildInput.programFolder);
    // The rule data is loaded by now, but an empty path or a Java file gets no items, not even a
    // root.
    if (tree.currentFilePath.empty() || tree.fileKind == FILE_KIND_JAVA) return false;

    const int root = tree.AddItem(ProjectTree::kNone, node_ids::kSingleFileRoot,
                                  platform::FileName(tree.currentFilePath), tree_images::kNormal,
                                  tree_images::kSelected);
    const auto document = project::ReadProjectOutline(buildInput.projectFilePath);
    if (document) {
        tree.projectComplete = document->complete;
        // The first entry tagged "File" supplies the objects; without one the root stays childless
        // and no function is selected.
        const auto first = std::find_if(document->files.begin(), document->files.end(),
                                        [](const project::OutlineFile& file) { return file.tag == "File"; });
        if (first != document->files.end()) AddObjects(tree, root, first->objects);
    }
    const int function = tree.FindFirstFunctionItem(root);
    if (function != ProjectTree::kNone) Select(tree.Item(function).id);
    tree.nodePaths[node_ids::kSingleFileRoot] = tree.currentFilePath;
    return document.has_value();
}

void ProjectTreeBuilder::AddObjects(ProjectTree& tree, int parent, const std::vector<project::OutlineObject>& objects) {
    using Kind = project::OutlineObject::Kind;
    for (const project::OutlineObject& object : objects) {
        switch (object.kind) {
        case Kind::Namespace:
        case Kind::Class: {
            const int id = object.kind == Kind::Namespace ? node_ids::NamespaceNodeId(object.id)
                                                           : node_ids::ClassNodeId(object.id);
            // The container's item is created first and its index becomes the parent of the
            // recursive call, so nesting in the tree follows nesting in the outline.
            AddObjects(tree, tree.AddItem(parent, id, object.name, tree_images::kNormal, tree_images::kSelected),
                       object.children);
            break;
        }
        // A function is a leaf: the walk does not descend into it. Its problem flag picks both
        // images and is also handed to the tree.
        case Kind::Function:
            tree.AddItem(parent, node_ids::FunctionNodeId(object.id), object.name,
                         object.hasProblems ? tree_images::kWithProblems : tree_images::kNormal,
                         object.hasProblems ? tree_images::kSelectedWithProblems : tree_images::kSelected,
                         object.hasProblems);
            break;
        }
    }
}

bool ProjectTreeBuilder::BuildFolderTree(ProjectTree& tree, const TreeBuildInput& buildInput) {
    tree.Reset();
    selections.clear();
    staLines.clear();
    staFailure.clear();
    staPath.clear();
    // staPath was cleared above, so after this early return StaPath() is empty and no file has
    // been written.
    if (buildInput.projectFolder.empty()) return false;
    // input points at the caller's struct and outline at a local of this method. They hold only
    // while the walk runs, so both are reset before returning.
    input = &buildInput;
    // Sub-folder ids start anew with every build, so one project is numbered the same each time.
    folderCounter = node_ids::kFolderBase;
    const std::string ownName = project::GetProjectName(buildInput.projectFolder);
    const int root = tree.AddItem(ProjectTree::kNone, node_ids::kFolderRoot, ownName, tree_images::kFolder,
                                  tree_images::kFolderSelected);
    // The root is selected before the outline is read, so the handler hears of it even when the
    // outline fails to load.
    Select(node_ids::kFolderRoot);
    // A project named "demo" gets "demo_sta.cwe" in the program folder.
    staPath = platform::JoinPath(buildInput.programFolder, ownName + "_sta.cwe");

    const auto document = project::ReadProjectOutline(buildInput.projectFilePath);
    if (document) {
        outline = &*document;
        tree.projectComplete = document->complete;
        AddFolderItems(tree, root, buildInput.projectFolder);
        LoadRuleData(tree, buildInput.programFolder);
        tree.fileUses = document->fileUses;
    }
    // Also runs without an outline; staLines is then empty and the file is replaced by an empty
    // text.
    WriteSta();
    if (document && !tree.Item(root).children.empty()) {
        // Follows first children down to a leaf, for instance folder, file, class, function. A
        // file without objects is itself the leaf. With the root above, a build makes at most two
        // selections.
        int leaf = root;
        while (!tree.Item(leaf).children.empty()) leaf = tree.Item(leaf).children.front();
        Select(tree.Item(leaf).id);
    }
    outline = nullptr;
    input = nullptr;
    return document.has_value();
}

void ProjectTreeBuilder::AddFolderItems(ProjectTree& tree, int parent, const std::string& folder) {
    for (const FolderEntry& entry : ListFolder(folder)) {
        const std::string path = platform::JoinPath(folder, entry.name);
        if (entry.isFolder) {
            // Hidden folders (.git, .cache, an editor's) hold no project source to browse.
            if (entry.name.front() == '.') continue;
            const int counterBefore = folderCounter;
            // The first folder gets kFolderBase + 1. Once kLastFolder is reached the counter
            // stands still and further folders share kNoSelection.
            const int id = folderCounter < node_ids::kLastFolder ? ++folderCounter : node_ids::kNoSelection;
            // A folder's name has no extension: "util.v2" is shown whole, not as "util".
            const int item =
                tree.AddItem(parent, id, entry.name, tree_images::kFolder, tree_images::kFolderSelected);
            AddFolderItems(tree, item, path);
            // A folder with no source file below it would only be a leaf that selects nothing.
            if (tree.Item(item).children.empty()) {
                // The folder is the last item of the tree here, because whatever was added below
                // it has been removed again. Giving its number back avoids gaps: if "docs" takes
                // kFolderBase + 1 and proves empty, the next folder gets that same number.
                tree.RemoveLastLeaf();
                folderCounter = counterBefore;
            }
            continue;
        }
        // Both sets are matched by exact string, so their paths must be spelled as JoinPath builds
        // them from the opened folder.
        if (input->failedFiles.count(path) != 0 || input->forbiddenFiles.count(path) != 0) continue;
        if (!project::IsWalkedSourceName(entry.name) || project::IsExcludedSourceName(entry.name)) continue;
        AddFileItem(tree, parent, path, entry.name);
    }
}

void ProjectTreeBuilder::AddFileItem(ProjectTree& tree, int parent, const std::string& path, const std::string& name) {
    const project::OutlineFile* file = outline->FindFile(path);
    // A file the outline does not know gets no item, which can leave its folder empty and so
    // removed by the caller.
    if (file == nullptr) return;
    const int id = node_ids::FileNodeId(file->index);
    const int item = tree.AddItem(parent, id, name, tree_images::kNormal, tree_images::kSelected);
    if (fileDone) fileDone(file->index);
    // A file whose id is kNoSelection still gets its item, its objects and its line in staLines,
    // but no path entry.
    if (id != node_ids::kNoSelection) tree.nodePaths.emplace(id, path);
    AddObjects(tree, item, file->objects);
    staLines.push_back(path);
}

void ProjectTreeBuilder::WriteSta() {
    std::string text;
    for (const std::string& line : staLines) {
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    std::string reason;
    // A failed write is kept in staFailure only; the result of the build does not change.
    if (platform::ReplaceFile(staPath, text, &reason)) return;
    staFailure = "cannot write " + staPath + (reason.empty() ? std::string() : ": " + reason);
}

}  // namespace ui
