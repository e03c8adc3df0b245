// The evaluation and export commands of the desktop program on whole real files: each file
// opened alone in the real main window (Qt's offscreen platform), its file node selected,
// then 综合质量评估 (the file run with all six reports, behind the analysis dialog, until its
// report opens) and 输出违规信息 with every row of the quality page ticked. Prints per file
//   FILE lines N rows N open WALL CPU evaluate WALL CPU export WALL CPU
// in seconds; CPU is the process's processor time (all threads). The program folder is a
// copy of the build's data files with room for a file of googletest's length. Files from
// KELVO_EVALUATE_FILES (paths separated by ':'); by default the largest C file of
// bench/corpus/binutils and googletest's gtest.cc. KELVO_EVALUATE_INCLUDES (folders separated
// by ':') become the program folder's include list; bench/quality_evaluate.sh gives each file
// the include folders of its project. Run it on processors of its own:
//   taskset -c 2,3 build/release/bin/bench_quality_evaluate
// A file that fails to load is named with the files of its failed-files list and counts as a
// failure; any other dialog that nothing answers is named and closed; a run that has not
// ended after KELVO_EVALUATE_LIMIT seconds (default 1800) is stopped with a message.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/ui/qt/content_sheet.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/anly_info_dlg.h"
#include "app/ui/qt/dialog_analysis_host.h"
#include "app/ui/qt/display_window_dlg.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/frame_command_set.h"
#include "app/ui/qt/frame_open.h"
#include "app/ui/qt/frame_tool_commands.h"
#include "app/ui/qt/load_info_dlg.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/parse_fail_dlg.h"
#include "app/ui/qt/quality_page.h"
#include "app/ui/qt/report_view_dlg.h"
#include "app/ui/qt/vexmor_app.h"
#include "app/ui/shell/frame_commands.h"
#include "app/reports/data_sets.h"
#include "bench/corpus_tools.h"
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
    std::vector<std::string> files = bench_corpus::ColonList("KELVO_EVALUATE_FILES");
    if (!files.empty()) return files;
    files.push_back(LargestCorpusFile());
    files.push_back("/usr/src/googletest/googletest/src/gtest.cc");
    return files;
}

struct Timed {
    double wall = 0;
    double cpu = 0;
};

template <typename Step>
Timed Time(Step&& step) {
    QElapsedTimer wall;
    const double cpu = bench_corpus::ProcessCpuSeconds();
    wall.start();
    step();
    return {static_cast<double>(wall.nsecsElapsed()) / 1e9, bench_corpus::ProcessCpuSeconds() - cpu};
}

// Ends the process with a message when the measurement of one file has not ended within
// the limit: a step that never returns (a dialog nothing answers, an endless loop) must not
// leave the bench waiting for ever.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit) : limit(limit), watcher([this] { Watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        watcher.join();
    }
    void Start(const std::string& file) {
        std::lock_guard<std::mutex> lock(mutex);
        current = file;
        deadline = std::chrono::steady_clock::now() + limit;
        changed.notify_all();
    }
    void Stop() {
        std::lock_guard<std::mutex> lock(mutex);
        current.clear();
        changed.notify_all();
    }

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex);
        while (!stopping) {
            if (current.empty()) {
                changed.wait(lock);
            } else if (changed.wait_until(lock, deadline) == std::cv_status::timeout && !current.empty() &&
                       std::chrono::steady_clock::now() >= deadline) {
                std::fprintf(stderr, "bench_quality_evaluate: %s: not done after %lld s; stopped\n", current.c_str(),
                             static_cast<long long>(limit.count()));
                std::fflush(stdout);
                std::_Exit(3);
            }
        }
    }

    const std::chrono::seconds limit;
    std::mutex mutex;
    std::condition_variable changed;
    std::string current;
    std::chrono::steady_clock::time_point deadline;
    bool stopping = false;
    std::thread watcher;
};

