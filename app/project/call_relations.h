#pragma once
// Which other project files a file depends on: the files that define the functions it calls
// and those that define the extern global variables it uses. The definitions come from the
// project abstract (.abs), loaded once into per-file tables; the searches skip the asking
// file's own tables, so a file never depends on itself.
#include <map>
#include <set>
#include <string>

#include "app/project/file_table_data.h"
#include "model/xml/xml_doc.h"

namespace project {

class CallRelations {
public:
    struct VariableDefinition {
        int id = 0;
        std::string name;
        bool isStatic = false;
        bool isExtern = false;
        std::string wholeNamespaceName;
    };
    struct FunctionDefinition {
        bool isStatic = false;
        std::string wholeNamespaceName;
        std::string className;
    };
    struct FileDefinitions {
        std::map<int, VariableDefinition> variables;                 // by variable id
        std::multimap<std::string, FunctionDefinition> functions;   // by name, document order
    };

    // Fills the tables from the FunDef and GloVarDef groups of every File of the abstract;
    // the first File of an index wins. A document without a root leaves them empty.
    void LoadAbstractTables(CXmlDoc& abstract);
    const std::map<int, FileDefinitions>& Tables() const { return tables; }

    // The first other file, in ascending index, that defines the variable neither static
    // nor extern; -1 when none does.
    int FindExternVarDefFile(int fileIndex, const std::string& name) const;
    // The last other file whose first non-static definition of the name has the class name
    // and a namespace that equals or contains the given one; -1 when none does.
    int FindFunDefFile(int fileIndex, const std::string& name, const std::string& namespaceName,
                       const std::string& className) const;

    // The name called through a member access: "a.b->c" and "a->b.c" give "c"; a "." or
    // "->" at the very start is no separator (".f" stays ".f").
    static std::string GetMemberName(const std::string& text);

    // Node ids (index + 20000) of the other files defining the extern globals the file uses.
    std::set<int> BuildVarRelations(int fileIndex, const std::multimap<int, VarUseData>& uses,
                                    const std::map<int, VariantData>& variables) const;
    // Plain indexes of the other files defining the declared functions the file calls;
    // classes and namespaces are those of the file in hand.
    std::set<int> BuildFunRelations(int fileIndex, const std::map<int, FunUseData>& calls,
                                    const std::multimap<std::string, FunDeclData>& declarations,
                                    const std::map<int, ClassInfo>& classes,
                                    const std::map<int, NamespaceInfo>& namespaces) const;

private:
    static void ReadFunctionDefinitions(CXmlDoc& abstract, FileDefinitions& file);
    static void ReadVariableDefinitions(CXmlDoc& abstract, FileDefinitions& file);

    std::map<int, FileDefinitions> tables;
};

}  // namespace project
