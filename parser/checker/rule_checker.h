#pragma once
// CRuleChecker: the second-stage rule checker. One object checks one source file: the
// pipeline constructs it over the CheckerInputs of the first stage and the reformatter,
// calls AnalyzeFile once with the source's unit and destroys it.
//
// The walk is one recursive descent over the tokens of the file's normalised text (the
// ".ref" file below the aux base path). Every handler takes the token at which its
// construct starts and the stream end, and returns the token at which its caller goes on;
// each consumes at least one token or returns the end of the stream. A construct the walk
// cannot start sets the parse failure flag, which ends the walk and fails the file.
//
// Where to find things (DESIGN):
// - A statement's handler: stmt/, one source per kind of statement (stmt/loops.cpp has
//   CheckWhile and CheckDo, stmt/if_statements.cpp CheckIf, stmt/switch_statements.cpp
//   CheckSwitch ...); stmt/statements.cpp is the dispatcher (CheckStatement) that picks it.
// - A declaration's handler: decl/ (CheckExternalDecl, CheckDeclaration, CheckDeclarator,
//   the function header and definition, aggregates, enums, typedefs); an expression's:
//   expr/ (CheckExpression in expr/expression_dispatch.cpp dispatches on the node kind).
// - A rule's check: find the rule's id in model/rules/rule_table.inc (1095 is
//   TooManyParameters), then its constant (rules::kTooManyParameters) under
//   parser/checker: the handler that records it holds its check.
// - The state by lifetime (state/): FileState (`file.`: the tables handed to the writer,
//   counters and flags that run through the file), FunctionState (`function.`: what one
//   function body collects; a body starts from a fresh value) and ScopeStack (`scopes.`:
//   the open scopes and block stacks, which handlers push on entering a body and pop on
//   leaving it). The token walk (lexer, currentLine, lastToken) and the inputs of the
//   earlier stages (CheckerInputs) stay on this object.
// - The per-file run and what surrounds the walk: core/ (the object, AnalyzeFile, the
//   violation recording, token access, the passes after the walk, the hand-over to the
//   writer); codes and small helpers that several folders share: core/checker_kinds.h and
//   core/checker_helpers.h.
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
#include "parser/checker/state/file_state.h"
#include "parser/checker/state/function_state.h"
#include "parser/checker/state/scope_stack.h"

struct SourceUnit;

class CRuleChecker {
public:
    using iterator = BrenStream::iterator;
    using ViolationMap = rules::ViolationLog::Map;
    using MacroTable = CheckerInputs::MacroTable;
    using DeclNameMap = ::DeclNameMap;
    using ScopeNameTable = ::ScopeNameTable;
    using LineMap = std::map<int, SourceLineEntry>;
    using LineInfoMap = std::map<int, std::map<int, LineRangeEntry>>;
    using CountSummary = FileState::CountSummary;
    using OperandRecord = ::OperandRecord;
    using PendingArgument = ::PendingArgument;
    using NamespaceAliasInfo = ::NamespaceAliasInfo;
    using IncludeNameMap = CheckerInputs::IncludeNameMap;

    // Nesting of the walk (linkage blocks, templates, namespaces, classes, aggregates,
    // blocks) beyond which the file fails instead of exhausting the stack.
    static constexpr int kMaxWalkDepth = 200;

    // A checker of its own inputs, all empty: the setters fill them (tests, the probe).
    CRuleChecker();
    // A checker that reads the inputs the earlier stages handed over; they outlive it.
    explicit CRuleChecker(const CheckerInputs& given);

    CRuleChecker(const CRuleChecker&) = delete;
    CRuleChecker& operator=(const CRuleChecker&) = delete;

    // ---- Setters of the design (each keeps a copy) ---------------------------------
    // Each fills one field of the checker's own inputs (CheckerInputs names the setter by
    // each field); a checker built over given inputs throws std::logic_error instead.
    void SetLibraryClassNames(std::map<std::string, std::string> names) {
        OwnInputs().libraryClassNames = std::move(names);
    }
    void SetDriverFlag(bool value) { OwnInputs().fromPipeline = value; }
    // The function list is the checker's own in either case: the walk extends it.
    void SetFunNameTable(std::vector<FunNameData> list) { file.funNameList = std::move(list); }
    void SetFlowHeader1(int value) { OwnInputs().mainLineCount = value; }
    void SetFlowHeader3(int value) { OwnInputs().mainBlankLineCount = value; }
    void SetIncludeList(IncludeNameMap names) { OwnInputs().includeNames = std::move(names); }
    void SetOperatorSpecTable(std::map<std::string, int> table) { OwnInputs().typeSizes = std::move(table); }
    void SetSpecialNameTable(std::map<std::string, FunNameData> table) {
        OwnInputs().libraryFunctions = std::move(table);
    }
    void SetAssignSpecTable(std::map<std::string, int> table) { OwnInputs().constantFunctions = std::move(table); }
    void SetLibCallSpecTable(std::map<std::string, std::string> table) {
        OwnInputs().restrictedCalls = std::move(table);
    }
    void SetSourceLayoutMap(std::multimap<int, int> map) { OwnInputs().sourceLayoutMap = std::move(map); }
    // The source's paths belong to the unit that AnalyzeFile is given; the designed form
    // of AnalyzeFile takes the root folder from here.
    void SetSourceFilePath(std::string path) { file.sourcePath = std::move(path); }
    void SetRootFolder(std::string folder) { file.rootFolder = std::move(folder); }
    void SetLineMap(LineMap map) { OwnInputs().lineMap = std::move(map); }
    void SetLineFileMap(std::map<int, std::string> map) { OwnInputs().includedFilePaths = std::move(map); }
    void SetLineInfoMap(LineInfoMap map) { OwnInputs().lineInfoMap = std::move(map); }
    void SetLineTripleList(std::vector<std::array<int, 3>> list) { OwnInputs().addedBraces = std::move(list); }
    void SetNameLengthLimit(int value) { OwnInputs().limits.nameLength = value; }
    void SetSecondNameLengthLimit(int value) { OwnInputs().limits.variableNameLength = value; }
    void SetLogicOpLimit(int value) { OwnInputs().limits.logicalConditions = value; }
    void SetBlankLineLimit(int value) { OwnInputs().limits.blankLines = value; }
    void SetLineLengthLimit(int value) { OwnInputs().limits.lineLength = value; }
    void SetDeclLimit(int value) { OwnInputs().limits.declarationDepth = value; }
    void SetParamCountLimit(int value) { OwnInputs().limits.paramCount = value; }
    void SetNestingLimit(int value) { OwnInputs().limits.nesting = value; }
    void SetSpecInfoFlag(int value) { OwnInputs().specInfoCheckerFlag = value; }
    void SetCppKeywordSet(std::map<std::string, std::string> names) { OwnInputs().cppKeywords = std::move(names); }
    void SetNameCharSet1(std::map<char, char> set) { OwnInputs().lowerCaseLetters = std::move(set); }
    void SetNameCharSet2(std::map<char, char> set) { OwnInputs().upperCaseLetters = std::move(set); }
    void SetNameCharSet3(std::map<char, char> set) { OwnInputs().otherNameCharacters = std::move(set); }
    void SetSysStructTable(std::map<std::string, StructData> table) {
        OwnInputs().headerDeclarations.structs = std::move(table);
    }
    void SetSysUnionTable(std::map<std::string, UnionData> table) {
        OwnInputs().headerDeclarations.unions = std::move(table);
    }
    void SetSysTable3(std::map<std::string, EnumData> table) {
        OwnInputs().headerDeclarations.enums = std::move(table);
    }
    void SetSysTable4(std::multimap<std::string, TypedefData> table) {
        OwnInputs().headerDeclarations.typedefsByType = std::move(table);
    }
    void SetSysTable5(std::map<std::string, VariantData> table) {
        OwnInputs().headerDeclarations.variables = std::move(table);
    }
    void SetSysTable6(std::multimap<std::string, TypedefData> map) {
        OwnInputs().headerDeclarations.typedefsByName = std::move(map);
    }
    void SetMacroTables(MacroTable macros, std::vector<MacroData> undefined) {
        OwnInputs().macros = std::move(macros);
        OwnInputs().undefinedMacros = std::move(undefined);
    }
    const CheckerInputs& GetInputs() const { return inputs; }

    // ---- The per-file run ------------------------------------------------------------
    // Checks the unit's .ref text (below its aux base): 1 on success, 0 when the text
    // cannot be read or the walk met a construct it cannot parse (nothing is handed over
    // then). The tables are handed over and written only when runMode and writeFlag are
    // both 1; a file that could not be written then fails the run (0) too.
    int AnalyzeFile(const SourceUnit& unit, int runMode, int writeFlag);
    // The same for the unit of sourcePath below the root folder set before (SetRootFolder)
    // with programFolder as the program folder.
    int AnalyzeFile(std::string sourcePath, std::string programFolder, int runMode, int writeFlag);
    // 101 for a C++ source (cpp, CPP, cc, cxx, c++), 102 for h or H, 100 for the rest.
    static int FileKindOfPath(const std::string& path);
    // The path of the checked source as the first stage's records name files: relative
    // to the root folder, or to the source's own folder when there is no root.
    std::string RelativeSourcePath() const;
    // A file name of the line-file map (a full path) named as RelativeSourcePath names the
    // checked source; a name that is already relative stays as it is.
    std::string RelativePathOf(const std::string& path) const;

    // ---- Violation recording and line lookups ----------------------------------------
    // Records a finding once per (formatted line, rule); a negative sourceLine asks for the
    // lookup through the line map. A finding of kind kNamespace gets the innermost scope's
    // owner (or the line's owner) as its scope, every other one -1.
    void AddViolation(int line, rules::RuleId rule, ViolationKind kind, std::string text, int sourceLine);
    // The same with the scope given by the caller.
    void AddViolationAt(int line, rules::RuleId rule, ViolationKind kind, int scope, std::string text, int sourceLine);
    // The source line of a formatted line and, in fileName, its file; the formatted line
    // itself and an empty name when the line map does not hold it.
    int SourcePositionOf(int line, std::string& fileName) const;
    // The file name held under a line-file key; empty when absent.
    std::string SourceFileOf(int key) const;
    // The formatted line of a source line of file `key`; -1 when absent.
    int FormattedLineOf(int sourceLine, int key) const;
    static bool IsSimpleOperand(const nodNew* node);

    // ---- Token access ----------------------------------------------------------------
    // The next token at or after pos; the current line follows the line breaks passed
    // (look-ahead reads with recordFlag 0 move it too).
    TokenRange NextToken(iterator pos, iterator end, int recordFlag);
    // The text from first up to last, continued lines joined and a line break after a
    // comma dropped; it stops at the end of the stream.
    static std::string TokenRangeText(iterator first, iterator last);
    // Passes the rest of a statement: the token after its ';', or a '}' that closes the
    // enclosing block (not consumed), or the end.
    TokenRange SkipStatement(TokenRange token, iterator end);
    // The line-file key of a formatted line; -1 when the line map does not hold it.
    int FileNumberOfLine(int line) const;

    // ---- External declarations and templates -----------------------------------------
    TokenRange CheckExternalDecl(TokenRange token, iterator end);
    TokenRange CheckNextExternalDecl(TokenRange token, iterator end);  // never stands still
    TokenRange CheckTemplate(TokenRange token, iterator end);
    void AddTemplateParam(TokenRange start, TokenRange stop, iterator end);

    // ---- Declarations, function definitions, aggregates ------------------------------
    TokenRange CheckDeclaration(TokenRange token, iterator end);
    TokenRange CheckFunctionHeader(TokenRange token, iterator end);
    bool SkipBracketedName(TokenRange& beforePrevious, TokenRange& previous, TokenRange& current,
                           std::vector<std::string>& tokens, iterator end);
    TokenRange CheckFunctionDef(TokenRange brace, iterator end);
    // The rules of a definition against its earlier declaration (kFunctionWithoutPrototype,
    // kPrototypeWithoutParameterTypes) and of its parameter count.
    void CheckDefinitionAgainstPrototype(const FunDeclData& prototype);
    TokenRange CheckStructDef(TokenRange token, iterator end, int inTypedef);
    TokenRange CheckUnionDef(TokenRange token, iterator end, int inTypedef);
    TokenRange CheckEnumDef(TokenRange token, iterator end, int inTypedef);
    TokenRange CheckTypedef(TokenRange token, iterator end);
    // Closes the scope with the given key: its variables and local function declarations
    // get the current line as end line, its using records endLine; returns how many of the
    // first two got one.
    int CloseScope(int key, int endLine);

    // ---- Statements, classes and namespaces ------------------------------------------
    TokenRange CheckStatement(TokenRange token, iterator end, int line, int statementKind, int depth);
    TokenRange CheckBlockStatement(TokenRange brace, iterator end, int line, int statementKind, int depth);
    TokenRange CheckClassBody(TokenRange token, iterator end, int inTypedef);
    // The head of a named class from its name: the name (the last part of "Outer::Inner")
    // with its rules, template arguments, "final" and the base list; the token after it.
    TokenRange ReadClassHead(TokenRange nameToken, iterator end, ClassInfo& record);
    TokenRange CheckNamespace(TokenRange token, iterator end);
    TokenRange CheckUsing(TokenRange token, iterator end);
    TokenRange CheckTemplateDecl(TokenRange token, iterator end);
    // The violation kind of a line and, in ownerId, its owner (function, class, namespace).
    ViolationKind FindOwnerOfLine(int line, int& ownerId) const;
    int OwnerIdOfLine(int line) const;
    ScopeRecord CurrentScopeRecord() const;
    // Line checks over the .ref text.
    void CheckRefFile(std::string refPath);

