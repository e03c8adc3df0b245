/*
 * Supplies in-memory records and a ready database so that tests can build project and abstract XML
 * and then look inside it. A test makes records with the free functions, puts them into the
 * current file's tables and passes those to Load, which builds the file table first and the
 * relations second. Both steps write into the documents the fixture holds, and Find, Outline and
 * ChildAttributes read them back through the index's firstChild and nextSibling links, where 0
 * ends a chain.
 */
#pragma once
// The project database builders over fresh project documents in a temporary program
// folder, small record makers, and outlines of what the builders wrote.
#include <set>
#include <string>
#include <vector>

#include "app/project/project_database.h"
#include "app/project/project_documents.h"
#include "platform/files.h"
#include "project_test_folder.h"

namespace project_testing {

// The class id of -1 marks a function outside any class. The default unit 1 is also the one unit
// in Load's default set, so a test that names neither gets a matching pair.
inline FunctionInfo Function(int id, const std::string& name, int unit = 1) {
    FunctionInfo function;
    function.id = id;
    function.name = name;
    function.intCol78 = unit;
    function.classId = -1;
    return function;
}

inline ClassInfo Class(int id, const std::string& name, int namespaceId = 0, int first = 0, int last = 0) {
    ClassInfo record;
    record.classId = id;
    record.className = name;
    record.namespaceId = namespaceId;
    record.startLine = first;
    record.endLine = last;
    return record;
}

inline NamespaceInfo Namespace(int key, int id, int parent, const std::string& name, const std::string& wholeName,
                               int first, int last) {
    NamespaceInfo record;
    record.recordKey = key;
    record.namespaceId = id;
    record.parentId = parent;
    record.name = name;
    record.wholeName = wholeName;
    record.startLine = first;
    record.closeLine = last;
    return record;
}

// Kind 1 is the same value GlobalUse stores as varKind, so a variable and its uses agree on the
// kind as well as on the id. Change both together.
inline VariantData Variable(int id, const std::string& name, bool isExtern = false, bool isStatic = false) {
    VariantData variable;
    variable.id = id;
    variable.name = name;
    variable.kind = 1;
    variable.ownerTypeId = -1;
    variable.isExtern = isExtern;
    variable.isStatic = isStatic;
    return variable;
}

inline VarUseData GlobalUse(int id, int varId, int funSeq, int useType = 1) {
    VarUseData use;
    use.id = id;
    use.varId = varId;
    use.varKind = 1;
    use.funSeq = funSeq;
    use.useType = useType;
    return use;
}

// The caller's name is made up from its number, so caller 3 becomes "caller3". Only the called
// function's name is chosen by the test.
inline FunUseData Call(int id, int caller, int called, const std::string& calledName) {
    FunUseData call;
    call.id = id;
    call.clientFunSeq = caller;
    call.clientFunName = "caller" + std::to_string(caller);
    call.serverFunSeq = called;
    call.serverFunName = calledName;
    return call;
}

// By default the declaration belongs to no class (-1) and has namespace id 0.
inline FunDeclData Declaration(int id, const std::string& name, int classId = -1, int namespaceId = 0) {
    FunDeclData declaration;
    declaration.id = id;
    declaration.name = name;
    declaration.classId = classId;
    declaration.namespaceId = namespaceId;
    return declaration;
}

// Fresh documents of a folder project and the builders over them; the database's own root
// is `root` and its sources `files`.
class DatabaseFixture {
public:
    // Members are initialised in the order they are declared below, whatever the order written
    // here. OpenDocuments already uses both temporary folders, and the database is built from the
    // documents and the numbered files.
    explicit DatabaseFixture(const std::vector<std::string>& sources, std::string root = "/src")
        : documents(OpenDocuments()), files(Numbered(sources)), database(documents, files, std::move(root)) {}

    project::ProjectDocuments& Documents() { return documents; }
    project::ProjectDatabase& Database() { return database; }
    CXmlDoc& Prj() { return documents.ProjectDocument(); }
    CXmlDoc& Abs() { return documents.AbstractDocument(); }

