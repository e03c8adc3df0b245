// The stages of Run after preprocessing: the violation file, the reformatter and the hand-on
// of its tables, the rule checker.
#include "parser/checker/rule_checker.h"
#include "parser/preprocess/first_stage_parser.h"
#include "parser/reform/src_reformer.h"
#include "parser/writer/aux_file_writer.h"

namespace {

void AppendEntries(const std::multimap<int, ViolationEntry>& from, std::vector<ViolationEntry>* to) {
    for (const auto& [line, entry] : from) to->push_back(entry);
}

}  // namespace

// The first stage's violations become the .vio records of kind 003 before anything is
// reformatted; the later stages append to the file.
bool CFirstStageParser::CreateViolationFile() {
    CAuxFileWriter writer;
    writer.SetSecondViolationMap(GetViolations());
    return writer.CreateVioFile(auxBasePath);
}

int CFirstStageParser::ReformMainFile() {
    CSrcReformer reformer;
    reformer.SetRootFolder(rootFolder);
    reformer.SetIncludeFileMap(includeStateTable);
    const int result = reformer.ReformFile(sourcePath.c_str(), programFolder.c_str(), 1);
    AppendEntries(reformer.GetSecondViolationMap(), &laterStageViolations);
    AppendEntries(reformer.GetViolationMap(), &laterStageViolations);
    if (result <= 0) {
        sink.Error(preprocess::kErrorParseFailed, 0);
        return result;
    }
    reformedLines = reformer.GetSourceLineMap();
    addedBraces = reformer.GetLineTripleList();
    reformedLineInfo = reformer.GetLineInfoMap();
    sink.Progress(preprocess::kProgressReformatted, 0);
    functionList = reformer.GetFunNameList();
    return result;
}

// The checker always writes its files through its own writer (write argument 1); the mode
// decides whether it writes them at all.
int CFirstStageParser::CheckMainFile() {
    CRuleChecker checker;
    HandTablesToChecker(checker);
    const int result = checker.AnalyzeFile(sourcePath, programFolder, modeFlag, 1);
    AppendEntries(checker.GetSecondViolationMap(), &laterStageViolations);
    AppendEntries(checker.GetViolationMap(), &laterStageViolations);
    if (result == 1) {
        sink.Progress(preprocess::kProgressChecked, 0);
    } else {
        sink.Error(preprocess::kErrorCheckFailed, 0);
    }
    return result;
}