    // ---- Declarations: handler, function definitions and records, lookups, scopes ----
    // (parser/checker/decl/ and parser/checker/stmt/)
    //
    // Declarator checks the handler dispatches to; each stops at the ';' that ends the
    // declaration (not consumed), at a '}' that ends the enclosing body, or at the end.
    TokenRange CheckDeclarator(TokenRange token, iterator end);
    TokenRange CheckTagDeclaration(TokenRange token, iterator end);
    TokenRange CheckTypedDecl(TokenRange token, iterator end);
    TokenRange CheckImplicitIntDecl(TokenRange token, iterator end);

    // ---- Function declarators and definition headers (decl/) -------------------------
    // The return type text of a declarator's specifier tokens (the name last).
    std::string BuildReturnType(std::vector<std::string> tokens);
    // Rules kPlainChar, kTooManyIndirections, kDeclarationWithoutType, kVoidPointer,
    // kPrototypeWithoutReturnType and kDoublePointer on a declared return type.
    void CheckReturnType(const std::string& returnType, int scopeKind, const std::string& name);
    // Rule kBlankBeforeCallParenthesis when the text from a function's name to the token
    // after it holds a blank after its first character.
    void CheckBlankAfterFunctionName(const std::string& nameText, ViolationKind kind);
    // Rule kNamedAndUnnamedParameters when the parameter list just read (the declarator
    // line map) mixed named and unnamed parameters.
    void CheckNamedAndUnnamedParameters(int line, ViolationKind kind, const std::string& functionName);
    // A declarator's parameter list from its '(': one record per parameter in the
    // declarator list, each checked; the token after the matching ')'.
    TokenRange CheckDeclaratorParamList(TokenRange open, iterator end);
    // Its start: the flags set and the token after the '(' (after "void" in "(void)").
    TokenRange OpenDeclaratorParamList(TokenRange open, iterator end);
    // A declarator after the ',' of a function declaration: filed from a copy of the first
    // declarator's record when it declares a function; the token after it.
    TokenRange CheckNextDeclarator(TokenRange token, iterator end, FunDeclData record);
    // The name of a definition from its scanned tokens: current function name, owner
    // class, inline and main flags, the parameter name map; the token after the name.
    TokenRange CheckFunctionName(std::vector<std::string> tokens, TokenRange current, TokenRange previous,
                                 iterator end, bool operatorFlag);
    // A definition's parameters from the token after its '('; the ')' that closes them.
    TokenRange CheckDefinitionParams(TokenRange first, iterator end);
    // The steps of CheckDefinitionParams: one parameter's tokens checked again as a
    // declarator, and a parameter "T (*name)(...)" or "T (*name)[n]" from its '(' (the
    // group after it at afterGroup).
    void RecheckParameter(TokenRange paramStart, TokenRange stop, int paramLine);
    TokenRange CheckPointerParameter(TokenRange paramStart, TokenRange open, TokenRange afterGroup, iterator end);
    // A pointer-to-array parameter "(*rows)[10]" from its '('; the token after its brackets.
    TokenRange CheckFunctionPointerArray(std::string typeText, TokenRange open, iterator end, int kind);
    // A header "int (*f(int n))[4]" from its first '('; the body's '{'.
    TokenRange CheckArrayFunction(std::vector<std::string> tokens, TokenRange open, iterator end);
    // A constructor's member initialiser list after its ':'; where the parse stopped.
    TokenRange CheckCtorInitialiser(TokenRange first, iterator end);

    bool GetPureVirtualFlag() const { return file.pureVirtualFlag; }
    void SetPureVirtualFlag(bool value) { file.pureVirtualFlag = value; }
    bool GetInlineFlag() const { return file.inlineFlag; }
    const std::string& GetCurrentFunctionName() const { return file.currentFunctionName; }
    const std::string& GetOwnerClassName() const { return file.ownerClassName; }
    const std::multimap<std::string, int>& GetParamNameMap() const { return file.paramNameMap; }
    const std::map<std::string, FunDeclData>& GetPendingDeclarationMap() const { return file.prototypeMap; }
    const std::multimap<int, std::string>& GetDeclaratorNameMap() const { return file.declaratorNameMap; }
    const std::vector<TypeSpec>& GetParamWorkList() const { return file.paramWorkList; }

private:
    // Parentheses nested deeper than this inside one declarator fail the file.
    static constexpr int kMaxDeclaratorNesting = 200;
    // Pushes the scope of a declarator's parameter list (kind 8, keyed by the current line).
    bool PushParameterScope();
    // The template-argument records of the list that opens at '<' (a look-ahead).
    std::vector<TypeSpec> TemplateArgsAt(TokenRange open, iterator end);
    // The '*'/'&' spacing checks of a specifier scan, before the tokens shift.
    void CheckScanMarks(const TokenRange* beforePrevious, TokenRange previous, TokenRange current);
    // The parameter records of a declarator list into a function-declaration record.
    static void StoreParameters(FunDeclData& record, const std::vector<VariantData>& params);
    // The steps of CheckDeclarator. The specifier scan runs up to the name's '(' (or ';',
    // '{', the end): the words read and the storage words among them.
    struct DeclaratorScan {
        std::vector<std::string> tokens;
        bool operatorFlag = false;
        bool staticFlag = false;
        bool externFlag = false;
        bool friendFlag = false;
        TokenRange current{};   // where the scan stopped
        TokenRange previous{};  // the token before it (the name, when there is one)
    };
    FunDeclData NewFunctionDeclRecord(const ScopeRecord& top, int entryLine);
    DeclaratorScan ScanDeclaratorSpecifiers(TokenRange token, iterator end);
    // The declared return type from the scanned words, with the virtual, friend, extern and
    // static marks of the record.
    std::string DeclaredReturnType(TokenRange first, DeclaratorScan& scan, FunDeclData& record);
    // An operator's name tokens up to its parameter list ("operator + (" gives " +").
    std::string ReadOperatorName(TokenRange& current, TokenRange& previous, iterator end);
    // "= 0" and "const" after the parameter list; the token after them.
    TokenRange ReadPureAndConst(TokenRange current, iterator end, FunDeclData& record);
    // The record's owner fields and parameters, filed in the declaration tables.
    void FileFunctionDeclaration(FunDeclData& record, int scopeKind, bool destructor, bool friendFlag, int entryLine);
    // The scope record a definition's header stands in (under its own function scope).
    ScopeRecord HeaderScopeRecord() const;
    // Old-style declarations paired with the parameters they name.
    void PairOldStyleParameters();
    // The steps of CheckFunctionHeader. The specifier scan runs up to the name's '(':
    // the words read and where it stopped; a name made by a macro ("CONCAT2 ( prefix_ ,
    // callback ) (") is the last word, with nameEnd at the arguments' ')'.
    struct HeaderScan {
        std::vector<std::string> tokens;
        TokenRange current{};
        TokenRange previous{};
        TokenRange beforePrevious{};
        bool haveBefore = false;
        bool operatorFlag = false;
        bool macroName = false;
        TokenRange nameEnd{};
    };
    HeaderScan ScanHeaderSpecifiers(TokenRange token, iterator end);
    // The parameter list from its '(' and a "const" after it; the token after them.
    TokenRange ReadHeaderParameters(TokenRange current, iterator end, int entryLine, const std::string& nameText);
    // Rule kConstructorWithoutInitialiserList for a constructor of a derived class.
    void CheckMissingInitialiserList(TokenRange current, int entryLine);
    // The member initialisers from the ':'; the body's '{' or where the parse stopped.
    TokenRange ReadCtorInitialisers(TokenRange colon, iterator end);
    // Old-style parameter declarations up to the body's '{'.
    TokenRange ReadOldStyleDeclarations(TokenRange current, iterator end, int entryLine);
    // The header's exit: the body's function index set, header flag and mode restored.
    TokenRange FinishFunctionHeader(TokenRange current, int savedMode);


public:

    // The earlier declaration of function `index` of the function-name list; id 0: none.
    FunDeclData FindPrototype(int index);
    // Gotos that leave their block for a label of the function, and loop exits.
    void CheckJumpsOfFunction(int startLine, int endLine);
    // The function declaration with that sequence number; id 0: none.
    FunDeclData FindDeclaredFunction(int number) const;
    bool IsTypedefName(const std::string& name) const;
    // Breaks of this function that leave the loop at loopLine, plus gotos inside the
    // loop to a label of this function outside it.
    int CountJumpRecords(int loopLine, int loopLastLine, int functionStart, int functionEnd) const;
    // Rules of one finished variable record (parameters among them).
    void CheckVariableRecord(const VariantData& record);
    // Its steps: the rules of a variable without initialiser, of its type, of its name,
    // and those that depend on what kind of variable it is.
    void CheckUninitialisedVariable(const VariantData& record, int topKind, ViolationKind scopeKind);
    void CheckVariableType(const VariantData& record, const std::string& baseType, int topKind,
                           ViolationKind scopeKind);
    void CheckVariableName(const VariantData& record, ViolationKind scopeKind);
    void CheckVariableByKind(const VariantData& record, int topKind, ViolationKind scopeKind);
    // Brace placement of the '{' of a construct that begins at the current line.
    void CheckBracePlacement(int construct);

    // The FunctionInfo of the function just walked, with the name and return-type rules.
    void BuildFunctionRecord(int startLine, int bodyLine);
    // Rule kMacroDefinedInFunction for macros of the checked file defined inside the
    // function's lines.
    void CheckMacrosInFunction(int firstLine, int lastLine);
    static bool ParamRecordsMatch(const std::vector<TypeSpec>& a, const std::vector<TypeSpec>& b,
                                  const TemplateParamMap& params);
    static bool ParamRecordsEqual(const std::vector<TypeSpec>& a, const std::vector<TypeSpec>& b);

    // What a name used as a function stands for: a definition (id above 0), the nearest
    // earlier declaration (minus its sequence number) or nothing (0).
    FunNameData FindFunctionDecl(const std::string& name) const;
    // The first definition that fits a call with these argument types; id -1: none.
    FunNameData FindFunctionDeclByArgs(const std::string& name, const std::vector<std::string>& argTypes,
                                       int firstNumber, int ownerNumber);
    // The function table's record; id -1 when there is none.
    FunctionInfo GetFunctionRecord(int number) const;
    bool ParamTypesMatch(const std::vector<std::string>& paramTypes, int defaultCount,
                         const std::vector<std::string>& argTypes);

    // 36, 102 or 12 for the innermost scope that is no struct or union body; 39 otherwise.
    int CurrentScopeKind() const;
    bool IsClassTypeName(std::string typeText) const;

    TokenRange CheckDelete(TokenRange token, iterator end);
    TokenRange CheckLeave(TokenRange token, iterator end);
    // The spacing rules of a parser's name sets (model/rules/spacing_rules.h).
    void ReportNameListRules(const CExpBinTreeParser& parser, int mode);
    // The expression entry of the declaration and statement checks: (root, root, 0, 0)
    // checks a whole expression. The last argument is unused; handlers pass a logical-
    // text slot through the overload below.
    std::string CheckExpression(nodNew* node, nodNew* root, int flag1, int flag2);
    void CheckTypeCompat(const std::string& text, int flag);

    // The class a type name denotes at the current position; classId -1: none.
    ClassInfo ResolveTypeName(const std::string& name) const;
    ClassInfo ResolveTypeNameWithArgs(const std::string& name, const std::vector<TypeSpec>& args) const;
    ClassInfo FindClassByName(const std::string& name, int namespaceId) const;
    std::set<int> GetEnclosingNamespaces() const;
    // The class with that number; classId 0 when there is none.
    ClassInfo GetClassRecord(int number) const;
    std::vector<ScopeNameRecord> GetScopeNameRecords() const { return file.scopeNameList; }
    std::string QualifiedScopeName(int namespaceId) const;
    static bool MatchNamespacePrefix(const std::string& qualifiedName);
    // A type text through every typedef it names, to the type at the end of the chain; a
    // chain that comes back to a name already passed ends there.
    std::string ResolveTypedefChain(const std::string& typeText) const;

    // Results of the walk read by the writer and by tests.
    const std::multimap<std::string, FunDeclData>& GetFunctionDeclTable() const { return file.functionDeclTable; }
    const std::map<int, VariantData>& GetVariableTable() const { return file.variableTable; }
    const std::map<int, std::vector<VariantData>>& GetParameterListMap() const { return file.parameterListMap; }
    const std::vector<FunNameData>& GetFunNameList() const { return file.funNameList; }
    const std::multimap<int, int>& GetDeclaredNameMap() const { return file.declaredNameMap; }
    const std::set<int>& GetBlankLineTable() const { return file.blankLineTable; }
    int GetNestingDepth() const { return scopes.nestingDepth; }

    // Tables that other checks fill during a walk, set directly by tests.
    void AddClassRecord(const ClassInfo& record) { file.classTable[record.classId] = record; }
    void AddScopeNameRecord(const ScopeNameRecord& record) { file.scopeNameList.push_back(record); }
    void AddNamespaceRecord(const NamespaceInfo& record) { file.namespaceTable[record.recordKey] = record; }
    void AddFunctionDecl(const FunDeclData& record) { file.functionDeclTable.emplace(record.name, record); }
    void AddTypedef(const TypedefData& record) { file.typedefTable.push_back(record); }
    void SetOwnerClassName(std::string name) { file.ownerClassName = std::move(name); }

private:
    // Typedef chains are followed at most this far (a cycle ends earlier).
    static constexpr int kMaxTypedefChain = 64;

