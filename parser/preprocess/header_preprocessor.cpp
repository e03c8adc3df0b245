// The header preprocessor object: settings, the output file and small token helpers.
#include "parser/preprocess/header_preprocessor.h"

#include "parser/preprocess/header_effect.h"
#include "parser/preprocess/token_walk.h"

#include "core/paths/aux_path.h"
#include "platform/files.h"
#include "platform/paths.h"

// macroTable is declared before expander in the class, so it is already built when it is passed
// here. Swapping the two members would break that.
CPreprocessor::CPreprocessor()
    : expander(std::make_unique<preprocess::MacroExpander>(macroTable, static_cast<preprocess::ExpansionHost&>(*this))) {}

CPreprocessor::~CPreprocessor() = default;

// The folder is kept here for the output path that PreprocessFile works out, and in the resolver
// for its own use.
void CPreprocessor::SetProgramFolder(const std::string& folder) {
    programFolder = folder;
    resolver.SetProgramFolder(folder);
}

// The expander gets the same recorder, so that both report to one place; null switches both off.
void CPreprocessor::SetRecorder(preprocess::HeaderEffectRecorder* to) {
    recorder = to;
    expander->SetWatch(to);
}

void CPreprocessor::SetPaths(const std::string& source, const std::string& root, const std::string& program) {
    sourcePath = source;
    rootFolder = root;
    // Replaces a folder given by an earlier SetProgramFolder call: the last of the two calls wins.
    SetProgramFolder(program);
    resolver.SetSourceFolder(platform::ParentFolder(source));
}

int CPreprocessor::PreprocessFile(const std::string& headerPath) {
    outputPath = GetHeaderFullPrePath(rootFolder, sourcePath, programFolder, headerPath);
    output.clear();
    onceFiles.clear();
    currentLine = 0;
    expander->ResetFileBudget();
    // The result is not used: when a stray #else stops the reading, the lines written up to there
    // still become the output.
    PreprocessText(headerPath, 0);
    if (expander->FileBudgetSpent()) {
        // Expansion without a useful end fails the header; nothing is written.
        output.clear();
        // A file left from an earlier run must go too, or a reader would take it for this header's
        // text.
        platform::RemoveFile(outputPath);
        return 0;
    }
    // On success the output stays in memory for TakeOutputText; on failure it is cleared, so that
    // text and file agree.
    if (WriteFullPre(outputPath, output)) return 1;
    output.clear();
    return 0;
}

bool CPreprocessor::WriteFullPre(const std::string& path, const std::string& text) {
    // Sources of one folder share the header's file: processes parsing them at once each
    // replace it whole.
    if (platform::CreateFolders(platform::ParentFolder(path)) && platform::ReplaceFile(path, text)) return true;
    // Either step may have failed, and an older file at this path must not pass for the new text.
    platform::RemoveFile(path);
    return false;
}

MacroData CPreprocessor::GetMacroData(const std::string& name) const { return preprocess::FindMacro(macroTable, name); }

int CPreprocessor::IfKind(const std::string& word) {
    return preprocess::ConditionKindOf(preprocess::DirectiveKindOf(word));
}

// Only an empty text gets a line end here. Any other text is appended as it stands and must bring
// its own, or it runs into the next line.
void CPreprocessor::WriteLine(const std::string& text) { output += text.empty() ? std::string("\r\n") : text; }

std::string CPreprocessor::DirectiveWord(const std::string& directiveText) {
    preprocess::TokenWalk walk(directiveText, kFileKind);
    return preprocess::RangeString(walk.First());
}
