// The flow page's drawing of one selection, the drawing with its scene, the same with the
// view's first picture, and a later picture after scrolling, on an analysed source
// (bench/flow_page_speed.sh picks the largest function of its files). Inputs from the
// environment: KELVO_BENCH_PROG (the program folder the source was parsed and analysed
// under), KELVO_BENCH_SOURCE, KELVO_BENCH_NODE (a TreeNodeId), KELVO_BENCH_WIDTH (page
// width, default 1000). Runs on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/ui/qt/flow_scene.h"
#include "app/ui/qt/flow_view.h"
#include "app/ui/shell/flow_page_model.h"

namespace {

std::string Env(const char* name, const char* fallback = "") {
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

ui::FlowPageModel& Page() {
    static ui::FlowPageModel page = [] {
        ui::FlowPageModel made;
        reports::RunFolders folders;
        folders.programFolder = folders.outputFolder = Env("KELVO_BENCH_PROG");
        made.Inputs() = ui::FlowInputsOfFile(folders, Env("KELVO_BENCH_SOURCE"));
        made.Inputs().selectedNode = std::atoi(Env("KELVO_BENCH_NODE", "1").c_str());
        return made;
    }();
    return page;
}

int Width() { return std::atoi(Env("KELVO_BENCH_WIDTH", "1000").c_str()); }

void BM_Drawing(benchmark::State& state) {
    ui::FlowPageModel& page = Page();
    for (auto _ : state) {
        page.Refresh(Width());
        benchmark::DoNotOptimize(page.Drawing().Nodes().data());
    }
    state.counters["nodes"] = static_cast<double>(page.Drawing().Nodes().size());
    state.counters["links"] = static_cast<double>(page.Drawing().Links().size());
}
BENCHMARK(BM_Drawing)->Unit(benchmark::kMillisecond);

void BM_DrawingAndScene(benchmark::State& state) {
    ui::FlowPageModel& page = Page();
    ui::FlowScene scene;
    for (auto _ : state) {
        page.Refresh(Width());
        scene.ShowDrawing(page);
        scene.FitLabels(1.0 / 20);
        benchmark::DoNotOptimize(scene.items().size());
    }
}
BENCHMARK(BM_DrawingAndScene)->Unit(benchmark::kMillisecond);

// As the page shows it: the drawing, its scene on the view at the default scale, and the
// view's first picture (the texts measured and the visible part painted).
void BM_DrawingSceneAndFirstPicture(benchmark::State& state) {
    ui::FlowPageModel& page = Page();
    ui::FlowView view;
    view.resize(1000, 700);
    QImage picture(view.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        page.Refresh(Width());
        view.ShowDrawing(page);
        QPainter painter(&picture);
        view.render(&painter, QRectF(), view.viewport()->rect());
    }
}
BENCHMARK(BM_DrawingSceneAndFirstPicture)->Unit(benchmark::kMillisecond);

// A later picture of the shown drawing, scrolled down a little each time: what every
// scroll or zoom step costs.
void BM_ScrolledPicture(benchmark::State& state) {
    ui::FlowPageModel& page = Page();
    ui::FlowView view;
    view.resize(1000, 700);
    QImage picture(view.viewport()->size(), QImage::Format_RGB32);
    page.Refresh(Width());
    view.ShowDrawing(page);
    {
        QPainter painter(&picture);
        view.render(&painter, QRectF(), view.viewport()->rect());
    }
    int step = 0;
    for (auto _ : state) {
        view.verticalScrollBar()->setValue(++step * 50 % std::max(view.verticalScrollBar()->maximum(), 1));
        QPainter painter(&picture);
        view.render(&painter, QRectF(), view.viewport()->rect());
    }
}
BENCHMARK(BM_ScrolledPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
