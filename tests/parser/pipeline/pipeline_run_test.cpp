// Pipeline::Run and what it decides and reads before the stages: the source's unit and file
// kind, the line limit of kelvo.ini, the class names of Cppclass.dat, the include path map.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "parser/pipeline/class_libraries.h"
#include "parser/pipeline/pipeline.h"
#include "pipeline_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using pipeline_test::LoadRun;

// The extension is compared as spelled, not with case folded: .cpp and .CPP both give 101, but the
// mixed .Cpp falls back to 100, as do .C, .hpp and a name with no extension. A change to
// case-insensitive matching would break these rows.
TEST(PipelineRun, FileKindFollowsTheExtensionExactly) {
    struct Case {
        const char* name;
        int kind;
    };
    const Case cases[] = {
        {"x.cpp", 101}, {"x.CPP", 101}, {"x.cc", 101},  {"x.cxx", 101}, {"x.c++", 101}, {"x.h", 102},
        {"x.H", 102},   {"x.c", 100},   {"x.C", 100},   {"x.Cpp", 100}, {"x.hpp", 100}, {"noext", 100},
    };
    LoadRun run;
    // One Cppclass.dat serves all the cases, so whether "vector" turns up in the checker inputs
    // depends on the file kind alone.
    run.WriteProg("Cppclass.dat", "[Standard Template Library]\nvector\n");
    for (const Case& c : cases) {
        const std::string source = run.Write(std::string("src/") + c.name, "int a;\n");
        Pipeline pipeline;
        EXPECT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1) << c.name;
        EXPECT_EQ(pipeline.GetUnit().fileKind, c.kind) << c.name;
        EXPECT_EQ(pipeline.GetFirstStage().GetFileKind(), c.kind) << c.name;
        // Only a C++ source reads the class names.
        EXPECT_EQ(pipeline.GetCheckerInputs().libraryClassNames.count("vector"), c.kind == 101 ? 1u : 0u) << c.name;
    }
}

TEST(PipelineRun, StoresThePathsAndTheMode) {
    LoadRun run;
    const std::string source = run.Write("proj/sub/m.c", "int a;\n");
    const std::string root = run.Tree().Path("proj");
    Pipeline pipeline;
    // The mode is 7, unlike the 1 passed by the other tests, so the checks below can tell a stored
    // argument from a constant.
    ASSERT_EQ(pipeline.Run(source.c_str(), root.c_str(), run.Prog().c_str(), 7, 0), 1);
    const SourceUnit& unit = pipeline.GetUnit();
    EXPECT_EQ(unit.sourcePath, source);
    EXPECT_EQ(unit.rootFolder, root);
    EXPECT_EQ(unit.programFolder, run.Prog());
    // The base is the program folder, the root's last folder name, "auxfiles", then the source's
    // path below the root without its extension: proj/sub/m.c under root proj gives
    // /proj/auxfiles/sub/m.
    EXPECT_EQ(unit.auxBase, run.Prog() + "/proj/auxfiles/sub/m");
    EXPECT_EQ(pipeline.GetModeFlag(), 7);
    // The first stage works on the same unit.
    const CFirstStageParser& parser = pipeline.GetFirstStage();
    EXPECT_EQ(parser.GetSourcePath(), source);
    EXPECT_EQ(parser.GetRootFolder(), root);
    EXPECT_EQ(parser.GetProgramFolder(), run.Prog());
    EXPECT_EQ(parser.GetModeFlag(), 7);
    // The resolver starts from the folder that holds the source, proj/sub, and not from the root
    // proj.
    EXPECT_EQ(parser.GetIncludeResolver().GetSourceFolder(), run.Tree().Path("proj/sub"));
    EXPECT_EQ(parser.GetIncludeResolver().GetProgramFolder(), run.Prog());
}

// A null root and an empty one are the same single file.
TEST(PipelineRun, NullAndEmptyRootGiveOneUnit) {
    LoadRun run;
    const std::string source = run.Write("src/m.c", "int a;\n");
    Pipeline withNull;
    ASSERT_EQ(withNull.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
    Pipeline withEmpty;
    ASSERT_EQ(withEmpty.Run(source.c_str(), "", run.Prog().c_str(), 1, 0), 1);
    // Both runs share the source and the program folder, so the units can be compared whole: the
    // root argument is the one thing that differs.
    EXPECT_EQ(withNull.GetUnit(), withEmpty.GetUnit());
    // With no root there is no project folder in the path, and the source's own folder src is
    // dropped too: src/m.c gives /auxfiles/m.
    EXPECT_EQ(withNull.GetUnit().auxBase, run.Prog() + "/auxfiles/m");
}

// The limit of kelvo.ini: only a positive number at the start of a line replaces 50000.
TEST(PipelineRun, SettingsSetTheLineLimit) {
    struct Case {
        const char* settings;  // null: no kelvo.ini
        int limit;
    };
    // The third row shows that the first valid setting wins (4, not 9), that other settings may
    // come before it and that Windows line ends do no harm. In the row with a leading space the
    // key is not at the start of the line, so 50000 stays.
    const Case cases[] = {
        {nullptr, 50000},
        {"_max_file_len=200\n", 200},
        {"_include_deal_style=0\r\n_max_file_len=4\r\n_max_file_len=9\r\n", 4},
        {"_max_file_len=abc\n", 50000},
        {"_max_file_len=0\n", 50000},
        {"_max_file_len=-5\n", 50000},
        {" _max_file_len=200\n", 50000},
        {"_max_file_len\n", 50000},
    };
    for (const Case& c : cases) {
        LoadRun run;
        if (c.settings != nullptr) run.WriteProg("kelvo.ini", c.settings);
        // Four lines, so that the row with limit 4 sits exactly on the boundary.
        const std::string source = run.Write("src/m.c", "int a;\nint b;\nint c;\nint d;\n");
        Pipeline pipeline;
        const int result = pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0);
        const char* shown = c.settings != nullptr ? c.settings : "(none)";
        EXPECT_EQ(pipeline.GetFirstStage().GetMaxFileLength(), c.limit) << shown;
        // A file as long as the limit still passes. No row has a limit below 4, so the refusal is
        // checked after the loop.
        EXPECT_EQ(result, c.limit >= 4 ? 1 : 0) << shown;
    }
    // One line over the limit: four lines against 3 make Run return 0.
    LoadRun run;
    run.WriteProg("kelvo.ini", "_max_file_len=3\n");
    const std::string source = run.Write("src/m.c", "int a;\nint b;\nint c;\nint d;\n");
    Pipeline pipeline;
    EXPECT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 0);
}

