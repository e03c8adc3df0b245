#pragma once
// DESIGN parser/preprocess/: the first stage of srcparse (CFirstStageParser, this header,
// its first_stage_*.cpp by concern) and the header preprocessor (header_preprocessor.h).
// Both share line reading, macro expansion and #if evaluation (line_source, logical_line,
// macro_table, macro_expander, if_evaluator). A directive's handler: first_stage_directives.cpp
// dispatches it to first_stage_<concern>.cpp. declscan/ reads declarations of included headers.
//
// CFirstStageParser: carries one source file through the first stage of srcparse:
// preprocessing of the main file with its rule checks, the macro table, the include and
// conditional state, the violations found on the way, and the settings and tables that the
// later stages receive from it. One object per source file; the pipeline (parser/pipeline)
// runs it and hands its tables on.
//
// The definitions are split by concern:
//   first_stage_parser.cpp        construction, settings, violation recording
//   first_stage_data_files.cpp    specinfo.txt, met_val.xml and the line limit of kelvo.ini
//   first_stage_include_state.cpp include-state stack, line counting, conditional groups
//   first_stage_lines.cpp         line input, comments, output lines
//   first_stage_macros.cpp        #define and #undef with their rules
//   first_stage_expand.cpp        macro expansion (the shared MacroExpander)
//   first_stage_if.cpp            #if, #elif, #ifdef and #ifndef conditions
//   first_stage_include.cpp       #include: user headers read in place, system headers'
//                                 declarations, the include rules, violation recording
//   first_stage_system_header.cpp a system header read, or its kept effect replayed
//                                 (header_effect, header_effect_cache)
//   first_stage_directives.cpp    conditional groups, #else, #elif, #endif
//   first_stage_date_macros.cpp   __DATE__, __TIME__, __TIMESTAMP__
//   first_stage_main_file.cpp     the main-file run: .pre and _full.pre
// Its parts of their own: first_stage_limits.h (the limits), system_header_tables (what the
// system headers bring) and stage_sink (where progress and errors go).
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/expr/exp_node.h"
#include "core/paths/file_kind.h"
#include "core/paths/source_unit.h"
#include "core/scanner/token_scanner.h"
#include "model/records/declarations.h"
#include "model/records/functions.h"
#include "model/records/includes.h"
#include "model/records/macros.h"
#include "model/records/violations.h"
#include "model/rules/violation_log.h"
#include "parser/preprocess/if_evaluator.h"
#include "parser/preprocess/include_resolver.h"
#include "parser/preprocess/line_source.h"
#include "parser/preprocess/logical_line.h"
#include "parser/preprocess/macro_expander.h"
#include "parser/preprocess/first_stage_limits.h"
#include "parser/preprocess/macro_table.h"
#include "parser/preprocess/stage_sink.h"
#include "parser/preprocess/system_header_tables.h"

// The file name of a path (the text after its last separator; the whole path without one).
std::string GetFileNamePart(const std::string& path);
// The folder below which a folder project's auxiliary header lies: the folder followed by
// the root folder's own name (the folder itself when the root names no folder).
std::string GetProjectAuxFolder(const std::string& rootFolder, const std::string& folder);

namespace preprocess {
enum class LineContext;
struct HeaderDeclarationLists;
}  // namespace preprocess

class CFirstStageParser {
public:
    struct DirectiveLine;

    using MacroTable = preprocess::MacroTable;
    using ViolationMap = rules::ViolationLog::Map;
    using LineSource = preprocess::LineSource;
    using iterator = BrenStream::iterator;

    using Limits = preprocess::FirstStageLimits;
    using SystemHeaderTables = preprocess::SystemHeaderTables;

    CFirstStageParser();
    ~CFirstStageParser();
    CFirstStageParser(const CFirstStageParser&) = delete;
    CFirstStageParser& operator=(const CFirstStageParser&) = delete;

    // ---- Data files (first_stage_data_files.cpp) --------------------------------------
    // Reads specinfo.txt: predefined macros, the name tables and the limits. A missing or
    // empty file leaves everything as it is; a C++ source gets __cplusplus all the same.
    void ReadSpecInfo(const std::string& path);
    // Reads met_val.xml after specinfo.txt: its thresholds override the specinfo values.
    void ReadMetricThresholds(const std::string& path);
    // The line limit from the settings file (kelvo.ini): a positive number replaces the
    // limit; returns it, or 0 when none was read.
    int ReadMaxFileLen(const std::string& settingsPath);

