// The stages of Run after preprocessing: the violation file, the reformatter and the hand-on
// of its tables.
#include "parser/preprocess/first_stage_parser.h"
#include "parser/reform/src_reformer.h"
#include "parser/writer/aux_file_writer.h"
#include "platform/messages.h"

namespace {

constexpr int kProgressReformatted = 3;  // WM_ANLY_PROGRESS: the loading dialog reads .fnm now
constexpr int kErrorParseFailed = 2;     // WM_ANLY_ERROR: preprocessing or reformatting failed

}  // namespace

// The first stage's violations become the .vio records of kind 003 before anything is
// reformatted; the later stages append to the file.
bool CFirstStageParser::CreateViolationFile() {
    CAuxFileWriter writer;
    writer.SetSecondViolationMap(violations);
    return writer.CreateVioFile(auxBasePath);
}

int CFirstStageParser::ReformMainFile() {
    CSrcReformer reformer;
    reformer.SetRootFolder(rootFolder);
    reformer.SetIncludeFileMap(includeStateTable);
    const int result = reformer.ReformFile(sourcePath.c_str(), programFolder.c_str(), 1);
    if (result <= 0) {
        SendToLoadWindow(platform::WM_ANLY_ERROR, kErrorParseFailed, 0);
        return result;
    }
    reformedLines = reformer.GetSourceLineMap();
    addedBraces = reformer.GetLineTripleList();
    reformedLineInfo = reformer.GetLineInfoMap();
    SendToLoadWindow(platform::WM_ANLY_PROGRESS, kProgressReformatted, 0);
    functionList = reformer.GetFunNameList();
    return result;
}
