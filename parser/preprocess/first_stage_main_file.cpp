// The main-file run of the first stage: the auxiliary include headers, then the main file
// logical line by logical line, into .pre (the main file's own lines) and _full.pre
// (every line of the run, included user headers in place of their #include lines).
#include <fstream>

#include "parser/preprocess/first_stage_line_loop.h"
#include "parser/preprocess/first_stage_parser.h"
#include "parser/preprocess/first_stage_results.h"
#include "parser/preprocess/header_file_cache.h"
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
    return PreprocessMainFile(
        MakeSourceUnit(sourceFile != nullptr ? sourceFile : "", rootFolder, programDir != nullptr ? programDir : ""));
}

int CFirstStageParser::PreprocessMainFile(const SourceUnit& unit) {
    const std::string& source = unit.sourcePath;
    const std::string& program = unit.programFolder;
    const std::string& auxBase = unit.auxBase;
    const std::string baseName = platform::FileName(auxBase);

    // Headers kept from earlier sources are looked at again before they are used.
    pp::HeaderFileCache::Instance().BeginSource();
    BeginGroupList();
    PushIncludeState(source);
    expander.ResetFileBudget();
    outputLine = 0;
    onceFiles.clear();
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
            std::vector<GroupFrame> frames{FileFrame(pp::LineContext::kMainFile, result)};
            result = main.Size() == 0 ? 0 : RunLines(main, frames);
        }
        for (const SpanRecord& group : groupLists.back()) {
            if (group.end == -1) ReportViolationAt(group.start, rules::kIfWithoutEndif, "#if");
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

