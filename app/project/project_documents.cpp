/*
 * Opens, creates and saves the two XML documents of a run, and makes the folders and empty headers
 * that go with them. Opening first settles a document's path, then loads the file found there or
 * builds a new root in memory. New text reaches the disk only through a save, which writes a
 * neighbouring file and renames it. Opening has to come before saving, because a document whose
 * path is still empty is skipped.
 */
#include "app/project/project_documents.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "app/project/project_paths.h"
#include "core/paths/aux_path.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace project {

namespace {

constexpr const char* kRootElement = "Project";

void CreateEmptyFileIfMissing(const std::string& path) {
    if (!platform::IsRegularFile(path)) {
        platform::WriteFile(path, "");
    }
}

}  // namespace

bool SaveDocumentWhole(CXmlDoc& document, const std::string& path, const SaveObserver& observer) {
    // The temporary file lies in the target's own folder, so the rename stays within one file
    // system. For "a.prj" it is "a.prj.saving".
    const std::string saving = path + ".saving";
    if (!document.SaveToFile(saving)) {
        // A failed write can leave a partial file behind. The document at path has not been
        // touched yet.
        platform::RemoveFile(saving);
        return false;
    }
    if (observer) observer(path);
    std::error_code error;
    // The error_code form reports a failure instead of throwing, so the temporary file can still
    // be removed and false returned.
    std::filesystem::rename(saving, path, error);
    if (error) {
        platform::RemoveFile(saving);
        return false;
    }
    return true;
}

ProjectDocuments::ProjectDocuments(std::string programFolder, std::string rootFolder, bool reparse)
    : programFolder(std::move(programFolder)), rootFolder(std::move(rootFolder)), reparse(reparse) {}

std::string ProjectDocuments::RootRefusal(const std::string& rootFolder) {
    // An empty root passes, because it stands for a single-file project, which takes its name from
    // its source.
    if (!rootFolder.empty() && GetProjectName(rootFolder).empty()) {
        return "the folder " + rootFolder + " has no name of its own to name a project by; open a folder below it";
    }
    return {};
}

std::string ProjectDocuments::CreateProjectFolder() {
    const std::string name = GetProjectName(rootFolder);
    if (name.empty()) {
        return {};
    }
    const std::string folder = platform::JoinPath(programFolder, name);
    if (!platform::IsDirectory(folder)) {
        // An existing project folder is taken as it is, even without its header or auxfiles.
        CreateFolderPath(folder);
        CreateEmptyFileIfMissing(platform::JoinPath(folder, name + "_prj_aux_incl.h"));
        CreateFolderPath(platform::JoinPath(folder, "auxfiles"));
    }
    return folder;
}

bool ProjectDocuments::OpenProjectFile(const std::string& projectFolder, const std::string& firstSource) {
    // Target holds references, so OpenDocument fills the member path and document through it.
    return OpenDocument({projectDocument, projectFilePath, ".prj", true}, projectFolder, firstSource);
}

bool ProjectDocuments::OpenAbstractFile(const std::string& projectFolder, const std::string& firstSource) {
    return OpenDocument({abstractDocument, abstractFilePath, ".abs", false}, projectFolder, firstSource);
}

bool ProjectDocuments::OpenDocument(const Target& target, const std::string& projectFolder,
                                    const std::string& firstSource) {
    std::string name;
    // Stays empty for a single-file project, whose root then carries an empty SrcFolder.
    std::string sourceFolder;
    if (rootFolder.empty()) {
        if (firstSource.empty()) {
            return false;
        }
        const std::string auxBase = GetAuxFilePath("", firstSource, programFolder);
        name = platform::FileName(auxBase);
        target.path = auxBase + target.extension;
    } else {
        if (projectFolder.empty()) {
            return false;
        }
        name = GetProjectName(projectFolder);
        if (name.empty()) {
            return false;
        }
        // With the project folder "/w/demo" and the name "demo" this gives "/w/demo/demo.prj" or
        // "/w/demo/demo.abs".
        target.path = platform::JoinPath(projectFolder, name + target.extension);
        sourceFolder = rootFolder;
    }
    // This has to precede the load: once the old file is gone, the tests below fail and a fresh
    // document is made without a damaged copy.
    if (reparse && platform::IsRegularFile(target.path)) {
        platform::RemoveFile(target.path);
    }
    if (platform::IsRegularFile(target.path) && target.document.LoadFromFile(target.path) &&
        target.document.IsWellFormed()) {
        LoadExisting(target, sourceFolder);
        return true;
    }
    // A file still present here did not load or is not well formed. Moving it aside frees the path
    // for the next save.
    if (platform::IsRegularFile(target.path)) {
        KeepDamaged(target.path);
    }
    CreateFresh(target, name, sourceFolder);
    return true;
}

