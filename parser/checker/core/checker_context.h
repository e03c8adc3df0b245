#pragma once
// CheckerContext: what every part of the rule checker works over while one file is checked.
// The entry object (CRuleChecker) owns one context and the parts; each part reads the
// context through the names CheckerBase gives it.
//  - the token walk: the lexer over the .ref text and its cursor (the current line, the
//    token a handler consumed last), the parse failure flag and the walk's depth;
//  - the inputs of the earlier stages (CheckerInputs), under the names handlers read them by;
//  - the state by lifetime: FileState, FunctionState (on a FunctionStack), ScopeStack and
//    WalkStacks, the ConstructFlags and the working values of the construct being read;
//  - the violation log, and the parts, so that one part hands a construct to the part
//    whose handler owns it.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/expr/exp_node.h"
#include "core/expr/exp_parser.h"
#include "core/scanner/token_scanner.h"
#include "core/stream/bren_stream.h"
#include "core/types/type_info.h"
#include "model/records/records.h"
#include "model/rules/rule_registry.h"
#include "model/rules/violation_log.h"
#include "parser/checker/checker_inputs.h"
#include "parser/checker/state/construct_flags.h"
#include "parser/checker/state/declaration_work.h"
#include "parser/checker/state/expression_work.h"
#include "parser/checker/state/file_state.h"
#include "parser/checker/state/function_state.h"
#include "parser/checker/state/scope_stack.h"
#include "parser/checker/state/statement_work.h"
#include "parser/checker/state/walk_stacks.h"
#include "parser/layout/source_text_lines.h"

class DeclarationChecker;
class FunctionHeadReader;
class VariableDeclaratorChecker;
class TypeNameLookup;
class ExpressionChecker;
class CallResolver;
class VariableUseRecorder;
class MemberTypeLookup;
class StatementChecker;
class NamespaceChecker;
class RefLineChecker;

struct CheckerContext {
    // A context over the given inputs; over inputs of its own (which the setters fill)
    // when there are none.
    explicit CheckerContext(const CheckerInputs* given) : inputs(given != nullptr ? *given : ownInputs) {}
    CheckerContext(const CheckerContext&) = delete;
    CheckerContext& operator=(const CheckerContext&) = delete;

    using LineMap = std::map<int, SourceLineEntry>;
    using LineInfoMap = std::map<int, std::map<int, LineRangeEntry>>;
    using IncludeNameMap = CheckerInputs::IncludeNameMap;
    using MacroTable = CheckerInputs::MacroTable;

