// probe select [--prog DIR] [--tab N] [--page quality|code|metric|flow]... [--each] [--width W] [--time]
//              (--file SOURCE | --folder ROOT) PRJFILE ID...:
// the navigation tree built from PRJFILE as `probe tree` builds it (with the build's own
// selections), then a click on each ID in order, tab N (default 0) on top, with the analysis
// runs made headless. Tab-separated lines, as things happen:
//   select ID TAB FILE                        the frame was told (FILE: its current file after it)
//   run KIND PATH NODE MODE RESULT            an analysis ended; KIND rulecheck, project,
//                                             calltree or nscalltree; RESULT ok or failed
//   message TEXT                              a message box
//   refresh PAGE                              the page on top was rebuilt
// then what the page (default: the one on top) shows, from the latest input the selections
// handed it; the quality page:
//   row N LINE SEVERITY COLOUR RULE HEADER MESSAGE CATEGORY SOURCE   COLOUR r,g,b or -
//   text LINE                                 each line of the text below the list
// the code and metric pages: `text LINE` per line of the page's text; the flow page its
// drawing as flow_page_lines.h gives it.
// With --each the pages are printed after every click instead, so that one process reads
// back many clicks (a file's data set is read once for all the clicks into that file):
//   clicked FILEID ID                         the click (FILEID -1 when none was given)
//   page NAME                                 then that page's lines, for each --page given
//                                             (several may be), in order; else the one on top
// Several --page without --each print each page after the last click, each after its
// `page NAME` line.
// An ID clicks the first item carrying it (pre-order); FILEID/ID the item carrying ID below
// the file item FILEID, since function ids repeat from file to file. W is the width in
// pixels the flow page draws for (default 1000). Exit 0 when every selection
// completed; 1 when the document could not be read, an ID names no item or the rule
// catalogue the project's rule checks read cannot be read (said on standard error; each
// selection that needed it says so in its message); 2 on bad usage.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/project/source_files.h"
#include "app/reports/data_sets.h"
#include "app/ui/shell/flow_page_lines.h"
#include "app/ui/shell/frame_settings.h"
#include "app/ui/shell/frame_state.h"
#include "app/ui/shell/headless_analysis_host.h"
#include "app/ui/shell/quality_page_model.h"
#include "app/ui/shell/selection_controller.h"
#include "app/ui/shell/selection_page_inputs.h"
#include "app/ui/shell/tree_builder.h"
#include "app/ui/shell/viewer_texts.h"
#include "core/paths/file_kind.h"
#include "platform/paths.h"
#include "tools/probe/page_text.h"
#include "tools/probe/probe.h"
#include "tools/probe/table_text.h"

namespace {

constexpr const char* kPageNames[] = {"quality", "code", "metric", "flow"};

std::string SelectText(const std::string& text) { return probe::EscapeTableText(text, false); }

void PrintSelectLine(const std::string& line) { std::fwrite(line.data(), 1, line.size(), stdout); }

struct SelectOptions {
    ui::TreeBuildInput input;
    bool folderMode = false;
    int tab = 0;
    std::vector<int> pages;
    bool each = false;
    int width = 1000;
    bool time = false;
    std::vector<std::pair<int, int>> clicks;  // (file node or -1, id)
};

// The frame's side of WM_TREE_SELECT: prints it with the file the frame takes as current.
struct PrintingFrame : ui::FrameMessages {
    const ui::SelectionController* controller = nullptr;
    long SendWmTreeSelect(std::uintptr_t tab, std::intptr_t nodeId) override {
        PrintSelectLine("select\t" + std::to_string(nodeId) + "\t" + std::to_string(tab) + "\t" +
                  SelectText(controller->CurrentFilePath()) + "\n");
        return 1;
    }
    long SendWmPageActive(std::uintptr_t) override { return 1; }
};

// The result sheet: keeps each page's input and prints each refresh.
struct RecordedPages : ui::SelectionPages {
    int tab = 0;
    ui::QualityPageInput quality;
    ui::CodePageInput code;
    ui::MetricPageInput metric;
    ui::FlowPageInput flow;
    bool handed[4] = {};  // a page never handed an input shows nothing
    int ActiveTab() const override { return tab; }
    void SetQualityInput(const ui::QualityPageInput& input) override {
        quality = input;
        handed[0] = true;
    }
    void SetCodeInput(const ui::CodePageInput& input) override {
        code = input;
        handed[1] = true;
    }
    void SetMetricInput(const ui::MetricPageInput& input) override {
        metric = input;
        handed[2] = true;
    }
    void SetFlowInput(const ui::FlowPageInput& input) override {
        flow = input;
        handed[3] = true;
    }
    void RefreshPage(int page) override { PrintSelectLine(std::string("refresh\t") + kPageNames[page] + "\n"); }
};

std::string Colour(const std::optional<ui::RowColour>& colour) {
    if (!colour) return "-";
    return std::to_string(colour->red) + "," + std::to_string(colour->green) + "," + std::to_string(colour->blue);
}

void PrintQualityPage(const ui::QualityPageInput& input) {
    const std::optional<ui::QualityListing> listing = ui::BuildQualityListing(input);
    if (!listing) return;
    for (const ui::QualityRow& row : listing->rows) {
        std::string line = "row\t" + row.cells[0] + "\t" + row.cells[1] + "\t" + SelectText(row.cells[2]) + "\t" +
                           Colour(row.colour) + "\t" + std::to_string(row.ruleId);
        for (int cell = 3; cell < 7; ++cell) line += "\t" + SelectText(row.cells[cell]);
        PrintSelectLine(line + "\n");
    }
    const std::string& text = listing->text;
    std::size_t start = 0;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n", start);
        PrintSelectLine("text\t" + SelectText(text.substr(start, end == std::string::npos ? std::string::npos : end - start)) + "\n");
        if (end == std::string::npos) break;
        start = end + 2;
    }
}

