#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/project/database_lookups.h"
#include "database_fixture.h"

namespace KELVO_TEST_UNIT {

using project::AbstractInput;
using project::CurrentFileTables;
using project::FileTableData;
using project::ProjectDatabase;
using project_testing::Call;
using project_testing::DatabaseFixture;
using project_testing::Declaration;
using project_testing::Function;
using project_testing::GlobalUse;
using project_testing::Variable;

// A project of files /src/f1.c .. /src/fN.c; file k defines function "fk" and variable
// "vk"; the calls and extern uses of each file are set per test.
struct TreeProject {
    explicit TreeProject(int count) : fixture(Paths(count)) {
        for (int k = 1; k <= count; ++k) {
            CurrentFileTables current;
            current.functions = {{1, Function(1, "f" + std::to_string(k))}};
            AbstractInput input;
            input.variables = {{1, Variable(1, "v" + std::to_string(k))}};
            fixture.Load(Path(k), current, input);
            files.emplace(project::kFileNodeIdBase + k, Path(k));
        }
    }
    static std::string Path(int k) { return "/src/f" + std::to_string(k) + ".c"; }
    static std::vector<std::string> Paths(int count) {
        std::vector<std::string> paths;
        for (int k = 1; k <= count; ++k) paths.push_back(Path(k));
        return paths;
    }
    // File k calls the functions of the files listed and uses the variables of others.
    void Uses(int k, const std::vector<int>& calledFiles, const std::vector<int>& variableFiles = {}) {
        FileTableData tables;
        int id = 0;
        for (int called : calledFiles) {
            ++id;
            const std::string name = "f" + std::to_string(called);
            tables.calls.emplace(id, Call(id, 1, -id, name));
            tables.declarations.emplace(name, Declaration(id, name));
        }
        for (int defining : variableFiles) {
            ++id;
            tables.variables.emplace(id, Variable(id, "v" + std::to_string(defining), true));
            tables.variableUses.emplace(1, GlobalUse(id, id, 1));
        }
        fixture.Database().CacheFileTables(Path(k), tables);
    }
    void Build(bool rebuild) {
        ProjectDatabase::FileUseTreeInput input;
        input.projectFiles = files;
        input.programFolder = program.Path();
        input.rebuild = rebuild;
        input.progress = [this](int nodeId) { progress.push_back(nodeId); };
        fixture.Database().BuildFileUseTree(input);
    }
    // "NODEID PATH SONS" per File of the tree.
    std::vector<std::string> Tree() {
        std::vector<std::string> lines;
        CXmlDoc& prj = fixture.Prj();
        const XmlElemId tree = fixture.Find(prj, {{"FileUseTree", 0}});
        for (XmlElemId file = tree == 0 ? 0 : prj.GetIndex()[tree].firstChild; file != 0;
             file = prj.GetIndex()[file].nextSibling) {
            lines.push_back(prj.GetAttributeValue(file, "Index") + " " + prj.GetAttributeValue(file, "Path") + " " +
                            prj.GetElementText(prj.GetIndex()[file].firstChild));
        }
        return lines;
    }
    int TreeCount() {
        int count = 0;
        while (fixture.Find(fixture.Prj(), {{"FileUseTree", count}}) != 0) ++count;
        return count;
    }
    std::string Complete() {
        return fixture.Prj().GetAttributeValue(fixture.Prj().GetIndex()[0].firstChild, "IfComplete");
    }