    // ---- The token walk ----
    int currentLine = 0;
    bool commentSwitch = false;
    CTokenScanner lexer;
    TokenRange lastToken{};  // token range member: the token a handler consumed last
    bool parseFailed = false;
    // The failure cannot be passed over: nesting past a bound, or a body the text ends in.
    bool failedBeyondPassOver = false;
    int walkDepth = 0;
    // Brace lists being read again from their text: at most one at a time, since a list
    // inside the text is read by that re-read itself.
    int braceListReReads = 0;
    // The constructs the walk could not read and passed over: how many, and the formatted
    // line of each.
    int passOverCount = 0;
    std::vector<int> passOverLines;
    CTypeInfo typeModule;
    // ---- Inputs ----
    // The checker's own inputs, which the setters fill, and the inputs it reads: its own
    // or those it was built with.
    CheckerInputs ownInputs;
    const CheckerInputs& inputs;
    // The names the handlers read the inputs by.
    const std::map<std::string, std::string>& libraryClassNames = inputs.libraryClassNames;
    const bool& driverFlag = inputs.fromPipeline;
    const int& flowHeader1 = inputs.mainLineCount;
    const int& flowHeader3 = inputs.mainBlankLineCount;
    const IncludeNameMap& includeList = inputs.includeNames;
    const std::map<std::string, int>& operatorSpecTable = inputs.typeSizes;
    const std::map<std::string, FunNameData>& specialNameTable = inputs.libraryFunctions;
    const std::map<std::string, int>& assignSpecTable = inputs.constantFunctions;
    const std::map<std::string, std::string>& libCallSpecTable = inputs.restrictedCalls;
    const std::multimap<int, int>& sourceLayoutMap = inputs.sourceLayoutMap;
    const LineMap& lineMap = inputs.lineMap;
    const std::map<int, std::string>& lineFileMap = inputs.includedFilePaths;
    const LineInfoMap& lineInfoMap = inputs.lineInfoMap;
    const std::vector<std::array<int, 3>>& lineTripleList = inputs.addedBraces;
    const int& nameLengthLimit = inputs.limits.nameLength;
    const int& secondNameLengthLimit = inputs.limits.variableNameLength;
    const int& logicOpLimit = inputs.limits.logicalConditions;
    const int& blankLineLimit = inputs.limits.blankLines;
    const int& lineLengthLimit = inputs.limits.lineLength;
    const int& declLimit = inputs.limits.declarationDepth;
    const int& paramCountLimit = inputs.limits.paramCount;
    const int& nestingLimit = inputs.limits.nesting;
    const int& specInfoFlag = inputs.specInfoCheckerFlag;
    const std::map<std::string, std::string>& cppKeywordSet = inputs.cppKeywords;
    const std::map<char, char>& nameCharSet1 = inputs.lowerCaseLetters;
    const std::map<char, char>& nameCharSet2 = inputs.upperCaseLetters;
    const std::map<char, char>& nameCharSet3 = inputs.otherNameCharacters;
    const std::map<std::string, StructData>& sysStructTable = inputs.headerDeclarations.structs;
    const std::map<std::string, UnionData>& sysUnionTable = inputs.headerDeclarations.unions;
    const std::map<std::string, EnumData>& sysEnumTable = inputs.headerDeclarations.enums;
    const std::multimap<std::string, TypedefData>& sysTypedefTable = inputs.headerDeclarations.typedefsByType;
    const std::map<std::string, VariantData>& sysVariableTable = inputs.headerDeclarations.variables;
    const std::multimap<std::string, TypedefData>& sysTypeNameMap = inputs.headerDeclarations.typedefsByName;
    const MacroTable& macroTable = inputs.macros;
    const std::vector<MacroData>& undefinedMacroList = inputs.undefinedMacros;
    // ---- The state of the check, by lifetime ----
    FileState file;          // the whole file: the writer's tables, counters, the function table
    FunctionStack functions;  // the function walked, and those that enclose it
    ScopeStack scopes;       // the open scopes and blocks, innermost last
    WalkStacks walk;         // the other stacks of nested constructs, innermost last
    ConstructFlags flags;    // the modes a construct's handler sets for the part it reads
    // The working values one construct's handlers hand on from one step to the next.
    DeclarationWork declarationWork;
    StatementWork statementWork;
    ExpressionWork expressionWork;
    // The findings, filed into the violation maps of the file's tables.
    rules::ViolationLog violationLog{rules::DuplicateRule::kSameLineAndRule, file.tables.violationMap,
                                     file.tables.secondViolationMap};
    // The source files as read, for the findings about how the source is written.
    SourceTextLines sourceTexts;

    // ---- The parts (CheckerParts registers them) ----
    DeclarationChecker* declarations = nullptr;
    FunctionHeadReader* functionHeads = nullptr;
    VariableDeclaratorChecker* variableDeclarators = nullptr;
    TypeNameLookup* typeNames = nullptr;
    ExpressionChecker* expressions = nullptr;
    CallResolver* calls = nullptr;
    VariableUseRecorder* variableUses = nullptr;
    MemberTypeLookup* memberTypes = nullptr;
    StatementChecker* statements = nullptr;
    NamespaceChecker* namespaces = nullptr;
    RefLineChecker* refLines = nullptr;
};