void PrintCodePage(const ui::CodePageInput& input) {
    ui::CodePageText page;
    page.SetRootFolder(input.node.rootFolder);
    page.Select(ui::CodeSelectionOf(input));
    if (!page.BuildNumberedText()) {
        PrintSelectLine("message\t" + SelectText(ui::UnreadableFileNote(page.UnreadableFile())) + "\n");
        return;
    }
    PrintSelectLine(probe::PageTextLines(page.Text()));
}

void PrintMetricPage(const ui::MetricPageInput& input) {
    ui::MetricPageText page;
    ui::ApplyMetricInput(page, input);
    page.Refresh();
    PrintSelectLine(probe::PageTextLines(page.Text()));
}

void PrintFlowPage(const ui::FlowPageInput& input, int width) {
    ui::FlowPageModel page;
    ui::ApplyFlowInput(page.Inputs(), input);
    page.Refresh(width);
    for (const std::string& line : ui::FlowPageLines(page)) PrintSelectLine(line + "\n");
}

// The page as the latest input the selections handed it shows it; nothing for a page never
// handed one.
void PrintPage(const RecordedPages& pages, int page, int width) {
    if (!pages.handed[page]) return;
    switch (page) {
    case 0: PrintQualityPage(pages.quality); break;
    case 1: PrintCodePage(pages.code); break;
    case 2: PrintMetricPage(pages.metric); break;
    case 3: PrintFlowPage(pages.flow, width); break;
    }
}

// Each page asked for, or the one on top; with a `page NAME` line before each when asked.
void PrintPages(const SelectOptions& options, const RecordedPages& pages, bool named) {
    const std::vector<int> shown = options.pages.empty() ? std::vector<int>{options.tab} : options.pages;
    for (int page : shown) {
        if (named) PrintSelectLine(std::string("page\t") + kPageNames[page] + "\n");
        PrintPage(pages, page, options.width);
    }
}

int SelectUsage() {
    std::fprintf(stderr,
                 "usage: probe select [--prog DIR] [--tab N] [--page quality|code|metric|flow]... [--each] [--width W] [--time] "
                 "(--file SOURCE | --folder ROOT) PRJFILE ID...\n");
    return 2;
}

bool ReadInt(const std::string& text, int& value) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return false;
    value = static_cast<int>(number);
    return true;
}

std::optional<int> PageIndex(const std::string& name) {
    for (int page = 0; page < 4; ++page) {
        if (name == kPageNames[page]) return page;
    }
    return std::nullopt;
}

bool ReadSelectOptions(const probe::Args& args, SelectOptions& options) {
    options.input.programFolder = probe::ProbeFolder();
    bool modeGiven = false;
    std::size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        if (args[i] == "--time" || args[i] == "--each") {
            (args[i] == "--time" ? options.time : options.each) = true;
            continue;
        }
        if (i + 1 >= args.size()) return false;
        const std::string& option = args[i];
        const std::string& value = args[++i];
        if (option == "--prog") {
            options.input.programFolder = value;
        } else if (option == "--tab") {
            if (!ReadInt(value, options.tab) || options.tab < 0 || options.tab > 3) return false;
        } else if (option == "--page") {
            const std::optional<int> page = PageIndex(value);
            if (!page) return false;
            options.pages.push_back(*page);
        } else if (option == "--width") {
            if (!ReadInt(value, options.width) || options.width <= 0) return false;
        } else if ((option == "--file" || option == "--folder") && !modeGiven) {
            options.folderMode = option == "--folder";
            (options.folderMode ? options.input.projectFolder : options.input.currentFilePath) = value;
            modeGiven = true;
        } else {
            return false;
        }
    }
    if (!modeGiven || i >= args.size()) return false;
    options.input.projectFilePath = args[i++];
    for (; i < args.size(); ++i) {
        const std::string& token = args[i];
        const std::size_t slash = token.find('/');
        int file = -1;
        int id = 0;
        if (slash != std::string::npos && !ReadInt(token.substr(0, slash), file)) return false;
        if (!ReadInt(slash == std::string::npos ? token : token.substr(slash + 1), id)) return false;
        options.clicks.emplace_back(file, id);
    }
    return true;
}