    // ---- Settings of the run ------------------------------------------------------------
    void SetSourcePath(const std::string& path) { sourcePath = path; }
    void SetRootFolder(const std::string& folder) { rootFolder = folder; }
    void SetProgramFolder(const std::string& folder) { programFolder = folder; }
    void SetFileKind(int kind);
    // The source path, root folder, program folder and file kind of the unit.
    void SetSourceUnit(const SourceUnit& unit);
    void SetModeFlag(int mode) { modeFlag = mode; }
    void SetMissingIncludePolicy(int policy) { missingIncludePolicy = policy; }
    void SetMaxFileLength(int lines) { limits.maxFileLength = lines; }
    // Where WriteLine writes: _full.pre, and .pre for the main file's own lines. Either
    // may be null (nothing is written there).
    void SetOutputStreams(std::ostream* fullPre, std::ostream* pre);
    // Where progress and errors go; the pipeline and the probe connect it to the loading
    // window.
    void SetSink(preprocess::StageSink to) { sink = to; }
    const preprocess::StageSink& GetSink() const { return sink; }

    const std::string& GetSourcePath() const { return sourcePath; }
    const std::string& GetRootFolder() const { return rootFolder; }
    const std::string& GetProgramFolder() const { return programFolder; }
    int GetFileKind() const { return fileKind; }
    int GetModeFlag() const { return modeFlag; }
    int GetMissingIncludePolicy() const { return missingIncludePolicy; }
    int GetMaxFileLength() const { return limits.maxFileLength; }
    bool IsFileTooLong() const { return fileTooLong; }

    // ---- Tables and limits handed on --------------------------------------------------
    const MacroTable& GetMacroTable() const { return macroTable; }
    // The table handed over without a copy, once the run is done; the parser's own is left empty.
    MacroTable TakeMacroTable() { return std::exchange(macroTable, {}); }
    const std::vector<MacroData>& GetUndefinedMacros() const { return undefinedMacros; }
    const ViolationMap& GetViolations() const { return violations.FileViolations(); }
    const std::map<std::string, FunNameData>& GetSpecialNameTable() const { return specialNames; }
    const std::map<std::string, std::string>& GetLibCallTable() const { return libCalls; }
    const std::map<std::string, int>& GetOperatorTable() const { return operatorTable; }
    const std::map<std::string, std::string>& GetForbiddenHeaders() const { return forbiddenHeaders; }
    const std::map<std::string, std::string>& GetCppKeywords() const { return cppKeywords; }
    const std::map<std::string, std::string>& GetReservedNames() const { return reservedNames; }
    const std::map<char, char>& GetNameCharSet(int which) const;  // 1, 2 or 3
    const std::map<std::string, int>& GetAssignCheckSet() const { return assignCheckSet; }
    const std::map<int, IncludeStateData>& GetIncludeStateTable() const { return includeStateTable; }
    // The table lent to a later stage, which hands it back unchanged: a copy of every
    // line's spans per source costs more than the stage's own work on it.
    std::map<int, IncludeStateData> LendIncludeStateTable() { return std::move(includeStateTable); }
    void ReturnIncludeStateTable(std::map<int, IncludeStateData> table) { includeStateTable = std::move(table); }
    const std::map<std::string, std::pair<std::string, std::string>>& GetIncludeNames() const { return includeNames; }
    // Include sequence number to the full path of the file read under it.
    std::map<int, std::string> GetIncludePathMap() const;
    // The system headers read and the declarations merged from them.
    const SystemHeaderTables& GetSystemHeaderTables() const { return systemHeaders; }
    int GetMainLineCount() const { return mainLineCount; }
    int GetMainBlankLineCount() const { return mainBlankLineCount; }
    void SetMainLineCounts(int lines, int blankLines) {
        mainLineCount = lines;
        mainBlankLineCount = blankLines;
    }

    const Limits& GetLimits() const { return limits; }
    bool GetCheckerFlag() const { return checkerFlag; }  // specinfo 011

    // ---- Include-state stack and conditional groups (first_stage_include_state.cpp) ----
    void PushIncludeState(std::string path);
    void PopIncludeState();
    // Called once for every physical line read from the current file.
    void AdvanceLine(bool isBlank, int ignored = 0);
    void CloseLineSpan();
    int GetCurrentLine() const;
    int GetBlankLineCount() const;
    int GetMainFileLine() const;
    const std::vector<IncludeStateData>& GetIncludeStack() const { return includeStack; }
    // Group lists: one per open file, innermost last.
    void BeginGroupList() { groupLists.emplace_back(); }
    void EndGroupList();
    const std::vector<std::vector<SpanRecord>>& GetGroupLists() const { return groupLists; }
    const std::vector<int>& GetOpenIfList() const { return openIfList; }
    // A group starts at the current file line of its #if.
    void StartGroup(int ifLine);
    // A group ends at its #endif line: the file's only group gets its end, an inner or
    // later group is removed again.
    void EndGroup(int endifLine);

