#pragma once
// The project database of a loading run: the project file (.prj) and the project abstract
// (.abs), opened or created at the start of a run, and the folders and empty include
// headers that srcparse reads with every parse.
//
// A folder project keeps its documents in programFolder/NAME/ (NAME the source folder's own
// name); a single-file project beside the intermediate files of its source.
#include <functional>
#include <string>
#include <vector>

#include "model/xml/xml_doc.h"

namespace project {

// What became of one document at the end of a run.
enum class SaveState { Unchanged, Saved, Failed };

// Told the path of a document whose new text stands complete beside it, just before it
// takes the old one's place (a test seam: a run killed there must leave the old whole).
using SaveObserver = std::function<void(const std::string& path)>;

// Writes the document to path + ".saving" and renames that over path, so that the file at
// path is always a whole document, the old one or the new; false when either step failed
// (the old file then stays as it was).
bool SaveDocumentWhole(CXmlDoc& document, const std::string& path, const SaveObserver& observer = {});

class ProjectDocuments {
public:
    // rootFolder is empty for a single-file project; reparse rebuilds both documents.
    ProjectDocuments(std::string programFolder, std::string rootFolder, bool reparse);

    // Empty when the root can hold a project; otherwise why it cannot (a root such as "/"
    // has no name of its own to call the project by).
    static std::string RootRefusal(const std::string& rootFolder);

    // The project folder programFolder/NAME; only when it is missing is it created, with
    // NAME_prj_aux_incl.h and its auxfiles folder in it.
    std::string CreateProjectFolder();
    // Opens or creates the .prj (Open...File of a single-file project uses firstSource).
    // False when there is nothing to open: a single-file project without a source, or a
    // folder project without a project folder.
    bool OpenProjectFile(const std::string& projectFolder, const std::string& firstSource);
    bool OpenAbstractFile(const std::string& projectFolder, const std::string& firstSource);

    // The folder of auxBase, made when missing (folder projects, before each parse).
    static void CreateAuxFolder(const std::string& auxBase);
    // auxBase + "_file_aux_incl.h", created empty when missing.
    static void CreateFileAuxHeader(const std::string& auxBase);

    CXmlDoc& ProjectDocument() { return projectDocument; }
    CXmlDoc& AbstractDocument() { return abstractDocument; }
    const std::string& ProjectFilePath() const { return projectFilePath; }
    const std::string& AbstractFilePath() const { return abstractFilePath; }

    // Builders call this when they change a document.
    void MarkModified() { modified = true; }
    bool Modified() const { return modified; }
    // Writes both documents (while files load), each whole or not at all; a failed
    // save is recorded.
    void SaveBoth();
    // The end of a run: writes both documents when a builder changed them.
    void SaveIfModified();

    // Documents that did not load, kept beside them under these names.
    const std::vector<std::string>& DamagedCopies() const { return damagedCopies; }
    // The path of every save that failed, in order.
    const std::vector<std::string>& FailedSaves() const { return failedSaves; }
    SaveState ProjectSaveState() const { return projectSaveState; }
    SaveState AbstractSaveState() const { return abstractSaveState; }
    void SetSaveObserver(SaveObserver observer) { saveObserver = std::move(observer); }

private:
    struct Target {
        CXmlDoc& document;
        std::string& path;
        const char* extension;
        bool isProjectFile;
    };
    bool OpenDocument(const Target& target, const std::string& projectFolder, const std::string& firstSource);
    void LoadExisting(const Target& target, const std::string& sourceFolder);
    void CreateFresh(const Target& target, const std::string& name, const std::string& sourceFolder);
    bool KeepDamaged(const std::string& path);
    SaveState Save(CXmlDoc& document, const std::string& path);

    const std::string programFolder;
    const std::string rootFolder;
    const bool reparse;

    CXmlDoc projectDocument;
    CXmlDoc abstractDocument;
    std::string projectFilePath;
    std::string abstractFilePath;
    bool modified = false;
    std::vector<std::string> damagedCopies;
    std::vector<std::string> failedSaves;
    SaveState projectSaveState = SaveState::Unchanged;
    SaveState abstractSaveState = SaveState::Unchanged;
    SaveObserver saveObserver;
};

}  // namespace project