    // One type text per parameter, as the function-name list writes them.
    static std::vector<std::string> ParameterTypeTexts(const std::vector<VariantData>& params);
    // The function-name list entry of the function being defined, made from its header
    // when the list (the reformatter's) has none for it.
    FunNameData& FunctionListEntry(TokenRange header, iterator end);
    // Pushes a scope record; false (and the walk failed) past ScopeStack::kMaxDepth.
    bool PushScopeRecord(const ScopeRecord& record);
    // Passes a declaration up to its ';' (brackets balanced); stops at a '}' of the
    // enclosing body or the end.
    TokenRange PassToSemicolon(TokenRange token, iterator end);
    // The parameters of the function being defined: rules kUnsizedArrayParameter,
    // kDefinitionParameterWithoutType, kParameterNameDiffersFromDeclaration,
    // kParametersWithAndWithoutType, and their variable records.
    void RecordParameters(const FunDeclData& prototype, int functionKey);
    // The owner fields (namespace, class, access) of a function's record.
    void SetFunctionOwner(FunctionInfo& info, const FunDeclData& prototype) const;
    // ResolveTypeName, and with args its twin for a name written with template arguments.
    ClassInfo ResolveClass(const std::string& name, const std::vector<TypeSpec>* args) const;
    // A class of a namespace that does not enclose the position, made visible by a using.
    void ChooseThroughUsing(const ClassInfo& record, const std::string& name, ClassInfo& chosen) const;
    // Rule kTooFewBlankLinesAfterFunction for the functions of the file, once the
    // blank-line table is filled.
    void CheckBlankLinesAfterFunctions();



public:

    // ---- Results (what the run hands to the writer) ----------------------------------
    int GetFileKind() const { return file.fileKind; }
    int GetRunMode() const { return file.runMode; }
    int GetCurrentLine() const { return currentLine; }
    bool GetParseFailed() const { return parseFailed; }
    int GetFunctionIndex() const { return file.functionIndex; }
    bool GetMainFunctionFlag() const { return file.mainFunctionFlag; }
    int GetParamCountLimit() const { return paramCountLimit; }
    const ViolationMap& GetViolationMap() const { return violationLog.ScopedViolations(); }
    const ViolationMap& GetSecondViolationMap() const { return violationLog.FileViolations(); }
    const std::map<int, FunctionInfo>& GetFunctionTable() const { return file.functionTable; }
    const std::vector<ScopeRecord>& GetScopeStack() const { return scopes.records; }
    const std::map<int, ScopeRecord>& GetScopeMap() const { return scopes.closedScopes; }
    const ScopeNameTable& GetScopeNameTable() const { return scopes.nameTable; }
    const TemplateParamMap& GetTemplateParamMap() const { return file.templateParamMap; }
    int GetDeclarationMode() const { return file.declarationMode; }
    int GetAccessKind() const { return file.accessKind; }
    const std::map<std::string, int>& GetLookAlikeTable() const { return file.lookAlikeTable; }
    TokenRange GetLastToken() const { return lastToken; }
    // The .qk header and count record as the hand-over gives them to the writer.
    int GetFlowHeader1() const { return flowHeader1; }
    int GetFlowHeader2() const { return file.flowHeader2; }
    int GetFlowHeader3() const { return flowHeader3; }
    bool GetCheckerFlag1() const { return file.checkerFlag1; }
    bool GetCheckerFlag2() const { return file.checkerFlag2; }
    const CountSummary& GetCountSummary() const { return file.countSummary; }
    // Whether the run reached the hand-over, and the aux base path it handed over.
    bool GetHandedOver() const { return file.handedOver; }
    const std::string& GetAuxBase() const { return file.auxBase; }

    // ---- Inputs as the driver handed them over ----------------------------------------
    int GetNameLengthLimit() const { return nameLengthLimit; }
    int GetSecondNameLengthLimit() const { return secondNameLengthLimit; }
    int GetLogicOpLimit() const { return logicOpLimit; }
    int GetBlankLineLimit() const { return blankLineLimit; }
    int GetLineLengthLimit() const { return lineLengthLimit; }
    int GetDeclLimit() const { return declLimit; }
    int GetNestingLimit() const { return nestingLimit; }
    int GetSpecInfoFlag() const { return specInfoFlag; }
    bool GetDriverFlag() const { return driverFlag; }
    const std::string& GetSourceFilePath() const { return file.sourcePath; }
    const std::string& GetRootFolder() const { return file.rootFolder; }
    const IncludeNameMap& GetIncludeList() const { return includeList; }
    const LineMap& GetLineMap() const { return lineMap; }
    const std::map<int, std::string>& GetLineFileMap() const { return lineFileMap; }
    const LineInfoMap& GetLineInfoMap() const { return lineInfoMap; }
    const std::vector<std::array<int, 3>>& GetLineTripleList() const { return lineTripleList; }
    const std::map<std::string, std::string>& GetLibraryClassNames() const { return libraryClassNames; }
    const std::map<std::string, std::string>& GetCppKeywordSet() const { return cppKeywordSet; }
    const MacroTable& GetMacroTable() const { return macroTable; }
    const std::vector<MacroData>& GetUndefinedMacroList() const { return undefinedMacroList; }
    const std::map<std::string, StructData>& GetSysStructTable() const { return sysStructTable; }
    const std::multimap<std::string, TypedefData>& GetSysTypeNameMap() const { return sysTypeNameMap; }

    // ---- Statement dispatcher, loops and the body-block bookkeeping (stmt/) ----------
    // Handlers of statements that start with their keyword; each returns the token at
    // which its caller goes on, or the end of the stream.
    TokenRange CheckWhile(TokenRange token, iterator end);
    TokenRange CheckDo(TokenRange token, iterator end);
    TokenRange CheckIf(TokenRange token, iterator end);
    TokenRange CheckFor(TokenRange token, iterator end);
    TokenRange CheckSwitch(TokenRange token, iterator end);
    // The braced body of a switch from its '{': code before the first label passed, each
    // label and its statements walked; the closing '}' (or where the walk stopped).
    TokenRange WalkSwitchBody(TokenRange body, iterator end, int beginLine);
    TokenRange CheckCaseLabel(TokenRange token, iterator end, int switchLine, const std::string& text);
    TokenRange CheckGoto(TokenRange token, iterator end);
    TokenRange CheckReturn(TokenRange token, iterator end, int contextKind);
    TokenRange CheckContinue(TokenRange token, iterator end);
    TokenRange CheckBreak(TokenRange token, iterator end, int contextKind);
    TokenRange CheckTry(TokenRange token, iterator end);
    TokenRange CheckSehTry(TokenRange token, iterator end);
    TokenRange CheckThrow(TokenRange token, iterator end);
    // The statements after a jump up to the closing '}' or a label.
    TokenRange CheckCodeAfterJump(TokenRange token, iterator end, int line, int jumpCode);
    TokenRange CheckLocalTypeDecl(TokenRange token, iterator end, int contextKind, int depth, int aggregateCode);
    TokenRange CheckDeclOrExpr(TokenRange token, iterator end, int contextKind, int depth);
    TokenRange CheckLocalExtern(TokenRange token, iterator end);
    TokenRange CheckLabel(TokenRange token, iterator end);
    // True when the block that the '{' opens holds nothing but ';', '{' and '}'.
    bool SkipBlock(TokenRange brace, iterator end);
    // True when c occurs in text at a position of 1 or more with white space before it.
    static bool HasBlankBefore(const std::string& text, char c);
    // Rule kNoBlankAfterKeyword, with `word` as its text, when no white space stands before
    // the '(' that follows a statement keyword (if, while, for, the while of a do).
    void CheckBlankAfterKeyword(TokenRange keyword, TokenRange open, const char* word);
    // Rule kCommentAfterClosingBrace: no comment right after the '}' that closes a
    // construct's body.
    void CheckCommentAfter(TokenRange token, iterator end, int construct, int line);

    const std::vector<WhileData>& GetWhileTable() const { return file.whileTable; }
    const std::vector<DoData>& GetDoTable() const { return file.doTable; }
    const std::vector<ConditionData>& GetConditionTable() const { return file.conditionTable; }
    int GetOperatorCount() const { return file.operatorCounter; }
    bool GetStaticLocalFlag() const { return file.staticLocalFlag; }
    bool GetInLoopFlag() const { return file.inLoopFlag; }

    // For tests of the token access and recording: the lexer's file kind and the
    // current line of a walk driven from outside AnalyzeFile.
    void SetFileKindForWalk(int kind) { file.fileKind = kind; lexer.SetFileKind(kind); }
    void SetCurrentLine(int line) { currentLine = line; }
    void PushScope(const ScopeRecord& record) { scopes.records.push_back(record); }

private:
    // Hands every table to the intermediate file writer and has it write the files; false
    // when one of them could not be written.
    bool WriteAllAuxFiles(const std::string& base);
    // Members of a brace body (linkage block, namespace, class, aggregate) up to its '}';
    // returns the token after the '}' or the end.
    TokenRange CheckMemberList(TokenRange first, iterator end);
    // After the '}' of an aggregate or class body: its declarators up to and past ';'.
    TokenRange FinishDeclaratorTail(TokenRange token, iterator end);
    // Sets the parse failure flag and returns the end of the stream.
    TokenRange FailWalk();
    static bool IsEnd(const TokenRange& token) { return token.first.ptr == nullptr; }
    static bool Is(const TokenRange& token, const char* word) { return CTokenScanner::IsWordAt(token, word); }
    static bool StartsWith(const TokenRange& token, char c) { return !IsEnd(token) && *token.first == c; }
    // A function definition from its first token: numbered, scoped, walked, reported to
    // the loading window (0: none).
    TokenRange CheckFunctionDefinition(TokenRange token, iterator end, std::uint64_t window);

    // ---- The token walk ----
    int currentLine = 0;
    bool commentSwitch = false;
    CTokenScanner lexer;
    TokenRange lastToken{};  // token range member: the token a handler consumed last
    bool parseFailed = false;
    int walkDepth = 0;
    CTypeInfo typeModule;

    // ---- Inputs ----
    // The checker's own inputs, which the setters fill, and the inputs it reads: its own
    // or those it was built with.
    CheckerInputs ownInputs;
    const CheckerInputs& inputs;
    explicit CRuleChecker(const CheckerInputs* given);
    // The inputs that the setters fill; throws std::logic_error for given inputs.
    CheckerInputs& OwnInputs();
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
    FunctionState function;  // the function whose body is walked; fresh for each body
    ScopeStack scopes;       // the open scopes and blocks, innermost last
    rules::ViolationLog violationLog{rules::DuplicateRule::kSameLineAndRule};

    // ---- Statements and loops (stmt/) ----
    // One open construct body: its line, its kind and the scope record pushed for it.
    struct BodyBlock {
        int line = 0;
        int kind = 0;
        ScopeRecord scope{};
    };
    // What the check of a loop condition found.
    struct LoopCondition {
        TokenRange stop{};     // where the parse stopped: the condition's ')'
        int firstLine = 0;     // line of the condition's first token
        int rootLine = 0;      // line held by the tree's root (the first line without one)
        std::string text{};    // the condition as the expression checks give it back
        bool constant = false;
        double value = 0.0;
    };
    BodyBlock OpenBodyBlock(int kind, bool raiseDepth);
    // Closes the scope of the body; a loop also enters its loop entry.
    void CloseBodyBlock(const BodyBlock& block, const LoopJumpEntry* loop);
    // After the token behind the construct has been read: the block stacks shrink.
    void LeaveBodyBlock(bool lowerDepth);
    // How a condition is read: an if or else-if condition and a loop condition clear the
    // condition flags first, a loop condition also collects the variables it names; a
    // switch expression leaves the flags alone.
    enum class ConditionUse { Branch, Loop, Switch };
    // Parses and checks a condition with a parser set up at its first token.
    LoopCondition CheckLoopCondition(CExpBinTreeParser& parser, ConditionUse use);
    // The token after pos; the current line stays where it is.
    TokenRange PeekToken(iterator pos, iterator end);
    // Reads on from the current token; it becomes the checker's last token.
    TokenRange Advance(TokenRange token, iterator end);
    // Passes a parenthesised head from its '(' and returns the token after its ')'.
    TokenRange PassParenGroup(TokenRange open, iterator end);
    // Walks a construct body (a braced block in the normalised text) and returns the
    // token after its '}'.
    TokenRange WalkConstructBody(TokenRange body, iterator end, int contextKind, int depth);
    TokenRange CheckAsmStatement(TokenRange token, iterator end);
    // Passes a statement from its first token up to its ';' with its brackets paired;
    // braces inside are walked as blocks.
    TokenRange PassStatement(TokenRange token, iterator end, int depth);

    // ---- Local declarations, local extern declarations and pointer-to-function
    // declarations (stmt/decl_or_expr.cpp, stmt/local_extern.cpp, decl/function_pointer_decl.cpp)
public:
    // An extern declaration inside a body that names a type, from its first token after
    // "extern"; the first token after the declaration.
    TokenRange CheckLocalExternDecl(TokenRange token, iterator end);
    // A declarator list from its first token, parsed and handed to CheckDeclList; the
    // token where the parse stopped (the ';' is the caller's).
    TokenRange ParseDeclaratorList(TokenRange first, iterator end);
    // The name in a pointer-to-function declarator "( * name )" from its '('; empty: none.
    std::string FunctionPointerName(TokenRange token, iterator end);

