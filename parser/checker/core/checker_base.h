#pragma once
// DESIGN parser/checker/core/: CheckerBase (this header) is the base of every part of the rule
// checker (the parts of checker_parts.h and the entry object). It gives
// a part the shared context under the names the handlers read it by (file., function.,
// scopes., walk., flags., declarationWork., statementWork., expressionWork., the walk's
// cursor, the inputs), the token access and violation recording that every
// handler uses, the scope and line-owner services, and the other parts: a handler hands a
// construct it does not own to the part that does (Expressions().CheckExpression(...)).
// CheckerContext (checker_context.h) is the state the parts share, CheckerParts
// (checker_parts.h) builds the parts and registers them in it; the folder's sources hold
// the entry object's run (AnalyzeFile, the passes after the walk, the hand-over of the tables)
// and the services above; checker_kinds.h and checker_helpers.h the codes and helpers that
// several folders share.
#include "parser/checker/core/checker_context.h"
#include "parser/checker/state/scoped_value.h"

class CheckerBase {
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
    // The unnamed-namespace marker that the namespace check gives a namespace without name.
    static constexpr const char* kUnnamedNamespaceMark = "QK_NONAME_NS_";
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
    // The same as a file and source line, the checked source's path standing for an empty name.
    std::pair<std::string, int> SourcePlaceOf(int line) const;
    // True unless `rule` is a layout rule and the named source line, which could be read,
    // does not show its construct (parser/layout): such a finding comes from a macro's
    // expansion or the reformatter's layout, not from the source line.
    bool SourceLineShows(rules::RuleId rule, const std::string& fileName, int sourceLine, const std::string& text);
    // The file name held under a line-file key; empty when absent.
    std::string SourceFileOf(int key) const;
    // The formatted line of a source line of file `key`; -1 when absent.
    int FormattedLineOf(int sourceLine, int key) const;
    static bool IsSimpleOperand(const nodNew* node);
    // The names whose '<' opens template arguments for an expression of a C++ body: the
    // library classes and the class templates the file has defined so far.
    void SetTemplateNamesOf(CExpBinTreeParser& parser) const;
    // The constructs the walk passed over unread: how many, and the file and source line of
    // the first (the checked source's path when its line is the source's own).
    int GetPassOverCount() const { return context.passOverCount; }
    std::pair<std::string, int> GetFirstPassOver() const;
    // The same for every construct passed over, in the order of the walk.
    std::vector<std::pair<std::string, int>> GetPassOverPlaces() const;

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
    // Closes the scope with the given key: its variables and local function declarations
    // get the current line as end line, its using records endLine; returns how many of the
    // first two got one.
    int CloseScope(int key, int endLine);
    // The violation kind of a line and, in ownerId, its owner (function, class, namespace).
    ViolationKind FindOwnerOfLine(int line, int& ownerId) const;
    int OwnerIdOfLine(int line) const;
    ScopeRecord CurrentScopeRecord() const;

protected:
    // Pushes a scope record; false (and the walk failed) past ScopeStack::kMaxDepth.
    bool PushScopeRecord(const ScopeRecord& record);
    // Sets the parse failure flag and returns the end of the stream.
    TokenRange FailWalk();
    // The same for a failure that no pass-over can mend: nesting past a bound.
    TokenRange FailBeyondPassOver();

    // Where the walk stood before a construct: how deep its stacks stood, and the flags its
    // handlers set for the parts they read, so that a construct passed over leaves them as
    // it found them.
    struct WalkMark {
        int line = 0;
        ScopeStack::Depths scopeDepths;
        WalkStacks::Depths stackDepths;
        ConstructFlags flags;
        BlockPosition position;
    };
    WalkMark MarkWalk() const;
    // After a construct that starts at `start` failed the walk: unless the failure is beyond
    // a pass-over, the construct is passed over to the next point where the grammar is known
    // again (its ';', the '}' that closes its body, or the close of the group around it),
    // counted, and the walk goes on from there with the stacks as `mark` holds them; the
    // token to go on from. `inBody`: the construct stands inside a body, so the end of the
    // text inside it fails the walk.
    TokenRange PassOverFailed(TokenRange start, iterator end, const WalkMark& mark, bool inBody);
    // Counts one construct passed over, at its formatted line: a construct the walk could
    // not read, or a table that stops short of what the reformatter listed (walk_coverage.cpp).
    void CountPassOver(int line);
    // After the walk: a table that stops short of what the reformatter listed (a construct
    // took the rest of the text for itself) counts as a pass-over at lastConstructLine, the
    // last construct the walk began, unless one is counted there or after.
    void CountShortTables(int lastConstructLine);
    // After the handler of a construct that starts at `start` handed back the end of the text
    // without failing: when tokens follow the construct, the handler gave up inside it and the
    // walk would end there, every table with it, while the run reports success. Such a
    // construct is passed over and counted as PassOverFailed does; the token to go on from
    // (the end of the text when nothing follows the construct).
    TokenRange PassOverWalkStoppedShort(TokenRange start, iterator end, const WalkMark& mark, bool inBody);

private:
    // Brings the stacks and flags back to `mark`.
    void RestoreWalk(const WalkMark& mark);
    // Reads from `start` to the end of the construct it opens; the token after it.
    TokenRange PassOverConstruct(TokenRange start, iterator end, bool inBody);
    // The same read, the open bracket groups left in `groups` at the end of the text.
    TokenRange ReadToConstructEnd(TokenRange start, iterator end, int& groups);
    // Whether a token follows the construct that starts at `start`; the walk's line and last
    // token stay as they are.
    bool TextGoesOnAfter(TokenRange start, iterator end);

protected:
    static bool IsEnd(const TokenRange& token) { return token.first.ptr == nullptr; }
    static bool Is(const TokenRange& token, const char* word) { return CTokenScanner::IsWordAt(token, word); }
    static bool StartsWith(const TokenRange& token, char c) { return !IsEnd(token) && *token.first == c; }
    // The token after pos; the current line stays where it is.
    TokenRange PeekToken(iterator pos, iterator end);
    // Reads on from the current token; it becomes the checker's last token.
    TokenRange Advance(TokenRange token, iterator end);

public:
    // The test of rule kNameTooLong: a declared name longer than the name-length limit.
    // Function and variable names compare the lengths as unsigned numbers (a negative limit
    // never fires), class, tag and typedef names as signed ones (a negative limit fires for
    // every name).
    enum class LengthCompare { kSigned, kUnsigned };
    // The variable number of parameter `position` (from 0) of a function; 0 when unknown.
    int FindMultiRecords(int function, int position) const;
    // A use record of the variable, filed under the function, whose use type is 0.
    bool FindVarUses(int function, int variable) const;

protected:
    explicit CheckerBase(CheckerContext& shared);
    CheckerBase(const CheckerBase&) = delete;
    CheckerBase& operator=(const CheckerBase&) = delete;
    ~CheckerBase() = default;