TEST(PipelineRun, ClassLibrariesComeFromTheStandardTemplateLibrarySection) {
    struct Case {
        const char* name;
        const char* file;  // null: no Cppclass.dat
        std::vector<std::string> names;
    };
    // Expected names are listed in sorted order, because they are read back from a std::map. A
    // section line is recognised anywhere within a line, while a name keeps its blanks: " map
    // \r\n" loses only its line end and becomes " map ".
    const Case cases[] = {
        {"no file", nullptr, {}},
        {"only the MFC section", "[Microsoft Foundation Class Library Version 6.0]\nCWnd\nCString\n", {}},
        {"names before the section are not read", "vector\n[Standard Template Library]\nmap\nlist\n", {"list", "map"}},
        {"a blank line adds the empty name", "[Standard Template Library]\nmap\n\nset\n", {"", "map", "set"}},
        {"a repeated name counts once", "[Standard Template Library]\nmap\nmap\n", {"map"}},
        {"the user section ends the reading",
         "[Standard Template Library]\nmap\n[User Defined Class Library]\nMine\n",
         {"map"}},
        {"section lines are no names",
         "[Standard Template Library]\nmap\n[Microsoft Foundation Class Library Version 6.0]\n"
         "[Standard Template Library]\nset\n",
         {"map", "set"}},
        {"a section line may hold more", "x [Standard Template Library] y\n map \r\n", {" map "}},
        {"line ends of Windows go", "[Standard Template Library]\r\nvector\r\nlist\r\n", {"list", "vector"}},
    };
    for (const Case& c : cases) {
        LoadRun run;
        if (c.file != nullptr) run.WriteProg("Cppclass.dat", c.file);
        std::vector<std::string> names;
        // Each name is stored as both key and value.
        for (const auto& [name, value] : ReadClassLibraries(run.Prog())) {
            names.push_back(name);
            EXPECT_EQ(value, name) << c.name;
        }
        EXPECT_EQ(names, c.names) << c.name;
    }
}

TEST(PipelineRun, ShippedClassLibraryHoldsTheStandardLibraryClasses) {
    LoadRun run;
    run.CopyDataFile("Cppclass.dat");
    const std::map<std::string, std::string> names = ReadClassLibraries(run.Prog());
    for (const char* name : {"vector", "map", "basic_string", "string", "shared_ptr", "unique_ptr", "ostream",
                             "runtime_error", "thread", "mutex", "optional", "unordered_map", "priority_queue"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
    // A blank line inside the section would add the empty name, so this keeps blank lines out of
    // the section in the data file.
    EXPECT_EQ(names.count(""), 0u);
    for (const auto& [name, value] : names) {
        // Blanks around a name are kept by the reader, so a stray one in the data file would yield
        // a name that no lookup of the plain class name finds.
        EXPECT_EQ(name.find_first_of(" \t[]"), std::string::npos) << name;
    }
    // A lower bound, not an exact count, so names can be added to the data file without touching
    // this test.
    EXPECT_GT(names.size(), 200u);
}

TEST(PipelineRun, IncludePathMapNamesEveryFileReadByItsNumber) {
    LoadRun run;
    const std::string header = run.Write("src/a.h", "int from_a;\n");
    const std::string inner = run.Write("src/inc/b.h", "int from_b;\n");
    const std::string source = run.Write("src/main.c", "#include \"a.h\"\n#include \"inc/b.h\"\nint a;\n");
    Pipeline pipeline;
    ASSERT_GT(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 0);
    const CFirstStageParser& parser = pipeline.GetFirstStage();
    const std::map<int, std::string> paths = parser.GetIncludePathMap();
    EXPECT_EQ(pipeline.GetCheckerInputs().includedFilePaths, paths);
    // Equal sizes, together with the lookup of every number below, prove that both maps hold the
    // same numbers.
    ASSERT_EQ(paths.size(), parser.GetIncludeStateTable().size());
    for (const auto& [number, state] : parser.GetIncludeStateTable()) {
        // This must stop the test on a missing number, since at() on the next line would throw.
        ASSERT_EQ(paths.count(number), 1u);
        EXPECT_EQ(paths.at(number), state.path);
    }
    // The files are looked up by path because the test does not fix which number each one gets;
    // the source itself is expected beside its two headers.
    std::vector<std::string> files;
    for (const auto& [number, path] : paths) files.push_back(path);
    EXPECT_NE(std::find(files.begin(), files.end(), header), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), inner), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), source), files.end());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
