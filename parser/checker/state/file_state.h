#pragma once
// FileState: what the checker keeps for the whole file it checks. Most of it is the
// tables that the hand-over gives the intermediate file writer (functions, variables,
// classes, statements, uses ...); the rest is counters and lists that run on through the
// file. What one construct sets for the next step of it lives elsewhere: the walk's
// stacks (WalkStacks), the construct flags (ConstructFlags) and the working values of the
// declaration, statement or expression being read (DeclarationWork, StatementWork,
// ExpressionWork).
#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/records/records.h"
#include "parser/checker/state/class_method_index.h"
#include "parser/checker/state/class_table.h"
#include "parser/checker/state/function_name_index.h"
#include "parser/checker/state/namespace_table.h"
#include "parser/checker/state/variable_table.h"
#include "parser/checker/state/walk_records.h"
#include "parser/writer/file_tables.h"

struct FileState {
    FileState() = default;
    FileState(const FileState&) = delete;
    FileState& operator=(const FileState&) = delete;

    // The tables the writer reads: the handlers fill them here and the hand-over gives them
    // to the writer as they are (the function list the reformatter made, which the walk
    // extends; the functions, declarations, variables and their uses, the statements,
    // aggregates, classes, namespace bodies, calls, comments and blank lines). The variable,
    // class and namespace tables are filled through the indexes below.
    FileTables tables;

    // The .qk count record as the hand-over gives it to the writer.
    using CountSummary = std::array<int, 7>;

    // ---- The file and the run ----
    std::string rootFolder;
    std::string sourcePath;
    std::string programFolder;
    int runMode = 1;
    int fileKind = 100;
    bool handedOver = false;
    std::string auxBase;
    int flowHeader2 = 0;
    CountSummary countSummary{};
    bool checkerFlag1 = false;
    bool checkerFlag2 = false;

    // ---- Functions: the list and the table ----
    FunctionNameIndex funNameIndex;  // the function list's positions by name
    // The positions in the function list (tables.funNameTable) of the entries named name,
    // ascending.
    std::vector<std::size_t> FunctionsNamed(const std::string& name) { return funNameIndex.Named(tables.funNameTable, name); }
    // The last index given to a definition: a local class's methods take indexes while the
    // enclosing function's walk keeps its own (FunctionState::functionIndex).
    int highestFunctionIndex = 0;
    bool mainFunctionFlag = false;
    std::vector<PendingBlankLineCheck> pendingBlankLineChecks;
    // The macros defined in the source file itself, which the check of macros defined
    // inside a function body reads for every function: the undefined ones first, then the
    // macro table's, each in its order. Listed at the first function; a run, or new macro
    // tables, list them again.
    std::vector<const MacroData*> sourceFileMacros;
    bool sourceFileMacrosListed = false;

    // ---- Function declarations, declarators and parameters ----
    // The records of the declaration table (tables.funDeclTable) by number, the first in table order of each; made
    // again when the table has grown since (records are added to it, never removed).
    std::unordered_map<int, const FunDeclData*> functionDeclsByNumber;
    std::size_t functionDeclsIndexed = 0;
    // The declarations and definitions of the declaration and function tables by class; the
    // two tables are filed through FileFunctionDecl and FileFunctionRecord to keep it.
    ClassMethodIndex methodsByClass;
    void FileFunctionDecl(const FunDeclData& record) {
        methodsByClass.AddDeclaration(tables.funDeclTable.emplace(record.name, record)->second);
    }
    void FileFunctionRecord(int number, const FunctionInfo& info) {
        tables.functionTable[number] = info;
        methodsByClass.SetDefinition(number, info);
    }
    std::multimap<int, std::string> declaratorNameMap;  // scope number -> local function names
    int functionDeclCounter = 0;
    std::multimap<int, VariantData> functionVariableMap;  // function index -> its variables
    std::map<int, std::vector<VariantData>> parameterListMap;
    std::multimap<std::string, int> paramNameMap;  // function name -> owner class number
    TemplateParamMap templateParamMap;
    std::set<std::string> templateNames;  // the class and function templates defined so far (C++)

    // ---- Variables and their uses ----
    VariableTable variableTable{tables.varTable};  // number -> record, and the records by name
    int lastVariableNumber = 0;
    std::multimap<int, int> declaredNameMap;  // scope number -> variable number
    std::map<std::string, VariantData> declarationNameMap;  // file or namespace variables
    std::map<std::string, int> lookAlikeTable;
    std::map<std::string, int> usedTypeMap;  // type text -> first line used
    std::vector<VarUseData> useList;
    int latestVarUseNumber = 0;
    std::map<int, int> readClassSet;
    std::map<int, int> writtenClassSet;
    std::map<int, std::string> returnTable;  // parameters written through: number -> name

    // ---- Types: aggregates, enums, typedefs, classes, namespaces ----
    std::vector<EnumValueRecord> enumValueTable;
    std::vector<TypedefData> headList4;
    int structCounter = 10000;
    int unionCounter = 15000;
    int unnamedStructCounter = 0;
    int unnamedUnionCounter = 0;
    int unnamedEnumCounter = 0;
    ClassTable classTable{tables.classTable};
    int classCounter = 0;
    int unnamedClassCounter = 0;
    std::map<int, int> relatedIdTable;           // nothing fills it; a class record copies it
    std::map<int, int> deferredNameFunctionSet;  // functions with unresolved class-body names
    // A constructor's initialisers: the writes of members the class declares further down,
    // filed when the class closes.
    std::vector<std::pair<int, VarUseData>> pendingMemberInitialisers;  // class id -> the write
    // A member call in a class body whose object is a member the class declares further
    // down ("member_.f()" above "T member_;"): linked and filed when the class closes.
    struct PendingMemberCall {
        int classId = 0;
        std::string objectName;
        bool throughArrow = false;
        bool element = false;  // the object is an element of the member ("items_[i].f()")
        std::string member;
        std::vector<std::string> argTypes;
        FunUseData use;
    };
    std::vector<PendingMemberCall> pendingMemberCalls;
    // The classes whose bodies are being walked, which the class table holds only from their
    // close: class id -> (its namespace, its bases), so that a member's call of a base's
    // member links inside the body.
    std::map<int, std::pair<int, std::map<std::string, int>>> openClassBases;
    // Objects a condition declares through a qualified type ("if (const n::R r = v)"),
    // which the variable table does not hold: (function, name) -> the type text.
    std::map<std::pair<int, std::string>, std::string> conditionObjectTypes;
    std::vector<ScopeNameRecord> scopeNameList;
    // C++ alias declarations (using A = S<int>;): the alias -> the class name it names.
    std::map<std::string, std::string> typeAliasClasses;
    NamespaceTable namespaceTable{tables.namespaceTable};  // record key -> namespace body
    int namespaceCounter = 0;
    std::vector<NamespaceAliasInfo> namespaceAliasList;

    // ---- Statements ----
    int whileCount = 0;
    int doCount = 0;
    int ifCount = 0;
    int elseCount = 0;
    int elseIfCount = 0;
    int forCount = 0;
    int switchCount = 0;
    int caseCounter = 0;
    int tryCount = 0;                                     // try and __try statements so far
    int catchCount = 0;                                   // catch clauses so far

    // ---- Expressions: operators, logical chains, calls ----
    int operatorCounter = 0;
    int distinctOperatorCount = 0;
    std::map<std::string, int> distinctOperatorSet;
    int condOpNumber = 0;
    int conditionPartNumber = 0;  // runs on through the file
    int functionUseNumber = 0;
    std::multimap<int, PendingArgument> pendingArgumentMap;  // caller's function index -> argument
};
