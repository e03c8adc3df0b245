// CAnlySta over real intermediate files: when a query loads, what the file query reports,
// its progress message, copies, a data set handed over by the caller, and files that are
// missing, empty or damaged.
#include "metrics/anly_sta.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "anly_sta_inspector.h"
#include "model/loader/flow_data_loader.h"
#include "parsed_sources.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

namespace KELVO_TEST_UNIT {

namespace {

using metrics_test::ParsedSources;
using FileFigures = std::array<int, CAnlySta::kFileMetricCount>;

// One function whose body holds a blank line and a comment besides its two statements. The tests
// rely on it giving a function count of 1, so that a mix-up with the two-function source shows at
// once.
constexpr const char* kOneFunction =
    "int one(int a)\n"
    "{\n"
    "    int b = a;\n"
    "\n"
    "    /* twice */\n"
    "    return b * 2;\n"
    "}\n";

// The figures expected in FileFiguresOfAParsedSource are counted from this text: 12 lines, two
// functions, one comment and one statement in each body. Editing it means recounting them there.
constexpr const char* kTwoFunctions =
    "static int total;\n"
    "\n"
    "/* adds */\n"
    "void add(int v)\n"
    "{\n"
    "    total += v;\n"
    "}\n"
    "\n"
    "int get(void)\n"
    "{\n"
    "    return total;\n"
    "}\n";

// Runs the file query with an empty project root and hands back the figures. The array starts at
// -1, so a figure that the query leaves unwritten cannot pass for a real zero. The check of the
// result code does not stop the test, and the figures are returned either way.
FileFigures FileQuery(CAnlySta& object, const ParsedSources& run, const std::string& source) {
    FileFigures out{};
    out.fill(-1);
    EXPECT_EQ(object.GetFileBaseMet("", source.c_str(), run.Prog().c_str(), CAnlySta::kFileMetricCount, out.data()), 0);
    return out;
}

// Returns only the result code and drops the figures, because its callers just need a second kind
// of query on a source.
int ClassQuery(CAnlySta& object, const ParsedSources& run, const std::string& source, int classId) {
    std::array<int, CFunMetricEngine::kClassMetricCount> out{};
    return object.GetClassBaseMet("", source.c_str(), run.Prog().c_str(), classId, 7, out.data());
}

// The flow count of 0 matters to the later tests: construction does not initialise the flow
// object, so there the count equals the number of loads.
TEST(AnlySta, NewObjectHasTheDesignedSettings) {
    const CAnlySta object;
    EXPECT_EQ(AnlyStaInspector::PathLimit(object), 3000);
    EXPECT_EQ(AnlyStaInspector::LanguageCode(object), 100);
    EXPECT_EQ(AnlyStaInspector::FlowInits(object), 0);
}

// The flow object's init count stands in for the number of loads. It goes 1 for one.c, 2 for
// two.c, 3 for two.c again after Init, and 4 on the return to one.c.
TEST(AnlySta, LoadsOncePerSourceAndAgainAfterInit) {
    ParsedSources run;
    const std::string one = run.Parse("one.c", kOneFunction);
    const std::string two = run.Parse("two.c", kTwoFunctions);
    ASSERT_FALSE(one.empty());
    ASSERT_FALSE(two.empty());
    CAnlySta object;

    EXPECT_EQ(FileQuery(object, run, one)[5], 1);
    // The result is 1 although the source has no class at all, so 1 does not mean that a class was
    // found.
    EXPECT_EQ(ClassQuery(object, run, one, 1), 1);
    EXPECT_EQ(AnlyStaInspector::FlowInits(object), 1) << "a class query after a file query reloaded";
    EXPECT_EQ(AnlyStaInspector::EngineLanguageCode(object), 100);

    // Another source: every table and the flow object follow it.
    EXPECT_EQ(FileQuery(object, run, two)[5], 2);
    EXPECT_EQ(AnlyStaInspector::EngineFunctions(object), 2u);
    EXPECT_EQ(AnlyStaInspector::FlowInits(object), 2);

    // The source stays the same here, so the third load can only come from Init making the object
    // forget it.
    object.Init();
    EXPECT_EQ(FileQuery(object, run, two)[5], 2);
    EXPECT_EQ(AnlyStaInspector::FlowInits(object), 3);

    EXPECT_EQ(FileQuery(object, run, one)[5], 1);
    // The count drops from 2 to 1, which shows that a load replaces the earlier tables and does
    // not add to them.
    EXPECT_EQ(AnlyStaInspector::EngineFunctions(object), 1u);
    EXPECT_EQ(AnlyStaInspector::FlowInits(object), 4);
}

TEST(AnlySta, AuxBaseHasTheRootNameOnlyWithARoot) {
    ParsedSources run;
    const std::string source = run.Write("proj/sub/a.c", "int a;\n");
    CAnlySta object;
    FileFigures out{};
    // The result and the figures are ignored, since the query is made only for the base path it
    // works out on the way.
    object.GetFileBaseMet("", source.c_str(), run.Prog().c_str(), 14, out.data());
    EXPECT_EQ(AnlyStaInspector::AuxBase(object), run.Prog() + "/auxfiles/a");
    const std::string projectRoot = run.Root() + "/src/proj";
    object.Init();
    // With a root, its last folder name goes before auxfiles and the path below it goes after:
    // src/proj/sub/a.c gives proj/auxfiles/sub/a. Without one, the folders of the source are
    // dropped and only the name a is left.
    object.GetFileBaseMet(projectRoot.c_str(), source.c_str(), run.Prog().c_str(), 14, out.data());
    EXPECT_EQ(AnlyStaInspector::AuxBase(object), run.Prog() + "/proj/auxfiles/sub/a");
}

TEST(AnlySta, FileFiguresOfAParsedSource) {
    ParsedSources run;
    const std::string source = run.Parse("two.c", kTwoFunctions);
    ASSERT_FALSE(source.empty());
    CAnlySta object;
    const FileFigures out = FileQuery(object, run, source);
    EXPECT_EQ(out[0], 12);  // source lines
    EXPECT_GT(out[1], 0);   // formatted lines
    EXPECT_EQ(out[5], 2);   // functions
    EXPECT_GE(out[3], 1);   // comment lines
    EXPECT_EQ(out[13], 0);
    // Each body holds one statement line.
    EXPECT_EQ(out[2], 2);
}

// Records what is sent to the progress window while it exists. The registered handler keeps a
// pointer to this object, so the object must not be copied, and its lifetime sets how long the
// window can be found.
class ProgressWindow {
public:
    ProgressWindow()
        : window(platform::RegisterWindow(platform::kAnlyInfoWindow,
                                          [this](unsigned msg, std::uintptr_t w, std::intptr_t l) {
                                              messages.emplace_back(msg, w, l);
                                              return 0L;
                                          })) {}
    // The destructor body runs before the members are destroyed, so the handler is gone before the
    // vector it writes to.
    ~ProgressWindow() { platform::UnregisterWindow(window); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Must stay declared before the window handle: members are built in declaration order, and the
    // handler that appends here is registered while the handle is being initialised.
    std::vector<std::tuple<unsigned, std::uintptr_t, std::intptr_t>> messages;

private:
    platform::WindowHandle window;
};

TEST(AnlySta, FileQuerySendsItsProgressOnlyToAnExistingWindow) {
    ParsedSources run;
    const std::string source = run.Parse("one.c", kOneFunction);
    CAnlySta object;
    std::vector<std::tuple<unsigned, std::uintptr_t, std::intptr_t>> seen;
    {
        // The inner scope ends the window's registration before the last query, so the messages
        // are copied out first.
        ProgressWindow window;
        FileQuery(object, run, source);
        ClassQuery(object, run, source, 1);
        seen = window.messages;
    }
    // Exactly one message for two queries: the class query on the source already loaded adds none.
    EXPECT_EQ(seen, (std::vector<std::tuple<unsigned, std::uintptr_t, std::intptr_t>>{
                        {platform::WM_ANLY_PROGRESS, 7, 0}}));
    // Without the window the query answers the same and sends nothing (nothing to see).
    EXPECT_EQ(FileQuery(object, run, source)[5], 1);
}

TEST(AnlySta, ACopyHasItsOwnTablesAndFlowObject) {
    ParsedSources run;
    const std::string one = run.Parse("one.c", kOneFunction);
    const std::string two = run.Parse("two.c", kTwoFunctions);
    CAnlySta original;
    FileQuery(original, run, one);
    CAnlySta copy(original);
    // The count is copied together with the flow object, so the copy starts at 1 without having
    // loaded anything itself.
    EXPECT_EQ(AnlyStaInspector::FlowInits(copy), 1);
    EXPECT_EQ(FileQuery(copy, run, one)[5], 1);
    EXPECT_EQ(AnlyStaInspector::FlowInits(copy), 1) << "the copy reloaded the remembered source";
    FileQuery(copy, run, two);
    EXPECT_EQ(AnlyStaInspector::FlowInits(copy), 2);
    // The copy's load of two.c raised only its own count, which a shared flow object would not
    // allow.
    EXPECT_EQ(AnlyStaInspector::FlowInits(original), 1);

    CAnlySta assigned;
    assigned = copy;
    EXPECT_EQ(AnlyStaInspector::FlowInits(assigned), 2);
    EXPECT_EQ(AnlyStaInspector::EngineFunctions(assigned), 2u);
}

// Every query over files that are missing, empty or damaged gives zero figures and the
// designed results.
TEST(AnlySta, MissingEmptyAndDamagedFilesGiveZeros) {
    ParsedSources run;
    const std::string missing = run.Write("missing.c", "int m;\n");
    const std::string empty = run.Write("empty.c", "int e;\n");
    const std::string damaged = run.Write("damaged.c", "int d;\n");
    const char* suffixes[] = {".qk", ".ano", ".bla", ".fun", ".ret", ".fui", ".fde", ".var", ".vus", ".fnm", ".lin"};
    // No source is parsed in this test, so the folder has to be made before the files are written
    // into it.
    platform::CreateFolders(run.Prog() + "/auxfiles");
    for (const char* suffix : suffixes) {
        platform::WriteFile(run.AuxBase(empty) + suffix, "");
        // The damaged text mixes a negative number, letters in place of digits, an empty line, a
        // run of 300 digits that fits no integer type, and a last line without a line end.
        platform::WriteFile(run.AuxBase(damaged) + suffix,
                            std::string("   000   -5 xx\n   055     1\n\n   056 ") + std::string(300, '9') + "\n-1-1-1");
    }
    for (const std::string& source : {missing, empty, damaged}) {
        CAnlySta object;
        const FileFigures figures = FileQuery(object, run, source);
        // Starts at 2 because figure 0 counts source lines, and each of these sources does have
        // one.
        for (int i = 2; i < CAnlySta::kFileMetricCount; ++i) EXPECT_EQ(figures[i], 0) << source << " figure " << i;
        std::array<int, 7> classFigures{};
        classFigures.fill(-1);
        EXPECT_EQ(object.GetClassBaseMet("", source.c_str(), run.Prog().c_str(), 1, 7, classFigures.data()), 1);
        EXPECT_EQ(classFigures, (std::array<int, 7>{}));
        std::array<int, 5> namespaceFigures{};
        namespaceFigures.fill(-1);
        EXPECT_EQ(object.GetNamespaceBaseMet("", source.c_str(), run.Prog().c_str(), 1, 5, namespaceFigures.data()),
                  1);
        EXPECT_EQ(namespaceFigures, (std::array<int, 5>{}));
    }
}

}  // namespace

// A data set the caller has already loaded from the same files answers every query as the
// object's own load does, and queries on that source read nothing again; another source
// still loads.
TEST(AnlySta, AHandedOverDataSetAnswersAsItsOwnLoad) {
    ParsedSources run;
    const std::pair<const char*, const char*> sources[] = {
        {"two.c", kTwoFunctions},
        {"shape.cpp", "namespace geo {\nclass Shape {\npublic:\n    int Area() { return w * h; }\n    int w;\n    int h;\n};\n}\n"},
    };
    for (const auto& [name, text] : sources) {
        const std::string source = run.Parse(name, text);
        ASSERT_FALSE(source.empty()) << name;
        CFlowDataLoader dataSet;
        dataSet.SetAppFolder(run.Prog());
        dataSet.LoadAll(run.AuxBase(source));
        CAnlySta loaded;
        // One object loads by itself and the other gets the data set. Both then answer the same
        // queries, and the answers are compared.
        CAnlySta handed;
        handed.UseDataSet(dataSet, "", source.c_str(), run.Prog().c_str());
        EXPECT_EQ(AnlyStaInspector::FlowInits(handed), 1) << name;

        const FileFigures figures = FileQuery(loaded, run, source);
        // Without this check, two objects that had both loaded nothing would agree and pass.
        EXPECT_GT(figures[5], 0) << name;
        EXPECT_EQ(FileQuery(handed, run, source), figures) << name;
        EXPECT_EQ(AnlyStaInspector::AuxBase(handed), AnlyStaInspector::AuxBase(loaded)) << name;
        // The ids also reach past what the sources hold: two.c has no class, and shape.cpp has one
        // function, so id 2 compares the answers for an unknown id.
        for (int id = 1; id <= 2; ++id) {
            std::array<int, CFunMetricEngine::kClassMetricCount> classOwn{}, classHanded{};
            EXPECT_EQ(handed.GetClassBaseMet("", source.c_str(), run.Prog().c_str(), id, 7, classHanded.data()),
                      loaded.GetClassBaseMet("", source.c_str(), run.Prog().c_str(), id, 7, classOwn.data()));
            EXPECT_EQ(classHanded, classOwn) << name << " class " << id;
            std::array<int, 5> spaceOwn{}, spaceHanded{};
            EXPECT_EQ(handed.GetNamespaceBaseMet("", source.c_str(), run.Prog().c_str(), id, 5, spaceHanded.data()),
                      loaded.GetNamespaceBaseMet("", source.c_str(), run.Prog().c_str(), id, 5, spaceOwn.data()));
            EXPECT_EQ(spaceHanded, spaceOwn) << name << " namespace " << id;
            std::array<float, CAnlySta::kFunctionMetCount> functionOwn{}, functionHanded{};
            EXPECT_EQ(handed.GetFunctionMet("", source.c_str(), run.Prog().c_str(), id, CAnlySta::kFunctionMetCount,
                                            functionHanded.data()),
                      loaded.GetFunctionMet("", source.c_str(), run.Prog().c_str(), id, CAnlySta::kFunctionMetCount,
                                            functionOwn.data()));
            // The floats are compared exactly, with no tolerance, as the same input must give the
            // same figures.
            EXPECT_EQ(functionHanded, functionOwn) << name << " function " << id;
        }
        EXPECT_EQ(AnlyStaInspector::FlowInits(handed), 1) << name << ": a query on the handed-over source loaded again";
    }
    CAnlySta handed;
    CFlowDataLoader dataSet;
    // This data set was never loaded and belongs to another source name. The query on one.c must
    // therefore load by itself, giving 1 function and raising the count from 1 to 2.
    handed.UseDataSet(dataSet, "", "elsewhere.c", run.Prog().c_str());
    const std::string one = run.Parse("one.c", kOneFunction);
    EXPECT_EQ(FileQuery(handed, run, one)[5], 1);
    EXPECT_EQ(AnlyStaInspector::FlowInits(handed), 2);
}

}  // namespace KELVO_TEST_UNIT