// An existing document is extended; one written for another source folder is emptied below
// its root first (a single-file project drops only the first child).
void ProjectDocuments::LoadExisting(const Target& target, const std::string& sourceFolder) {
    CXmlDoc& document = target.document;
    document.SetCursor(0, 0, 0);
    if (!document.SeekElement() || document.GetAttribute("SrcFolder") == sourceFolder) {
        return;
    }
    document.PutAttribute("SrcFolder", sourceFolder);
    // With the root as current and no child selected, the search below starts before the first
    // child.
    document.SetCursor(0, document.GetCursor().current, 0);
    const bool allChildren = !rootFolder.empty();
    // Removing a child leaves the position before it, so the next search finds the following one
    // until none is left.
    while (document.SeekChildElement()) {
        document.RemoveChildElement();
        if (!allChildren) {
            break;
        }
    }
}

void ProjectDocuments::CreateFresh(const Target& target, const std::string& name, const std::string& sourceFolder) {
    CXmlDoc& document = target.document;
    // Parsing no text resets the document, so nothing of a failed load stays in front of the new
    // root.
    document.ParseText(nullptr);
    document.SetCursor(0, 0, 0);
    document.AppendElement(kRootElement);
    document.PutAttribute("Name", name);
    document.PutAttribute("SrcFolder", sourceFolder);
    if (target.isProjectFile && rootFolder.empty()) {
        document.PutAttribute("IfComplate", "0");
    }
}

// A document that does not load is kept under a name of its own, so that nothing is lost
// when the run writes a fresh one in its place.
bool ProjectDocuments::KeepDamaged(const std::string& path) {
    std::string copy = path + ".damaged";
    // Looks for the first free name: "a.prj.damaged", then "a.prj.damaged.2", "a.prj.damaged.3"
    // and so on. A folder of that name counts as taken too.
    for (int number = 2; platform::IsRegularFile(copy) || platform::IsDirectory(copy); ++number) {
        copy = path + ".damaged." + std::to_string(number);
    }
    std::error_code error;
    std::filesystem::rename(path, copy, error);
    if (error) {
        return false;
    }
    damagedCopies.push_back(copy);
    return true;
}

void ProjectDocuments::CreateAuxFolder(const std::string& auxBase) {
    const std::string folder = platform::ParentFolder(auxBase);
    if (!platform::IsDirectory(folder)) {
        CreateFolderPath(folder);
    }
}

void ProjectDocuments::CreateFileAuxHeader(const std::string& auxBase) {
    CreateEmptyFileIfMissing(auxBase + "_file_aux_incl.h");
}

SaveState ProjectDocuments::Save(CXmlDoc& document, const std::string& path) {
    // An empty path means the document was never opened, which counts as unchanged and not as a
    // failure.
    if (path.empty()) {
        return SaveState::Unchanged;
    }
    if (SaveDocumentWhole(document, path, saveObserver)) {
        return SaveState::Saved;
    }
    failedSaves.push_back(path);
    return SaveState::Failed;
}

void ProjectDocuments::SaveBoth() {
    // A failure of the first save does not hold back the second. The states tell only of the
    // latest attempt, while failedSaves keeps earlier failures even after a later success.
    projectSaveState = Save(projectDocument, projectFilePath);
    abstractSaveState = Save(abstractDocument, abstractFilePath);
}

void ProjectDocuments::SaveIfModified() {
    // The flag is not cleared by a save, so documents already written by SaveBoth during the run
    // are written once more here.
    if (modified) {
        SaveBoth();
    }
}

}  // namespace project
