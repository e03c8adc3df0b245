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
// - The object is the entry (this header: the setters, AnalyzeFile, the results handed to
//   the writer) and owns one CheckerContext (core/checker_context.h: the token walk, the
//   inputs, the state by lifetime, the violation log) and the parts over it
//   (core/checker_parts.h), each a class with one job derived from CheckerBase
//   (core/checker_base.h: the context under the handlers' names, token access, violation
//   recording, the scope and line-owner services): the handlers DeclarationChecker (decl/),
//   ExpressionChecker (expr/) and StatementChecker (stmt/), and the roles lifted out of
//   them (FunctionHeadReader, VariableDeclaratorChecker, TypeNameLookup; CallResolver,
//   VariableUseRecorder, MemberTypeLookup; NamespaceChecker, RefLineChecker). A handler
//   calls another part through its accessor (Declarations(), FunctionHeads() ...); tests
//   drive one handler the same way (checker.Statements().CheckWhile).
// - A statement's handler: StatementChecker (stmt/statement_checker.h), one source per
//   kind of statement (stmt/loops.cpp has CheckWhile and CheckDo, stmt/if_statements.cpp
//   CheckIf, stmt/switch_statements.cpp CheckSwitch ...); stmt/statements.cpp is the
//   dispatcher (CheckStatement) that picks it.
// - A declaration's handler: DeclarationChecker (decl/declaration_checker.h:
//   CheckExternalDecl, CheckDeclaration, CheckDeclarator, the function definition,
//   aggregates, enums, typedefs; a definition's head: FunctionHeadReader, a variable's
//   declarator and initialiser: VariableDeclaratorChecker); an expression's: ExpressionChecker
//   (expr/expression_checker.h; CheckExpression in expr/expression_dispatch.cpp
//   dispatches on the node kind).
// - A rule's check: find the rule's id in model/rules/rule_table.inc (1095 is
//   TooManyParameters), then its constant (rules::kTooManyParameters) under
//   parser/checker: the handler that records it holds its check.
// - The state by lifetime (state/, held by the context): FileState (`file.`: the tables
//   handed to the writer, in file.tables; counters and lists that run through the file),
//   FunctionState (`function.`: the function walked: which it is, what its head declared,
//   what its body collects; the context's FunctionStack keeps an enclosing function's
//   state while a class defined in its body walks methods of its own) and
//   ScopeStack (`scopes.`: the open scopes and block stacks, which handlers push on
//   entering a body and pop on leaving it); beside them WalkStacks (`walk.`: the other
//   stacks of nested constructs: loops, switches, operands, logical chains ...), the
//   ConstructFlags (`flags.`: the modes a handler sets for the part of its construct it
//   reads, most through a ScopedValue) and the working values one construct's handlers hand
//   on from step to step (`declarationWork.`, `statementWork.`, `expressionWork.`). A
//   construct passed over gives the stacks, flags and block position back as it found them
//   (CheckerBase::WalkMark). The token walk (lexer, currentLine, lastToken) and the inputs
//   of the earlier stages (CheckerInputs) are the context's too.
// - The per-file run and what surrounds the walk: core/ (the object, AnalyzeFile, the
//   violation recording, token access, scopes and line owners, the passes after the
//   walk, the hand-over to the writer); codes and small helpers that several folders
//   share: core/checker_kinds.h and core/checker_helpers.h.
#include "parser/checker/core/checker_parts.h"

struct SourceUnit;

// Holds the context ahead of the parts' base, so that it is built before the base binds
// its names to it.
struct CheckerContextOwner {
    explicit CheckerContextOwner(const CheckerInputs* given) : ownedContext(given) {}
    CheckerContext ownedContext;
};