    // The parts, for handing a construct to the part whose handler owns it.
    DeclarationChecker& Declarations() const { return *context.declarations; }
    FunctionHeadReader& FunctionHeads() const { return *context.functionHeads; }
    VariableDeclaratorChecker& VariableDeclarators() const { return *context.variableDeclarators; }
    TypeNameLookup& TypeNames() const { return *context.typeNames; }
    ExpressionChecker& Expressions() const { return *context.expressions; }
    CallResolver& Calls() const { return *context.calls; }
    VariableUseRecorder& VariableUses() const { return *context.variableUses; }
    MemberTypeLookup& MemberTypes() const { return *context.memberTypes; }
    StatementChecker& Statements() const { return *context.statements; }
    NamespaceChecker& Namespaces() const { return *context.namespaces; }
    RefLineChecker& RefLines() const { return *context.refLines; }

    CheckerContext& context;
    // The context under the names the handlers read it by.
    int& currentLine;
    bool& commentSwitch;
    CTokenScanner& lexer;
    TokenRange& lastToken;
    bool& parseFailed;
    int& walkDepth;
    CTypeInfo& typeModule;
    const CheckerInputs& inputs;
    const std::map<std::string, std::string>& libraryClassNames;
    const bool& driverFlag;
    const int& flowHeader1;
    const int& flowHeader3;
    const IncludeNameMap& includeList;
    const std::map<std::string, int>& operatorSpecTable;
    const std::map<std::string, FunNameData>& specialNameTable;
    const std::map<std::string, int>& assignSpecTable;
    const std::map<std::string, std::string>& libCallSpecTable;
    const std::multimap<int, int>& sourceLayoutMap;
    const LineMap& lineMap;
    const std::map<int, std::string>& lineFileMap;
    const LineInfoMap& lineInfoMap;
    const std::vector<std::array<int, 3>>& lineTripleList;
    const int& nameLengthLimit;
    const int& secondNameLengthLimit;
    const int& logicOpLimit;
    const int& blankLineLimit;
    const int& lineLengthLimit;
    const int& declLimit;
    const int& paramCountLimit;
    const int& nestingLimit;
    const int& specInfoFlag;
    const std::map<std::string, std::string>& cppKeywordSet;
    const std::map<char, char>& nameCharSet1;
    const std::map<char, char>& nameCharSet2;
    const std::map<char, char>& nameCharSet3;
    const std::map<std::string, StructData>& sysStructTable;
    const std::map<std::string, UnionData>& sysUnionTable;
    const std::map<std::string, EnumData>& sysEnumTable;
    const std::multimap<std::string, TypedefData>& sysTypedefTable;
    const std::map<std::string, VariantData>& sysVariableTable;
    const std::multimap<std::string, TypedefData>& sysTypeNameMap;
    const MacroTable& macroTable;
    const std::vector<MacroData>& undefinedMacroList;
    FileState& file;
    FunctionState& function;
    ScopeStack& scopes;
    WalkStacks& walk;
    ConstructFlags& flags;
    DeclarationWork& declarationWork;
    StatementWork& statementWork;
    ExpressionWork& expressionWork;
    rules::ViolationLog& violationLog;
    SourceTextLines& sourceTexts;
};

// True for the characters '#' to '-': # $ % & ' ( ) * + , -
bool IsPunctChar(unsigned c);

// A copy of the text with the letters A to Z made lower case.
std::string ToLowerCopy(std::string text);
