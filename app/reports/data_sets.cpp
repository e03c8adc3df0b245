#include "app/reports/data_sets.h"

#include <new>

#include "core/paths/aux_path.h"
#include "core/paths/file_kind.h"
#include "platform/paths.h"

namespace reports {

int GetFileKind(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot == 0) return FILE_KIND_C;
    const std::string extension = platform::FileExtension(path);
    if (extension == "java" || extension == "JAVA") return kFileKindJava;
    return FileKindOfPath(path);
}

std::string GetAuxBasePath(const RunFolders& folders, const std::string& path) {
    return GetAuxFilePath(folders.projectFolder, path, folders.outputFolder);
}

namespace {

// A loader set up for the path's data set, nothing read yet; null when it cannot be allocated.
std::unique_ptr<CFlowDataLoader> NewDataSetLoader(const RunFolders& folders, const std::string& path) {
    std::unique_ptr<CFlowDataLoader> loader(new (std::nothrow) CFlowDataLoader());
    if (!loader) return nullptr;
    loader->SetAppFolder(folders.programFolder);
    loader->SetSourcePath(path);
    loader->SetAuxBasePath(GetAuxBasePath(folders, path));
    loader->SetFileKind(GetFileKind(path));
    return loader;
}

}  // namespace

std::unique_ptr<CFlowDataLoader> LoadFileDataSet(const RunFolders& folders, const std::string& path) {
    std::unique_ptr<CFlowDataLoader> loader = NewDataSetLoader(folders, path);
    if (!loader) return nullptr;
    const std::string aux = GetAuxBasePath(folders, path);
    loader->LoadAll(aux);
    loader->LoadLinFile(aux);
    return loader;
}

namespace {

// The .qk records the pages read: the header, the main flag, classes, namespaces and the
// file paths the way back names.
constexpr int kPageFlowRecordKinds[] = {0, 11, 55, 56, 295};

}  // namespace

std::unique_ptr<CFlowDataLoader> LoadPageDataSet(const RunFolders& folders, const std::string& path) {
    std::unique_ptr<CFlowDataLoader> loader = NewDataSetLoader(folders, path);
    if (!loader) return nullptr;
    const std::string aux = GetAuxBasePath(folders, path);
    // Each of these readers fills its tables from its own file alone, so they give what
    // the whole read gives; the link passes only add member lists that no page reads.
    loader->LoadFlowFileKinds(aux, kPageFlowRecordKinds);
    loader->LoadFdeFile(aux);
    loader->LoadRetFunFile(aux);
    loader->LoadFuiFile(aux);
    loader->LoadLinFormattedLines(aux);  // the pages only map formatted lines back
    return loader;
}

int GetSourceLine(const RunFolders& folders, const std::string& path, int formattedLine) {
    const std::string aux = GetAuxBasePath(folders, path);
    std::unique_ptr<CFlowDataLoader> loader(new (std::nothrow) CFlowDataLoader());
    if (!loader) return 0;
    loader->SetAppFolder(folders.programFolder);
    loader->LoadFlowFile(aux);
    loader->LoadLinFormattedLines(aux);
    std::string ignoredFile;
    return loader->GetSourceLocation(formattedLine, ignoredFile);
}

void AddProjectViolation(ProjectViolations& violations, const RunFolders& folders, const std::string& path,
                         int sourceLine, int formattedLine, rules::RuleId rule, const std::string& message) {
    if (formattedLine > 0 && sourceLine == 0) sourceLine = GetSourceLine(folders, path, formattedLine);
    violations.emplace(path, project::MakeProjectViolation(path, sourceLine, formattedLine, rule, message));
}

}  // namespace reports