class CRuleChecker : private CheckerContextOwner, public CheckerBase {
public:
    // The parts, for tests and tools that drive one handler.
    using CheckerBase::Declarations, CheckerBase::FunctionHeads, CheckerBase::VariableDeclarators;
    using CheckerBase::TypeNames, CheckerBase::Expressions, CheckerBase::Calls, CheckerBase::VariableUses;
    using CheckerBase::MemberTypes, CheckerBase::Statements, CheckerBase::Namespaces, CheckerBase::RefLines;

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
    void SetFunNameTable(std::vector<FunNameData> list) {
        file.tables.funNameTable = std::move(list);
        file.funNameIndex.Reset();
    }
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
        file.sourceFileMacrosListed = false;
    }
    const CheckerInputs& GetInputs() const { return inputs; }

    // ---- The per-file run ------------------------------------------------------------
    // Checks the unit's .ref text (below its aux base): 1 on success, 0 when the text
    // cannot be read or the walk met a construct it cannot parse. Nothing is written: the
    // caller hands the tables over (HandOver) to the writer.
    int AnalyzeFile(const SourceUnit& unit, int runMode);
    // The same for the unit of sourcePath below the root folder set before (SetRootFolder)
    // with programFolder as the program folder.
    int AnalyzeFile(std::string sourcePath, std::string programFolder, int runMode);
    // After a run: completes the tables the run filled with its counts and settings and the
    // inputs the intermediate files repeat, notes the hand-over under the aux base `base`,
    // and gives the tables for the writer to write there. They stay the checker's, so the
    // getters below go on answering.
    const FileTables& HandOver(const std::string& base);
    // 101 for a C++ source (cpp, CPP, cc, cxx, c++), 102 for h or H, 100 for the rest.
    static int FileKindOfPath(const std::string& path);

    bool GetPureVirtualFlag() const { return declarationWork.pureVirtualFlag; }
    void SetPureVirtualFlag(bool value) { declarationWork.pureVirtualFlag = value; }
    bool GetInlineFlag() const { return declarationWork.inlineFlag; }
    const std::string& GetCurrentFunctionName() const { return function.currentFunctionName; }
    const std::string& GetOwnerClassName() const { return function.ownerClassName; }
    const std::multimap<std::string, int>& GetParamNameMap() const { return file.paramNameMap; }
    const std::map<std::string, FunDeclData>& GetPendingDeclarationMap() const { return function.prototypeMap; }
    const std::multimap<int, std::string>& GetDeclaratorNameMap() const { return file.declaratorNameMap; }
    const std::vector<TypeSpec>& GetParamWorkList() const { return declarationWork.paramWorkList; }
    std::vector<ScopeNameRecord> GetScopeNameRecords() const { return file.scopeNameList; }

    // Results of the walk read by the writer and by tests.
    const std::multimap<std::string, FunDeclData>& GetFunctionDeclTable() const { return file.tables.funDeclTable; }
    const std::map<int, VariantData>& GetVariableTable() const { return file.variableTable; }
    const std::map<int, std::vector<VariantData>>& GetParameterListMap() const { return file.parameterListMap; }
    const std::vector<FunNameData>& GetFunNameList() const { return file.tables.funNameTable; }
    const std::multimap<int, int>& GetDeclaredNameMap() const { return file.declaredNameMap; }
    const std::set<int>& GetBlankLineTable() const { return file.tables.blankLines; }
    int GetNestingDepth() const { return function.nestingDepth; }

    // Tables that other checks fill during a walk, set directly by tests.
    void AddClassRecord(const ClassInfo& record) { file.classTable.Put(record); }
    void AddScopeNameRecord(const ScopeNameRecord& record) { file.scopeNameList.push_back(record); }
    void AddNamespaceRecord(const NamespaceInfo& record) { file.namespaceTable.Put(record); }
    void AddFunctionDecl(const FunDeclData& record) { file.FileFunctionDecl(record); }
    void AddTypedef(const TypedefData& record) { file.tables.typedefTable.push_back(record); }
    void SetOwnerClassName(std::string name) { function.ownerClassName = std::move(name); }

    // ---- Results (what the run hands to the writer) ----------------------------------
    int GetFileKind() const { return file.fileKind; }
    int GetRunMode() const { return file.runMode; }
    int GetCurrentLine() const { return currentLine; }
    bool GetParseFailed() const { return parseFailed; }
    int GetFunctionIndex() const { return function.functionIndex; }
    bool GetMainFunctionFlag() const { return file.mainFunctionFlag; }
    int GetParamCountLimit() const { return paramCountLimit; }
    const ViolationMap& GetViolationMap() const { return violationLog.ScopedViolations(); }
    const ViolationMap& GetSecondViolationMap() const { return violationLog.FileViolations(); }
    const std::map<int, FunctionInfo>& GetFunctionTable() const { return file.tables.functionTable; }
    const std::vector<ScopeRecord>& GetScopeStack() const { return scopes.records; }
    const std::map<int, ScopeRecord>& GetScopeMap() const { return scopes.closedScopes; }
    const ScopeNameTable& GetScopeNameTable() const { return scopes.nameTable; }
    const TemplateParamMap& GetTemplateParamMap() const { return file.templateParamMap; }
    int GetDeclarationMode() const { return flags.declarationMode; }
    int GetAccessKind() const { return flags.accessKind; }
    const std::map<std::string, int>& GetLookAlikeTable() const { return file.lookAlikeTable; }
    TokenRange GetLastToken() const { return lastToken; }
    // The .qk header and count record as the hand-over gives them to the writer.
    int GetFlowHeader1() const { return flowHeader1; }
    int GetFlowHeader2() const { return file.flowHeader2; }
    int GetFlowHeader3() const { return flowHeader3; }
    bool GetCheckerFlag1() const { return file.checkerFlag1; }
    bool GetCheckerFlag2() const { return file.checkerFlag2; }
    const CountSummary& GetCountSummary() const { return file.countSummary; }
    // Whether the tables were handed over, and the aux base path they were handed over for.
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

    const std::vector<WhileData>& GetWhileTable() const { return file.tables.whileTable; }
    const std::vector<DoData>& GetDoTable() const { return file.tables.doTable; }
    const std::vector<ConditionData>& GetConditionTable() const { return file.tables.unreachableRanges; }
    int GetOperatorCount() const { return file.operatorCounter; }
    bool GetStaticLocalFlag() const { return statementWork.staticLocalFlag; }
    bool GetInLoopFlag() const { return function.inLoopFlag; }

    // For tests of the token access and recording: the lexer's file kind and the
    // current line of a walk driven from outside AnalyzeFile.
    void SetFileKindForWalk(int kind) { file.fileKind = kind; lexer.SetFileKind(kind); }
    void SetCurrentLine(int line) { currentLine = line; }
    void PushScope(const ScopeRecord& record) { scopes.records.push_back(record); }

    // Function index -> line of each declaration statement of a body (.qk 039).
    const std::multimap<int, int>& GetLocalDeclTable() const { return file.tables.localDeclTable; }

    const std::vector<IfData>& GetIfTable() const { return file.tables.ifTable; }
    const std::vector<ElseData>& GetElseTable() const { return file.tables.elseTable; }
    const std::vector<ElseIfData>& GetElseIfTable() const { return file.tables.elseIfTable; }
    const std::map<int, ForData>& GetForTable() const { return file.tables.forTable; }
    const std::vector<SwitchData>& GetSwitchTable() const { return file.tables.switchTable; }
    // Formatted line -> text of each catch clause whose '{' stood on its head's line (.qk 283).
    const std::map<int, std::string>& GetBraceLayoutTable() const { return file.tables.braceLayoutTable; }
    bool GetSwitchEnumFlag() const { return statementWork.switchEnumFlag; }
    const std::string& GetSwitchEnumType() const { return statementWork.switchEnumType; }
    // The case records a label check files; tests fill it directly.
    void AddCaseRecord(const CaseData& record) { file.tables.caseTable.push_back(record); }

    const std::vector<VariantData>& GetDeclaratorList() const { return function.declaratorList; }
    const std::vector<VariantData>& GetInitialiserList() const { return declarationWork.initialiserList; }
    const std::map<int, int>& GetDeclaratorLineMap() const { return declarationWork.declaratorLineMap; }
    const std::multimap<int, VarUseData>& GetVariableUseTable() const { return file.tables.varUseTable; }
    const std::map<std::string, int>& GetUsedTypeMap() const { return file.usedTypeMap; }
    const std::string& GetDeclaredTypeText() const { return declarationWork.declaredTypeText; }
    void SetHeaderFlag(bool value) { flags.headerFlag = value; }
    void SetDeclarationFlag(bool value) { flags.declarationFlag = value; }
    void SetTagNameFlag(bool value) { flags.tagNameFlag = value; }
    void SetDeclarationMode(int mode) { flags.declarationMode = mode; }
    void SetDeclaredTypeText(std::string text) { declarationWork.declaredTypeText = std::move(text); }
    void AddStructRecord(const StructData& record) { file.tables.structTable.push_back(record); }
    void AddUnionRecord(const UnionData& record) { file.tables.unionTable.push_back(record); }
    void AddEnumRecord(const EnumData& record) { file.tables.enumTable.push_back(record); }
    void AddParamNameEntry(const std::string& function, int owner) { file.paramNameMap.emplace(function, owner); }
    bool GetVolatileSeen() const { return expressionWork.volatileSeen; }
    const std::vector<int>& GetOperatorKindTrail() const { return expressionWork.operatorKindTrail; }
    const std::map<std::string, int>& GetDistinctOperatorSet() const { return file.distinctOperatorSet; }
    int GetTotalOperatorCount() const { return file.operatorCounter; }
    const std::map<int, FunUseData>& GetFunctionUseTable() const { return file.tables.funUseTable; }
    void AddVariableRecord(const VariantData& record) { file.variableTable.Put(record); }
    void SetRunModeForWalk(int mode) { file.runMode = mode; }
    void SetCurrentFunction(int number, std::string name) {
        function.currentFunctionIndex = number;
        function.currentFunctionName = std::move(name);
    }

    const CondOpTable& GetCondOpTable() const { return file.tables.condOpTable; }
    int GetCondOpNumber() const { return file.condOpNumber; }
    // Set by every assignment; the if, while, do and for checks clear it before their
    // condition and read it after.
    bool GetAssignmentSeen() const { return expressionWork.assignmentSeenFlag; }
    void SetAssignmentSeen(bool value) { expressionWork.assignmentSeenFlag = value; }

    const std::vector<LogicExpData>& GetLogicalOperandStack() const { return walk.logicalOperandStack; }
    const std::vector<LogicExpData>& GetLogicExpTable() const { return file.tables.logicExpTable; }
    const std::vector<ConditionPartData>& GetConditionPartTable() const { return file.tables.conditionPartTable; }
    int GetConditionPartNumber() const { return file.conditionPartNumber; }
    const LogicOpTable& GetLogicOpTable() const { return file.tables.logicOpTable; }

    const std::vector<GotoData>& GetGotoTable() const { return file.tables.gotoTable; }
    const std::vector<BreakData>& GetBreakTable() const { return file.tables.breakTable; }
    const std::map<int, ContinueData>& GetContinueTable() const { return file.tables.continueTable; }
    const std::multimap<std::string, LabelData>& GetLabelTable() const { return file.tables.labelTable; }
    const std::map<int, TryData>& GetTryTable() const { return file.tables.tryTable; }
    const std::map<int, CatchData>& GetCatchTable() const { return file.tables.catchTable; }
    const std::map<int, ThrowData>& GetThrowTable() const { return file.tables.throwTable; }
    int GetLastTryLine() const { return statementWork.lastTryLine; }

    // Passes after the walk, in the order the run calls them.
    void ResolvePendingArguments();
    void CheckArgsOfReturnedParams();
    // A parameter whose name the source marks [[maybe_unused]] carries the mark on its
    // record, for the rule on unused parameters.
    void MarkMaybeUnusedParameters();
    // A call of a function that the source marks as never returning carries the mark on its
    // record, for the rule on paths without a return.
    void MarkNoReturnCalls();
    void CheckUnusedTypedefs();
    void CheckUndefinedAggregates();
    // Whether the parameter at position (from 1) of the function is one it writes through.
    bool IsReturnedParam(int function, int position) const;
    void ShiftVarUseNumbers(int function, int useCount);
    // The steps of ResolvePendingArguments: whether a function of the file ends its list
    // with "...", and the use record of an argument whose use is decided.
    bool TakesExtraArguments(int callee) const;
    void FilePendingUse(int caller, const PendingArgument& pending, const VariantData& argument, int useType);
    // A parameter written through, as the walk marks it.
    void AddReturnedVariable(int variable, const std::string& name = std::string()) { file.returnTable.emplace(variable, name); }
    void AddVariableUse(int function, const VarUseData& use) { file.tables.varUseTable.emplace(function, use); }
    void AddFunctionUse(int key, const FunUseData& use) { file.tables.funUseTable[key] = use; }
    void AddParameterList(int function, std::vector<VariantData> params) { file.parameterListMap[function] = std::move(params); }
    void AddFunctionVariable(int function, const VariantData& record) { file.functionVariableMap.emplace(function, record); }
    void AddFunctionRecord(const FunctionInfo& info, int number) { file.FileFunctionRecord(number, info); }
    void AddDeclName(int scope, const DeclNameData& entry) { scopes.nameTable[scope].emplace(entry.name, entry); }
    void AddScopeMapRecord(const ScopeRecord& record) { scopes.closedScopes[record.key] = record; }
    void AddUsedType(const std::string& typeText, int line) { file.usedTypeMap.emplace(typeText, line); }
    void SetSwitchEnum(bool flag, std::string typeText) {
        statementWork.switchEnumFlag = flag;
        statementWork.switchEnumType = std::move(typeText);
    }
    const std::vector<StructData>& GetStructTable() const { return file.tables.structTable; }
    const std::vector<UnionData>& GetUnionTable() const { return file.tables.unionTable; }
    const std::vector<EnumData>& GetEnumTable() const { return file.tables.enumTable; }
    const std::vector<EnumValueRecord>& GetEnumValueTable() const { return file.enumValueTable; }
    const std::vector<TypedefData>& GetTypedefTable() const { return file.tables.typedefTable; }
    const std::map<std::string, StorageData>& GetStorageTable() const { return file.tables.storageTable; }
    const std::vector<CaseData>& GetCaseTable() const { return file.tables.caseTable; }
    void AddBreakRecord(const BreakData& record) { file.tables.breakTable.push_back(record); }
    int GetMaxScopeDepth() const { return scopes.deepestAtCaseLabel; }

    std::vector<OperandRecord>& GetOperandStack() { return walk.operandStack; }
    const std::vector<VarUseData>& GetUseList() const { return file.useList; }
    int GetLatestVarUseNumber() const { return file.latestVarUseNumber; }
    const std::map<int, int>& GetReadClassSet() const { return file.readClassSet; }
    const std::map<int, int>& GetWrittenClassSet() const { return file.writtenClassSet; }
    const std::map<int, std::string>& GetReturnTable() const { return file.returnTable; }
    bool GetSideEffectFlag() const { return expressionWork.sideEffectFlag; }
    void SetDeferUseFlag(bool value) { flags.deferUseFlag = value; }
    void SetLoopConditionFlag(bool value) { flags.loopConditionFlag = value; }
    void SetSideEffectFlag(bool value) { expressionWork.sideEffectFlag = value; }
    // For walks driven from outside a file run: the key under which uses are filed.
    void SetFunctionIndexForWalk(int index) { function.functionIndex = index; }
    void SetNestingDepthForWalk(int depth) { function.nestingDepth = depth; }
    void PushBlockLineForWalk(int line) { scopes.blockLines.push_back(line); }

    std::vector<std::vector<std::string>>& GetNameListStack() { return walk.nameListStack; }
    const std::map<int, int>& GetDeferredNameFunctionSet() const { return file.deferredNameFunctionSet; }
    // For tests of the parentheses: an entry as the shift and complement checks leave it.
    void NotePendingNarrowShift(int line, std::string text) { expressionWork.pendingNarrowShiftMap.emplace(line, std::move(text)); }

    const std::vector<AnotateData>& GetCommentList() const { return file.tables.commentTable; }
    // The current function's callee list: function numbers joined by ",".
    const std::string& GetCalleeListText() const { return function.callNumberText; }

    const std::map<int, ClassInfo>& GetClassTable() const { return file.classTable; }
    const std::map<int, NamespaceInfo>& GetNamespaceTable() const { return file.namespaceTable; }
    // The same tables with their lookup indexes.
    const ClassTable& GetClassIndex() const { return file.classTable; }
    const NamespaceTable& GetNamespaceIndex() const { return file.namespaceTable; }
    const ClassMethodIndex& GetClassMethodIndex() const { return file.methodsByClass; }
    std::vector<std::size_t> FunctionsNamed(const std::string& name) { return file.FunctionsNamed(name); }
    const std::vector<NamespaceAliasInfo>& GetNamespaceAliasList() const { return file.namespaceAliasList; }
    const std::string& GetCurrentClassName() const { return declarationWork.currentClassName; }
    bool GetInClassFlag() const { return flags.inClassFlag; }
    const std::vector<std::vector<std::string>>& GetArgumentTextStack() const { return walk.argumentTextStack; }
    const std::multimap<int, LibCallData>& GetLibCallTable() const { return file.tables.libCallTable; }
    const std::multimap<int, ExitData>& GetLibCallLineTable() const { return file.tables.exitCallTable; }
    const std::multimap<int, PendingArgument>& GetPendingArgumentMap() const { return file.pendingArgumentMap; }
    bool GetComparisonValueFlag() const { return expressionWork.comparisonValueFlag; }
    void SetComparisonValueFlag(bool value) { expressionWork.comparisonValueFlag = value; }

    const std::string& GetDeclaratorTypeText() const { return declarationWork.declaratorTypeText; }
    int GetLastCallNumber() const { return file.functionUseNumber; }

private:
    explicit CRuleChecker(const CheckerInputs* given);
    // The inputs that the setters fill; throws std::logic_error for given inputs.
    CheckerInputs& OwnInputs();

    CheckerParts parts{ownedContext};
};
