// The pipeline of one source file, CFirstStageParser::Run: settings and data files, the
// file kind, preprocessing of the main file, then the stages that go on from its tables:
// the violation file, the reformatter and the rule checker.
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
    laterStageViolations.clear();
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

    if (!CreateViolationFile()) {
        SendToLoadWindow(platform::WM_ANLY_ERROR, kErrorParseFailed, 0);
        return 0;
    }
    const int reformed = ReformMainFile();
    if (reformed <= 0) return reformed;
    return CheckMainFile();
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
