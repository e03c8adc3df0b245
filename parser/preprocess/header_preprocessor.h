#pragma once
// CPreprocessor: the preprocessor of an included header. It writes the preprocessed text
// of the header, one output line for each line read, to the header's own _full.pre, from
// which the declaration scanner collects the header's declarations. It works on copies of
// the first stage's macro table and of its map of handled headers and hands both back
// grown, so that what a header defines is seen by the rest of the main file. It records
// no rule violations.
//
// Use, once per header: construct; SetMacroMap, SetIncludeGuardMap, SetMode,
// SetProgramFolder, SetPaths; PreprocessFile; GetMacroMap and GetIncludeGuardMap.
//
// It shares the first stage's line layer (logical lines, block comments), #define reading,
// macro expansion and #if evaluation, and follows C where the two may differ: a macro used
// inside its own expansion stays as written, empty arguments keep their places, '#'
// escapes, an #if name that is no macro counts 0, and once a branch of an #if/#elif chain
// was taken no later #elif or #else is. Lines of groups that are not taken are not
// expanded.
//
// The definitions are split by concern:
//   header_preprocessor.cpp   object, settings, output file, token helpers
//   header_lines.cpp          logical lines, block comments, progress
//   header_directives.cpp     the line loop, conditional groups, #include
//   header_macros.cpp         #define, #undef, expansion and #if conditions
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/paths/file_kind.h"
#include "model/records/macros.h"
#include "parser/preprocess/include_resolver.h"
#include "parser/preprocess/line_source.h"
#include "parser/preprocess/macro_expander.h"
#include "parser/preprocess/macro_table.h"

namespace preprocess {
class HeaderEffectRecorder;
}  // namespace preprocess

class CPreprocessor : private preprocess::ExpansionHost {
public:
    using MacroTable = preprocess::MacroTable;
    // Header name as written in the #include to the line number at which it was handled.
    using HeaderMap = std::map<std::string, int>;
    using LineSource = preprocess::LineSource;

    // Nested includes past this depth are not read.
    static constexpr int kMaxIncludeDepth = 200;
    // A progress message goes to the loading window at every such line number.
    static constexpr int kProgressStep = 500;
    static constexpr int kFileKind = FILE_KIND_C;

    CPreprocessor();
    ~CPreprocessor() override;
    CPreprocessor(const CPreprocessor&) = delete;
    CPreprocessor& operator=(const CPreprocessor&) = delete;

    void SetMacroMap(MacroTable table) { macroTable = std::move(table); }
    void SetIncludeGuardMap(HeaderMap map) { headerMap = std::move(map); }
    void SetMode(int value) { mode = value; }
    void SetProgramFolder(const std::string& folder);
    // Told of everything the next PreprocessFile reads and changes (null: nobody).
    void SetRecorder(preprocess::HeaderEffectRecorder* to);
    // The main source path, the root folder (empty for none) and the program folder.
    void SetPaths(const std::string& source, const std::string& root, const std::string& program);

    // Preprocesses the header at the path into its _full.pre (GetHeaderFullPrePath of the
    // main source and the header), defining its macros and reading the headers it includes.
    // A header that cannot be read or is empty gives an empty _full.pre. 1 when the file
    // was written; 0 when it could not be (then no _full.pre of this header is left).
    int PreprocessFile(const std::string& headerPath);
    // Writes a preprocessed text whole to its _full.pre path, so that a reader finds a
    // complete file or none; false (and no file) when it cannot be written.
    static bool WriteFullPre(const std::string& path, const std::string& text);
    // The progress message sent when the reading reaches the line.
    static void ReportProgress(int line);

    MacroTable GetMacroMap() const { return macroTable; }
    HeaderMap GetIncludeGuardMap() const { return headerMap; }
    // The same tables handed back without a copy, for a caller that is done with this
    // preprocessor: its own are left empty.
    MacroTable TakeMacroMap() { return std::exchange(macroTable, {}); }
    HeaderMap TakeIncludeGuardMap() { return std::exchange(headerMap, {}); }
    // The _full.pre of the last PreprocessFile.
    const std::string& GetOutputPath() const { return outputPath; }
    // The text that the last PreprocessFile wrote to its _full.pre (empty when it wrote
    // none), handed over once so that a reader of the file need not read it back.
    std::string TakeOutputText() { return std::exchange(output, {}); }
    int GetCurrentLine() const { return currentLine; }
    int GetMode() const { return mode; }

    // A copy of the macro of that name; seq -1 when there is none.
    MacroData GetMacroData(const std::string& name) const;
    // 1 "if", 2 "ifdef", 3 "ifndef", -1 any other word.
    static int IfKind(const std::string& word);

private:
    struct FileContext;
    struct Group;
    class CommentEvents;

    // ---- header_preprocessor.cpp ----
    void WriteLine(const std::string& text);
    void WriteEmptyLine() override { WriteLine(std::string()); }
    // The first word of a directive text given without its '#'.
    static std::string DirectiveWord(const std::string& directiveText);

    // ---- header_lines.cpp ----
    // Completes the logical line of `first` (read and counted by the caller): counts the
    // further physical lines; *joined is the number of backslash continuations, *commentLines
    // that of the lines taken for an open block comment.
    std::string GetLogicalLine(const std::string& first, LineSource& source, int* joined, int* commentLines);
    std::string SkipBlockComment(const std::string& line, bool active, LineSource& source);
    void SendProgress() const;

    // ---- header_directives.cpp ----
    // The line loop over one file; 0 when an #else outside any group stopped it.
    int PreprocessText(const std::string& path, int depth);
    // One logical line; false when the file is to stop here.
    bool ProcessLine(std::string line, int commentLines, FileContext& file, LineSource& source);
    bool ProcessDirective(const std::string& line, bool lineDone, FileContext& file, LineSource& source);
    void OpenGroup(int kind, const std::string& directiveText, FileContext& file);
    void ProcessElif(const std::string& line, FileContext& file, LineSource& source);
    void ProcessInclude(const std::string& directiveText, FileContext& file);
    void EnterHeaderName(const std::string& name);
    std::string FindHeader(const IncludeOperand& operand, const std::string& includingFolder) const;

    // ---- header_macros.cpp ----
    void DefineMacro(const std::string& directiveText);
    void UndefMacro(const std::string& directiveText);
    std::string ExpandLine(const std::string& line, LineSource* source);
    // kind 1 #if and #elif, 2 #ifdef, 3 #ifndef; the directive text without its '#'.
    bool EvalIfCondition(const std::string& directiveText, int kind);
    // ExpansionHost
    void ReportRule(rules::RuleId, const std::string&) override {}
    bool GetBuiltinValue(const std::string&, std::string*) override { return false; }
    void TakeOverLine(const std::string& firstLine, LineSource& source) override;
    int GetFileKind() const override { return kFileKind; }

    int currentLine = 0;
    std::string sourcePath;
    std::string rootFolder;
    std::string programFolder;
    int mode = 0;
    CIncludeResolver resolver;
    HeaderMap headerMap;
    MacroTable macroTable;
    std::unique_ptr<preprocess::MacroExpander> expander;
    std::set<std::string> onceFiles;  // files that said #pragma once
    preprocess::HeaderEffectRecorder* recorder = nullptr;
    std::string output;
    std::string outputPath;
};
