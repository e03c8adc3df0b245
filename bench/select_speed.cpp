// The speed of a click in the navigation tree of the desktop program, on a real folder: the
// folder is opened in the real main window (Qt's offscreen platform), one function of each
// file is clicked so that the file is analysed (its rule check with metrics), then function
// clicks in the files with the most functions (the largest data sets) are timed with each
// result page on top in turn:
//   same-file   functions of one file one after another (each file's first click apart),
//   other-file  each function in another of those files than the click before,
//   other-read  as other-file, each after new settings (the same ones) were handed to the
//               selection, as after a run: no data set read before may be taken again.
// A click whose selection ran an analysis is left out and counted. Prints per tab and kind
//   tab T KIND clicks N median MS p90 MS max MS cpu-median MS [runs left out N]
// and the quality page's fill of 10,000 rows (median of five). Usage:
//   bench_select_speed [--prog DIR [--no-reparse]] [--include DIR]... [--heavy N] [--files N]
//                      [--clicks N] [--tabs 0,1,2,3] FOLDER
// --prog keeps the program folder (and the folder's parsed data) for a later run, which
// --no-reparse opens without parsing again; without --prog a scratch folder is used and
// removed. --heavy N: the timed files (default 4); --files N analyses besides them only the
// N files with the fewest functions (default: every file). Run it on processors of its own:
//   taskset -c 2-7 build/rel/bin/bench_select_speed --include ... FOLDER
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/ui/qt/anly_info_dlg.h"
#include "app/ui/qt/content_sheet.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/dialog_analysis_host.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/frame_open.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/parse_fail_dlg.h"
#include "app/ui/qt/quality_page.h"
#include "app/ui/qt/vexmor_app.h"
#include "app/ui/shell/node_ids.h"
#include "app/ui/shell/selection_controller.h"
#include "bench/corpus_tools.h"
#include "platform/program_folder.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    std::string program;
    std::vector<std::string> includes;
    bool reparse = true;
    int heavy = 4;
    int files = 0;  // 0: every file
    int clicks = 25;
    std::vector<int> tabs{0, 1, 2, 3};
    std::string folder;
};

bool ReadOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--prog" && hasValue) {
            options.program = argv[++i];
        } else if (option == "--no-reparse") {
            options.reparse = false;
        } else if (option == "--include" && hasValue) {
            options.includes.push_back(argv[++i]);
        } else if (option == "--heavy" && hasValue) {
            options.heavy = std::atoi(argv[++i]);
        } else if (option == "--files" && hasValue) {
            options.files = std::atoi(argv[++i]);
        } else if (option == "--clicks" && hasValue) {
            options.clicks = std::atoi(argv[++i]);
        } else if (option == "--tabs" && hasValue) {
            options.tabs.clear();
            for (const char* at = argv[++i]; *at != '\0'; ++at) {
                if (*at >= '0' && *at <= '3') options.tabs.push_back(*at - '0');
            }
        } else if (option.rfind("--", 0) != 0 && options.folder.empty()) {
            options.folder = fs::absolute(option).lexically_normal().string();
            if (options.folder.size() > 1 && options.folder.back() == '/') options.folder.pop_back();
        } else {
            return false;
        }
    }
    return !options.folder.empty() && options.clicks > 0 && !options.tabs.empty() && options.heavy > 1 &&
           (options.reparse || !options.program.empty());
}

double CpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The functions below each file item, by item index, files in tree order.
struct FileFunctions {
    int fileItem = 0;
    std::vector<int> functions;
};

std::vector<FileFunctions> FunctionsByFile(const ui::ProjectTree& project) {
    std::vector<FileFunctions> files;
    for (int item = 0; item < static_cast<int>(project.Items().size()); ++item) {
        const int id = project.Item(item).id;
        if (id > ui::node_ids::kFileBase && id <= ui::node_ids::kLastFile) {
            files.push_back({item, {}});
        } else if (!files.empty() && id >= 1 && id <= ui::node_ids::kLastFunction) {
            files.back().functions.push_back(item);
        }
    }
    std::erase_if(files, [](const FileFunctions& file) { return file.functions.empty(); });
    return files;
}

struct ClickTime {
    double wall = 0;
    double cpu = 0;
    bool ran = false;
};

class Clicker {
public:
    explicit Clicker(ui::CMainFrame& frame) : tree(*frame.FileTreePane()) {
        frame.AnalysisHost().SetDialogShown([this](ui::CAnlyInfoDlg&) { ++runs; });
    }

