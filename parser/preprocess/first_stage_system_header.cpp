// A system header read for the first stage: by the header preprocessor and the
// declaration scanner, or, when the same header was read before under the same
// conditions, by replaying what that reading did.
#include "core/paths/aux_path.h"
#include "parser/preprocess/declscan/decl_scanner.h"
#include "parser/preprocess/first_stage_parser.h"
#include "parser/preprocess/header_effect_cache.h"
#include "parser/preprocess/header_preprocessor.h"
#include "platform/paths.h"
#include "platform/program_folder.h"

namespace pp = preprocess;

namespace {

// What a reading depends on that its effect does not check itself: the header, the
// folders its includes are searched in and the file kind its declarations are read for.
std::string EffectKey(const std::string& path, const std::string& programFolder, const std::string& sourceFolder,
                      int fileKind, int mode) {
    std::string key = path;
    for (const std::string& part : {programFolder, sourceFolder, std::to_string(fileKind), std::to_string(mode)}) {
        key += '\0';
        key += part;
    }
    for (const std::string& folder : platform::IncludeFolders()) {
        key += '\0';
        key += folder;
    }
    return key;
}

}  // namespace

pp::HeaderDeclarationLists CFirstStageParser::ReadSystemHeader(const std::string& path) {
    pp::HeaderEffectCache& effects = pp::HeaderEffectCache::Instance();
    const std::string key = EffectKey(path, programFolder, platform::ParentFolder(sourcePath), fileKind, modeFlag);
    std::shared_ptr<const pp::HeaderEffect> kept = effects.Find(key, macroTable, systemHeaders.headers);
    // The file is written first: when it cannot be, the header is read afresh, as that
    // reading knows what a failed write leaves.
    if (kept != nullptr &&
        CPreprocessor::WriteFullPre(GetHeaderFullPrePath(rootFolder, sourcePath, programFolder, path), kept->Text())) {
        for (int line : kept->ProgressLines()) CPreprocessor::ReportProgress(line);
        kept->Apply(macroTable, systemHeaders.headers);
        return kept->Declarations();
    }

    pp::HeaderEffectRecorder recorder(macroTable);
    // The macro table and the guard map are lent to the header preprocessor and taken
    // back, never copied.
    CPreprocessor header;
    header.SetRecorder(&recorder);
    header.SetMacroMap(std::move(macroTable));
    header.SetIncludeGuardMap(std::move(systemHeaders.headers));
    header.SetMode(modeFlag);
    header.SetProgramFolder(programFolder);
    header.SetPaths(sourcePath, rootFolder, programFolder);
    const int written = header.PreprocessFile(path);
    macroTable = header.TakeMacroMap();
    systemHeaders.headers = header.TakeIncludeGuardMap();
    std::string text = header.TakeOutputText();

    CDeclScanner declScanner;
    declScanner.SetSourcePath(sourcePath);
    declScanner.SetRootFolder(rootFolder);
    declScanner.SetFileKind(fileKind);
    // The scanner takes the text of the header's _full.pre from the header preprocessor
    // that has just written it, rather than reading the file back.
    declScanner.ScanText(text);
    pp::HeaderDeclarationLists found{declScanner.GetStructList(), declScanner.GetUnionList(),
                                     declScanner.GetEnumList(), declScanner.GetTypedefList(),
                                     declScanner.GetVariantList()};
    // A reading that failed (no file written, expansion without end) is not kept.
    if (written == 1) effects.Keep(key, recorder.Finish(std::move(text), found));
    return found;
}