std::chrono::seconds WatchLimit() {
    const char* given = std::getenv("KELVO_EVALUATE_LIMIT");
    const long seconds = given != nullptr ? std::strtol(given, nullptr, 10) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : 1800);
}

// Answers the modal dialogs that the measured steps do not: the progress dialogs end by
// themselves and the report viewer is caught by the evaluation step; a failed-files list is
// printed and closed (the open then shows no tree and the file fails), any other dialog is
// named and closed.
class DialogAnswerer {
public:
    DialogAnswerer() {
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [this] { Answer(); });
        poll.start();
    }
    bool Unexpected() const { return unexpected; }

private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || dynamic_cast<ui::CLoadInfoDlg*>(modal) != nullptr ||
            dynamic_cast<ui::CDisplayWindowDlg*>(modal) != nullptr ||
            dynamic_cast<ui::CAnlyInfoDlg*>(modal) != nullptr || dynamic_cast<ui::CReportViewDlg*>(modal) != nullptr) {
            return;
        }
        auto* dialog = dynamic_cast<QDialog*>(modal);
        if (dialog == nullptr) return;
        unexpected = true;
        if (auto* failed = dynamic_cast<ui::CParseFailDlg*>(dialog)) {
            for (int row = 0; row < failed->List()->rowCount(); ++row) {
                const QTableWidgetItem* path = failed->List()->item(row, ui::CParseFailDlg::kPathColumn);
                std::fprintf(stderr, "bench_quality_evaluate: failed to load: %s\n",
                             path != nullptr ? path->text().toStdString().c_str() : "?");
            }
        } else {
            std::fprintf(stderr, "bench_quality_evaluate: closed an unexpected dialog \"%s\"\n",
                         dialog->windowTitle().toStdString().c_str());
        }
        dialog->reject();
    }

    QTimer poll;
    bool unexpected = false;
};

long LineCount(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    long lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

int Measure(ui::CVexmorApp& application, const std::string& source, const fs::path& scratch) {
    const fs::path program = scratch / "prog";
    fs::remove_all(program);
    bench_corpus::MakeWholeProgramFolder(program, bench_corpus::ColonList("KELVO_EVALUATE_INCLUDES"));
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
    DialogAnswerer answerer;
    ui::OpenEnd opened = ui::OpenEnd::Cancelled;
    const Timed open = Time([&] {
        opened = frame.Opener().OpenConfirmed({source, 0, 1, kind});
        // The file node, selected as a click would: its rule check runs now.
        for (const auto& [id, path] : tree.Project().nodePaths) {
            if (path == source) tree.SelectNode(id);
        }
    });
    if (opened != ui::OpenEnd::TreeShown) {
        std::fprintf(stderr, "bench_quality_evaluate: %s: the open showed no tree\n", source.c_str());
        return 1;
    }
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
    page.SetSaveChooser([&exported] { return exported; });
    const Timed exporting = Time([&] { frame.Commands().Action(ui::ID_TOOL_EXPORT_VIOLATIONS)->trigger(); });
    std::printf("%s lines %ld rows %d open %.2f %.2f evaluate %.2f %.2f export %.3f %.3f%s\n",
                fs::path(source).filename().c_str(), LineCount(source), rows, open.wall, open.cpu, evaluation.wall,
                evaluation.cpu, exporting.wall, exporting.cpu, reportShown ? "" : " (no report shown)");
    std::fflush(stdout);
    if (told.empty()) std::fprintf(stderr, "bench_quality_evaluate: the export told nothing\n");
    return reportShown && !told.empty() && !answerer.Unexpected() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::CVexmorApp application(argc, argv);
    const fs::path scratch = fs::temp_directory_path() / ("bench_quality_evaluate." + std::to_string(getpid()));
    int failures = 0;
    Watchdog watchdog(WatchLimit());
    for (const std::string& file : Files()) {
        watchdog.Start(file);
        failures += Measure(application, file, scratch);
        watchdog.Stop();
    }
    std::error_code error;
    fs::remove_all(scratch, error);
    return failures == 0 ? 0 : 1;
}
