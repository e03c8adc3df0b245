/*
 * Text makers build single records, AbsFile collects them per file, and WriteAbstract joins them
 * into one document at the path where the analyzer looks for it. Analyzer then creates an object
 * that already knows its source files but has loaded nothing. A test therefore writes the
 * abstract, asks for the analyzer and calls the load itself. The strings root and output are the
 * base of the paths made here, so documents and file table agree.
 */
#pragma once
// A project of hand-made documents for the project analyzer: a source root "src" (the
// project name), an output folder holding src/src.abs and src/src.prj, and markup makers
// for the abstract's records.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/project/project_analyzer.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "project_test_folder.h"

namespace project_testing {

// One File element of the abstract; each list holds the records' markup.
struct AbsFile {
    int index = 0;
    std::vector<std::string> functions;
    std::vector<std::string> calls;
    std::vector<std::string> variables;
    std::vector<std::string> spaces;
    std::vector<std::string> declarations;
    std::vector<std::string> pointers;
};

// The leading space lets calls be chained right after an element name. The value is not escaped:
// "obj->draw" is valid in an attribute, but a quote, an ampersand or a "<" would break the
// document.
inline std::string Attr(const std::string& name, const std::string& value) { return " " + name + "=\"" + value + "\""; }

// Parameter types are passed as one text joined by semicolons, such as "int;char".
inline std::string FunXml(int id, const std::string& name, bool isStatic = false, const std::string& space = "",
                          const std::string& className = "", const std::string& params = "") {
    return "<Fun" + Attr("Id", std::to_string(id)) + Attr("Name", name) + Attr("RetType", "int") +
           Attr("WholeNamespaceName", space) + Attr("ClassName", className) + Attr("WholeParamType", params) +
           Attr("IfStatic", isStatic ? "1" : "0") + "/>";
}

// The server name is the whole call expression, such as "obj->draw"; cutting it down to the member
// is left to the reader under test. The server id may be negative.
inline std::string CallXml(int id, int serverId, const std::string& serverName, int clientId = 1) {
    return "<FunUseItem" + Attr("Id", std::to_string(id)) + Attr("ClientFunSeq", std::to_string(clientId)) +
           Attr("ClientFunName", "caller") + Attr("ServerFunSeq", std::to_string(serverId)) +
           Attr("ServerFunName", serverName) + "/>";
}

// users empty: no ClientFunSeqList.
inline std::string VarXml(int id, const std::string& name, bool isStatic, bool isExtern, const std::string& type,
                          const std::string& users = "", const std::string& space = "") {
    std::string xml = "<Var" + Attr("Id", std::to_string(id)) + Attr("Name", name) + Attr("Type", type) +
                      Attr("IfStatic", isStatic ? "1" : "0") + Attr("IfExtern", isExtern ? "1" : "0") +
                      Attr("WholeNamespaceName", space) + "><DefaultVal/>";
    // Leaving the element out, instead of writing it empty, gives the reader a variable without
    // any user list.
    if (!users.empty()) xml += "<ClientFunSeqList>" + users + "</ClientFunSeqList>";
    return xml + "</Var>";
}

// The id is the same for each record, so two of them differ by their whole name alone.
inline std::string SpaceXml(const std::string& wholeName) { return "<Space Id=\"1\"" + Attr("WholeName", wholeName) + "/>"; }

// The static flag is text and not a bool, so that a test can also write an empty value. The
// namespace and parameter attributes are named differently from those of a Fun record.
inline std::string DeclXml(int id, const std::string& name, const std::string& space = "",
                           const std::string& className = "", const std::string& params = "",
                           const std::string& staticText = "0") {
    return "<DeclItem" + Attr("Id", std::to_string(id)) + Attr("Name", name) + Attr("IfStatic", staticText) +
           Attr("WholeSpaceName", space) + Attr("ClassName", className) + Attr("ParamTypeList", params) + "/>";
}

inline std::string PointerXml(int id, int target) {
    return "<VarUse" + Attr("Id", std::to_string(id)) + Attr("PtToFunSeq", std::to_string(target)) + "/>";
}

// An empty list still gives an opening and a closing tag, so the group is present without records.
inline std::string Group(const char* name, const std::vector<std::string>& records) {
    std::string xml = std::string("<") + name + ">";
    for (const std::string& record : records) xml += record;
    return xml + "</" + name + ">\r\n";
}

class AnalyzerProject {
    TestFolder folder;  // first: the paths below are made from it

public:
    std::string root = folder.Below("src");
    std::string output = folder.Below("out");

    std::string Source(const std::string& relative) const { return root + "/" + relative; }
    std::string AbsPath() const { return output + "/src/src.abs"; }
    std::string PrjPath() const { return output + "/src/src.prj"; }

    // Files keep the order given and are not sorted by index, because tests depend on which File
    // comes first. The GloVarUse group is always written empty.
    void WriteAbstract(const std::vector<AbsFile>& files) const {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Project Name=\"src\">\r\n";
        for (const AbsFile& file : files) {
            text += "<File" + Attr("Index", std::to_string(file.index)) + ">\r\n" + Group("FunDef", file.functions) +
                    Group("FunUse", file.calls) + Group("GloVarDef", file.variables) + Group("GloVarUse", {}) +
                    Group("Namespace", file.spaces) + Group("FunDecl", file.declarations) +
                    Group("PointerToFunVarUse", file.pointers) + "</File>\r\n";
        }
        Write(AbsPath(), text + "</Project>\r\n");
    }

    // A project file whose root holds the given children.
    void WriteProjectFile(const std::string& children) const {
        Write(PrjPath(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Project" + Attr("SrcFolder", root) + ">\r\n" +
                             children + "</Project>\r\n");
    }

    // Node id index + 20000 -> the source "fINDEX.c" below the root (the analyzer's kind,
    // not the extension, decides how functions match).
    std::map<int, std::string> FileTable(const std::vector<int>& indexes) const {
        // Index 3, for example, gives the entry 20003 with the path of f3.c below the root. An
        // index listed twice adds only one entry, as emplace keeps the first.
        std::map<int, std::string> table;
        for (int index : indexes) table.emplace(index + 20000, Source("f" + std::to_string(index) + ".c"));
        return table;
    }

    // The file table is set before the analyzer is handed out, so the caller can load at once. The
    // indexes should be those of the File elements in the abstract.
    std::unique_ptr<project::ProjectAnalyzer> Analyzer(const std::vector<int>& indexes, int kind = 100) const {
        auto analyzer = std::make_unique<project::ProjectAnalyzer>(root, output, output, kind);
        analyzer->SetProjectFiles(FileTable(indexes));
        return analyzer;
    }

    // The parent folder is created first, because nothing else in this class makes the src folder
    // below the output. Being static, it also serves tests that write a whole document of their
    // own.
    static void Write(const std::string& path, const std::string& text) {
        platform::CreateFolders(platform::ParentFolder(path));
        platform::WriteFile(path, text);
    }

    const TestFolder& Folder() const { return folder; }
};

}  // namespace project_testing