    // Function index -> line of each declaration statement of a body (.qk 039).
    const std::multimap<int, int>& GetLocalDeclTable() const { return file.localDeclTable; }

private:
    TokenRange CheckLocalDeclaration(TokenRange token, iterator end, int entryLine);
    TokenRange CheckLocalPrototype(TokenRange token, TokenRange second, iterator end);
    TokenRange CheckExpressionStatement(TokenRange token, iterator end, int depth);
    // The declarator's name: the first token from start on that is no '*' or '&' (a look-ahead).
    TokenRange DeclaratorNameAt(TokenRange start, iterator end);
    // A declaration among a block's statements: the first statement of its block leaves the
    // block's first-statement line for the next statement; a later one gets rule
    // kDeclarationAfterStatement with the text, when withRule.
    void NoteDeclarationInBlock(int line, const std::string& text, bool withRule);
    // The type words from first up to the declarator start, joined by single blanks, a
    // template argument list included; rule kAutoKeyword for "auto" outside such a list
    // when autoRule. lastWord gets the last type word. The current line stays.
    std::string CollectTypeWords(TokenRange first, TokenRange declaratorStart, iterator end, bool autoRule,
                                 TokenRange& lastWord);
    // The parse of ParseDeclaratorList; rooted tells whether the parser gave a tree.
    TokenRange ParseDeclarators(TokenRange first, iterator end, bool& rooted);
    // At a ';' the token after it; otherwise the statement is skipped from position.
    TokenRange FinishLocalStatement(TokenRange position, iterator end);
    // The extern flag for every variable record filed after counterAtEntry.
    void MarkExternSince(int counterAtEntry);
    // The record of a pointer to function named name, its scope fields from the top scope
    // record and its storage words taken out of the current declaration type text.
    VariantData FunctionPointerRecord(const std::string& name);
    // An initialiser or default value from its first token: the token texts run together,
    // up to a ',' or ')' outside inner parentheses, a ';' when stopAtSemicolon, or the end;
    // the token that ended it.
    TokenRange CollectInitialiser(TokenRange first, iterator end, bool stopAtSemicolon, std::string& text);



    // ---- If, else and else-if branches, for loops and switch statements (stmt/) ----
public:
    // The branches after an if's body: CheckElse takes every else of the chain and hands
    // an else-if to CheckElseIf; both get the line of the chain's if and the line of the
    // keyword before the branch.
    TokenRange CheckElse(TokenRange token, iterator end, int firstIfLine, int precedingLine);
    TokenRange CheckElseIf(TokenRange token, iterator end, int firstIfLine, int precedingLine);
    // The head of a for loop from its '(': the three clauses into the loop's working
    // record; the token after the head's ')'.
    TokenRange CheckForHeader(TokenRange open, iterator end);
    // Rules kSwitchWithOnlyDefault, kSwitchWithOneCase, kSwitchWithoutDefault,
    // kDefaultNotLast and kSeveralDefaults of the switch that begins at beginLine, judged
    // on the case records from firstCase on that name this switch (nested switches' labels
    // name their own).
    void JudgeSwitchLabels(int beginLine, std::size_t firstCase);

    const std::vector<IfData>& GetIfTable() const { return file.ifTable; }
    const std::vector<ElseData>& GetElseTable() const { return file.elseTable; }
    const std::vector<ElseIfData>& GetElseIfTable() const { return file.elseIfTable; }
    const std::map<int, ForData>& GetForTable() const { return file.forTable; }
    const std::vector<SwitchData>& GetSwitchTable() const { return file.switchTable; }
    // Formatted line -> text of each catch clause whose '{' stood on its head's line (.qk 283).
    const std::map<int, std::string>& GetBraceLayoutTable() const { return file.braceLayoutTable; }
    bool GetSwitchEnumFlag() const { return file.switchEnumFlag; }
    const std::string& GetSwitchEnumType() const { return file.switchEnumType; }
    // The case records a label check files; tests fill it directly.
    void AddCaseRecord(const CaseData& record) { file.caseTable.push_back(record); }

private:
    // The sizes of the walk's stacks and the nesting depth before a body is opened: a body
    // the text ends inside gives back what was pushed for it and in it.
    struct StackMarks {
        std::size_t scopes = 0;
        std::size_t blockLines = 0;
        std::size_t blockKinds = 0;
        int depth = 0;
    };
    StackMarks MarkStacks() const { return {scopes.records.size(), scopes.blockLines.size(), scopes.blockMarks.size(), scopes.nestingDepth}; }
    void RestoreStacks(const StackMarks& marks);
    // A branch condition: the condition check with rule kNonBooleanCondition of if and
    // else-if.
    LoopCondition CheckBranchCondition(CExpBinTreeParser& parser, bool alwaysNameMap);
    // The condition flags cleared before a condition: assignment, bitwise and, bitwise
    // or, and the expression depth.
    void ClearConditionFlags();
    // Rules kAssignmentInCondition, kBitwiseAndInCondition, kBitwiseOrInCondition and
    // (withDepth) kConditionTooDeep of the condition just checked, at its first line.
    void CheckConditionFlags(const LoopCondition& condition, bool withDepth);
    // A branch condition that is a constant: rule kConstantTrueCondition at `line` for a
    // nonzero value (0.5 holds); a value of 0 files the branch (startLine to endLine, its
    // construct code) in the condition table as never taken.
    void CheckConstantBranch(const LoopCondition& condition, int line, int startLine, int endLine, int construct);
    // A loop condition that is the constant `value`: rule kEndlessLoop for a nonzero value
    // (0.5 holds), kLoopNeverEntered for 0, at `line` with the condition's text; true for
    // the endless loop.
    bool CheckConstantLoop(double value, int line, const std::string& conditionText);
    // Rule `rule` with `word` at `line` when the body is a braced block that holds nothing
    // but empty statements (if, else, else if, case, switch).
    void CheckEmptyBody(TokenRange body, iterator end, int line, rules::RuleId rule, const char* word);
    // Rule kCppConstructInCFile at the current line, with `text`, when the checked file is
    // a C file.
    void CheckCppOnlyConstruct(const std::string& text, ViolationKind kind);
    // Rule kExternDeclarationInSource at the current line when an "extern" declaration
    // stands in the checked file itself, not in one of its headers.
    void CheckExternInSource(ViolationKind kind);
    // The operand of the condition just checked (parentheses stepped through): rule
    // kNonBooleanCondition when it names a variable of no boolean type; an operand that is
    // a name, a subscript or a member access hands its operand record to the type check and
    // drops it.
    void CheckBooleanOperand(nodNew* root, const std::string& text, int line);
    // Rule kSeveralVariablesInWhileCondition when a while condition names more than one
    // variable.
    void CheckConditionVariables(int line);
    // Rule kForStepVariableNotInCondition for each variable the step of a for head assigns
    // that its condition does not use.
    void CheckStepAssignments(int line);
    // The running count of a construct code of the brace-placement rule (0: none).
    int ConstructCount(int construct) const;
    // The variable an operand names: true for a name (resolved or not), false for a
    // literal or any other node.
    bool NamedVariable(const nodNew* operand, VariantData& variable);
    // The switch expression's type rules (kBooleanSwitchExpression,
    // kSwitchOnNonEnumVariable) and the enumeration it switches on.
    void CheckSwitchOperand(nodNew* root, const std::string& text, int beginLine);
    // One clause of a for head from its first token: its text, its rules, its lines in the
    // working record; the clause's separator.
    TokenRange CheckForClause(TokenRange first, iterator end, int clause, ForData& loop);
    // What a for head's clauses leave in the loop's working record, with the rules of
    // each: the initialisation, the condition (value: its constant value, null when it
    // has none) and the step.
    void RecordForInit(ForData& loop, nodNew* node, const std::string& text);
    void RecordForCondition(ForData& loop, nodNew* node, const std::string& text, const double* value);
    void RecordForStep(ForData& loop, nodNew* node, const std::string& text);


    // ---- Declaration specifiers, declarators and variable records (decl/) -----------
public:
    // The token at which the declarator of a declaration starting at `start` begins; the
    // tokens before it are the declaration's type.
    TokenRange FindDeclaratorStart(TokenRange start, iterator end);
    // Where the declarator starts when the type words begin with a tag keyword and the
    // scan stopped at t: a known tag, or a built-in type word, is part of the type.
    TokenRange AfterTagKeyword(TokenRange start, TokenRange t);
    // The class a type text names, template arguments included; classId -1: none.
    ClassInfo ClassRecordOfType(const std::string& typeText) const;
    // The specifier words as one type text ("static" dropped); rule kCvQualifier for
    // cv-qualifiers.
    std::string JoinTypeTokens(const std::vector<std::string>& words);
    // The template-argument records of a text that begins with '<'.
    std::vector<TypeSpec> ReadTemplateArgs(const std::string& text) const;
    // A declaration at file scope, from its first token; the token after its ';'.
    TokenRange CheckFileScopeDecl(TokenRange token, iterator end);
    // One parameter from its first token up to `paramEnd` (its ',' or ')'); appends its
    // record to the declarator list and returns where reading stopped.
    TokenRange CheckParamDeclarator(TokenRange token, iterator paramEnd, int paramLine, int flag);
    // The steps of CheckParamDeclarator: a parameter without a name (with its default
    // value), a pointer to function without a name, and a named declarator parsed into
    // its record.
    TokenRange FileUnnamedParameter(VariantData record, TokenRange token, TokenRange next, iterator paramEnd,
                                    int paramLine, int flag);
    TokenRange FileUnnamedPointerParameter(const VariantData& record, const std::string& typeText,
                                           TokenRange declarator, iterator paramEnd);
    TokenRange ParseParameterDeclarator(TokenRange declarator, iterator paramEnd, int paramLine, int flag,
                                        bool constType);
    // Old-style parameter declarations between a function header and its '{'.
    TokenRange CheckOldStyleDeclarators(TokenRange token, iterator end, int flag);
    // The texts of the tokens from first up to stop, joined by blanks; rule kAutoKeyword
    // for auto.
    std::string TypeTextOfTokens(TokenRange first, TokenRange stop, iterator end);
    // Rules kBlankBeforePointerMark (mode 0), kBlankAfterPointerMark and
    // kNoBlankAfterPointerMark (mode 1) on the blanks around '*' and '&'.
    void CheckMarkSpacing(std::string text, int mode);
    // Rule kLookAlikeNameEnding for a name ending in a character easily taken for another.
    void CheckLookAlikeEnding(std::string name);
    // The test of rule kNameTooLong: a declared name longer than the name-length limit.
    // Function and variable names compare the lengths as unsigned numbers (a negative limit
    // never fires), class, tag and typedef names as signed ones (a negative limit fires for
    // every name).
    enum class LengthCompare { kSigned, kUnsigned };
    bool IsNameTooLong(const std::string& name, LengthCompare compare) const;
    // The test of rule kTypeNameStartsLowerCase: the first character of a class or tag
    // name, read as a signed byte, lies in 92 ('\\') to 122 ('z').
    static bool StartsLikeLowerCaseTypeName(const std::string& name);
    bool IsClassMember(const std::string& name, const std::string& className) const;
    // Class a is a direct or indirect base of class b.
    bool IsBaseClassOf(int a, int b) const;
    // A declarator list's tree: its declarators checked and registered; their texts
    // joined with ","; rule kSeveralDeclarators for a list of two or more.
    std::string CheckDeclList(nodNew* root);
    // A pointer-to-function declaration from its first declarator token.
    TokenRange CheckStorageClass(TokenRange token, iterator end);
    // A pointer-to-function declarator from its '(' (a parameter, a declarator list item).
    TokenRange CheckStorageSpec(TokenRange open, iterator end);
    // Name-case clashes with the parameters and locals of the function so far; true when
    // an earlier one has the same lower-case name.
    bool CheckNameCaseClash(const std::string& lowerName, const std::string& name);

    const std::vector<VariantData>& GetDeclaratorList() const { return file.declaratorList; }
    const std::vector<VariantData>& GetInitialiserList() const { return file.initialiserList; }
    const std::map<int, int>& GetDeclaratorLineMap() const { return file.declaratorLineMap; }
    const std::multimap<int, VarUseData>& GetVariableUseTable() const { return file.variableUseTable; }
    const std::map<std::string, int>& GetUsedTypeMap() const { return file.usedTypeMap; }
    const std::string& GetDeclaredTypeText() const { return file.declaredTypeText; }
    void SetHeaderFlag(bool value) { file.headerFlag = value; }
    void SetDeclarationFlag(bool value) { file.declarationFlag = value; }
    void SetTagNameFlag(bool value) { file.tagNameFlag = value; }
    void SetDeclarationMode(int mode) { file.declarationMode = mode; }
    void SetDeclaredTypeText(std::string text) { file.declaredTypeText = std::move(text); }
    void AddStructRecord(const StructData& record) { file.structTable.push_back(record); }
    void AddUnionRecord(const UnionData& record) { file.unionTable.push_back(record); }
    void AddEnumRecord(const EnumData& record) { file.enumTable.push_back(record); }
    void AddParamNameEntry(const std::string& function, int owner) { file.paramNameMap.emplace(function, owner); }

private:
    // The declarator list of a declaration from `first`: parsed, its name-spacing rules
    // reported in `mode`, checked; the token where the parse stopped.
    TokenRange ParseDeclaratorList(TokenRange first, iterator end, int nameListMode, bool copyTypeModule);
    // From where the parse of a file-level list stopped: the token after its ';'.
    TokenRange FinishDeclaratorList(TokenRange stop, iterator end);
    // The type text of the tokens from start up to the declarator start, template
    // argument lists written " < ... >"; lastTypeToken gets the last of them.
    std::string DeclaredTypeOfTokens(TokenRange start, TokenRange declaratorStart, iterator end,
                                     TokenRange& lastTypeToken);
    // The bit fields of a member declaration, from the first field's name up to the ';'.
    TokenRange CheckBitFields(TokenRange first, iterator end);
    // One declarator of a list: its record made and registered; its result text.
    std::string CheckDeclStatement(nodNew* node);
    // A '(' that opens "( * name ) (" or "( * ) (": a pointer-to-function declarator.
    bool IsPointerToFunctionAt(TokenRange open, iterator end);
    bool EndsRangeAsPointerToFunction(TokenRange open, iterator end);
    // One declarator name of the old-style walk: parsed, its dimensions read, recorded;
    // token moves to where the parse stopped.
    void CheckOldStyleName(TokenRange& token, iterator end, const std::string& typeWords, const std::string& marks);
    bool IsBaseClassOfGuarded(int a, int b, std::set<int>& visited) const;

