#pragma once
// The project database part of a loading run: the builders that feed each loaded file into
// the project file (.prj: file table and object tree, file-use tree) and the project
// abstract (.abs: definitions, calls, variables, namespaces, declarations), and the tables
// they read. Everything here runs on the run's worker thread.
//
// One index per path: the file table hands a path its index (kept when the path is
// loaded again, never reused) and the abstract takes that same index, so the two documents
// cannot drift apart even when one of them was replaced on its own.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/project/file_element_index.h"
#include "app/project/file_table_data.h"
#include "app/project/project_documents.h"
#include "app/project/source_files.h"

namespace project {

class ProjectDatabase {
public:
    ProjectDatabase(ProjectDocuments& documents, const SourceFileSet& sourceFiles, std::string rootFolder);

    // The tables of the file the load step has in hand; a new file empties the record of
    // the namespaces written for the previous one.
    void SetCurrentFile(CurrentFileTables tables);
    const CurrentFileTables& Current() const { return current; }

    // Records the file with its object tree in the .prj; returns the file's index, 0 when
    // the path is not one of the run's sources.
    int BuildFileTable(const std::string& source, const std::set<int>& unitNumbers);
    // Writes the file's element of the .abs under the index the file table gave it.
    void BuildRelations(const AbstractInput& input);

    // True when the namespace body of that key was written, or any body of that id.
    bool IsNamespaceWritten(int key, int id) const;

    // The per-file table cache: a path keeps its first entry.
    void CacheFileTables(const std::string& source, FileTableData tables);
    const std::map<std::string, FileTableData>& Cache() const { return cache; }

    // Calls recorded for the uses of function pointers that take a function's address:
    // keyed and numbered by the use number plus 70000.
    static std::map<int, FunUseData> BuildInlineFunMap(const std::map<int, VarUseData>& pointerUses,
                                                       const std::map<int, FunctionInfo>& functions);
    // A global variable that a file-scope initialiser reads ("... = { &x }") is used by the
    // file as a linker sees it, though by no function: it gets the user 0, the file itself.
    static void AddFileScopeUsers(const std::multimap<int, VarUseData>& uses,
                                  std::map<int, std::map<int, int>>& variableUsers);
    // An extern declaration and a definition of one name in one file are one object (a
    // header's "extern int v;" before "int v = 1;"): the users of the declaration are the
    // definition's users too, whichever of the two a use was resolved to; so are two
    // definitions of one name (a tentative one, "int v;", before "int v = 1;").
    static void AddDeclarationUsersToDefinitions(const std::map<int, VariantData>& variables,
                                                 std::map<int, std::map<int, int>>& variableUsers);
    // An extern declaration inside a function body ("void g(void) { extern int v; v = 1; }")
    // declares the global variable as one at file scope does: it joins the file's global
    // variables (from all of them) with the functions that use it as its users.
    static void AddBlockExterns(const std::map<int, VariantData>& allVariables,
                                const std::multimap<int, VarUseData>& uses, std::map<int, VariantData>& variables,
                                std::map<int, std::map<int, int>>& variableUsers);

    // The file-use tree of a folder project over the project file table (node id -> path).
    // An existing tree is kept only when rebuild is false (no file was parsed in this run
    // and reparse is off); progress is told each node id before its file is worked on. The
    // project is marked complete only when markComplete holds (the project file table lists
    // every file the run loaded).
    struct FileUseTreeInput {
        std::map<int, std::string> projectFiles;
        std::string programFolder;
        bool rebuild = false;
        bool markComplete = true;
        std::function<void(int nodeId)> progress;
    };
    void BuildFileUseTree(const FileUseTreeInput& input);

    // Upkeep between runs. The WholePath of every File of the .prj's FileInfo and of the
    // .abs, each document on its own.
    std::set<std::string> ProjectFilePaths();
    std::set<std::string> AbstractFilePaths();
    // Takes the paths' File elements out of both documents.
    void RemoveFiles(const std::set<std::string>& paths);
    // What the .prj keeps for one set of files (the file-use tree, the project violations
    // and metrics) is removed and the project is marked incomplete, so that the next runs
    // build it again; true when anything was removed.
    bool DropStoredResults();

private:
    // Object tree (.prj)
    bool OpenFileInfo(CXmlDoc& prj);
    int TakeFileIndex(CXmlDoc& prj, const std::string& source);
    void SetMaxFileIndex(CXmlDoc& prj, int index);
    void WriteObjectTree(CXmlDoc& prj, const std::set<int>& unitNumbers);
    void BuildObjectTree(CXmlDoc& prj, const NamespaceInfo& space, std::set<int>& visitedKeys);
    bool EnterNamespace(CXmlDoc& prj, const NamespaceInfo& space);
    void WriteClass(CXmlDoc& prj, const ClassInfo& record);
    static void WriteNamed(CXmlDoc& document, const char* element, int id, const std::string& name);

    // Abstract (.abs)
    bool ReplaceAbstractFile(CXmlDoc& abs, const AbstractInput& input);
    void WriteFunctionDefinitions(CXmlDoc& abs, const AbstractInput& input);
    std::string FunctionNamespace(const FunctionInfo& function) const;
    static void WriteCalls(CXmlDoc& abs, const AbstractInput& input);
    void WriteGlobalVariables(CXmlDoc& abs, const AbstractInput& input);
    static void WriteGlobalUses(CXmlDoc& abs, const AbstractInput& input);
    void WriteNamespaces(CXmlDoc& abs);
    void WriteDeclarations(CXmlDoc& abs);
    static void WritePointerUses(CXmlDoc& abs, const AbstractInput& input);
    int CommonMaxFileIndex(CXmlDoc& prj, CXmlDoc& abs);
    int LowestFreeIndex(int above) const;
    int AbstractIndexOf(CXmlDoc& abs, const std::string& source);

    // File-use tree (.prj)
    FileTableData TablesOf(const std::string& path, const std::string& programFolder) const;
    bool PlaceFileUseTree(CXmlDoc& prj, bool rebuild);

    ProjectDocuments& documents;
    const SourceFileSet& sourceFiles;
    const std::string rootFolder;
    CurrentFileTables current;
    std::map<int, int> writtenNamespaces;  // key -> id of the bodies written for this file
    std::map<std::string, FileTableData> cache;
    FileElementIndex projectFiles{"File"};  // the .prj's FileInfo
    FileElementIndex abstractFiles{""};     // the .abs's root
};

}  // namespace project