    // The output line counter: the number of the physical line last read from any file of
    // the run, which is its line number in _full.pre; violations are keyed by it.
    int GetOutputLine() const { return outputLine; }
    void SetOutputLine(int line) { outputLine = line; }
    // Lines written to _full.pre so far (for checks that output and counter agree).
    int GetWrittenLineCount() const { return writtenLines; }

    // ---- Line input (first_stage_lines.cpp) ---------------------------------------------
    void WriteLine(const std::string& text);
    // The condition kind (preprocess::ConditionKind) of a directive word: #if, #ifdef,
    // #ifndef; kNoCondition for any other word.
    static int ConditionOf(TokenRange word);
    // Consumes the lines of a group that is not taken, up to its matching #endif.
    void SkipFalseGroup(LineSource& source);
    // Rule kSeveralStatementsOnLine on the first ';' of the text from start on; returns 1.
    int CheckCodeAfterSemicolon(const std::string& text, int start);
    // Passes a block comment that begins the text; returns the code after it on its last
    // line, or the empty text.
    std::string PassBlockComment(const std::string& text, bool keep, LineSource& source);
    // Completes the logical line that begins with `first` (already read and counted);
    // *extra is the number of continuation lines joined.
    std::string ReadLogicalLine(std::string first, LineSource& source, int* extra);
    // The head of every line loop: reads the next physical line, counts it (output line
    // counter, AdvanceLine) and completes the logical line. False at the end of the source.
    bool ReadNextLine(LineSource& source, std::string* logical, int* extra);
    int GetPhysicalLineCount() const { return physicalLineCount; }
    int GetContinuationCount() const { return continuationCount; }

    // ---- Macro table and definitions (first_stage_macros.cpp) --------------------------
    // The next token from `from` (the scanner's line follows the output line counter when
    // flag is set: the newlines passed are counted).
    TokenRange get_token(iterator from, iterator end, int flag);
    static std::string GetFirstTokenString(TokenRange range);
    void CheckMacroName(const std::string& name);
    // Defines the macro of a directive given without its '#' ("define NAME ...") and
    // writes the directive's empty output line.
    void DefineMacro(const std::string& directiveText);
    // #undef: the token after the directive word names the macro; writes the empty line.
    int UndefineMacro(TokenRange word, iterator end);
    MacroData GetMacroData(const std::string& name) const;

    // ---- Macro expansion (first_stage_expand.cpp) ---------------------------------------
    // Expands one line (depth 0 and topLevel 1 from the line loops); source is the file
    // that further argument lines come from (may be null).
    std::string ExpandMacros(const std::string& line, LineSource* source, int depth, int topLevel);
    // The pass that the line loops run on lines holding '#' after their first character.
    // It leaves the line as it is ('#' outside a macro body is not stringized here).
    std::string StringizeLine(const std::string& line) const { return line; }
    const std::vector<int>& GetActiveMacroStack() const { return expander.GetActiveStack(); }

    // ---- Conditions (first_stage_if.cpp) ------------------------------------------------
    // kind: a preprocess::ConditionKind (#elif tests as #if); tokens is the first token
    // after the word.
    bool EvalIfExpression(TokenRange tokens, iterator end, int kind);
    std::int64_t EvalIfTree(const nodNew* node);

    // ---- Violations ---------------------------------------------------------------------
    // Records a violation at the current file and line, keyed by the output line counter;
    // nothing inside the auxiliary include headers, nothing with an empty include stack.
    void ReportViolation(rules::RuleId rule, const std::string& text);
    // Records a violation at a given line (once per line, rule and file).
    void ReportViolationAt(int line, rules::RuleId rule, const std::string& text);
    // The missing include guard of the current header: one finding per header, at the
    // given line or, for 0, the current one; later ones of the same header are dropped.
    void ReportMissingIncludeGuard(const std::string& text, int line);