    // ---- Expressions: dispatch, scoped name lookup, variable lookup and helpers ------
    // (parser/checker/expr/)
public:
    // Handler calls nested in one expression walk past which the walk stops and the file
    // fails; the expression parser builds trees up to 4000 levels high, real code stays
    // far below this.
    static constexpr int kMaxExpressionNesting = 1000;
    // The unnamed-namespace marker that the namespace check gives a namespace without name.
    static constexpr const char* kUnnamedNamespaceMark = "QK_NONAME_NS_";

    // The dispatcher: depth 0 opens a top-level expression, a handler passes depth + 1
    // for its operands, checks outside the walk pass 100. Returns the rebuilt text.
    std::string CheckExpression(nodNew* node, nodNew* parent, int depth, std::string* logicalText);
    // Operator statistics of one node (the .qk 205 counts) and the trail reset at depth 0.
    void CountOperator(const nodNew* node, int kind, int depth);
    // Spelling rules of a literal's text: scopeKind is the current scope kind, literalKind
    // the kind of the rules that follow the innermost scope.
    void CheckLiteralSpelling(const std::string& text, int scopeKind, int literalKind);

    // Handlers, one per node kind; each checks its operands through CheckExpression and
    // returns the text of its sub-expression.
    std::string CheckCall(nodNew* node, nodNew* parent, int depth);
    std::string CheckIncDec(nodNew* node, nodNew* parent, int depth);
    std::string CheckSubscript(nodNew* node, nodNew* parent, int depth);
    std::string CheckParentheses(nodNew* node, nodNew* parent, int depth, std::string* logicalText);
    std::string CheckMemberAccess(nodNew* node, nodNew* parent, int depth);
    std::string CheckUnarySign(nodNew* node, nodNew* parent, int depth);
    std::string CheckCast(nodNew* node, nodNew* parent, int depth);
    std::string CheckDereference(nodNew* node, nodNew* parent, int depth);
    std::string CheckAddressOf(nodNew* node, nodNew* parent, int depth);
    std::string CheckNot(nodNew* node, std::string* logicalText, int depth);
    std::string CheckComplement(nodNew* node, nodNew* parent, int depth);
    std::string CheckSizeof(nodNew* node, nodNew* parent, int depth);
    std::string CheckBinaryOp(nodNew* node, nodNew* parent, int depth, const std::string& op);
    std::string CheckLogicalAnd(nodNew* node, std::string* logicalText, int depth);
    std::string CheckLogicalOr(nodNew* node, std::string* logicalText, int depth);
    std::string CheckConditional(nodNew* node, nodNew* parent, int depth);
    std::string CheckAssignment(nodNew* node, nodNew* parent, int depth, const std::string& op);
    std::string CheckComma(nodNew* node, nodNew* parent, int depth);
    std::string CheckBraceList(nodNew* node, nodNew* parent, int depth, std::string* logicalText);
    std::string CheckIdentifier(nodNew* node, nodNew* parent, int depth);
    std::string CheckNew(nodNew* node, nodNew* parent, int depth);
    std::string CheckScopeOperator(nodNew* node, nodNew* parent, int depth);
    std::string CheckStreamOperator(nodNew* node, nodNew* parent, int depth);
    std::string CheckPair(nodNew* node, nodNew* parent, int depth);

    // Services of the dispatcher and the helpers whose full checks come later.
    // Position (from 1) of the first character after the first outside the name sets; -1.
    int FindBadNameChar(const std::string& text) const;
    // Notes what a relational or equality operator compares.
    void NoteComparisonValue(nodNew* node);
    // The operand texts of an operator node of a C++ file; resolved gets the operator
    // function it calls (a definition's number, minus a declaration's) and stays as it
    // was when the operator is not overloaded.
    std::vector<std::string> FindOperatorOverload(nodNew* node, int& resolved);
    // Type rules of a top-level expression; its type text.
    std::string CheckExprType(nodNew* node);
    // Type text of a sub-expression, recording nothing.
    std::string LiteralType(nodNew* node);
    // What a call names: a definition (above 0), minus a declaration's number, or 0.
    int ResolveCallTarget(nodNew* callNode);

    // Scoped name lookup: the variable a name denotes at the current point (id 0: none).
    VariantData ResolveName(const std::string& name, int limit);
    VariantData ResolveScopedName(const std::string& scope, const std::string& member);
    // The namespace a qualified scope name denotes (-1: none); a class goes to classNumber.
    int ResolveScopeName(const std::string& name, int& classNumber) const;
    // The qualified name of a namespace without a leading "::"; empty for none and for 0.
    std::string NamespacePathOf(int namespaceNumber) const;
    int CurrentClassNumber() const;
    static bool IsUnnamedNamespacePath(const std::string& name);
    static std::string StripUnnamedNamespaceTail(const std::string& name);
    bool IsOpenNamespacePath(const std::string& name) const;
    std::map<int, std::string> NamespacesUnder(int parentNumber) const;
    std::set<int> VisibleNamespaceSet() const;
    // A scope name as written in the qualified form the namespace records give it.
    std::string ResolveScopePath(const std::string& scope) const;

    // Variable lookup and expression helpers.
    VariantData FindVariable(int number) const;
    int EnclosingKind(nodNew* node);
    nodNew* EnclosingNode(nodNew* node);
    static bool IsRelationalKind(int kind);
    static bool IsPointerOrArrayType(const std::string& typeText);
    bool IsPointerOrArrayExpr(nodNew* node);
    std::string OperandPointerLevel(nodNew* node);
    bool IsMergedHeaderName(const std::string& name) const;
    bool OperandTypesDiffer(const std::string& first, const std::string& second);

    // Expression-wide state, read by the statement checks and by tests.
    int GetGreatestDepth() const { return file.greatestDepth; }
    bool GetBitwiseAndSeen() const { return file.bitwiseAndSeen; }
    bool GetBitwiseOrSeen() const { return file.bitwiseOrSeen; }
    // The statement checks clear these before a condition and read them after.
    void ResetConditionState() {
        file.greatestDepth = 0;
        file.bitwiseAndSeen = false;
        file.bitwiseOrSeen = false;
    }
    bool GetVolatileSeen() const { return file.volatileSeen; }
    const std::vector<int>& GetOperatorKindTrail() const { return file.operatorKindTrail; }
    const std::map<std::string, int>& GetDistinctOperatorSet() const { return file.distinctOperatorSet; }
    int GetTotalOperatorCount() const { return file.operatorCounter; }
    const std::map<int, FunUseData>& GetFunctionUseTable() const { return file.functionUseTable; }
    void AddVariableRecord(const VariantData& record) { file.variableTable[record.id] = record; }
    void SetRunModeForWalk(int mode) { file.runMode = mode; }
    void SetCurrentFunction(int number, std::string name) {
        file.currentFunctionIndex = number;
        file.currentFunctionName = std::move(name);
    }

    // The formatted line of the control statement that encloses the expression.
    void SetControlStatementLine(int line) { file.controlStatementLine = line; }

    // ---- Operators, assignments, casts, the conditional operator and type rules ------
    // (expr/binary_operators.cpp, assignment_handlers.cpp, comma_cast_allocation.cpp,
    // unary_member_subscript.cpp, conditional_operator.cpp, complement_new_scope_stream.cpp,
    // expression_type_rules.cpp)
public:

    // Rules kRedundantCast, kCastToPointer and kCastOfPointer of a cast to castType of an
    // operand of operandType.
    void CheckCastTypes(int line, const std::string& castType, const std::string& operandType,
                        const std::string& operandText);
    // A call of malloc, calloc, realloc, alloca or _alloca.
    static bool IsAllocCall(const nodNew* node);
    // The declared sizes of the array a subscript chain indexes, first dimension first;
    // -1 for a size that is no constant, empty when the array is no known variable.
    std::vector<int> GetDeclaredDims(nodNew* node);
    // Whether the node lies in the right operand of the nearest enclosing && or ||.
    static bool IsInLogicalRightOperand(const nodNew* node);
    // Rule kSideEffectInLogicalRightOperand for a call, an assignment or a ++/-- (its text
    // given) that lies in the right operand of the nearest enclosing && or ||.
    void CheckSideEffectInLogicalRight(const nodNew* node, const std::string& text);

    const CondOpTable& GetCondOpTable() const { return file.condOpTable; }
    int GetCondOpNumber() const { return file.condOpNumber; }
    // Set by every assignment; the if, while, do and for checks clear it before their
    // condition and read it after.
    bool GetAssignmentSeen() const { return file.assignmentSeenFlag; }
    void SetAssignmentSeen(bool value) { file.assignmentSeenFlag = value; }

private:
    // What one type-rule pass builds once and shares between the nodes it visits.
    struct ExprTypeContext;
    std::string ExprTypeOf(nodNew* node, ExprTypeContext& context, int depth);
    std::string ArithmeticExprType(nodNew* node, ExprTypeContext& context, int depth);
    std::string ComparisonExprType(nodNew* node, ExprTypeContext& context, int depth);
    std::string AssignmentExprType(nodNew* node, ExprTypeContext& context, int depth);
    std::string LeafExprType(nodNew* node, ExprTypeContext& context);
    // Rule kMismatchedOperandTypes for two known, mismatching operand types, neither a
    // null-pointer constant.
    void CheckMixedOperandTypes(nodNew* node, const std::string& leftType, const std::string& rightType,
                                rules::RuleId rule);
    // Rules kBooleanArithmeticOperand and kEnumArithmeticOperand of an arithmetic or
    // relational operator.
    void CheckBoolAndEnumOperands(nodNew* node, const std::string& leftType, const std::string& rightType,
                                  ExprTypeContext& context);

    // The operand type the binary operator rules test: the silent type, typedefs resolved.
    std::string BinaryOperandType(nodNew* operand);
    void CheckLeftOperandRules(nodNew* node, nodNew* parent, const std::string& leftType, const std::string& leftText);
    void CheckRightOperandRules(nodNew* node, const std::string& leftType, const std::string& rightType,
                                const std::string& rightText);
    void CheckComparisonRules(nodNew* node, const std::string& leftType, const std::string& rightType);
    std::string BinaryResultText(nodNew* node, const std::string& op, const std::string& leftType,
                                 const std::string& rightType, const std::string& leftText,
                                 const std::string& rightText);
    void CheckDivisionRules(nodNew* node, const std::string& leftType, const std::string& rightType,
                            const std::string& rightText, const std::string& resultText);
    // Rule kDivisionByZero for a '/' or '/=' whose divisor (its text given) is a constant
    // of value 0.
    void CheckDivisionByZero(nodNew* node, const std::string& divisorText);
    // A narrow unsigned operand of '<<' or '~': rule kUncastNarrowUnsignedOperand at line
    // now, or left to the parentheses around the operator.
    void NoteNarrowOperand(nodNew* node, nodNew* parent, const std::string& operandText, int line);

    // The assignment handler's records of its left and right operands.
    void RecordAssignmentOperands(nodNew* node, const std::string& leftText,
                                  const std::string& rightText, const std::string& assignText,
                                  std::size_t leftRecordsBefore, int previousWrite, CTypeInfo& types);
    void RecordSimpleAssignmentWrite(nodNew* node, const std::string& assignText, const std::string& rightText,
                                     int previousWrite);
    void RecordUnnamedAssignmentWrite(nodNew* node, const std::string& leftText, const std::string& rightText,
                                      int previousWrite);
    void CheckAssignmentRules(nodNew* node, int depth, const std::string& rightText, const std::string& assignText);

    // Rule kIndexOutOfBounds for the constant indexes of the outermost subscript of a
    // chain.
    void CheckSubscriptBounds(nodNew* node);
    // Replaces the top operand record by a copy with the text and an unknown type.
    void RelabelTopOperand(const std::string& text);
    // Records the read of the top operand record and pops it, when there are more operand
    // records than before.
    void ReadAndPopOperand(std::size_t recordsBefore, const std::string& op);


private:
    std::string DispatchByKind(nodNew* node, nodNew* parent, int depth, std::string* logicalText, int scopeKind,
                               int literalKind);
    // One function-use record when a C++ operator resolves to an operator function.
    void RecordOperatorOverloadUse(nodNew* node);
    static const char* RelationalSpelling(int kind);
    static const char* AssignmentSpelling(int kind);
    // The return type text of what a call names (definition, declaration or library name).
    std::string CallReturnType(nodNew* call);
    // The two lists of ResolveName's global phase.
    VariantData ResolveGlobalName(const std::string& name, int limit);
    VariantData ResolveThroughUsing(const std::string& name, const VariantData& candidate);
    // Whether a namespace path is path or one of its unnamed namespaces, below it.
    bool IsPathOrUnnamedBelow(const std::string& qualified, const std::string& path) const;
    // The checked texts of a node's children, in source order, joined by the handler.
    std::string CheckChild(nodNew* child, nodNew* node, int depth);



