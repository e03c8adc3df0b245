#include "app/reports/project_operations.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "app/project/project_analyzer.h"
#include "app/project/project_file_list.h"

namespace reports {

namespace {

// The run's files, or the .prj's when the caller gave none.
std::map<int, std::string> RunFiles(const AnalysisRun& run) {
    if (!run.ProjectFiles().empty()) return run.ProjectFiles();
    const std::optional<project::ProjectFileList> list = project::ReadProjectFileList(run.ProjectFilePath());
    return list ? list->files : std::map<int, std::string>{};
}

}  // namespace

AnalysisRun::ProjectOperations MakeProjectOperations() {
    // Shared by the three operations of one run; a new run makes its own.
    auto analyzer = std::make_shared<std::unique_ptr<project::ProjectAnalyzer>>();
    AnalysisRun::ProjectOperations operations;
    operations.loadProjectAbstract = [analyzer](AnalysisRun& run) {
        analyzer->reset();
        // A single-file project has no project files: nothing to check.
        if (run.ProjectFilePath().empty()) return;
        const std::map<int, std::string> files = RunFiles(run);
        const RunFolders& folders = run.Folders();
        *analyzer = std::make_unique<project::ProjectAnalyzer>(folders.projectFolder, folders.outputFolder,
                                                               folders.programFolder, project::ProjectFileKind(files));
        (*analyzer)->SetProjectFiles(files);
        // The include files of rule 1386: only the paths count.
        std::map<std::string, std::string> includeFiles;
        for (const auto& [path, entry] : run.IncludeFiles()) includeFiles.emplace(path, path);
        (*analyzer)->SetIncludeFiles(std::move(includeFiles));
        // Its progress reaches the run's log with the file each entry names.
        (*analyzer)->SetPoster([&run](int wParam, int lParam, const std::string& currentFile) {
            run.PostWithCurrentFile(static_cast<std::uintptr_t>(wParam), lParam, currentFile);
        });
        (*analyzer)->LoadProjectAbstract();
    };
    operations.checkProject = [analyzer](AnalysisRun& run) {
        if (!*analyzer) return;
        (*analyzer)->CheckProject();
        run.MutableResults().projectViolations = (*analyzer)->GetProjectViolations();
    };
    operations.computeProjectMetrics = [analyzer](AnalysisRun& run) {
        if (!*analyzer) return;
        (*analyzer)->ComputeProjectMetrics();
        const project::ProjectMetricData counts = (*analyzer)->GetProjectMetrics();
        static_assert(std::tuple_size_v<decltype(counts.counts)> ==
                      std::tuple_size_v<decltype(run.MutableResults().projectMetrics.values)>);
        std::copy(counts.counts.begin(), counts.counts.end(), run.MutableResults().projectMetrics.values.begin());
    };
    return operations;
}

}  // namespace reports