    ClickTime Click(int item) {
        const int runsBefore = runs;
        const double cpu = CpuMilliseconds();
        QElapsedTimer wall;
        wall.start();
        tree.setCurrentItem(tree.WidgetItem(item));
        QCoreApplication::processEvents();
        return {static_cast<double>(wall.nsecsElapsed()) / 1e6, CpuMilliseconds() - cpu, runs != runsBefore};
    }
    int Runs() const { return runs; }

private:
    ui::CFileTree& tree;
    int runs = 0;
};

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void PrintTimes(int tab, const char* kind, const std::vector<ClickTime>& times) {
    std::vector<double> wall;
    std::vector<double> cpu;
    int ran = 0;
    for (const ClickTime& time : times) {
        if (time.ran) {
            ++ran;
            continue;
        }
        wall.push_back(time.wall);
        cpu.push_back(time.cpu);
    }
    std::printf("tab %d %-10s clicks %3zu median %8.1f p90 %8.1f max %8.1f cpu-median %8.1f", tab, kind, wall.size(),
                Quantile(wall, 0.5), Quantile(wall, 0.9), wall.empty() ? 0.0 : *std::max_element(wall.begin(), wall.end()),
                Quantile(cpu, 0.5));
    if (ran > 0) std::printf(" runs left out %d", ran);
    std::printf("\n");
    std::fflush(stdout);
}

// Functions of a few files drawn with a fixed seed, each file's functions in a row; the
// first click of each file is only the way in.
void TimeSameFile(Clicker& clicker, const std::vector<FileFunctions>& files, int tab, int clicks) {
    std::mt19937 draw(1);
    std::vector<ClickTime> times;
    while (static_cast<int>(times.size()) < clicks) {
        const FileFunctions& file = files[draw() % files.size()];
        clicker.Click(file.functions[draw() % file.functions.size()]);
        for (int step = 0; step < 5 && static_cast<int>(times.size()) < clicks; ++step) {
            times.push_back(clicker.Click(file.functions[draw() % file.functions.size()]));
        }
    }
    PrintTimes(tab, "same-file", times);
}

// With `beforeEach`, called before each click and not timed.
void TimeOtherFile(Clicker& clicker, const std::vector<FileFunctions>& files, int tab, int clicks, const char* kind,
                   const std::function<void()>& beforeEach) {
    std::mt19937 draw(2);
    std::vector<ClickTime> times;
    std::size_t previous = files.size();
    while (static_cast<int>(times.size()) < clicks) {
        std::size_t index = draw() % files.size();
        if (index == previous) index = (index + 1) % files.size();
        previous = index;
        const FileFunctions& file = files[index];
        if (beforeEach) beforeEach();
        times.push_back(clicker.Click(file.functions[draw() % file.functions.size()]));
    }
    PrintTimes(tab, kind, times);
}

// 10,000 violations of one function, severities cycling 1 to 5.
ui::QualityPageInput TenThousandRows() {
    ui::FileViolationSet set;
    auto& list = set.functions[7];
    for (int i = 0; i < 10000; ++i) {
        ViolationEntry entry;
        entry.ruleId = 1 + i % 5;
        entry.line = i + 10;
        entry.sourceLine = i + 10;
        entry.message = "message " + std::to_string(i);
        list.emplace(i + 1, entry);
    }
    ui::RuleDefinitions defs;
    for (int rule = 1; rule <= 5; ++rule) {
        app::rules::RuleDefInfo def;
        def.severity = rule;
        def.header = "rule " + std::to_string(rule);
        defs.emplace(rule, def);
    }
    ui::QualityPageInput input;
    input.node.nodeId = 7;
    input.node.filePath = "/p/a.c";
    input.node.nodeName = "f";
    input.violations = std::make_shared<const ui::FileViolationSet>(std::move(set));
    input.ruleDefs = std::make_shared<const ui::RuleDefinitions>(std::move(defs));
    return input;
}

void TimeQualityFill(ui::CMainFrame& frame) {
    ui::contentSheet& sheet = frame.ContentView()->Sheet();
    sheet.setCurrentIndex(0);
    QCoreApplication::processEvents();
    const ui::QualityPageInput input = TenThousandRows();
    std::vector<double> wall;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer clock;
        clock.start();
        sheet.qualityPage.SetInput(input);
        sheet.qualityPage.RefreshFromSelection();
        QCoreApplication::processEvents();
        wall.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        if (sheet.qualityPage.List()->GetItemCount() != 10000) std::fprintf(stderr, "the page did not fill\n");
    }
    std::printf("quality page 10000 rows median %.1f max %.1f\n", Quantile(wall, 0.5),
                *std::max_element(wall.begin(), wall.end()));
}

