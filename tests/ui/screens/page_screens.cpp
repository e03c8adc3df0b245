// The screens of the code and metric pages: the result sheet of the main window with the
// page on top, filled from fixtures parsed and run as the program parses and runs them (the
// navigation tree beside still shows the folder project opened before).
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/reports/analysis_run.h"
#include "app/reports/data_sets.h"
#include "app/ui/qt/content_sheet.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/file_tree.h"
#include "app/ui/qt/main_frame.h"
#include "app/ui/shell/file_metric_set.h"
#include "core/paths/file_kind.h"
#include "parser/pipeline/reform_src_file.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "screen_harness.h"
#include "screen_pictures.h"

namespace screens {

namespace {

void SettlePageScreen() { QTest::qWait(150); }

// The page fixtures, copied into a folder of their own and parsed into the program folder
// as a loading run parses single files.
class PageFixtures {
public:
    // The initialiser of folder reads work, which holds only because work is declared before it;
    // members are initialised in the order of declaration.
    PageFixtures(std::string fixtures, std::string program)
        : fixtures(std::move(fixtures)), program(std::move(program)), folder(work.path().toStdString()) {}

    // Puts the fixture under a bare name in the one work folder, so pages/lines.c and
    // pages/inline_util.h end up side by side. A fixture that cannot be read gives an empty file.
    std::string Copy(const std::string& fixture, const std::string& name) const {
        const std::string path = platform::JoinPath(folder, name);
        platform::WriteFile(path, platform::ReadFile(platform::JoinPath(fixtures, fixture)).value_or(""));
        return path;
    }
    // Returns the path of the copy, which is the name the other methods know the source by, or an
    // empty string when the parser's result is not above 0.
    std::string Parse(const std::string& fixture, const std::string& name) const {
        const std::string path = Copy(fixture, name);
        return ReformSrcFile(path.c_str(), nullptr, program.c_str(), 1, 1, 0) > 0 ? path : "";
    }
    // Reads back what Parse stored, so the source must have been parsed into the same program
    // folder first. The caller owns the loader.
    std::unique_ptr<CFlowDataLoader> Load(const std::string& source) const {
        return reports::LoadFileDataSet({"", program, program}, source);
    }
    // Makes a whole analysis run for each call and blocks until it is over. The results are read
    // only after Wait, since the run is still working between Start and Wait.
    ui::FileMetricSet Metrics(const std::string& source) const {
        reports::AnalysisRun run;
        run.SetSourceFile(source);
        run.SetOutputFolder(program);
        run.SetProgramFolder(program);
        run.SetFileKind(reports::GetFileKind(source));
        run.SetStepSwitches({});
        run.Start();
        run.Wait();
        return ui::FileMetricsOfRun(run);
    }
    // The project counts of a project run over a folder the program has loaded.
    std::array<int, 18> ProjectMetrics(const std::string& projectFolder) const {
        // Given a project folder in place of a source file and its kind, the run counts over the
        // whole project. The values are copied out before the run is destroyed.
        reports::AnalysisRun run;
        run.SetProjectFolder(projectFolder);
        run.SetOutputFolder(program);
        run.SetProgramFolder(program);
        run.SetStepSwitches({});
        run.Start();
        run.Wait();
        return run.GetProjectMetrics().values;
    }

private:
    // Removed from disk together with this object, so the paths given out by Copy and Parse lead
    // to files only while it lives.
    QTemporaryDir work;
    std::string fixtures;
    std::string program;
    std::string folder;
};

// The id is the map's key. The first function with the name in map order wins; -1 means there is
// none.
int FunctionId(const CFlowDataLoader& loader, const std::string& name) {
    for (const auto& [id, function] : loader.InspectRecordTables().functionMap) {
        if (function.name == name) return id;
    }
    return -1;
}

// Returns the id held in the record, not the map's key, because class nodes are built from that
// id; -1 when no class has the name.
int ClassId(const CFlowDataLoader& loader, const std::string& name) {
    for (const auto& [id, record] : loader.InspectTables().classMap) {
        if (record.className == name) return record.classId;
    }
    return -1;
}

// As for classes, the record's own id counts, here for building a namespace node; -1 when the name
// is not found.
int NamespaceId(const CFlowDataLoader& loader, const std::string& name) {
    for (const auto& [key, record] : loader.InspectTables().namespaceMap) {
        if (record.name == name) return record.namespaceId;
    }
    return -1;
}

}  // namespace

// The line numbers and counts in these texts follow the fixtures, so a change to lines.c,
// shapes.cpp or many_paths.c has to be carried over here.
std::vector<std::pair<QString, QString>> PagePictures() {
    return {
        {"30-code-function.png",
         "the code page (\"  代  码  \") with the function spans() of lines.c: the header line "
         "\".........................《/…/lines.c》.........................\" as a band, an empty line, lines 10 to 20 "
         "with their numbers in the grey number strip; keywords (int, for, if, return) bold blue, the comment green, "
         "numbers teal"},
        {"31-code-file.png",
         "the whole file lines.c numbered from 1: the comment lines green, the #include and #define lines brown, the "
         "string literals red, the character literal purple"},
        {"32-code-class.png", "the class Square of shapes.cpp: its header band and its lines numbered (14 onwards)"},
        {"33-code-namespace.png",
         "the namespace geometry of shapes.cpp opened twice: two blocks (lines 2-10 and 12-28), each between its "
         "header band and its closing band, an empty line between the blocks"},
        {"34-code-header.png",
         "the function twice() defined in the header: the header band names /…/inline_util.h, lines 5 to 8 of it"},
        {"35-metric-function.png",
         "the metric page (\"  度量指标  \") of spans(): the five sections (代码指标, 注释信息, 数据流指标, 复杂度信息, "
         "循环信息) between their hyphen rules, each row's three columns aligned"},
        {"36-metric-paths.png",
         "the metric page of many_paths() (twelve ifs, 4096 paths): \"路径数:0\" and directly below it "
         "\"(路径数量过大，没能正确计算出路径相关指标!)\""},
        {"37-metric-file.png", "the file metrics of lines.c: 《代码指标》 with the expansion factor, then 《Halstead指标》 and the closing notice"},
        {"38-metric-class.png", "the class metrics of Square: 类指标, the name and seven counts behind right-aligned labels, the rows wider than the page (scroll bar)"},
        {"39-metric-namespace.png", "the namespace metrics of geometry: 命名空间指标, name, full name and five counts"},
        {"3a-metric-project.png", "the project metrics of the folder fixture: 《工程总体指标》, five rows of three counts"},
    };
}

void ScreenHarness::PageScreens() {
    if (programFolder.empty() || fixtures.empty()) {
        failed = true;
        return;
    }
    // Lives until the end of the function, so the copied sources stay on disk while the pages show
    // them.
    const PageFixtures pages(fixtures, programFolder);
    // Copied before lines.c is parsed, so that it is there to be included. It is not parsed by
    // itself: its function twice() is looked up in the data of lines.c.
    pages.Copy("pages/inline_util.h", "inline_util.h");
    const std::string lines = pages.Parse("pages/lines.c", "lines.c");
    const std::string shapes = pages.Parse("project/shapes.cpp", "shapes.cpp");
    const std::string many = pages.Parse("pages/many_paths.c", "many_paths.c");
    // Parse marks a failure by an empty path. Stopping here keeps pictures of empty pages from
    // being saved.
    if (lines.empty() || shapes.empty() || many.empty()) {
        failed = true;
        return;
    }
    // The code page is given plain pointers to these loaders, so they must outlive each selection
    // made with them.
    const auto linesData = pages.Load(lines);
    const auto shapesData = pages.Load(shapes);
    const auto manyData = pages.Load(many);

    // The pages show fixtures handed to them directly, not a node of the tree: no item is
    // shown selected.
    frame->FileTreePane()->clearSelection();
    ui::contentSheet& sheet = frame->ContentView()->Sheet();
    ui::CCodePage& code = sheet.codePage;
    // Tab 1 is the code page and tab 2 the metric page. The pictures show the whole frame, so the
    // right tab has to be on top before the grab.
    sheet.setCurrentIndex(1);
    // The parameters end with kind, then node, while SelectCode takes node first. Both are int, so
    // the compiler would not notice a swap.
    auto showCode = [&](const QString& name, const std::string& source, const CFlowDataLoader& data, int kind, int node) {
        code.SelectCode({node, kind, source, 0, &data});
        code.Refresh();
        SettlePageScreen();
        Save(name, WindowPicture(*frame));
    };
    // The node number decides what the page shows. A function goes by its bare id, and 20001
    // stands for the whole file.
    showCode(QStringLiteral("30-code-function.png"), lines, *linesData, FILE_KIND_C, FunctionId(*linesData, "spans"));
    showCode(QStringLiteral("31-code-file.png"), lines, *linesData, FILE_KIND_C, 20001);
    // A class is 50000 plus its id and a namespace 40000 plus its id, so a class with id 3 would
    // be node 50003.
    showCode(QStringLiteral("32-code-class.png"), shapes, *shapesData, FILE_KIND_CPP, 50000 + ClassId(*shapesData, "Square"));
    showCode(QStringLiteral("33-code-namespace.png"), shapes, *shapesData, FILE_KIND_CPP,
             40000 + NamespaceId(*shapesData, "geometry"));
    // The source stays lines.c, whose data holds the function, although the text shown comes from
    // the header.
    showCode(QStringLiteral("34-code-header.png"), lines, *linesData, FILE_KIND_C, FunctionId(*linesData, "twice"));
    // The loaders end with this function: the page must not read them when next on top.
    code.SelectCode({});

    ui::CMetricPage& metric = sheet.metricPage;
    // Each result is filed under its source path, the same string that showMetrics passes later to
    // select it. The three analyses run one after the other, before any metric picture.
    metric.SetFileMetrics({{lines, pages.Metrics(lines)}, {shapes, pages.Metrics(shapes)}, {many, pages.Metrics(many)}});
    // Counts over the fixture folder itself, not the copies: OpenScreens has already loaded that
    // folder, so it has to run first.
    metric.SetProjectMetrics(pages.ProjectMetrics(platform::JoinPath(fixtures, "project")));
    sheet.setCurrentIndex(2);
    // The node picks the kind of metrics, while functionId and classIndex name the single record.
    // An argument that the kind does not need is 0.
    auto showMetrics = [&](const QString& name, const std::string& source, int node, int functionId, int classIndex) {
        metric.SelectMetrics(source, node, functionId, classIndex);
        metric.Refresh();
        SettlePageScreen();
        Save(name, WindowPicture(*frame));
    };
    const int spans = FunctionId(*linesData, "spans");
    const int manyPaths = FunctionId(*manyData, "many_paths");
    const int square = ClassId(*shapesData, "Square");
    // The id goes in twice, since a function's node number is the same as its id.
    showMetrics(QStringLiteral("35-metric-function.png"), lines, spans, spans, 0);
    showMetrics(QStringLiteral("36-metric-paths.png"), many, manyPaths, manyPaths, 0);
    showMetrics(QStringLiteral("37-metric-file.png"), lines, 20001, 0, 0);
    // The node carries the 50000 offset, but the class index is the bare id.
    showMetrics(QStringLiteral("38-metric-class.png"), shapes, 50000 + square, 0, square);
    showMetrics(QStringLiteral("39-metric-namespace.png"), shapes, 40000 + NamespaceId(*shapesData, "geometry"), 0, 0);
    // A bare 40000, with no namespace id added, selects the project's counts.
    showMetrics(QStringLiteral("3a-metric-project.png"), lines, 40000, 0, 0);
}

}  // namespace screens
