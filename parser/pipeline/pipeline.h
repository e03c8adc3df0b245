#pragma once
// DESIGN parser/pipeline/: the run of one source file (Pipeline, this header) and the
// exported entry ReformSrcFile (reform_src_file.h). What a stage hands the next is built
// here: the checker's CheckerInputs in checker_handover.cpp; a stage's own work lives in
// its folder (preprocess, reform, checker, writer).
//
// Pipeline: the parse of one source file, stage after stage. Run decides the source's
// SourceUnit once (paths, aux base, file kind) and hands it to every stage:
//   settings and data files   kelvo.ini, Cppclass.dat, specinfo.txt, met_val.xml
//   first stage               CFirstStageParser: .pre and _full.pre
//   violation file            .vio from the first stage's violations
//   reformatter               CSrcReformer: .ref, .lin, .inc, .fnm, the .vio append
//   rule checker              CRuleChecker over the CheckerInputs: its writer's files in mode 1
// Each stage stops the run when it fails; a failed run removes the files it wrote, as the
// start of a run removes an earlier run's. Progress and failures go to the loading window.
// One object per source file; ReformSrcFile makes one for each call.
//
// Sources: pipeline.cpp (Run and the first stage), pipeline_stages.cpp (the stages after
// it), checker_handover.cpp (what the checker receives), class_libraries.cpp (Cppclass.dat),
// aux_cleanup.cpp (the files of an earlier parse).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/paths/source_unit.h"
#include "model/records/violations.h"
#include "parser/checker/checker_inputs.h"
#include "parser/preprocess/first_stage_parser.h"
#include "parser/preprocess/stage_sink.h"

class Pipeline {
public:
    // The stages in the order a run passes them; kChecker includes the checker's writing.
    enum class Stage { kFirstStage, kViolationFile, kReformatter, kChecker };
    // Called when a stage ends, whether it succeeded or not; lets a benchmark time the
    // stages from outside. None by default.
    using StageObserver = std::function<void(Stage)>;

    Pipeline() = default;
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // A missing include file: 0 stops the parse, non-zero goes on (in mode 1).
    void SetMissingIncludePolicy(int policy) { firstStage.SetMissingIncludePolicy(policy); }
    void SetStageObserver(StageObserver observer) { stageObserver = std::move(observer); }

    // Parses one source end to end: sourceFile below rootFolder (null or empty: a single
    // file), with the data files of programDir and its auxfiles tree as the output; mode 1
    // writes the checker's files. Greater than 0 when the file was parsed and its files
    // written.
    int Run(const char* sourceFile, const char* rootFolder, const char* programDir, int mode, int ignored);

    // What the last run decided and handed on.
    const SourceUnit& GetUnit() const { return unit; }
    int GetModeFlag() const { return modeFlag; }
    const CFirstStageParser& GetFirstStage() const { return firstStage; }
    // The checker's inputs, complete once the reformatter has run.
    const CheckerInputs& GetCheckerInputs() const { return checkerInputs; }
    // The violations that the reformatter and the rule checker recorded, in that order, each
    // stage's by its own line order (the first stage's: GetFirstStage().GetViolations()).
    const std::vector<ViolationEntry>& GetLaterStageViolations() const { return laterStageViolations; }
    // The constructs the last run passed over unread: how many, and the file (as opened)
    // and source line of the first and of each (the reformatter's, then the checker's).
    struct PassOvers {
        int count = 0;
        std::string file;
        int sourceLine = 0;
        std::vector<std::pair<std::string, int>> places;
    };
    const PassOvers& GetPassOvers() const { return passOvers; }

private:
    // The stages after the unit is decided; the run's result.
    int RunStages();
    // The settings and data files, then the first stage; 0 when it failed.
    int PreprocessMainFile();
    // Writes .vio from the first stage's violations; false when it could not be written.
    bool CreateViolationFile();
    // Reformats the main file and keeps its tables for the checker; the reformatter's
    // result (it reports its own failure to the loading window).
    int ReformMainFile();
    // Checks the reformatted text with the rule checker and reports the result to the
    // loading window; the checker's result.
    int CheckMainFile();
    void StageEnded(Stage stage) const {
        if (stageObserver) stageObserver(stage);
    }

    SourceUnit unit;
    int modeFlag = 1;
    CFirstStageParser firstStage;
    CheckerInputs checkerInputs;
    std::vector<ViolationEntry> laterStageViolations;
    PassOvers passOvers;
    preprocess::StageSink sink;
    StageObserver stageObserver;
};