    // ---- Logical operators and condition parts (expr/logical_handlers.cpp, ------------
    // condition_labels.cpp)
public:

    // Whether the operator whose kind was just appended to the trail starts a chain of its
    // own: it joins only when the entry before its own was left by the innermost open && or
    // || at its latest mark, so that operator encloses it with nothing marking in between.
    bool IsOutermostLogical() const;
    // The label under which an operand stands in the formula of the top record: the
    // formula a joined operator left there (the left variant takes it away), else the
    // condition part of the operand, '!' and parentheses passed over, made when new.
    std::string LeftConditionLabel(nodNew* operand);
    std::string RightConditionLabel(nodNew* operand);
    // The label of the first part with that text; empty for none.
    static std::string FindConditionLabel(const std::vector<ConditionPartData>& parts, const std::string& partText);
    // The number of '|' and '&' characters of a text.
    static int CountLogicalOperators(const std::string& text);

    const std::vector<LogicExpData>& GetLogicalOperandStack() const { return file.logicalOperandStack; }
    const std::vector<LogicExpData>& GetLogicExpTable() const { return file.logicExpTable; }
    const std::vector<ConditionPartData>& GetConditionPartTable() const { return file.conditionPartTable; }
    int GetConditionPartNumber() const { return file.conditionPartNumber; }
    const LogicOpTable& GetLogicOpTable() const { return file.logicOpTable; }

private:
    // Both handlers; kind is that of && (31) or || (32).
    std::string CheckLogicalOperator(nodNew* node, int depth, int kind);
    // The handler's only work inside a checked library-call argument: both operands.
    std::string CheckDeferredLogical(nodNew* node, int depth, int kind);
    // The label of a checked operand whose text is given: a formula left by a joined
    // operator first, then a numeric text as it stands, else the condition label.
    std::string OperandConditionLabel(const std::string& operandText, nodNew* operand, bool left);
    // The condition part of an operand ('!' and parentheses passed over) in the top record,
    // made when the record has none of that text; the label with one '!' per negation.
    std::string ConditionPartLabel(nodNew* operand);
    // Rule kTooManyLogicalConditions when a completed && expression has more conditions
    // than allowed.
    void CheckConditionCount(const LogicExpData& record);

    // The trail position of the latest mark of each && and || being checked (not those
    // inside library-call arguments), innermost last.

    // ---- Jumps, labels and exception statements (stmt/) ------------------------------
public:
    TokenRange CheckCatch(TokenRange token, iterator end, int tryLine);
    TokenRange CheckFinally(TokenRange token, iterator end);
    // The end line of the innermost for, while or do loop whose lines hold line, with the
    // loop's code (509 for, 510 while, 511 do) in loopKind; 1000000 and loopKind as it
    // was when no loop holds the line.
    int FindEnclosingLoop(int line, int& loopKind) const;

    const std::vector<GotoData>& GetGotoTable() const { return file.gotoTable; }
    const std::vector<BreakData>& GetBreakTable() const { return file.breakTable; }
    const std::map<int, ContinueData>& GetContinueTable() const { return file.continueTable; }
    const std::multimap<std::string, LabelData>& GetLabelTable() const { return file.gotoLabelTable; }
    const std::map<int, TryData>& GetTryTable() const { return file.tryTable; }
    const std::map<int, CatchData>& GetCatchTable() const { return file.catchTable; }
    const std::map<int, ThrowData>& GetThrowTable() const { return file.throwTable; }
    int GetLastTryLine() const { return file.lastTryLine; }

private:
    // The innermost open scope (from the top of the scope stack) whose kind is one of
    // kinds; null when none is open.
    const ScopeRecord* InnermostScopeOf(std::initializer_list<int> kinds) const;
    // The token after a construct body that CheckStatement has walked: a braced body
    // hands back its own '}', any other statement has been read past already.
    TokenRange PassBodyEnd(TokenRange body, TokenRange closing, iterator end);
    // Where the walk goes on after an expression statement whose parse stopped at stop:
    // the token after its ';'; anything else is passed up to the statement's end.
    TokenRange FinishJumpExpression(TokenRange stop, iterator end);
    // Rule kReturnTypeMismatch: the returned expression against the declared return type.
    void CheckReturnType(nodNew* operand, int returnLine);
    // Rules kReturnedWrittenParameter, kReturnedGlobal, kReturnedStaticLocal and
    // kReturnedLocalAddress on the variables that the returned expression left on the
    // operand stack from firstRecord on; operand is moved inside any parentheses when there
    // is one to check.
    void CheckReturnedVariables(nodNew*& operand, std::size_t firstRecord);
    // Rules kThrownCException and kThrowOfPointer on the last variable of a thrown
    // expression whose outermost node without parentheses is thrown.
    void CheckThrownVariable(const nodNew* thrown, int throwLine);
    // The last line the walk after a jump may reach: the closing line of the function
    // being checked, or no bound when the function list does not know it.
    int JumpWalkLastLine() const;
    // One exception block (try, catch, __finally) from the token after its head: the
    // block entered and walked; its '}' (or the end) comes back, the caller leaves it.
    TokenRange WalkExceptionBody(TokenRange body, iterator end, int kind, int contextKind, BodyBlock& block);


    // ---- Enums, structs, unions, typedefs, tag declarations, case labels, the passes
    // after the walk and the duplicate-name checks (decl/ and core/result_passes.cpp) ----
public:
    // The body text of an enum: the tokens after `token` up to the next '}', run together.
    std::string EnumBodyText(TokenRange token, iterator end);
    // A typedef recorded so far names the tag (kind 22 struct, 23 enum, 25 union).
    bool IfTagHasTypedef(const std::string& name, int tagKind);
    // The member variables of struct (22) or union (25) body `number`, by variable number.
    std::vector<VariantData> GetAggregateMembers(int number, int tagKind) const;
    void CheckTypedefDeclarators(nodNew* root, int line, int kind);
    void CheckTypedefDeclarator(nodNew* node, int line, int kind);
    // The type text of a typedef's type words (an unnamed aggregate's generated name); the
    // declarators start at declarators.
    std::string TypedefTypeText(TokenRange first, iterator end, int kind, bool aggregate, TokenRange& declarators);
    // A typedef of a function type or of a pointer to one: "( * name ) ( params )".
    void FileFunctionTypedef(TypedefData record, nodNew* node, const std::string& outerMarks);
    // Rule kCaseValueNotEnumerator for a case value that is no enumerator of the switch's
    // enum type.
    void CheckEnumCaseValue(TokenRange value, iterator end);

    // Passes after the walk, in the order the run calls them.
    void ResolvePendingArguments();
    void CheckArgsOfReturnedParams();
    void CheckUnusedTypedefs();
    void CheckUndefinedAggregates();
    bool IsReturnedParam(int function, int position) const;
    // The variable number of parameter `position` (from 0) of a function; 0 when unknown.
    int FindMultiRecords(int function, int position) const;
    // A use record of the variable, filed under the function, whose use type is 0.
    bool FindVarUses(int function, int variable) const;
    void ShiftVarUseNumbers(int function, int useCount);

    void CheckDupNames();
    std::map<std::string, DeclNameData> CheckScopeNameKinds(DeclNameMap names);
    void CheckNameAgainstOuterScopes(DeclNameData entry, int scope);
    static std::string NameKindLabel(int kind);


    void AddPendingArgument(const PendingArgument& record) { file.pendingArgumentMap.emplace(record.caller, record); }
    void AddReturnedVariable(int variable) { file.returnedVariableMap.emplace(variable, 1); }
    void AddVariableUse(int function, const VarUseData& use) { file.variableUseTable.emplace(function, use); }
    void AddFunctionUse(int key, const FunUseData& use) { file.functionUseTable[key] = use; }
    void AddParameterList(int function, std::vector<VariantData> params) { file.parameterListMap[function] = std::move(params); }
    void AddFunctionVariable(int function, const VariantData& record) { file.functionVariableMap.emplace(function, record); }
    void AddFunctionRecord(const FunctionInfo& info, int number) { file.functionTable[number] = info; }
    void AddDeclName(int scope, const DeclNameData& entry) { scopes.nameTable[scope].emplace(entry.name, entry); }
    void AddScopeMapRecord(const ScopeRecord& record) { scopes.closedScopes[record.key] = record; }
    void AddUsedType(const std::string& typeText, int line) { file.usedTypeMap.emplace(typeText, line); }
    void SetSwitchEnum(bool flag, std::string typeText) {
        file.switchEnumFlag = flag;
        file.switchEnumType = std::move(typeText);
    }
    const std::vector<StructData>& GetStructTable() const { return file.structTable; }
    const std::vector<UnionData>& GetUnionTable() const { return file.unionTable; }
    const std::vector<EnumData>& GetEnumTable() const { return file.enumTable; }
    const std::vector<EnumValueRecord>& GetEnumValueTable() const { return file.enumValueTable; }
    const std::vector<TypedefData>& GetTypedefTable() const { return file.typedefTable; }
    const std::map<std::string, StorageData>& GetStorageTable() const { return file.storageTable; }
    const std::vector<CaseData>& GetCaseTable() const { return file.caseTable; }
    void AddBreakRecord(const BreakData& record) { file.breakTable.push_back(record); }
    int GetMaxScopeDepth() const { return scopes.deepestAtCaseLabel; }

private:
    // The owner fields of an aggregate, enum or typedef record, from the top scope record.
    struct AggregateOwner {
        int namespaceId = -1;
        int classId = -1;
        int funSeq = -1;
        int scope = 0;  // the scope value of the record's violations
    };
    AggregateOwner OwnerOfScope(const ScopeRecord& top) const;
    // The lines of an aggregate definition: its keyword, its '{' and its '}'.
    struct AggregateLines {
        int begin = 0;
        int brace = 0;
        int end = 0;
    };
    // The steps of CheckAggregateDef: the rules of the tag (none for an untagged
    // aggregate but kUntaggedType), the walk of the members in the body's own scope (the
    // aggregate's number drawn), the record filed, and a nested aggregate without a member
    // name made a member of its own.
    void CheckAggregateTag(const std::string& words, const std::string& written, int scopeKey, int bodyKind,
                           int inTypedef, ViolationKind kind, int ownerScope);
    TokenRange WalkAggregateBody(TokenRange first, iterator end, const ScopeRecord& top, int bodyKind, int braceLine,
                                 int& number);
    void FileAggregateRecord(int bodyKind, int number, const AggregateOwner& owner, int scopeKey,
                             const std::string& tagName, const AggregateLines& lines);
    void AddUnnamedNestedAggregate(int bodyKind, int entryLine, ViolationKind kind, int ownerScope,
                                   const std::string& tagText);
    // The tag words from the keyword up to the '{': the last word read (the tag, or the
    // keyword when there is none) and the words before it; the end stops them.
    TokenRange ReadTagWords(TokenRange keyword, iterator end, std::string& words);
    // The declarators after an aggregate's '}' (first at `first`): parsed and checked as
    // a declaration list of the tag's type; the token after the declaration.
    TokenRange CheckDeclaratorsAfterBody(TokenRange first, iterator end, const std::string& typeText);
    // Struct (22) and union (25) definitions share one walk.
    TokenRange CheckAggregateDef(TokenRange token, iterator end, int inTypedef, int bodyKind);
    // A name declared in the scope with that key, at the current line.
    void AddScopeName(int scopeKey, const std::string& name, int nameKind);
    // The steps of CheckEnumDef: the rules of the tag (kUntaggedType for an enum without
    // one) and the enumerators with their values, up to the '}'.
    void CheckEnumTag(const std::string& written, bool tagged, int inTypedef, int scopeKey, ViolationKind kind,
                      int ownerScope);
    TokenRange ReadEnumerators(TokenRange brace, iterator end, EnumData& record, int scopeKey, ViolationKind kind,
                               int ownerScope);
    // The value text of an enumerator from the token after its '=': up to the ',' or '}'
    // that ends it; value gets what it evaluates to.
    TokenRange ReadEnumeratorValue(TokenRange first, iterator end, int& value);
    // The case body's statements up to the next label or the '}' of the switch.
    TokenRange CheckCaseBody(TokenRange token, iterator end, int labelLine);
    // A definition of the aggregate (22 struct, 25 union) with that tag exists, in the
    // file or in its headers.
    bool IsAggregateDefined(const std::string& name, int tagKind) const;

    // ---- Operand records and variable-use records (expr/variable_use_records.cpp) ----
public:
    // The recorders turn the top operand record into a use record; none pushes or pops.
    // Reads (use kind 1); the integer is not used.
    void RecordVarRead(const std::string& opText, int unused);
    // Arguments of a variadic call (11) and operands of sizeof (12).
    void RecordVariadicArgUse(const std::string& opText);
    void RecordSizeofUse(const std::string& opText);
    // Writes (use kind 0, or 10 when marked); previousWrite is the latest use number saved
    // before the writing construct's operands were checked.
    void RecordVarWrite(const std::string& text, int previousWrite, bool marked);
    void RecordVarWriteFromCall(const std::string& text, int previousWrite, bool marked, int calledFunction);
    // The use of a stream operator's operand (top record): the right operand of '>>'
    // receives a value (cin >> n writes n, with the stream's text as written value);
    // every other operand is read with "<<".
    void RecordStreamOperandUse(int streamKind, bool rightOperand, const std::string& streamText, int previousWrite);