int Run(ui::CVexmorApp& application, const Options& options, const fs::path& program) {
    bench_corpus::MakeWholeProgramFolder(program, options.includes);
    const std::string failure = application.CreateMainFrame(program.string());
    if (!failure.empty()) {
        std::fprintf(stderr, "bench_select_speed: %s\n", failure.c_str());
        return 1;
    }
    ui::CMainFrame& frame = *application.MainFrame();
    frame.showNormal();
    frame.resize(1280, 800);
    auto quiet = [](const std::string& text) { std::fprintf(stderr, "told: %s\n", text.c_str()); };
    frame.Opener().SetTeller(quiet);
    frame.AnalysisHost().SetTeller(quiet);
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [] {
        if (auto* failed = dynamic_cast<ui::CParseFailDlg*>(QApplication::activeModalWidget())) failed->accept();
    });
    poll.start();
    QElapsedTimer clock;
    clock.start();
    const ui::OpenEnd opened = frame.Opener().OpenConfirmed({options.folder, 1, options.reparse ? 1 : 0, 100});
    poll.stop();
    if (opened != ui::OpenEnd::TreeShown) {
        std::fprintf(stderr, "bench_select_speed: %s: the open showed no tree\n", options.folder.c_str());
        return 1;
    }
    // Files by their count of functions, the most first: the first few are timed.
    std::vector<FileFunctions> files = FunctionsByFile(frame.FileTreePane()->Project());
    std::stable_sort(files.begin(), files.end(), [](const FileFunctions& a, const FileFunctions& b) {
        return a.functions.size() > b.functions.size();
    });
    std::printf("open %.1f s, %zu files with functions\n", clock.elapsed() / 1e3, files.size());
    const std::size_t heavy = std::min<std::size_t>(options.heavy, files.size());
    const std::vector<FileFunctions> timed(files.begin(), files.begin() + static_cast<std::ptrdiff_t>(heavy));
    const ui::ProjectTree& project = frame.FileTreePane()->Project();
    for (const FileFunctions& file : timed) {
        std::printf("timed file %s, %zu functions\n", project.Item(file.fileItem).text.c_str(), file.functions.size());
    }
    std::vector<FileFunctions> analysed = timed;
    const std::size_t others = files.size() - heavy;
    const std::size_t fewest = options.files > 0 ? std::min<std::size_t>(options.files, others) : others;
    analysed.insert(analysed.end(), files.end() - static_cast<std::ptrdiff_t>(fewest), files.end());
    std::fflush(stdout);

    Clicker clicker(frame);
    clock.restart();
    for (std::size_t file = 0; file < analysed.size(); ++file) {
        clicker.Click(analysed[file].functions.front());
        if ((file + 1) % 50 == 0) std::fprintf(stderr, "analysed %zu files\n", file + 1);
    }
    // A file whose rule check failed runs it again at every click: its clicks are left out.
    const ui::ResultCaches& caches = frame.Selection().Caches();
    std::printf("analysed %zu files in %.1f s (%d runs)\n", caches.FileCount(), clock.elapsed() / 1e3, clicker.Runs());
    std::fflush(stdout);

    ui::contentSheet& sheet = frame.ContentView()->Sheet();
    for (int tab : options.tabs) {
        sheet.setCurrentIndex(tab);
        QCoreApplication::processEvents();
        TimeSameFile(clicker, timed, tab, options.clicks);
        TimeOtherFile(clicker, timed, tab, options.clicks, "other-file", nullptr);
        ui::SelectionController& selection = frame.Selection();
        TimeOtherFile(clicker, timed, tab, options.clicks, "other-read",
                      [&selection] { selection.SetSettings(selection.Settings()); });
    }
    TimeQualityFill(frame);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: bench_select_speed [--prog DIR [--no-reparse]] [--include DIR]... [--heavy N] "
                     "[--files N] [--clicks N] [--tabs 0,1,2,3] FOLDER\n");
        return 2;
    }
    int qtArgc = 1;
    ui::CVexmorApp application(qtArgc, argv);
    const bool scratch = options.program.empty();
    const fs::path program =
        scratch ? fs::temp_directory_path() / ("bench_select_speed." + std::to_string(getpid())) : fs::path(options.program);
    const int status = Run(application, options, program);
    if (scratch) {
        std::error_code error;
        fs::remove_all(program, error);
    }
    return status;
}