// The first item at or below `item` carrying the id, in pre-order; kNone when none does.
int FindBelow(const ui::ProjectTree& tree, int item, int id) {
    if (tree.Item(item).id == id) return item;
    for (int child : tree.Item(item).children) {
        const int found = FindBelow(tree, child, id);
        if (found != ui::ProjectTree::kNone) return found;
    }
    return ui::ProjectTree::kNone;
}

// The headless host, with the time its runs took added up.
struct TimedHost : ui::AnalysisHost {
    TimedHost(ui::AnalysisHost& host, double& milliseconds) : host(host), milliseconds(milliseconds) {}
    bool RunAnalysis(reports::AnalysisRun& run, const ui::AnalysisRequest& request) override {
        const auto start = std::chrono::steady_clock::now();
        const bool succeeded = host.RunAnalysis(run, request);
        milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        return succeeded;
    }
    void ShowMessage(const std::string& text) override { host.ShowMessage(text); }
    ui::AnalysisHost& host;
    double& milliseconds;
};

// Selects the item carrying the id (below the file node's item when one is given); false
// when no item does.
bool Click(const ui::ProjectTree& tree, ui::SelectionController& controller, int fileNode, int id) {
    int item = tree.FindItemById(id);
    if (fileNode >= 0) {
        const int file = tree.FindItemById(fileNode);
        item = file == ui::ProjectTree::kNone ? ui::ProjectTree::kNone : FindBelow(tree, file, id);
    }
    if (item == ui::ProjectTree::kNone) return false;
    controller.OnSelchanged(item);
    return true;
}

int RunSelect(const probe::Args& args) {
    SelectOptions options;
    if (!ReadSelectOptions(args, options)) return SelectUsage();
    ui::TreeBuildInput& input = options.input;
    input.forbiddenFiles = project::ReadForbiddenFiles(input.programFolder);

    ui::ProjectTree tree;
    ui::ProjectTreeBuilder builder;
    const bool loaded = options.folderMode ? builder.BuildFolderTree(tree, input) : builder.BuildFileTree(tree, input);
    if (!loaded) {
        std::fprintf(stderr, "probe select: %s could not be read as a project document\n",
                     input.projectFilePath.c_str());
        return 1;
    }

    PrintingFrame frame;
    RecordedPages pages;
    pages.tab = options.tab;
    ui::HeadlessAnalysisHost host;
    host.SetMessageShown([](const std::string& text) { PrintSelectLine("message\t" + SelectText(text) + "\n"); });
    double runMilliseconds = 0;
    ui::HeadlessAnalysisHost::RunEnded printRun = [](const ui::AnalysisRequest& request, bool succeeded,
                                                      const reports::AnalysisLog&) {
        PrintSelectLine(std::string("run\t") + ui::AnalysisKindName(request.kind) + "\t" + SelectText(request.path) + "\t" +
                  std::to_string(request.node) + "\t" + std::to_string(request.mode) + "\t" +
                  (succeeded ? "ok" : "failed") + "\n");
    };
    TimedHost timed(host, runMilliseconds);
    host.SetRunEnded(printRun);
    ui::SelectionController controller(tree, frame, pages, timed);
    frame.controller = &controller;
    ui::SelectionSettings settings;
    settings.programFolder = input.programFolder;
    settings.rootFolder = input.projectFolder;
    settings.folderMode = options.folderMode;
    settings.settings =
        ui::ReadFrameSettings(platform::JoinPath(input.programFolder, ui::FrameState::kSettingsFileName));
    controller.SetSettings(settings);
    controller.BeginBuild(options.folderMode, {});

    bool allFound = true;
    for (int id : builder.Selections()) Click(tree, controller, -1, id);
    for (const auto& [fileNode, id] : options.clicks) {
        runMilliseconds = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool found = Click(tree, controller, fileNode, id);
        const double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (options.time) std::fprintf(stderr, "time\t%d\t%.1f\t%.1f\n", id, total, runMilliseconds);
        if (options.each) {
            PrintSelectLine("clicked\t" + std::to_string(fileNode) + "\t" + std::to_string(id) + "\n");
            if (found) PrintPages(options, pages, true);
        }
        if (found) continue;
        std::fprintf(stderr, "probe select: no item has the id %d\n", id);
        allFound = false;
    }
    std::fflush(stdout);
    if (!options.each) PrintPages(options, pages, options.pages.size() > 1);
    const app::rules::RuleCatalogue& catalogue =
        tree.CatalogueFor(options.folderMode ? FILE_KIND_C : reports::GetFileKind(input.currentFilePath));
    if (!catalogue.Readable()) std::fprintf(stderr, "probe select: %s\n", catalogue.FailureText().c_str());
    return allFound && catalogue.Readable() ? 0 : 1;
}

}  // namespace

KELVO_PROBE_COMMAND("select",
                    "[--prog DIR] [--tab N] [--page quality|code|metric|flow]... [--each] [--width W] [--time] "
                    "(--file SOURCE | --folder ROOT) PRJFILE ID...",
                    RunSelect);
