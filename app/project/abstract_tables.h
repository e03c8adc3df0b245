#pragma once
// The project abstract (.abs) as a project run holds it in memory: per file the seven
// tables of its File element, read once at the start of the run.
#include <map>
#include <string>
#include <vector>

namespace project {

struct AbsFunDefData {
    int id = 0;
    std::string name;
    bool isStatic = false;
    std::string retType;
    std::string wholeNamespaceName;
    std::string className;
    std::vector<std::string> paramTypes;
};

struct AbsFunUseData {
    int id = 0;
    int clientFunSeq = 0;
    std::string clientFunName;
    int serverFunSeq = 0;  // negative: minus the id of the declaration the call goes to
    std::string serverMemberName;
};

struct AbsGloVarData {
    int id = 0;
    std::string name;
    bool isStatic = false;
    bool isExtern = false;
    std::string type;
    std::string wholeNamespaceName;
};

struct AbsFunDeclData {
    int id = 0;
    std::string name;
    bool isStatic = false;
    std::string wholeNamespaceName;
    std::string className;
    std::vector<std::string> paramTypes;
};

struct AbsFileTables {
    std::map<int, AbsGloVarData> globalVariables;         // by variable id
    std::map<int, std::string> variableUsers;             // variable id -> "1,3" as written
    std::multimap<std::string, AbsFunDefData> functions;  // by name, document order
    std::multimap<std::string, AbsFunUseData> calls;      // by called member name
    std::map<std::string, std::string> namespaces;        // whole name -> itself
    std::map<int, AbsFunDeclData> declarations;           // by declaration id
    std::map<int, int> pointerUses;                       // use id -> referenced function id
};

// A global variable definition found somewhere in the project, with the index of its file;
// id -1 when there is none.
struct FoundGlobalVar {
    AbsGloVarData definition;
    int fileIndex = 0;
};

}  // namespace project