    // ---- Include processing (first_stage_include.cpp) ---------------------------------
    // Bounds on user headers read in place: the nesting of includes, and the number of
    // header readings in one run (headers that include each other without a guard). Past
    // either the run stops and fails, as it does for a file that is too long.
    static constexpr int kMaxIncludeDepth = 200;
    static constexpr int kMaxIncludedFiles = 20000;
    // Sets the resolver up from the program folder and the source path: sys_incl.txt, the
    // source folder. The pipeline calls it before the main-file run.
    void PrepareIncludeResolver();
    const CIncludeResolver& GetIncludeResolver() const { return includeResolver; }
    // Reads a user (or auxiliary) header in place of its #include line. 0 on failure, else
    // the last result met (1, or 1000 after a missing header that the policy excuses). A
    // file that cannot be read contributes nothing.
    int PreprocessIncludedFile(std::string path, std::string directiveText);
    // True when a header's line opens an include guard (#ifdef X, #ifndef X, #if defined X).
    bool IsIncludeGuardStart(std::string line) const;
    // One #include, given without its '#'. 0 when a user header was not found or cannot be
    // read (reported in linclude.err and to the loading window), else 1 or the result of
    // reading the header.
    int ProcessInclude(std::string directiveText);
    // Brings a system header's macros and declarations into the tables.
    void IncludeHeader(std::string name, std::string folder);
    static bool HasBadIncludeChar(std::string operand);
    // At the nesting bound: when the header to read is already being read, the files include
    // each other without end; the cycle goes to linclude.err.
    void NoteIncludeCycle(const std::string& path);
    // The result of a file whose #include found no header: the run fails, or goes on with
    // the result that tells a header was missing.
    int MissingIncludeResult() const;
    // True once an include bound stopped the run.
    bool IsIncludeLimitReached() const { return includeLimitHit; }
    // True when that bound was the nesting of files that include each other (linclude.err
    // then names them, "a.c > b.h > a.c").
    bool IsIncludeCycle() const { return includeCycle; }
    // True when the run's macro expansions have spent the per-file budget of replaced text:
    // the run then fails and its outputs are removed.
    bool IsExpansionBudgetSpent() const { return expander.FileBudgetSpent(); }

    // ---- Directives (first_stage_directives.cpp) ---------------------------------------
    // Expands a logical line of the line loop; source gives the lines that a macro call's
    // arguments go on to (null: none).
    std::string ExpandTextLine(const std::string& line, LineSource* source = nullptr);
    // Rule kSemicolonInDirective at the first ';' token from first on; the text is that of
    // first.
    void CheckDirectiveSemicolon(TokenRange first, iterator end);
    // __TIME__, __DATE__ and (when the main file's time can be read) __TIMESTAMP__.
    void SetDateTimeMacros();

    // ---- Main-file run (first_stage_main_file.cpp) --------------------------------------
    // Preprocesses the unit's main source file into .pre and _full.pre beside its aux base.
    // The unit (SetSourceUnit), mode flag and policy are set before. 0 on failure.
    int PreprocessMainFile(const SourceUnit& unit);
    // The same for the unit of sourceFile below the root folder set before, with programDir
    // as the program folder.
    int PreprocessMainFile(const char* sourceFile, const char* programDir, int unused);

private:
    class Host;
    friend class Host;

    // Counts one physical line read from the current file: the output line counter and
    // the file's own line.
    void CountPhysicalLine(const std::string& line);