    project_testing::TestFolder program;
    DatabaseFixture fixture;
    std::map<int, std::string> files;
    std::vector<int> progress;
};

TEST(FileUseTree, EachFileListsTheOtherFilesItDependsOn) {
    struct Case {
        const char* what;
        std::vector<int> called;
        std::vector<int> variables;
        std::string sons;
    };
    const Case cases[] = {
        {"calls nothing outside itself", {}, {}, ""},
        {"functions and an extern variable of file 3", {3}, {3}, "20003"},
        {"functions of files 5 and 2", {5, 2}, {}, "20002,20005"},
        {"its own function", {1}, {}, ""},
        {"a variable of file 4 only", {}, {4}, "20004"},
    };
    for (const Case& one : cases) {
        TreeProject project(5);
        project.Uses(1, one.called, one.variables);
        for (int k = 2; k <= 5; ++k) project.Uses(k, {});
        project.Build(false);
        const std::vector<std::string> tree = project.Tree();
        ASSERT_EQ(tree.size(), 5u) << one.what;
        EXPECT_EQ(tree[0], "20001 /src/f1.c " + one.sons) << one.what;
        EXPECT_EQ(tree[4], "20005 /src/f5.c ") << one.what;
        EXPECT_EQ(project.Complete(), "1");
    }
}

TEST(FileUseTree, FilesNotLoadedInThisRunAreReadFromTheirIntermediateFiles) {
    TreeProject project(2);
    project.Uses(2, {1});
    // f1.c is not in the cache and has no intermediate files: its list is empty.
    project.Build(false);
    EXPECT_EQ(project.Tree(), (std::vector<std::string>{"20001 /src/f1.c ", "20002 /src/f2.c 20001"}));
    EXPECT_EQ(project.progress, (std::vector<int>{20001, 20002}));
}

TEST(FileUseTree, KeptByteForByteUnlessRebuiltAndNeverDoubled) {
    TreeProject project(3);
    project.Uses(1, {2});
    project.Uses(2, {});
    project.Uses(3, {1});
    project.Build(false);
    const std::string first = project.fixture.Prj().GetText();
    // Every file reused: the tree stands as it was, IfComplete was already set.
    project.Uses(1, {3});  // what the cache says no longer matters
    project.Build(false);
    EXPECT_EQ(project.fixture.Prj().GetText(), first);
    EXPECT_EQ(project.TreeCount(), 1);
    // A file was parsed in this run: the tree is built again in its place.
    TreeProject again(3);
    again.Uses(1, {2});
    again.Build(false);
    again.fixture.Database().CacheFileTables("/src/f1.c", {});
    again.Uses(2, {3});
    again.Build(true);
    EXPECT_EQ(again.TreeCount(), 1);
    EXPECT_EQ(again.Tree()[0], "20001 /src/f1.c 20002") << "the cache keeps a path's first tables";
}

// A file added to the project after the tree was built must appear in it once any file
// is parsed again; a tree kept from a run that stopped short would otherwise never list it.
TEST(FileUseTree, NewFileAppearsWhenTheTreeIsRebuilt) {
    TreeProject project(2);
    project.files.erase(20002);
    project.Build(false);
    EXPECT_EQ(project.Tree(), std::vector<std::string>{"20001 /src/f1.c "});
    project.files.emplace(20002, "/src/f2.c");
    project.Uses(2, {1});
    project.Build(true);
    EXPECT_EQ(project.Tree(), (std::vector<std::string>{"20001 /src/f1.c ", "20002 /src/f2.c 20001"}));
}

// The tree step changes the project file when it builds a tree or first sets IfComplete;
// the end of the run must then save it even when no file entered the database.
TEST(FileUseTree, MarksTheProjectFileChangedOnlyWhenItChangedIt) {
    struct Case {
        const char* what;
        std::string projectFile;  // empty: the fresh document
        bool rebuild;
        bool changed;
    };
    const std::string kept = "<Project Name=\"proj\" IfComplete=\"1\">\r\n<FileUseTree>\r\n</FileUseTree>\r\n</Project>\r\n";
    const Case cases[] = {
        {"first tree of the project", "", false, true},
        {"tree and mark already there", kept, false, false},
        {"tree there, mark missing",
         "<Project Name=\"proj\">\r\n<FileUseTree>\r\n</FileUseTree>\r\n</Project>\r\n", false, true},
        {"tree rebuilt", kept, true, true},
    };
    for (const Case& one : cases) {
        TreeProject project(0);
        if (!one.projectFile.empty()) {
            ASSERT_TRUE(project.fixture.Prj().ParseText(one.projectFile));
        }
        ASSERT_FALSE(project.fixture.Documents().Modified());
        project.Build(one.rebuild);
        EXPECT_EQ(project.fixture.Documents().Modified(), one.changed) << one.what;
        EXPECT_EQ(project.Complete(), "1") << one.what;
        EXPECT_EQ(project.TreeCount(), 1) << one.what;
    }
}

}  // namespace KELVO_TEST_UNIT