    std::vector<OperandRecord>& GetOperandStack() { return file.operandStack; }
    const std::vector<VarUseData>& GetUseList() const { return file.useList; }
    int GetLatestVarUseNumber() const { return file.latestVarUseNumber; }
    const std::map<int, int>& GetForHeaderReadSet() const { return file.forHeaderReadSet; }
    const std::map<int, int>& GetForHeaderWrittenSet() const { return file.forHeaderWrittenSet; }
    const std::map<int, int>& GetReadClassSet() const { return file.readClassSet; }
    const std::map<int, int>& GetWrittenClassSet() const { return file.writtenClassSet; }
    const std::map<int, std::string>& GetReturnTable() const { return file.returnTable; }
    bool GetSideEffectFlag() const { return file.sideEffectFlag; }
    void SetDeferUseFlag(bool value) { file.deferUseFlag = value; }
    void SetForHeaderFlag(bool value) { file.forHeaderFlag = value; }
    void SetLoopConditionFlag(bool value) { file.loopConditionFlag = value; }
    void SetSideEffectFlag(bool value) { file.sideEffectFlag = value; }
    void ClearForHeaderSets() {
        file.forHeaderReadSet.clear();
        file.forHeaderWrittenSet.clear();
    }
    // For walks driven from outside a file run: the key under which uses are filed.
    void SetFunctionIndexForWalk(int index) { file.functionIndex = index; }
    void SetNestingDepthForWalk(int depth) { scopes.nestingDepth = depth; }
    void PushBlockLineForWalk(int line) { scopes.blockLines.push_back(line); }

private:
    // A use record of the top operand with the fields every recorder fills alike.
    VarUseData MakeUseRecord(const OperandRecord& operand, int useKind) const;
    // Files a use record under the current function index and appends it to the use list.
    void FileUseRecord(const VarUseData& use);
    // Shared body of the two argument recorders.
    void RecordArgumentUse(const std::string& opText, int useKind);
    // Shared body of the two write recorders.
    void RecordWrite(const std::string& text, int previousWrite, bool marked, int calledFunction, bool withType);
    // The ordinals of the writes filed under the current function index after previousWrite.
    std::vector<int> WritesSince(int previousWrite) const;
    // The type record a type text names in a C++ file goes into the given class set.
    void NoteClassOfType(const std::string& typeText, std::map<int, int>& classSet) const;
    // Rules on writing a variable: parameters, loop conditions, file-scope variables.
    void CheckWriteRules(const OperandRecord& operand);
    // Rule kGlobalVariableInFunction when a variable of file scope (its storage kind given)
    // is read or written inside a function body.
    void CheckGlobalUse(int line, int storageKind, const std::string& name);


    // ---- Identifiers, literal typing, aggregate members and derived types (expr/) ----
    // (identifiers.cpp, primary_handlers.cpp, literal_typing.cpp, aggregate_members.cpp)
public:
    // Whether any scope on the scope stack is a class body.
    bool IsInClassBody() const;
    // Whether the tree holds an operator; accesses and subscripts look at both sides,
    // parentheses and unary '*' and '&' at their operand.
    static bool HasOperator(const nodNew* node);
    // "bool", "BOOL", "boolean" and "int_e".
    static bool IsBoolType(const std::string& typeText);
    // The type of a function name in a C file: its declaration's type, else the return
    // type of the last definition of that name.
    std::string FunctionNameType(const std::string& name);

    // The text after the tag word of kind 22 (struct), 23 (enum) or 25 (union), trimmed;
    // the text itself when the word is not in it or for another kind.
    static std::string StripTagPrefix(const std::string& text, int tagKind);
    // The struct (union) a type text names: the file's first of that name, else the one
    // merged from the headers, else an empty record.
    StructData GetStructMembers(const std::string& typeText);
    UnionData GetUnionMembers(const std::string& typeText);
    // The declared type of a member, with its dimensions: struct members, then union
    // members, then (C++ files) class members as stored; empty when none is found.
    std::string StructMemberType(const std::string& member, const std::string& typeText);
    std::string UnionMemberType(const std::string& member, const std::string& typeText);
    // The member record of the class a type text names; id -1 when there is none.
    VariantData ClassMemberRecord(const std::string& member, const std::string& typeText) const;
    // The type of an access chain: names holds the member names read from the outside in.
    std::string MemberType(nodNew* object, std::vector<std::string> names);
    // The types of '*', '[]' and '&' nodes derived from their operand's type.
    std::string DerefType(nodNew* node);
    std::string SubscriptType(nodNew* node);
    std::string AddressOfType(nodNew* node);
    // The type of one element of a brace initialiser, from its text.
    std::string InitElementType(const std::string& elementText);

    std::vector<std::vector<std::string>>& GetNameListStack() { return file.nameListStack; }
    const std::map<int, VariantData>& GetLoopConditionVariableMap() const { return file.loopConditionVariableMap; }
    void ClearLoopConditionVariableMap() { file.loopConditionVariableMap.clear(); }
    const std::map<int, int>& GetDeferredNameFunctionSet() const { return file.deferredNameFunctionSet; }
    // For tests of the parentheses: an entry as the shift and complement checks leave it.
    void NotePendingNarrowShift(int line, std::string text) { file.pendingNarrowShiftMap.emplace(line, std::move(text)); }

private:
    // Pushes the operand record of a name that denotes a variable and notes what the
    // expression-wide state keeps of it.
    void NoteVariableOperand(const nodNew* node, const VariantData& variable);
    // A definition of the file with no class qualifier has this name.
    bool IsFreeFunctionName(const std::string& name) const;
    std::string LeafType(nodNew* node);
    // The return type of what a call names.
    std::string CallResultType(nodNew* call);
    // The base type of a type text is one of the template parameters.
    static bool IsTemplateParamOf(const std::string& typeText, const TemplateParamMap& params);
    std::string MemberDeclaredType(const std::vector<VariantData>& members, const std::string& member);


    // ---- Line checks of the .ref text, line owners, library and variadic call arguments
    // (stmt/line_checks.cpp, stmt/line_owners.cpp, stmt/variadic_calls.cpp) ------------
public:
    // 1 when the text holds a character other than '*', '/', CR, LF and white space.
    static int HasCommentText(std::string text);
    // The arguments of a call of a function the file does not define (argument subtree,
    // possibly null; the called name; the call text): CheckLibFunctionUse for a name that
    // resolves, CheckVariadicArgs for one that does not. Each argument is checked with the
    // defer-use flag set, then its variable is recorded as read, written or as a variadic
    // argument, as the called function's argument class says (lib_functions.h).
    void CheckLibFunctionUse(nodNew* arguments, std::string name, std::string text);
    void CheckVariadicArgs(nodNew* arguments, std::string name, std::string text);
    // The arguments in source order with their class; writtenPosition is 2 for class 6.
    void CheckLibArguments(std::vector<nodNew*> arguments, int argumentClass, std::string name, std::string text,
                           int writtenPosition);
    // A bare name of a function of the file passed as an argument counts as a call of it.
    void CheckFunctionArgument(nodNew* argument);
    // The argument's variable references collected by the last expression check, recorded
    // as written (the argument checks mark the write) or as a variadic argument.
    void CheckAssignCompat(const std::string& text, int previousWrite, int marked);
    void CheckArgCompat(const std::string& text);

    const std::vector<AnotateData>& GetCommentList() const { return file.commentList; }
    // The current function's callee list: function numbers joined by ",".
    const std::string& GetCalleeListText() const { return function.callNumberText; }

private:
    // What the line pass keeps from one line of the .ref text to the next.
    struct RefLineState {
        bool inComment = false;
        int blockStartLine = 0;
        int blockTextLines = 0;
        std::size_t blankCountAtOpen = 0;
        int previousSourceLine = -1;
        int firstCodeLine = 0;
    };
    void CheckRefLine(const std::string& raw, int line, RefLineState& state);
    // A line met while a block comment is open, and one that begins with "/*".
    void CheckCommentBodyLine(const std::string& trimmed, int line, RefLineState& state);
    void CheckCommentOpenLine(const std::string& trimmed, int line, RefLineState& state);
    // Further block comments on the line, from the first "/*" at or after `from`.
    void OpenFurtherComments(const std::string& trimmed, std::size_t from, int line, const std::string& ruleText,
                             RefLineState& state);
    void OpenCommentBlock(int line, int textLines, RefLineState& state);
    void CloseCommentBlock(int line, RefLineState& state);
    // A line rule, attributed to the owner of the line.
    void RecordLineRule(int line, rules::RuleId rule, std::string text);
    // The source line of a formatted line; -1 when the line map does not hold it.
    int SourceLineOrNone(int line) const;
    // Checks one argument with the defer-use flag set; true when it pushed operand records.
    bool CheckOneLibArgument(nodNew* argument);
    // The library argument's variable, recorded as read.
    void RecordLibArgumentRead();

    // ---- Class bodies, namespaces, using and qualified names (stmt/class_bodies.cpp,
    // stmt/namespaces.cpp) ----
public:
    // Rule kNestedTypeDefinition: a type keyword among the token and the two after it while
    // the walk is on the reference line or the one after it; 1 when recorded.
    int CheckNestedType(TokenRange token, iterator end, int referenceLine);
    // The arguments of the template list that opens at `open`, one record each.
    std::vector<TypeSpec> CheckMemberDeclarator(TokenRange open, iterator end);
    // One template argument from its tokens first up to, not including, stop.
    TypeSpec BuildTypeRecord(TokenRange first, TokenRange stop, iterator end);
    // Uses the class's inline member functions made of names declared further down: bound
    // to the class's data members now that the body is complete.
    void BindMemberUses(int classId);
    // The scope record under the innermost one (block scopes not counted); owner 0 and
    // key -1 when there is none.
    ScopeRecord EnclosingScopeRecord() const;
    // The body record whose key is the id, or the first after it with that namespace id;
    // namespace id -1 when none.
    NamespaceInfo FindNamespace(int namespaceId) const;
    NamespaceInfo FindNamespaceByPath(const std::string& qualifiedName) const;
    // The parts between the "::" of a name; a leading "::" stays with the first part.
    static std::vector<std::string> SplitQualifiedName(const std::string& name);
    // A qualified name in the form the open scopes, the namespace table and the aliases
    // give it.
    std::string ResolveQualifiedName(const std::string& name) const;
    // The names of the open namespaces joined by "::"; empty at file level.
    std::string EnclosingNamespacePath() const;
    // The id shared by the bodies of one qualified name; a new one for a new name.
    int GetNamespaceId(const std::string& qualifiedName);
    int NextNamespaceKey() const;
    // The integers of a ','-separated text; an empty part is 0.
    static std::set<int> ParseIdList(const std::string& text);

    const std::map<int, ClassInfo>& GetClassTable() const { return file.classTable; }
    const std::map<int, NamespaceInfo>& GetNamespaceTable() const { return file.namespaceTable; }
    const std::vector<NamespaceAliasInfo>& GetNamespaceAliasList() const { return file.namespaceAliasList; }
    const std::string& GetCurrentClassName() const { return file.currentClassName; }
    bool GetInClassFlag() const { return file.inClassFlag; }

private:
    // Rule kNestedTypeDefinition is judged against this line; nothing moves it.
    static constexpr int kTypeRuleReferenceLine = 1;
    // Aliases expanded inside one another beyond this stop where they are.
    static constexpr std::size_t kMaxAliasChain = 64;
    // What a class walk sets for its body and gives back to an enclosing class body.
    struct ClassWalkState {
        std::string className;
        bool inClass = false;
        int access = 8;
        int declarationMode = 1;
        bool pureVirtual = false;
        std::map<int, int> deferredFunctions;
    };
    ClassWalkState SaveClassWalkState() const;
    void RestoreClassWalkState(const ClassWalkState& saved);
    // The base list after ':' up to the body's '{' (or whatever ends it): one entry per
    // base, its last name part with its access code.
    TokenRange ReadBaseList(TokenRange colon, iterator end, std::map<std::string, int>& bases);
    // The rules and the duplicate-name entry of a class name.
    void CheckClassName(const std::string& name, int line);
    // The body from its '{': scope opened, members walked, record built and filed, scope
    // closed; the token after the closing '}'.
    TokenRange WalkClassBody(TokenRange brace, iterator end, ClassInfo& record);
    // What follows a class body: the objects it declares, or the ';'.
    TokenRange CheckClassDeclarators(TokenRange after, iterator end, const std::string& typeText, int inTypedef);
    // The functions and classes outside the namespace that the functions of its body,
    // from functionMark on, refer to.
    void CollectOutsideUses(NamespaceInfo& record, int functionMark) const;
    bool IsOutsideNamespace(int namespaceId, const NamespaceInfo& record) const;
    TokenRange CheckNamespaceAlias(TokenRange equals, iterator end, const std::string& name);
    TokenRange WalkNamespaceBody(TokenRange brace, iterator end, NamespaceInfo& record);
    std::string ResolveQualifiedNameWithin(const std::string& name, std::vector<int>& expanding) const;
    // The alias of that name that the lookup takes: the one of the innermost open scope,
    // else the newest; null when none.
    const NamespaceAliasInfo* ChooseAlias(const std::string& name, const std::vector<int>& expanding) const;

