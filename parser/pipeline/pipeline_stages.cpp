// The stages of a run after the first stage: the violation file, the reformatter and its
// tables, the rule checker.
#include <tuple>
#include <utility>

#include "parser/checker/rule_checker.h"
#include "parser/pipeline/checker_files.h"
#include "parser/pipeline/checker_handover.h"
#include "parser/pipeline/pipeline.h"
#include "parser/reform/src_reformer.h"
#include "parser/writer/aux_file_writer.h"

namespace {

void AppendEntries(const std::multimap<int, ViolationEntry>& from, std::vector<ViolationEntry>* to) {
    for (const auto& [line, entry] : from) to->push_back(entry);
}

}  // namespace

// The first stage's violations become the .vio records of kind 003 before anything is
// reformatted; the later stages append to the file.
bool Pipeline::CreateViolationFile() {
    CAuxFileWriter writer;
    writer.SetSecondViolationMap(firstStage.GetViolations());
    return writer.CreateVioFile(unit.auxBase);
}

int Pipeline::ReformMainFile() {
    CSrcReformer reformer;
    // The first stage's include table is lent to the reformer and handed back however the
    // run ends: the checker's tables are taken from the first stage afterwards.
    reformer.SetIncludeFileMap(firstStage.LendIncludeStateTable());
    struct GiveBack {
        CFirstStageParser& owner;
        CSrcReformer& borrower;
        ~GiveBack() { owner.ReturnIncludeStateTable(borrower.TakeIncludeFileMap()); }
    } giveBack{firstStage, reformer};
    const int result = reformer.ReformFile(unit, 1);
    AppendEntries(reformer.GetSecondViolationMap(), &laterStageViolations);
    AppendEntries(reformer.GetViolationMap(), &laterStageViolations);
    passOvers.count = reformer.GetPassOverCount();
    std::tie(passOvers.file, passOvers.sourceLine) = reformer.GetFirstPassOver();
    passOvers.places = reformer.GetPassOverPlaces();
    if (result <= 0) {
        sink.Error(preprocess::kErrorParseFailed, 0);
        return result;
    }
    TakeReformerTables(reformer, checkerInputs);
    sink.Progress(preprocess::kProgressReformatted, 0);
    return result;
}

// The checker's files are written for the program's run (mode 1) of a file it could check;
// one that cannot be written fails the file.
int Pipeline::CheckMainFile() {
    TakeFirstStageTables(firstStage, checkerInputs);
    checkerInputs.fromPipeline = true;
    CRuleChecker checker(checkerInputs);
    int result = checker.AnalyzeFile(unit, modeFlag);
    if (result == 1 && modeFlag == 1 && !WriteCheckerFiles(checker, unit.auxBase)) result = 0;
    AppendEntries(checker.GetSecondViolationMap(), &laterStageViolations);
    AppendEntries(checker.GetViolationMap(), &laterStageViolations);
    if (passOvers.count == 0) std::tie(passOvers.file, passOvers.sourceLine) = checker.GetFirstPassOver();
    passOvers.count += checker.GetPassOverCount();
    for (auto& place : checker.GetPassOverPlaces()) passOvers.places.push_back(std::move(place));
    if (result == 1) {
        sink.Progress(preprocess::kProgressChecked, 0);
    } else {
        sink.Error(preprocess::kErrorCheckFailed, 0);
    }
    return result;
}