    struct GroupFrame;
    struct ClassifiedLine;
    enum class LineRead { kLine, kEnd, kStopped };
    bool StopReading() const { return fileTooLong || includeLimitHit || expander.FileBudgetSpent(); }
    // Writes a text line of a loop; a file's last line may lack its line end, which
    // EndOpenLine supplies when the file is done.
    void WriteTextLine(const std::string& text);
    void EndOpenLine();
    // A line of a loop macro-expanded, with the "##" of pasted tokens removed.
    std::string ExpandAndPaste(const std::string& line, LineSource* source);
    // The line loop (first_stage_line_loop.cpp): reads the file's lines, and the lines of
    // the groups opened in it, to the end of the file or a stop; frames holds the file's
    // frame. The file's result, 0 when it stopped.
    static GroupFrame FileFrame(preprocess::LineContext context, int result);
    int RunLines(LineSource& source, std::vector<GroupFrame>& frames);
    int FileEndResult(const GroupFrame& file) const;
    LineRead ReadClassifiedLine(LineSource& source, GroupFrame& top, ClassifiedLine* line);
    // The loop's result: kGoOn to read on, else the file's result.
    int HandleClassifiedLine(std::vector<GroupFrame>& frames, const ClassifiedLine& line, LineSource& source);
    void WriteClassifiedLine(GroupFrame& top, const ClassifiedLine& line);
    void WriteBlankLines(int count);
    // The one directive dispatch, for the context of the innermost frame; kGoOn or the
    // file's result.
    int DispatchDirective(std::vector<GroupFrame>& frames, const DirectiveLine& d, LineSource& source);
    // #else, #elif and #endif, and every directive of a branch that is not taken: true when
    // handled (*finished then holds the loop's result).
    bool HandleBranchDirective(std::vector<GroupFrame>& frames, const DirectiveLine& d, LineSource& source,
                               int* finished);
    int IncludeDirective(std::vector<GroupFrame>& frames, const DirectiveLine& d);
    void PushGroupFrame(std::vector<GroupFrame>& frames, TokenRange operand, iterator end, int kind,
                        bool openedByIf);
    GroupFrame StartElifBranch(bool chainTaken, const std::string& elifText);
    int EndGroupFrame(std::vector<GroupFrame>& frames, int result, const std::string& elifText = std::string());
    // Leaves the groups of a file with their value; kGoOn, or 0 when the file stops.
    int ReturnToFile(std::vector<GroupFrame>& frames, int value, GroupFrame outermost);
    void CheckWholeDirectiveLine(const DirectiveLine& d);
    int ReadIncludedSource(const std::string& path, const std::string& directiveLine, LineSource& source);
    void CheckIncludeGuard();
    // Brings a system header's macros and header names into the tables, writes its _full.pre
    // and returns its declarations; a kept reading that still holds is replayed.
    preprocess::HeaderDeclarationLists ReadSystemHeader(const std::string& path);
    // Where a user #include's header lies; empty when it is not found.
    std::string ResolveUserInclude(const IncludeOperand& parsed) const;
    int ReportMissingInclude(const std::string& name, const std::string& directiveLine);
    // A "#pragma once" read in an included header: the header is not read again in this run.
    void NotePragmaOnce(const DirectiveLine& d);
    void CheckMacroDefinition(const preprocess::MacroDefinition& def);
    void CheckMacroBody(const preprocess::MacroDefinition& def);

    // ---- members, in the order of the design ----
    int outputLine = 1;
    std::ostream* outputStream = nullptr;  // handed to the expression parser of #if lines
    int mainLineCount = 0;
    int mainBlankLineCount = 0;
    CTokenScanner scanner;
    std::string rootFolder;
    std::string programFolder;
    std::string sourcePath;
    MacroTable macroTable;
    std::map<std::string, FunNameData> specialNames;
    std::map<std::string, std::string> libCalls;
    std::map<std::string, int> operatorTable;
    std::map<std::string, std::string> forbiddenHeaders;
    std::map<std::string, std::string> cppKeywords;
    std::map<std::string, std::string> reservedNames;
    std::map<char, char> nameCharSets[3];
    // Every violation is of kind kFile; ReportViolationAt drops one of the same line, rule
    // and file.
    rules::ViolationLog violations{rules::DuplicateRule::kNone};
    int fileKind = FILE_KIND_C;
    bool ignoreComments = false;
    std::ostream* fullPreOut = nullptr;
    std::ostream* preOut = nullptr;
    int modeFlag = 1;
    Limits limits;
    std::map<std::string, std::pair<std::string, std::string>> includeNames;
    std::vector<int> openIfList;
    std::map<std::string, int> assignCheckSet;
    int physicalLineCount = 0;
    int continuationCount = 0;
    bool checkerFlag = true;
    std::vector<std::vector<SpanRecord>> groupLists;
    std::vector<IncludeStateData> includeStack;
    std::string includeNextFrom;  // while an #include_next is handled: the including file
    std::map<int, IncludeStateData> includeStateTable;
    SystemHeaderTables systemHeaders;
    std::vector<MacroData> undefinedMacros;
    bool fileTooLong = false;
    int missingIncludePolicy = 0;
    int writtenLines = 0;
    CIncludeResolver includeResolver;
    bool includeLimitHit = false;
    bool includeCycle = false;
    int includedFileCount = 0;
    std::set<std::string> onceFiles;  // identities of the user headers that said #pragma once
    std::set<std::string> unguardedFiles;  // the headers whose missing include guard is recorded
    bool openTextLine = false;    // the last text written has no line end yet
    // The expression parser of #if lines echoes what it passes; the library writes
    // nothing to the process's standard output, so the echo is discarded.
    std::ostream discardStream{nullptr};

    preprocess::StageSink sink;

    std::unique_ptr<Host> host;
    preprocess::MacroExpander expander;
};
