#pragma once
// A folder project parsed by srcparse itself, for the tests that need written documents: a
// program folder with the data files, a source root "p1" of small files, a loading run over
// what the folder walk finds (as `probe project load` runs it), and the project check and
// metric runs on the .prj the run wrote, their results as text.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/project/loading_receiver.h"
#include "app/project/loading_run.h"
#include "app/project/project_analyzer.h"
#include "app/project/project_file_list.h"
#include "parser/pipeline/reform_src_file.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "project_test_folder.h"

namespace project_testing {

// One project run's results: whether it checked or loaded, the violations one a line
// (rule, file, formatted line, source line, message) and the sixteen counts.
struct ProjectResults {
    project::ProjectAnalyzer::RunOutcome checkRun = project::ProjectAnalyzer::RunOutcome::NotRun;
    project::ProjectAnalyzer::RunOutcome metricRun = project::ProjectAnalyzer::RunOutcome::NotRun;
    std::vector<std::string> violations;
    std::vector<int> counts;

    bool HasRule(int rule, const std::string& path) const {
        const std::string prefix = std::to_string(rule) + "\t" + path + "\t";
        for (const std::string& line : violations) {
            if (line.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }
};

inline std::string PrintedViolation(const ViolationEntry& entry) {
    return std::to_string(entry.ruleId) + "\t" + entry.fileName + "\t" + std::to_string(entry.line) + "\t" +
           std::to_string(entry.sourceLine) + "\t" + entry.message;
}

class ParsedProject {
public:
    ParsedProject() : root(sources.Below("p1")) {
        platform::CreateFolders(root);
        FillProgramFolder(program.Path());
    }

    // A program folder with the data files the parse and the metrics read.
    static void FillProgramFolder(const std::string& folder) {
        for (const char* name : {"specinfo.txt", "met_val.xml", "sys_incl.txt", "Cppclass.dat", "kelvo.ini"}) {
            const auto bytes = platform::ReadFile(platform::JoinPath(KELVO_PROGRAM_DIR, name));
            if (bytes) platform::WriteFile(platform::JoinPath(folder, name), *bytes);
        }
    }

    std::string Write(const std::string& relative, const std::string& text) const {
        return sources.Write("p1/" + relative, text);
    }
    std::string Source(const std::string& relative) const { return platform::JoinPath(root, relative); }
    void Remove(const std::string& relative) const { platform::RemoveFile(Source(relative)); }

    const std::string& Root() const { return root; }
    const std::string& Program() const { return program.Path(); }
    std::string PrjPath(const std::string& programFolder) const { return programFolder + "/p1/p1.prj"; }
    std::string AbsPath(const std::string& programFolder) const { return programFolder + "/p1/p1.abs"; }
    std::string PrjPath() const { return PrjPath(Program()); }
    std::string AbsPath() const { return AbsPath(Program()); }

    // A whole loading run over the files the folder walk finds now.
    std::unique_ptr<project::LoadingRun> Load(const std::string& programFolder, int reparse = 0,
                                     project::SaveObserver observer = {}) const {
        project::SourceFileSet files;
        int sequence = 0;
        project::CollectSourceFiles(root, {}, files, sequence);
        auto run = std::make_unique<project::LoadingRun>(programFolder, ReformSrcFile, 1);
        run->SetOpenPath(root);
        run->SetSourceFiles(files);
        run->SetMaxFileCount(1000);
        run->SetReparse(reparse);
        run->SetSaveObserver(std::move(observer));
        project::LoadingReceiver receiver(*run);
        if (run->Start().empty() && receiver.WaitForEnd(std::chrono::seconds(600))) run->Finish();
        return run;
    }
    std::unique_ptr<project::LoadingRun> Load() const { return Load(Program()); }

    // The project check, then the project metrics, as a project run makes them on the .prj.
    ProjectResults RunProject(const std::string& programFolder) const {
        ProjectResults results;
        const std::optional<project::ProjectFileList> list = project::ReadProjectFileList(PrjPath(programFolder));
        if (!list) return results;
        project::ProjectAnalyzer analyzer(root, programFolder, programFolder, project::ProjectFileKind(list->files));
        analyzer.SetProjectFiles(list->files);
        analyzer.LoadProjectAbstract();
        analyzer.CheckProject();
        analyzer.ComputeProjectMetrics();
        results.checkRun = analyzer.LastRun();
        results.metricRun = analyzer.LastMetricRun();
        for (const auto& [path, entry] : analyzer.GetProjectViolations()) {
            results.violations.push_back(PrintedViolation(entry));
        }
        const project::ProjectMetricData metrics = analyzer.GetProjectMetrics();
        results.counts.assign(metrics.counts.begin(), metrics.counts.end());
        return results;
    }
    ProjectResults RunProject() const { return RunProject(Program()); }

    // What one load of the folder as it stands gives, in a program folder of its own.
    ProjectResults FreshResults() const {
        TestFolder fresh;
        FillProgramFolder(fresh.Path());
        Load(fresh.Path());
        return RunProject(fresh.Path());
    }

private:
    TestFolder program;
    TestFolder sources;
    std::string root;
};

}  // namespace project_testing
