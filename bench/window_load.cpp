// The open command of the desktop program on whole real folders: each folder opened as a
// folder project in the real main window (Qt's offscreen platform), parsed afresh, through the
// loading dialog and the tree's build, as 文件 > 打开 does once its dialog is confirmed. Prints
// per folder
//   FOLDER files N failed N load WALL CPU open WALL CPU
// in seconds: load from the confirmed open to the loading dialog's close, open to the tree
// shown; CPU is the process's processor time (all threads). bench/window_load.sh runs it
// beside `probe project load` on the same folders and prints the ratios.
// Folders from KELVO_WINDOW_FOLDERS (paths separated by ':'); KELVO_WINDOW_INCLUDES (folders
// separated by ':') become the program folder's include list, else the folder's defaults as
// the open dialog gives them. The failed-files list is closed without a word (its files
// count as failed); any other dialog that nothing answers is named and closed.
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/project/project_paths.h"
#include "app/ui/qt/anly_info_dlg.h"
#include "app/ui/qt/display_window_dlg.h"
#include "app/ui/qt/frame_open.h"
#include "app/ui/qt/load_info_dlg.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/parse_fail_dlg.h"
#include "app/ui/qt/vexmor_app.h"
#include "bench/corpus_tools.h"

namespace {

namespace fs = std::filesystem;

struct Mark {
    double wall = 0;
    double cpu = 0;
};

// Watches the modal dialogs of the open: notes when the loading dialog closes and answers
// the dialogs that the open would wait on.
class DialogWatch {
public:
    DialogWatch(const QElapsedTimer& wall, double cpuStart) : wall(wall), cpuStart(cpuStart) {
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [this] { Look(); });
        poll.start();
    }
    const Mark& LoadEnd() const { return loadEnd; }
    bool Unexpected() const { return unexpected; }
    // The loading dialog closes before the failed-files list or the tree's build begins.
    void NoteLoadEnd() {
        if (loadSeen && !loadEnded) {
            const double cpu = bench_corpus::ProcessCpuSeconds() - cpuStart;
            loadEnd = {static_cast<double>(wall.nsecsElapsed()) / 1e9, cpu};
            loadEnded = true;
        }
    }

private:
    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (dynamic_cast<ui::CLoadInfoDlg*>(modal) != nullptr) {
            loadSeen = true;
            return;
        }
        NoteLoadEnd();
        // The tree's build and the first selection's rule check end by themselves.
        if (modal == nullptr || dynamic_cast<ui::CDisplayWindowDlg*>(modal) != nullptr ||
            dynamic_cast<ui::CAnlyInfoDlg*>(modal) != nullptr) {
            return;
        }
        auto* dialog = dynamic_cast<QDialog*>(modal);
        if (dialog == nullptr) return;
        if (dynamic_cast<ui::CParseFailDlg*>(dialog) == nullptr) {
            unexpected = true;
            std::fprintf(stderr, "bench_window_load: closed an unexpected dialog \"%s\"\n",
                         dialog->windowTitle().toStdString().c_str());
        }
        dialog->reject();
    }

    const QElapsedTimer& wall;
    const double cpuStart;
    QTimer poll;
    Mark loadEnd;
    bool loadSeen = false;
    bool loadEnded = false;
    bool unexpected = false;
};

int Measure(ui::CVexmorApp& application, const std::string& folder, const fs::path& scratch) {
    const fs::path program = scratch / "prog";
    fs::remove_all(program);
    std::vector<std::string> includes = bench_corpus::ColonList("KELVO_WINDOW_INCLUDES");
    if (includes.empty()) includes = project::DefaultIncludeFolders(folder);
    bench_corpus::MakeWholeProgramFolder(program, includes);
    const std::string failure = application.CreateMainFrame(program.string());
    if (!failure.empty()) {
        std::fprintf(stderr, "bench_window_load: %s\n", failure.c_str());
        return 1;
    }
    ui::CMainFrame& frame = *application.MainFrame();
    frame.Opener().SetTeller([](const std::string& text) { std::fprintf(stderr, "told: %s\n", text.c_str()); });
    QElapsedTimer wall;
    const double cpuStart = bench_corpus::ProcessCpuSeconds();
    wall.start();
    DialogWatch watch(wall, cpuStart);
    const ui::OpenEnd opened = frame.Opener().OpenConfirmed({folder, 1, 1, FILE_KIND_C});
    watch.NoteLoadEnd();
    const Mark open{static_cast<double>(wall.nsecsElapsed()) / 1e9, bench_corpus::ProcessCpuSeconds() - cpuStart};
    const ui::FrameState& state = frame.State();
    std::printf("%s files %zu failed %zu load %.2f %.2f open %.2f %.2f\n", folder.c_str(), state.sourceFiles.size(),
                state.failedFiles.size(), watch.LoadEnd().wall, watch.LoadEnd().cpu, open.wall, open.cpu);
    std::fflush(stdout);
    if (opened != ui::OpenEnd::TreeShown) {
        std::fprintf(stderr, "bench_window_load: %s: the open showed no tree\n", folder.c_str());
        return 1;
    }
    return watch.Unexpected() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::CVexmorApp application(argc, argv);
    const std::vector<std::string> folders = bench_corpus::ColonList("KELVO_WINDOW_FOLDERS");
    if (folders.empty()) {
        std::fprintf(stderr, "bench_window_load: KELVO_WINDOW_FOLDERS names no folder\n");
        return 2;
    }
    const fs::path scratch = fs::temp_directory_path() / ("bench_window_load." + std::to_string(getpid()));
    int failures = 0;
    for (const std::string& folder : folders) failures += Measure(application, folder, scratch);
    std::error_code error;
    fs::remove_all(scratch, error);
    return failures == 0 ? 0 : 1;
}
