// The run of one source file: its unit, the settings and data files, the first stage, then
// the stages that go on from its tables (pipeline_stages.cpp).
#include "parser/pipeline/pipeline.h"

#include "core/paths/aux_path.h"
#include "core/paths/file_kind.h"
#include "parser/pipeline/aux_cleanup.h"
#include "parser/pipeline/class_libraries.h"
#include "platform/paths.h"

namespace {

std::string TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

int Pipeline::Run(const char* sourceFile, const char* rootFolder, const char* programDir, int mode, int /*ignored*/) {
    sink = preprocess::StageSink::ToLoadWindow();
    firstStage.SetSink(sink);
    laterStageViolations.clear();
    checkerInputs = CheckerInputs{};
    passOvers = PassOvers{};
    firstStage.ReadMaxFileLen(platform::JoinPath(TextOrEmpty(programDir), "kelvo.ini"));

    unit = MakeSourceUnit(TextOrEmpty(sourceFile), TextOrEmpty(rootFolder), TextOrEmpty(programDir));
    modeFlag = mode;
    if (!AuxNamesFit(unit.auxBase, unit.fileKind == FILE_KIND_HEADER)) {
        // No file of the source could be named: the run fails before it writes anything.
        sink.Error(preprocess::kErrorParseFailed, preprocess::kParseFailedNameTooLong);
        return 0;
    }
    RemoveEarlierAuxFiles(unit.auxBase, unit.programFolder);
    const int result = RunStages();
    // A failed run leaves no half-written set of files for a reader to take for a parse.
    if (result <= 0) RemoveEarlierAuxFiles(unit.auxBase, unit.programFolder);
    return result;
}

int Pipeline::RunStages() {
    const int preprocessed = PreprocessMainFile();
    StageEnded(Stage::kFirstStage);
    if (preprocessed == 0) {
        sink.Error(preprocess::kErrorParseFailed, firstStage.IsIncludeCycle() ? preprocess::kParseFailedIncludeCycle
                                                                               : preprocess::kParseFailedUnsaid);
        return 0;
    }
    sink.Progress(preprocess::kProgressPreprocessed, 0);

    const bool vioCreated = CreateViolationFile();
    StageEnded(Stage::kViolationFile);
    if (!vioCreated) {
        sink.Error(preprocess::kErrorParseFailed, 0);
        return 0;
    }
    const int reformed = ReformMainFile();
    StageEnded(Stage::kReformatter);
    if (reformed <= 0) return reformed;
    const int checked = CheckMainFile();
    StageEnded(Stage::kChecker);
    return checked;
}

int Pipeline::PreprocessMainFile() {
    firstStage.SetSourceUnit(unit);
    firstStage.SetModeFlag(modeFlag);
    if (unit.fileKind == FILE_KIND_CPP) checkerInputs.libraryClassNames = ReadClassLibraries(unit.programFolder);
    firstStage.PrepareIncludeResolver();
    firstStage.ReadSpecInfo(platform::JoinPath(unit.programFolder, "specinfo.txt"));
    firstStage.ReadMetricThresholds(platform::JoinPath(unit.programFolder, "met_val.xml"));
    sink.Progress(preprocess::kProgressSettingsRead, 0);
    return firstStage.PreprocessMainFile(unit);
}
