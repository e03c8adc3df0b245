// The evaluation and export commands of the desktop program on whole real files: each file
// opened alone in the real main window (Qt's offscreen platform), its file node selected,
// then 综合质量评估 (the file run with all six reports, behind the analysis dialog, until its
// report opens) and 输出违规信息 with every row of the quality page ticked. Prints per file
//   FILE lines N rows N open WALL CPU evaluate WALL CPU export WALL CPU
// in seconds; CPU is the process's processor time (all threads). The program folder is a
// copy of the build's data files with room for a file of googletest's length. Files from
// KELVO_EVALUATE_FILES (paths separated by ':'); by default the largest C file of
// bench/corpus/binutils and googletest's gtest.cc. Run it on processors of its own:
//   taskset -c 2,3 build/release/bin/bench_quality_evaluate
#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ui/qt/content_sheet.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/dialog_analysis_host.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/frame_command_set.h"
#include "app/ui/qt/frame_open.h"
#include "app/ui/qt/frame_tool_commands.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/quality_page.h"
#include "app/ui/qt/report_view_dlg.h"
#include "app/ui/qt/vexmor_app.h"
#include "app/ui/shell/frame_commands.h"
#include "app/reports/data_sets.h"
#include "platform/program_folder.h"
#include "tests/ui/modal_catcher.h"

namespace {

namespace fs = std::filesystem;

std::string LargestCorpusFile() {
    const fs::path corpus = fs::path(KELVO_SOURCE_DIR) / "bench/corpus/binutils";
    std::string largest;
    std::uintmax_t size = 0;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(corpus, error)) {
        if (entry.path().extension() != ".c" || !entry.is_regular_file()) continue;
        if (entry.file_size() > size) {
            size = entry.file_size();
            largest = entry.path().string();
        }
    }
    return largest;
}

std::vector<std::string> Files() {
    std::vector<std::string> files;
    if (const char* given = std::getenv("KELVO_EVALUATE_FILES")) {
        const std::string list = given;
        for (std::size_t start = 0; start <= list.size();) {
            const std::size_t stop = std::min(list.find(':', start), list.size());
            if (stop > start) files.push_back(list.substr(start, stop - start));
            start = stop + 1;
        }
        return files;
    }
    files.push_back(LargestCorpusFile());
    files.push_back("/usr/src/googletest/googletest/src/gtest.cc");
    return files;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Timed {
    double wall = 0;
    double cpu = 0;
};

template <typename Step>
Timed Time(Step&& step) {
    QElapsedTimer wall;
    const double cpu = CpuSeconds();
    wall.start();
    step();
    return {static_cast<double>(wall.nsecsElapsed()) / 1e9, CpuSeconds() - cpu};
}

// The build's data files, with _max_file_len raised so that no sample file is refused.
void MakeProgramFolder(const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path bin = platform::ProgramFolder();
    for (const char* name : {"specinfo.txt", "met_val.xml", "sys_incl.txt", "Cppclass.dat", "forbiden.txt",
                             "c_cpp_rules.xml", "java_rules.xml"}) {
        fs::copy_file(bin / name, folder / name, fs::copy_options::overwrite_existing);
    }
    std::ifstream in(bin / "kelvo.ini", std::ios::binary);
    std::ofstream out(folder / "kelvo.ini", std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("_max_file_len=", 0) == 0) line = "_max_file_len=100000\r";
        out << line << '\n';
    }
}

long LineCount(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    long lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

int Measure(ui::CVexmorApp& application, const std::string& source, const fs::path& scratch) {
    const fs::path program = scratch / "prog";
    fs::remove_all(program);
    MakeProgramFolder(program);
    const std::string failure = application.CreateMainFrame(program.string());
    if (!failure.empty()) {
        std::fprintf(stderr, "bench_quality_evaluate: %s\n", failure.c_str());
        return 1;
    }
    ui::CMainFrame& frame = *application.MainFrame();
    auto quiet = [](const std::string& text) { std::fprintf(stderr, "told: %s\n", text.c_str()); };
    frame.Opener().SetTeller(quiet);
    frame.AnalysisHost().SetTeller(quiet);
    std::string told;
    frame.ToolCommands().SetTeller([&told](const std::string& text) { told = text; });
    const int kind = reports::GetFileKind(source);
    ui::CFileTree& tree = *frame.FileTreePane();
    const Timed open = Time([&] {
        frame.Opener().OpenConfirmed({source, 0, 1, kind});
        // The file node, selected as a click would: its rule check runs now.
        for (const auto& [id, path] : tree.Project().nodePaths) {
            if (path == source) tree.SelectNode(id);
        }
    });
    frame.ToolCommands().UpdateCommandStates();
    QAction& evaluate = *frame.Commands().Action(ui::ID_QUALITY_EVALUATE);
    if (!evaluate.isEnabled()) {
        std::fprintf(stderr, "bench_quality_evaluate: %s: the evaluation is not enabled\n", source.c_str());
        return 1;
    }
    bool reportShown = false;
    const Timed evaluation = Time([&] {
        reportShown = ui_testing::CatchModal<ui::CReportViewDlg>([&] { evaluate.trigger(); }, [](QDialog&) {});
    });
    ui::CQualityPage& page = frame.ContentView()->Sheet().qualityPage;
    const int rows = page.List()->GetItemCount();
    for (int row = 0; row < rows; ++row) page.List()->SetChecked(row, true);
    const std::string exported = (scratch / "violations.txt").string();
    frame.ToolCommands().SetExportPathChooser([&exported] { return exported; });
    const Timed exporting = Time([&] { frame.Commands().Action(ui::ID_TOOL_EXPORT_VIOLATIONS)->trigger(); });
    std::printf("%s lines %ld rows %d open %.2f %.2f evaluate %.2f %.2f export %.3f %.3f%s\n",
                fs::path(source).filename().c_str(), LineCount(source), rows, open.wall, open.cpu, evaluation.wall,
                evaluation.cpu, exporting.wall, exporting.cpu, reportShown ? "" : " (no report shown)");
    std::fflush(stdout);
    if (told.empty()) std::fprintf(stderr, "bench_quality_evaluate: the export told nothing\n");
    return reportShown && !told.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::CVexmorApp application(argc, argv);
    const fs::path scratch = fs::temp_directory_path() / ("bench_quality_evaluate." + std::to_string(getpid()));
    int failures = 0;
    for (const std::string& file : Files()) failures += Measure(application, file, scratch);
    std::error_code error;
    fs::remove_all(scratch, error);
    return failures == 0 ? 0 : 1;
}
