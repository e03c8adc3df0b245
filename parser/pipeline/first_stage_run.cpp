// The pipeline of one source file, CFirstStageParser::Run: settings and data files, the
// file kind, preprocessing of the main file, then the stages that go on from its tables:
// the violation file, the reformatter and the rule checker.
#include "core/paths/aux_path.h"
#include "core/paths/file_kind.h"
#include "core/scanner/scan_mode.h"
#include "parser/pipeline/aux_cleanup.h"
#include "parser/preprocess/first_stage_parser.h"
#include "platform/paths.h"

namespace {

std::string TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

int CFirstStageParser::Run(const char* sourceFile, const char* rootFolder, const char* programDir, int mode,
                           int /*ignored*/) {
    SetSink(preprocess::StageSink::ToLoadWindow());
    laterStageViolations.clear();
    ReadMaxFileLen(platform::JoinPath(TextOrEmpty(programDir), "kelvo.ini"));

    StoreRunPaths(sourceFile, rootFolder, programDir);
    SetModeFlag(mode);
    RemoveEarlierAuxFiles(auxBasePath, programFolder);

    SetFileKind(FileKindOfPath(sourcePath));
    if (fileKind == FILE_KIND_CPP) ReadClassLibraries();
    PrepareIncludeResolver();
    scanner.SetMode(SCAN_MODE_PREPROCESS);
    ReadSpecInfo(platform::JoinPath(programFolder, "specinfo.txt"));
    ReadMetricThresholds(platform::JoinPath(programFolder, "met_val.xml"));
    sink.Progress(preprocess::kProgressSettingsRead, 0);

    if (PreprocessMainFile(sourcePath.c_str(), programFolder.c_str(), 0) == 0) {
        sink.Error(preprocess::kErrorParseFailed, 0);
        return 0;
    }
    sink.Progress(preprocess::kProgressPreprocessed, 0);

    if (!CreateViolationFile()) {
        sink.Error(preprocess::kErrorParseFailed, 0);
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
