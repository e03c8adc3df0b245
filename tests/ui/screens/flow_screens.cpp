// The screens of the flow page: a function's control-flow graph at the designed scale and
// fitted, a file's (also one whose functions sit in a namespace), a class's and a
// namespace's call graph, the project's file-use graph,
// the node-properties dialog of a flow node and of a file node, and a wide switch. The
// fixtures are analysed here (parse, then a quiet file run for the .flo) and handed to the
// page as the navigation tree's selection will hand them.
#include <QCoreApplication>
#include <QFileDialog>
#include <QTest>
#include <QTranslator>
#include <algorithm>
#include <string>

#include "app/reports/analysis_run.h"
#include "app/ui/qt/content_sheet.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/flow_page.h"
#include "app/ui/qt/flow_view.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/node_prop_dlg.h"
#include "app/ui/qt/qt_translations.h"
#include "parser/pipeline/reform_src_file.h"
#include "platform/paths.h"
#include "screen_harness.h"
#include "screen_pictures.h"
#include "ui/modal_catcher.h"

namespace screens {

namespace {

// Runs the event loop for a moment, so that a redrawn page or a new dialog is painted before its
// picture is taken.
void SettleFlowScreen() { QTest::qWait(150); }

// A source parsed as one file and run quietly, so that its .flo exists; the page's inputs.
ui::FlowPageInputs AnalysedFile(const std::string& program, const std::string& source) {
    // The parse comes before the run, which builds on it. Results go to the program folder, and
    // the same folder is named again below when the inputs are loaded, so the two have to stay
    // alike.
    ReformSrcFile(source.c_str(), nullptr, program.c_str(), 1, 1, 0);
    reports::AnalysisRun run;
    run.SetSourceFile(source);
    run.SetOutputFolder(program);
    run.SetProgramFolder(program);
    run.SetFileKind(reports::GetFileKind(source));
    run.SetMode(3);
    run.SetStepSwitches({});
    // The inputs are read from what the run leaves behind, so the function waits for its end
    // before loading them.
    run.Start();
    run.Wait();
    reports::RunFolders folders;
    folders.outputFolder = program;
    folders.programFolder = program;
    return ui::FlowInputsOfFile(folders, source);
}

// Sixty files of a project: six headers, each used by many of the 54 others, which no file
// uses: more top-row files than a page holds.
ui::FlowPageInputs WideFileUse() {
    // Builds the table in memory; no such files are created. Each entry is stored under its own
    // index, and the numbers in sons refer to those indexes.
    ui::FlowPageInputs inputs;
    inputs.rootFolder = "/src/wide";
    for (int index = 1; index <= 60; ++index) {
        project::FileUseEntry entry;
        entry.index = index;
        const std::string name = index <= 6 ? "include/h" + std::to_string(index) + ".h" : "f" + std::to_string(index) + ".c";
        entry.path = inputs.rootFolder + "/" + name;
        // Picks two different headers among 1 to 6: file 7 uses 2 and 4, file 10 uses 5 and 1. The
        // offset of 2 keeps the pair from ever being the same header. Over the 54 files every
        // header is used 18 times. The headers themselves get no sons.
        if (index > 6) entry.sons = {1 + index % 6, 1 + (index + 2) % 6};
        inputs.fileUseTree.emplace(index, entry);
    }
    return inputs;
}

// Returns the first match in the table's order, or -1 when the name is not there.
int FunctionNamed(const ui::FlowPageInputs& inputs, const std::string& name) {
    for (const auto& [id, function] : inputs.tables.functions) {
        if (function.name == name) return id;
    }
    return -1;
}

}  // namespace

// Holds the file name of each picture of the flow page with a description to check it against. The
// names are written out again at the Save calls in FlowScreens and ChineseQtDialog and have to
// agree with them.
std::vector<std::pair<QString, QString>> FlowPictures() {
    return {
        {"40-flow-function.png",
         "the flow page (tab \"文件(函数)调用关系/控制流图简图\") with the control-flow graph of weight in "
         "tests/fixtures/ui/flow/branches.c at the designed scale: the start node \"1\" (rounded, heavy border) at the "
         "top centre, the if/else-if/else and the switch fanned out below their decision nodes, blue dashed branch "
         "links, back edges curving up on the right, end nodes with a double border, source line numbers beside the "
         "nodes, the legend above"},
        {"41-flow-function-fit.png", "the same graph fitted to the view: every node and link visible"},
        {"42-call-file.png",
         "the call graph of branches.c: report and summary on the top row, their callees below, log_value (declared "
         "only) with a dashed border, count_down's recursive call as a link back to itself"},
        {"43-call-class.png", "the call graph of class Square in shapes.cpp: its methods on the top row"},
        {"44-call-namespace.png", "the call graph of namespace geometry in shapes.cpp"},
        {"4b-call-file-namespace.png",
         "the call graph of tests/fixtures/ui/flow/tools.cpp, whose functions sit in namespace tools: Report on the top "
         "row, the namespace's node below it, and below that the namespace's functions Mix and Unused with the calls "
         "between them (Mix and Unused call Scale, Mix and Scale call Clamp)"},
        {"45-file-use.png",
         "the file-use graph of the fixture project as the root shows it right after an open, before any file was "
         "selected: its files by their paths below the root, those no other uses on the top row"},
        {"46-node-props.png", "the node-properties dialog \"节点属性\" of a flow node: 节点名称, 行号： with its source line, 说明"},
        {"47-node-props-file.png", "the node-properties dialog of a file node: \"文件号\" and the file's index"},
        {"48-flow-wide.png",
         "the control-flow graph of a function with a forty-way switch: the forty-one branches placed on one row at "
         "the narrowed pitch, no two boxes overlapping"},
        {"49-file-use-wide.png",
         "a file-use graph of 60 files on a page too narrow for it: 54 files no other uses on the top row and six "
         "headers each used by many below, no two boxes touching or overlapping; the rows run past the page's right "
         "edge, with a horizontal scroll bar"},
        {"4a-qt-dialog-chinese.png",
         "Qt's own file dialog with Chinese texts (\"打开\" or \"选择\", \"取消\", \"文件名\"), as the program loads "
         "Qt's translations for a locale Qt has none for"},
    };
}

// Feeds the page one set of inputs after another and grabs the frame or the dialog opened from a
// node. The page keeps its inputs and view between pictures, so the order of the steps matters.
// Unlike the dialog screens, a failed step here does not keep the later ones from running.
void ScreenHarness::FlowScreens() {
    // The drawings come from fixtures handed to the page directly: no item shown selected.
    frame->FileTreePane()->clearSelection();
    ui::contentSheet& sheet = frame->ContentView()->Sheet();
    ui::CFlowPage& page = sheet.flowPage;
    sheet.setCurrentWidget(&page);
    const std::string flowFolder = platform::JoinPath(fixtures, "flow");
    // The page is refreshed only after both the inputs and the selection are in place, as it draws
    // from the two together. Inputs are taken by value: a caller can show the same analysis again,
    // while the copy itself is moved into the model.
    auto show = [&](ui::FlowPageInputs inputs, const std::string& file, int node) {
        page.Model().Inputs() = std::move(inputs);
        page.Select(file, node);
        page.Refresh();
        SettleFlowScreen();
    };

    const std::string branches = platform::JoinPath(flowFolder, "branches.c");
    // Analysed once and kept, since the function's graph and the file's call graph both come from
    // it.
    const ui::FlowPageInputs branchInputs = AnalysedFile(programFolder, branches);
    show(branchInputs, branches, FunctionNamed(branchInputs, "weight"));
    Save(QStringLiteral("40-flow-function.png"), WindowPicture(*frame));
    // Changes only the view, not the drawing, so the graph needs no new selection or refresh.
    page.View().FitToView();
    SettleFlowScreen();
    Save(QStringLiteral("41-flow-function-fit.png"), WindowPicture(*frame));

    // Undoes the fitting before a scene position is converted to a view position, which depends on
    // the scale.
    page.View().SetScale(ui::FlowView::kDefaultScale);
    // The second node of the drawing stands in for any flow node; its number is what the page's
    // handler is given.
    const ui::DrawnNode& decision = page.Model().Drawing().Nodes().at(1);
    // A point 200 scene units right of and below the box's top left corner, converted to the
    // view's coordinates, in which a mouse position would arrive.
    const QPoint at = page.View().mapFromScene(QPointF(decision.left + 200, decision.top + 200));
    // The handler is called directly instead of sending a mouse event. The catcher stands before
    // "|| failed", so the dialog is tried even after an earlier failure, and that failure is still
    // kept.
    failed = !ui_testing::CatchModal<ui::CNodePropDlg>([&] { page.OnNodeRightClick(decision.number, at); },
                                                       [this](QDialog& dialog) {
                                                           SettleFlowScreen();
                                                           Save(QStringLiteral("46-node-props.png"), WindowPicture(dialog));
                                                       }) ||
             failed;

    // The same inputs and file as before, with another node number: 20001 selects the file's call
    // graph, here and for tools.cpp below.
    show(branchInputs, branches, 20001);
    Save(QStringLiteral("42-call-file.png"), WindowPicture(*frame));

    const std::string shapes = platform::JoinPath(platform::JoinPath(fixtures, "project"), "shapes.cpp");
    const ui::FlowPageInputs shapeInputs = AnalysedFile(programFolder, shapes);
    int square = 0;
    for (const auto& [id, info] : shapeInputs.tables.classes) {
        if (info.className == "Square") square = id;
    }
    // A class is selected by 50000 plus its id in the tables, so a class with id 3 would be node
    // 50003.
    show(shapeInputs, shapes, 50000 + square);
    Save(QStringLiteral("43-call-class.png"), WindowPicture(*frame));
    int geometry = 0;
    // The number comes from the entry's namespaceId, not from the key of the table.
    for (const auto& [key, space] : shapeInputs.tables.namespaces) {
        if (space.name == "geometry") geometry = space.namespaceId;
    }
    // Namespaces count from 40000: id 2 would be node 40002. The number 40000 itself is used below
    // for the project's file-use graph.
    show(shapeInputs, shapes, 40000 + geometry);
    Save(QStringLiteral("44-call-namespace.png"), WindowPicture(*frame));

    const std::string tools = platform::JoinPath(flowFolder, "tools.cpp");
    show(AnalysedFile(programFolder, tools), tools, 20001);
    Save(QStringLiteral("4b-call-file-namespace.png"), WindowPicture(*frame));

    // Right after an open no file's tables are there: the project's graph needs none.
    ui::FlowPageInputs project;
    // Taken from the project already open in the frame, so nothing is analysed for this graph.
    project.fileUseTree = frame->FileTreePane()->Project().fileUses;
    // The paths in the picture are shown relative to this folder, and it is also passed as the
    // selected path.
    project.rootFolder = platform::JoinPath(fixtures, "project");
    show(project, project.rootFolder, 40000);
    Save(QStringLiteral("45-file-use.png"), WindowPicture(*frame));
    // front() needs at least one node, so an empty drawing is recorded as a failure instead.
    if (!page.Model().Drawing().Empty()) {
        const ui::DrawnNode& file = page.Model().Drawing().Nodes().front();
        const QPoint fileAt = page.View().mapFromScene(QPointF(file.left + 200, file.top + 200));
        failed = !ui_testing::CatchModal<ui::CNodePropDlg>(
                     [&] { page.OnNodeRightClick(file.number, fileAt); },
                     [this](QDialog& dialog) {
                         SettleFlowScreen();
                         Save(QStringLiteral("47-node-props-file.png"), WindowPicture(dialog));
                     }) ||
                 failed;
    } else {
        failed = true;
    }

    // A real source that goes through the analysis, unlike the wide file-use graph after it, which
    // is made up in memory.
    const std::string wide = platform::JoinPath(flowFolder, "wide_switch.c");
    const ui::FlowPageInputs wideInputs = AnalysedFile(programFolder, wide);
    show(wideInputs, wide, FunctionNamed(wideInputs, "wide"));
    Save(QStringLiteral("48-flow-wide.png"), WindowPicture(*frame));

    // The path is the root folder that WideFileUse sets, in the same way as for the fixture
    // project above.
    show(WideFileUse(), "/src/wide", 40000);
    Save(QStringLiteral("49-file-use-wide.png"), WindowPicture(*frame));

    ChineseQtDialog();
}

// Asks for a locale that Qt brings no translation for, so that the program's fallback to Chinese
// is what gets shown. A null translator means that nothing was installed, and the picture is given
// up.
void ScreenHarness::ChineseQtDialog() {
    QTranslator* translator =
        ui::InstallQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::Swahili, QLocale::Kenya));
    if (translator == nullptr) {
        failed = true;
        return;
    }
    // Created after the translator is installed, because Qt's widgets look up their texts while
    // they are being built.
    QFileDialog dialog(frame, QString(), QString::fromStdString(fixtures));
    // A native dialog would bring the system's own texts and is not drawn by Qt, so neither the
    // translation nor the picture would work with it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(760, 460);
    // Shown without exec, so the code goes on to the picture and no catcher is needed.
    dialog.show();
    SettleFlowScreen();
    Save(QStringLiteral("4a-qt-dialog-chinese.png"), WindowPicture(dialog));
    dialog.hide();
    // Taken out of the application before it is deleted, so windows opened later no longer get
    // their texts from it.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

}  // namespace screens