    // ---- Call arguments, C library calls, name characters, operator overloads --------
    // (expr/call_arguments.cpp, expr/library_calls.cpp, expr/name_characters.cpp,
    // expr/operator_overloads.cpp)
public:
    // A call of definition `function` (1 or more): arguments checked and recorded, rules
    // kArgumentCountMismatch, kVoidArgument, kArgumentTypeMismatch and kRecursiveCall, the
    // use record and the callee list; the call's text.
    std::string CheckCallArgs(nodNew* node, int function, int depth);
    // A call of a declared-only function (minus its declaration number): no rule.
    std::string CheckDeclCallArgs(nodNew* node, int declaration, int depth);
    std::string CheckResolvedCallArgs(nodNew* node, int callee, bool definition, int depth);
    // CheckCallArgs for a callee given by name, with the content of the call's
    // parentheses (null: none) and the call's first and last line.
    std::string CheckNamedCallArgs(int function, const std::string& calleeName, nodNew* arguments, int firstLine,
                                   int lastLine, int depth);
    // The argument steps, given the arguments last first: each argument is checked, the
    // top list of the argument-text stack receives their texts, and a variable argument
    // is recorded as read or written by what the callee does with the parameter
    // (RecordArgUses) or as passed (RecordArgPasses, use kind 9). The texts joined by ",".
    std::string RecordArgUses(const std::vector<nodNew*>& argumentsLastFirst, int function);
    std::string RecordArgPasses(const std::vector<nodNew*>& argumentsLastFirst, int unused);
    // The arguments of a call's parentheses content, last first (commas lean to the left).
    static std::vector<nodNew*> CollectCallArguments(nodNew* content);
    // A call of a name the file neither defines nor declares: the C library rules, the
    // stream-use, program-end, use and library-call records; the call's text.
    std::string CheckLibCall(nodNew* node, int depth);
    // Whether operand types fit the parameter types of an operator function (a member
    // one takes the object, compared with objectText, as its first operand).
    bool MatchOperatorParams(const std::vector<std::string>& operandTypes, const std::vector<std::string>& paramTypes,
                             const std::string& objectText, int classNumber);
    // Compatible types, or compatible once the shorter one is read as a reference.
    bool IsTypeOrRefCompatible(const std::string& first, const std::string& second);

    // The argument-text stack: the call handler pushes an empty list per call and pops it.
    void PushArgumentTexts() { file.argumentTextStack.emplace_back(); }
    void PopArgumentTexts() {
        if (!file.argumentTextStack.empty()) file.argumentTextStack.pop_back();
    }
    const std::vector<std::vector<std::string>>& GetArgumentTextStack() const { return file.argumentTextStack; }
    const std::multimap<int, LibCallData>& GetLibCallTable() const { return file.libCallTable; }
    const std::multimap<int, ExitData>& GetLibCallLineTable() const { return file.libCallLineTable; }
    const std::multimap<int, PendingArgument>& GetPendingArgumentMap() const { return file.pendingArgumentMap; }
    bool GetComparisonValueFlag() const { return file.comparisonValueFlag; }
    void SetComparisonValueFlag(bool value) { file.comparisonValueFlag = value; }

private:
    // The argument loop behind RecordArgUses (recordUses) and RecordArgPasses; the texts.
    std::vector<std::string> CheckCallArgumentList(const std::vector<nodNew*>& argumentsLastFirst, int function,
                                                   bool recordUses);
    // The read or write of a variable argument by the parameter at `position`, or a
    // pending record while the callee's parameters are not known.
    void RecordArgumentByParameter(const OperandRecord& operand, const std::string& argumentText, int function,
                                   int position, int previousWrite);
    void AddArgumentPassRecord(const OperandRecord& operand, int position);
    // Rules kArgumentCountMismatch, kVoidArgument and kArgumentTypeMismatch of a call of
    // definition `function`.
    void CheckArgumentsAgainstParams(int function, const std::string& calleeText,
                                     const std::vector<nodNew*>& arguments, int argumentCount, bool templateExempt);
    // A function-use record of a call with the fields every call check fills alike.
    FunUseData MakeCallUseRecord(const std::string& calleeText, int firstLine, int lastLine, int resolved) const;
    // The called number joins the callee list once.
    void NoteCallee(int function);
    std::vector<std::string> TopArgumentTexts() const;
    // The rules and records that the library function's name alone decides.
    void CheckLibraryName(const std::string& name);
    void AddStreamUseRecord(const std::string& name, bool output);
    void AddCalleeReadRecord(const VariantData& variable, const std::string& name);
    // The resolved number of a library callee: special name + 10000, variable + 20000,
    // -9999 for neither.
    int ResolveLibCallee(const std::string& name);
    // The declaration an operator resolves to when no definition does: minus its number.
    int FindOperatorDeclaration(const std::string& operatorText, const std::vector<std::string>& operandTypes);


    // ---- Calls: resolution by argument types, member and qualified calls, call node --
    // (expr/function_resolution.cpp, expr/call_resolution.cpp, expr/call_handlers.cpp)
public:
    // The function a name denotes for these argument types: a definition (above 0), minus
    // a declaration's number, or 0.
    int ResolveNameType(const std::vector<std::string>& argTypes, const std::string& name);
    // The literal type of each argument of a call, first argument first; empty for none.
    std::vector<std::string> ArgumentTypes(nodNew* arguments);
    // The parameter-type test with indirection levels compared and template parameters
    // accepting any base type.
    bool ParamTypesMatchStrict(const std::vector<std::string>& paramTypes, int defaultCount,
                               const std::vector<std::string>& argTypes, const TemplateParamMap& templateParams);
    // The definition number when definition serves a call with these arguments from the
    // class (its own, or a public member of a base); 0 otherwise.
    int MatchMemberDefinition(int definition, int classNumber, const std::vector<std::string>& argTypes);
    // The line from which the definition is known to accept these arguments; 0 when not.
    int MatchDefinitionLine(int namespaceNumber, int classNumber, int definition, const std::string& name,
                            const std::vector<std::string>& argTypes);
    // The first declaration of the name in that namespace and class with exactly these
    // parameter types; id 0 when there is none.
    FunDeclData FindFunctionDeclExact(int namespaceNumber, int classNumber, const std::string& name,
                                      const std::vector<std::string>& paramTypes) const;
    // The innermost function-body scope; start line -1 when no body is open.
    ScopeRecord InnermostFunctionScope() const;
    // The line where a namespace opens (its record, else its open scope); -1 when unknown.
    int NamespaceStartLine(int namespaceNumber) const;
    // The namespaces whose declarations a call by name may take.
    std::set<int> NamespaceCandidates() const;
    // The first definition of the name that serves a call from the class; 0 when none.
    int FindFunctionByName(int classNumber, const std::string& name, const std::vector<std::string>& argTypes);
    // The first declaration of the name that fits; -9999 when none.
    int MatchFunctionDecl(int namespaceNumber, int classNumber, const std::string& name,
                          const std::vector<std::string>& argTypes);
    // Calls whose callee is a member access (obj.f, p->f) or a '::' name (N::f, ::f).
    std::string CheckMemberCall(nodNew* call, int depth);
    std::string CheckQualifiedCall(nodNew* call, int depth);

    // What the declaration searches give when nothing fits.
    static constexpr int kUnresolvedDeclaration = -9999;

private:
    // Steps shared by the resolution of a name and of a call; with lastWins the last
    // matching definition of one namespace is taken instead of the first.
    int ResolveByArgumentTypes(const std::vector<std::string>& argTypes, const std::string& name, bool lastWins);
    int RedirectThroughUsing(const std::string& name, int acceptanceLine);
    int DeclarationFallback(const std::string& name);
    int ResolveCFunction(const std::string& name) const;
    // The ultimate literal types of the arguments, in source order.
    std::vector<std::string> CallArgumentTypes(const std::vector<nodNew*>& lastFirst);
    // The argument step of the resolvers: the arguments of the call's parentheses (last
    // first) passed and their checked texts joined by ","; any other argument part is its
    // token text and no argument.
    std::string PassCallArguments(nodNew* call, std::vector<nodNew*>& lastFirst);
    // A function-use record of the call with the fields every call fills alike.
    void AddCallUseRecord(nodNew* call, const std::string& calleeText, int resolved,
                          std::vector<std::string> argumentTexts);
    std::string CheckPlainNameCall(nodNew* node, nodNew* parent, int depth);
    // The return type text of what a plain-name call resolved to.
    std::string ResolvedReturnType(int target) const;
    // ---- Variable definitions, aggregate initialisers and object declarators ---------
    // (decl/variable_initialisers.cpp, aggregate_initialisers.cpp, object_declarators.cpp,
    // name_case_clash.cpp)
public:
    // Brace lists nested deeper than this inside one initialiser fail the file.
    static constexpr int kMaxInitialiserNesting = 256;

    // A declarator with an "=" initialiser (the assignment node): its record registered,
    // its use and constructor call noted; marks, name, dimensions, "=" and initialiser.
    std::string CheckVarDefinition(nodNew* assignment);
    // Rule kMismatchedAssignedType when a scalar initialiser's type does not match the
    // declarator's.
    void CheckInitLiteralType(nodNew* initialiser);
    // Rules kUnbracedAggregateElement and kMismatchedAssignedType over a brace initialiser,
    // element by element.
    void CheckAggregateInit(VariantData record, std::string initialiserText);
    // One element at `position` of a list of typeText; where the walk of it stopped.
    TokenRange CheckInitList(const std::string& text, const std::string& typeText, int position,
                             TokenRange current, iterator end);
    // The type an element at `position` of a list of typeText takes; empty when unknown.
    std::string ElementTypeAt(const std::string& typeText, int position);
    // How many elements a list of that type takes; -1 when unknown.
    int ExpectedInitCount(std::string baseType, std::vector<std::string> dims, std::string pointerPart);
    // Past one scalar element: at its ',' or after the '}' that closes its list.
    TokenRange SkipInitElement(TokenRange current, iterator end);
    // The texts of a (parenthesised) comma list's operands, in source order.
    std::vector<std::string> SplitCommaList(nodNew* node);

    // A declarator without initialiser: a variable, an object (with or without
    // constructor arguments), a pointer to function or an unnamed declarator.
    std::string CheckObjectDecl(nodNew* root);
    std::string CheckObjectWithArgs(nodNew* root, nodNew* call, const std::string& marks);
    std::string CheckObjectDeclarator(nodNew* root, nodNew* node, const std::string& marks);
    std::string CheckFunctionPointerObject(nodNew* call, const std::string& marks, int line);
    // A declarator's finished record: a parameter's goes to the parameter list; a variable is
    // registered, and an object of a class type in C++ gets its default-constructor use.
    void FileObjectRecord(VariantData& record, nodNew* nameNode, int scopeKind);
    // A constructor of the type accepts the arguments of the call-shaped declarator.
    bool HasConstructorForArgs(nodNew* root, const std::string& typeText);
    // The number of the first class of the class table with that name; 0: none.
    int ClassNumberByName(const std::string& name) const;
    static std::vector<std::string> ReverseTexts(std::vector<std::string> texts);

    const std::string& GetDeclaratorTypeText() const { return file.declaratorTypeText; }
    int GetLastCallNumber() const { return file.functionUseNumber; }

private:
    // The owner fields that follow the kind of the top scope record; functionIndexOf is
    // the function index a local declarator takes. The file scope sets declaration mode 1.
    void SetScopeFields(VariantData& record, const ScopeRecord& top, int functionIndexOf, bool aggregateCounters);
    // Removes const, static and extern from the record's type text into its flags.
    static void TakeStorageWords(VariantData& record);
    // A record filed under a new variable number in the variable table and the
    // declared-name map.
    void RegisterVariable(VariantData& record);
    // A record of a declarator read inside a parameter list.
    void AppendParameterRecord(VariantData& record);
    // The variable-use record of a constructed object.
    void AddObjectUse(const VariantData& record, int useLine, int declarationLine, const char* marker, int topKind);
    // The constructor of the class that takes these argument types: a definition
    // (above 0), minus a declaration's number, 0 when none fits.
    int FindConstructorCallee(int classNumber, const std::string& name, const std::vector<std::string>& argTypes);
    // One call record of a constructor call.
    void AddConstructorCall(const std::string& className, int callee, nodNew* node, std::vector<std::string> argTexts);
    // The arguments of a comma expression in source order.
    static std::vector<nodNew*> CommaOperands(nodNew* node);
    // What the declarator side of a definition holds once taken apart.
    struct DefinitionDeclarator {
        std::string marks;    // "*", "&" ... before the name
        std::string written;  // the name with its brackets, as the result text writes it
        std::string name;
        std::vector<std::string> dims;    // from the root of the declarator down
        std::vector<std::string> params;  // of a pointer to function
        nodNew* nameNode = nullptr;
        int form = 1;  // 1 plain, 2 pointer in parentheses, 3 pointer to function
    };
    // The steps of CheckVarDefinition: the declarator taken apart (its type text into
    // the declarator type), the dimensions of an array declarator (the node below them),
    // the function a pointer to function is set to, the use record of the definition and
    // the constructor call of "new T(...)".
    DefinitionDeclarator ReadDefinitionDeclarator(nodNew* left);
    nodNew* ReadDefinitionDimensions(nodNew* subscript, DefinitionDeclarator& d);
    int FunctionPointerTarget(const DefinitionDeclarator& d, nodNew* initialiser);
    void AddDefinitionUse(const VariantData& record, const DefinitionDeclarator& d, const std::string& initText,
                          int target);
    void AddNewObjectConstructorCall(nodNew* assignment, nodNew* initialiser);
    // A token of the initialiser stream and the one after it.
    TokenRange NextInitToken(TokenRange token, iterator end);

};

// True for the characters '#' to '-': # $ % & ' ( ) * + , -
bool IsPunctChar(unsigned c);

// A copy of the text with the letters A to Z made lower case.
std::string ToLowerCopy(std::string text);