    // The file table and the abstract of one file, as the load step runs them.
    int Load(const std::string& source, project::CurrentFileTables current, project::AbstractInput input = {},
             std::set<int> units = {1}) {
        // The functions are copied before the tables are moved into the database on the next line;
        // afterwards current may no longer hold them. This assignment and the ones below overwrite
        // what the caller put into functions, source, unitNumbers and fileIndex, while other
        // fields of input pass through as given.
        input.functions = current.functions;
        database.SetCurrentFile(std::move(current));
        input.source = source;
        input.unitNumbers = units;
        // The index returned here is part of the input of BuildRelations, so the file table has to
        // be built first.
        input.fileIndex = database.BuildFileTable(source, units);
        database.BuildRelations(input);
        return input.fileIndex;
    }

    // The element at a path of names below the root ("FileInfo/File"), the nth of its name
    // among its siblings at each step (0 when none).
    XmlElemId Find(CXmlDoc& document, const std::vector<std::pair<std::string, int>>& path) const {
        // Entry 0 of the index is the parent of the root element, so the walk starts at the root
        // and the first name of the path is looked up among the root's children. An empty path
        // returns the root itself.
        XmlElemId at = document.GetIndex()[0].firstChild;
        for (const auto& [name, nth] : path) {
            int seen = 0;
            XmlElemId found = 0;
            for (XmlElemId child = document.GetIndex()[at].firstChild; child != 0;
                 child = document.GetIndex()[child].nextSibling) {
                // The counter moves only when the name matches, because && stops early. With
                // children File, Dir, File and nth 1, the first File raises seen to 1, Dir leaves
                // it, and the second File is taken.
                if (document.GetElementName(child) == name && seen++ == nth) {
                    found = child;
                    break;
                }
            }
            if (found == 0) return 0;
            at = found;
        }
        return at;
    }

    // "Name Id Name" of every element below one, nested in braces, siblings joined by ", ".
    static std::string Outline(const CXmlDoc& document, XmlElemId element) {
        std::string text;
        for (XmlElemId child = document.GetIndex()[element].firstChild; child != 0;
             child = document.GetIndex()[child].nextSibling) {
            if (!text.empty()) text += ", ";
            text += document.GetElementName(child) + " " + document.GetAttributeValue(child, "Id") + " " +
                    document.GetAttributeValue(child, "Name");
            // Braces are written only for an element that has children, so a leaf ends after its
            // name. A File with Id 1 and Name a.c holding one Fun with Id 2 and Name f gives "File
            // 1 a.c {Fun 2 f}".
            if (document.GetIndex()[child].firstChild != 0) text += " {" + Outline(document, child) + "}";
        }
        return text;
    }

    // Attribute of every child element, in order.
    static std::vector<std::string> ChildAttributes(const CXmlDoc& document, XmlElemId element, const char* name) {
        std::vector<std::string> values;
        for (XmlElemId child = document.GetIndex()[element].firstChild; child != 0;
             child = document.GetIndex()[child].nextSibling) {
            values.push_back(document.GetAttributeValue(child, name));
        }
        return values;
    }

private:
    // Runs while the documents member is being initialised, so it may touch only members declared
    // before it. The project folder is created first because both documents are opened inside it.
    project::ProjectDocuments OpenDocuments() {
        const std::string projectRoot = sourceFolder.Below("proj");
        platform::CreateFolders(projectRoot);
        project::ProjectDocuments opened(program.Path(), projectRoot, false);
        const std::string projectFolder = opened.CreateProjectFolder();
        opened.OpenProjectFile(projectFolder, "");
        opened.OpenAbstractFile(projectFolder, "");
        return opened;
    }
    static project::SourceFileSet Numbered(const std::vector<std::string>& sources) {
        project::SourceFileSet numbered;
        // The size is read before the insertion, so numbering starts at 1 and follows the order of
        // the list: the first source gets 1, the second 2.
        for (const std::string& source : sources) numbered.emplace(source, static_cast<int>(numbered.size()) + 1);
        return numbered;
    }

    // Keep this order of members: the two folders must exist before documents is opened in them,
    // and documents and files before the database that is built from them. Destruction runs the
    // other way, so the folders outlive the documents and the database.
    TestFolder program;
    TestFolder sourceFolder;
    project::ProjectDocuments documents;
    project::SourceFileSet files;
    project::ProjectDatabase database;
};

}  // namespace project_testing
