// The main-file run of the first stage: the auxiliary include headers, then the main file
// logical line by logical line, into .pre (the main file's own lines) and _full.pre
// (every line of the run, included user headers in place of their #include lines).
#include <fstream>

#include "core/paths/aux_path.h"
#include "parser/preprocess/first_stage_directive_line.h"
#include "parser/preprocess/first_stage_parser.h"
#include "parser/preprocess/first_stage_results.h"
#include "parser/preprocess/line_text.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace pp = preprocess;

namespace {

// The root folder's own name: its last component, a trailing separator ignored.
std::string RootName(const std::string& rootFolder) {
    std::string name = platform::FileName(platform::NormalizePath(rootFolder));
    return name == "." || name == ".." ? std::string() : name;
}

std::string AuxIncludeLine(const std::string& headerName) { return "#include \"" + headerName + "\""; }

}  // namespace

std::string GetProjectAuxFolder(const std::string& rootFolder, const std::string& folder) {
    std::string name = RootName(rootFolder);
    return name.empty() ? folder : platform::JoinPath(folder, name);
}

int CFirstStageParser::PreprocessMainFile(const char* sourceFile, const char* programDir, int /*unused*/) {
    const std::string source = sourceFile != nullptr ? sourceFile : "";
    const std::string program = programDir != nullptr ? programDir : "";
    const std::string auxBase = GetAuxFilePath(rootFolder, source, program);
    const std::string baseName = platform::FileName(auxBase);

    BeginGroupList();
    PushIncludeState(source);
    expander.ResetFileBudget();
    outputLine = 0;
    int result = 0;
    platform::CreateFolders(platform::ParentFolder(auxBase));
    std::ofstream full(auxBase + "_full.pre", std::ios::binary | std::ios::trunc);
    std::ofstream pre;
    if (full) pre.open(auxBase + ".pre", std::ios::binary | std::ios::trunc);
    if (full && pre) {
        SetOutputStreams(&full, &pre);
        if (!rootFolder.empty()) {
            std::string header = RootName(rootFolder) + "_prj_aux_incl.h";
            PreprocessIncludedFile(platform::JoinPath(GetProjectAuxFolder(rootFolder, program), header),
                                   AuxIncludeLine(header));
        }
        std::string fileHeader = baseName + "_file_aux_incl.h";
        result = PreprocessIncludedFile(auxBase + "_file_aux_incl.h", AuxIncludeLine(fileHeader));

        LineSource main;
        if (!main.Open(source)) {
            result = 0;
        } else {
            SetDateTimeMacros();
            result = main.Size() == 0 ? 0 : RunMainLoop(main, result);
        }
        for (const SpanRecord& group : groupLists.back()) {
            if (group.end == -1) ReportViolationAt(group.start, 1251, "#if");
        }
        SetOutputStreams(nullptr, nullptr);
    }
    full.close();
    pre.close();
    if (expander.FileBudgetSpent()) {
        // Expansion without a useful end: no output is left behind.
        platform::RemoveFile(auxBase + "_full.pre");
        platform::RemoveFile(auxBase + ".pre");
        result = 0;
    }
    EndGroupList();
    SetMainLineCounts(GetCurrentLine(), GetBlankLineCount());
    PopIncludeState();
    return result;
}

int CFirstStageParser::RunMainLoop(LineSource& source, int result) {
    outputStream = &discardStream;
    std::string first;
    while (source.ReadLine(first)) {
        ++outputLine;
        AdvanceLine(pp::IsBlankLine(first), 0);
        const int remembered = outputLine;
        int extra = 0;
        std::string logical = ReadLogicalLine(first, source, &extra);
        if (StopReading()) return 0;
        for (int i = 0; i < extra; ++i) WriteLine(std::string());
        const int commentLines = outputLine - remembered - extra;
        std::string trimmed = pp::TrimLeading(logical);
        bool passed = false;
        if (trimmed.size() > 1 && pp::StartsWith(trimmed, "/*")) {
            trimmed = pp::TrimLeading(PassBlockComment(trimmed, true, source));
            logical = trimmed;
            passed = true;
        }
        if (trimmed.size() > 1 && pp::StartsWith(trimmed, "//")) {
            WriteLine(trimmed);
            ReportViolation(1136, pp::WithoutLineEnd(trimmed));
            continue;
        }
        if (trimmed == "\n" || trimmed == "\r\n") {
            WriteLine(std::string());
            continue;
        }
        if (trimmed.empty()) {
            // Only a last line of blanks without a line end gets here unless a comment
            // wrote the line: it keeps its line.
            if (!passed) WriteLine(std::string());
            continue;
        }
        std::string expanded = ExpandAndPaste(trimmed, &source);
        if (expanded.empty()) {
            WriteLine(std::string());
            continue;
        }
        if (expanded[0] != '#') {
            if (expanded.find('#', 1) != std::string::npos) expanded = StringizeLine(expanded);
            WriteLine(expanded);
            continue;
        }
        for (int i = 0; i < commentLines; ++i) WriteLine(std::string());
        DirectiveLine d(*this, logical, expanded);
        d.extra = extra;
        bool stop = false;
        int value = ProcessMainDirective(d, source, &stop);
        if (stop) return 0;
        if (value != pp::kNoValue) result = value;
    }
    return StopReading() ? 0 : result;
}

int CFirstStageParser::ProcessMainDirective(const DirectiveLine& d, LineSource& source, bool* stop) {
    const std::string withoutHash = d.line.size() > 1 ? d.line.substr(1) : std::string();
    int value = pp::kNoValue;
    if (d.Is("include")) {
        value = ProcessInclude(withoutHash);
        if (value == pp::kRunFailed) value = MissingIncludeResult();
        if (value == pp::kRunFailed) {
            *stop = true;
            return value;
        }
    } else if (d.Is("error") || d.Is("line")) {
        ReportViolation(1187, d.line);
        WriteBlankLine();
    } else if (DirectiveKind(d.word) > 0 || d.Is("elif")) {
        // The group's own semicolon check has run on its operand.
        int kind = d.Is("elif") ? 1 : DirectiveKind(d.word);
        value = ProcessConditionalGroup(d.Operand(*this), d.end, kind, source);
        if (value == 0 && (d.Is("if") || missingIncludePolicy == 0)) {
            *stop = true;
            return 0;
        }
        while (value == pp::kElifFollows) value = ProcessElifGroup(source);
        // A branch that failed on a missing header fails the run as the first one does.
        if (value == 0 && missingIncludePolicy == 0) *stop = true;
        return value;
    } else if (d.Is("define")) {
        DefineMacro(withoutHash);
        return pp::kNoValue;
    } else if (d.Is("undef")) {
        value = UndefineMacro(d.word, d.end);
        ReportViolation(1116, pp::WithoutLineEnd(d.line));
    } else if (d.Is("pragma")) {
        if (d.extra > 0) ReportViolation(1206, "");
        ReportViolation(1045, "");
        WriteLine(std::string());
    } else if (d.Is("else")) {
        if (openIfList.empty()) ReportViolation(1274, "#else");
        *stop = true;
        return 0;
    } else {
        WriteLine(std::string());
    }
    CheckDirectiveSemicolon(d.word, d.end);
    return value;
}
