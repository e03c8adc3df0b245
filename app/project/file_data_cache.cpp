/*
 * Answers questions about a file's scopes and source lines from data that is loaded at the first
 * request and then kept by path. Scope tables come either from RememberScopes or from the file's
 * loader, while line lookups go through the loader in both cases. References handed out stay valid
 * until Clear.
 */
#include "app/project/file_data_cache.h"

#include "core/paths/aux_path.h"
#include "core/paths/file_kind.h"

namespace project {

FileDataCache::FileDataCache(std::string projectFolder, std::string outputFolder, std::string programFolder)
    : projectFolder(std::move(projectFolder)),
      outputFolder(std::move(outputFolder)),
      programFolder(std::move(programFolder)) {}

std::string FileDataCache::AuxBaseOf(const std::string& path) const {
    return GetAuxFilePath(projectFolder, path, outputFolder);
}

const std::map<std::string, Kind294Data>& FileDataCache::Scopes(const std::string& path) {
    const auto found = scopes.find(path);
    if (found != scopes.end()) return found->second;
    return scopes.emplace(path, LineLoader(path).GetKind294Map()).first->second;
}

int FileDataCache::SourceLine(const std::string& path, int formattedLine) {
    std::string sourceFile;
    return LineLoader(path).GetSourceLocation(formattedLine, sourceFile);
}

void FileDataCache::RememberScopes(const std::string& path, std::map<std::string, Kind294Data> table) {
    // emplace keeps a table that is already there, so references given out by Scopes are not
    // disturbed by a later handover.
    scopes.emplace(path, std::move(table));
}

void FileDataCache::Clear() {
    scopes.clear();
    lineLoaders.clear();
}

// The .qk (scopes, the unit's file map) and the .lin (line map) of the file.
const CFlowDataLoader& FileDataCache::LineLoader(const std::string& path) {
    auto found = lineLoaders.find(path);
    if (found != lineLoaders.end()) return *found->second;
    auto loader = std::make_unique<CFlowDataLoader>();
    const std::string auxBase = AuxBaseOf(path);
    loader->SetFileKind(FileKindOfPath(path));
    loader->SetAppFolder(programFolder);
    loader->SetSourcePath(path);
    loader->SetAuxBasePath(auxBase);
    loader->LoadFlowFile(auxBase, 0);
    loader->LoadLinFile(auxBase);
    ++reads;
    // The loader is entered after its loads, so an exception in one of them leaves no half-filled
    // entry behind.
    return *lineLoaders.emplace(path, std::move(loader)).first->second;
}

}  // namespace project
