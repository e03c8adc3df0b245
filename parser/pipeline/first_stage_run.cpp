// The pipeline of one source file, CFirstStageParser::Run: settings and data files, the
// file kind, preprocessing of the main file, then the stages that go on from its tables.
#include "core/paths/aux_path.h"
#include "core/paths/file_kind.h"
#include "parser/pipeline/aux_cleanup.h"
#include "parser/preprocess/first_stage_parser.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/window_registry.h"

namespace {

// wParam of the pipeline's messages to the loading window.
constexpr int kProgressSettingsRead = 1;  // WM_ANLY_PROGRESS: preprocessing starts
constexpr int kProgressPreprocessed = 2;  // WM_ANLY_PROGRESS
constexpr int kErrorParseFailed = 2;      // WM_ANLY_ERROR: preprocessing or reformatting failed

std::string TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

int CFirstStageParser::Run(const char* sourceFile, const char* rootFolder, const char* programDir, int mode,
                           int /*ignored*/) {
    loadWindow = platform::FindWindow(platform::kLoadInfoWindow);
    ReadMaxFileLen(platform::JoinPath(TextOrEmpty(programDir), "kelvo.ini"));

    StoreRunPaths(sourceFile, rootFolder, programDir);
    SetModeFlag(mode);
    RemoveEarlierAuxFiles(auxBasePath, programFolder);

    SetFileKind(FileKindOfPath(sourcePath));
    if (fileKind == FILE_KIND_CPP) ReadClassLibraries();
    PrepareIncludeResolver();
    scanner.SetMode(41);
    ReadSpecInfo(platform::JoinPath(programFolder, "specinfo.txt"));
    ReadMetricThresholds(platform::JoinPath(programFolder, "met_val.xml"));
    SendToLoadWindow(platform::WM_ANLY_PROGRESS, kProgressSettingsRead, 0);

    if (PreprocessMainFile(sourcePath.c_str(), programFolder.c_str(), 0) == 0) {
        SendToLoadWindow(platform::WM_ANLY_ERROR, kErrorParseFailed, 0);
        return 0;
    }
    SendToLoadWindow(platform::WM_ANLY_PROGRESS, kProgressPreprocessed, 0);

    CreateViolationFile();
    const int reformed = ReformMainFile();
    if (reformed <= 0) {
        SendToLoadWindow(platform::WM_ANLY_ERROR, kErrorParseFailed, 0);
        return reformed;
    }
    return AnalyzeMainFile();
}

void CFirstStageParser::StoreRunPaths(const char* sourceFile, const char* rootFolder, const char* programDir) {
    SetRootFolder(TextOrEmpty(rootFolder));
    SetSourcePath(TextOrEmpty(sourceFile));
    SetProgramFolder(TextOrEmpty(programDir));
    auxBasePath = GetAuxFilePath(this->rootFolder, sourcePath, programFolder);
}

void CFirstStageParser::SendToLoadWindow(unsigned msg, int wParam, int lParam) const {
    if (loadWindow != 0) platform::SendMessage(loadWindow, msg, static_cast<std::uintptr_t>(wParam), lParam);
}

// The writer creates auxBasePath + ".vio" from a copy of the violation map (its second
// map, written as the records of the first stage) before anything is reformatted; the
// later stages append to it. It is wired here when the writer is part of the library.
void CFirstStageParser::CreateViolationFile() {}

// The reformatter gets the root folder and a copy of the include-state table, and
// ReformFile(source path, program folder, 1) writes auxBasePath + ".ref" through its own
// stream and its files (.fnm, .lin, .inc, the .vio append). Its result is this step's:
// 0 or less fails the run, and so does a .ref that cannot be created. On success its
// source line map, line triple list and line-info map are kept for the checker with
// GetIncludePathMap(), WM_ANLY_PROGRESS 3 is sent (the loading dialog then reads .fnm),
// and its function list replaces the first stage's. Until the reformatter is part of the
// library, a preprocessed file has nothing more to reformat.
int CFirstStageParser::ReformMainFile() { return 1; }

// The rule checker gets every table that the first stage and the reformatter handed on,
// and AnalyzeFile(source path, program folder, mode, 1) runs it; 1 sends WM_ANLY_PROGRESS
// 5, anything else WM_ANLY_ERROR 5, and its result is the run's. Until the checker is part
// of the library, a file that got this far is parsed.
int CFirstStageParser::AnalyzeMainFile() { return 1; }
