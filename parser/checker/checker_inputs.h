#pragma once
// CheckerInputs: everything the rule checker of one source receives from the stages before
// it, as one value: the first stage's counters and tables, the settings of the program
// folder's data files and the reformatter's line maps. The pipeline fills it once the
// reformatter is done and hands it to the checker by const reference. The checker's setters
// of the design (SetSysTable3, SetFlowHeader1, SetNameCharSet1, ...) fill the same fields one
// at a time; each field names the setter it stands for.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/records/declarations.h"
#include "model/records/functions.h"
#include "model/records/includes.h"
#include "model/records/macros.h"

// The limits that the checker's rules compare with: the specinfo.txt value, overridden by
// the met_val.xml id in brackets (data/README.md). Each starts where a checker that was
// given no limits stands.
struct CheckerLimits {
    int nameLength = 0;          // [1] rules 1130, 1131, 1132 (SetNameLengthLimit)
    int variableNameLength = 0;  // [2] rule 1201 (SetSecondNameLengthLimit)
    int logicalConditions = 0;   // [3] conditions of one logical expression, rule 1162 (SetLogicOpLimit)
    int blankLines = 0;          // [5] blank lines required after a function, rule 1293 (SetBlankLineLimit)
    int lineLength = 0;          // [6] rule 1282 (SetLineLengthLimit)
    int declarationDepth = 0;    // [7] block depth of a local declaration, rule 1289 (SetDeclLimit)
    int paramCount = 3;          // [26] parameters of a function, rule 1095 (SetParamCountLimit)
    int nesting = 0;             // specinfo 018: branches of one else-if chain, rule 1288 (SetNestingLimit)

    bool operator==(const CheckerLimits&) const = default;
};

// The declarations that the first stage merged from the included system headers.
struct HeaderDeclarations {
    std::map<std::string, StructData> structs;                // SetSysStructTable
    std::map<std::string, UnionData> unions;                  // SetSysUnionTable
    std::map<std::string, EnumData> enums;                    // SetSysTable3
    std::multimap<std::string, TypedefData> typedefsByType;   // SetSysTable4: by the type a typedef names
    std::map<std::string, VariantData> variables;             // SetSysTable5: variables and functions
    std::multimap<std::string, TypedefData> typedefsByName;   // SetSysTable6: by the typedef's own name

    bool operator==(const HeaderDeclarations&) const = default;
};

struct CheckerInputs {
    using MacroTable = std::multimap<std::string, MacroData>;
    // The name as written in #include -> (that name, the path it was found at).
    using IncludeNameMap = std::map<std::string, std::pair<std::string, std::string>>;

    // ---- The first stage -----------------------------------------------------------
    // The main file's line and blank-line counts: the first and the third number of the
    // .qk header (SetFlowHeader1, SetFlowHeader3).
    int mainLineCount = 0;
    int mainBlankLineCount = 0;
    IncludeNameMap includeNames;                    // SetIncludeList
    MacroTable macros;                              // SetMacroTables: defined at the end of the run
    std::vector<MacroData> undefinedMacros;         // SetMacroTables: removed by #undef
    HeaderDeclarations headerDeclarations;
    std::map<int, std::string> includedFilePaths;   // SetLineFileMap: include number -> full path

    // ---- The data files: specinfo.txt, met_val.xml, Cppclass.dat ---------------------
    std::map<std::string, int> typeSizes;                  // SetOperatorSpecTable (002): bytes of a type
    std::map<std::string, FunNameData> libraryFunctions;   // SetSpecialNameTable (003, 033): with return type
    std::map<std::string, int> constantFunctions;          // SetAssignSpecTable (033): allowed in constants
    std::map<std::string, std::string> restrictedCalls;    // SetLibCallSpecTable (001): calls drawing rule 1109
    std::map<std::string, std::string> cppKeywords;        // SetCppKeywordSet (012)
    // The characters a literal may hold (rule 1250): a character of none of the three sets
    // draws the rule (SetNameCharSet1, 2, 3: specinfo 014, 015, 016).
    std::map<char, char> lowerCaseLetters;
    std::map<char, char> upperCaseLetters;
    std::map<char, char> otherNameCharacters;
    int specInfoCheckerFlag = 0;                           // SetSpecInfoFlag (011): read by no check
    std::map<std::string, std::string> libraryClassNames;  // SetLibraryClassNames: Cppclass.dat
    CheckerLimits limits;

    // ---- The reformatter -------------------------------------------------------------
    std::vector<FunNameData> functionList;  // SetFunNameTable: one record per function definition
    SourceLineMap lineMap;                  // SetLineMap: .ref line -> source line and include number
    LineInfoMap lineInfoMap;                // SetLineInfoMap: include number -> source line -> .ref lines
    std::vector<AddedBraceData> addedBraces;  // SetLineTripleList: braces put around statements
    MarkedNameSet maybeUnusedNames;           // the names marked [[maybe_unused]] (C++)
    MarkedNameSet noReturnNames;              // the functions marked as never returning (C++)

    // ---- The run ---------------------------------------------------------------------
    // Set by the pipeline's run (SetDriverFlag): one path of the check of local aggregate
    // declarations runs only then.
    bool fromPipeline = false;
    // Construct kind -> its brace placement in the source (SetSourceLayoutMap, rule 1303);
    // nothing in the pipeline fills it yet.
    std::multimap<int, int> sourceLayoutMap;
};
