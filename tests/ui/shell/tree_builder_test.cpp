/*
 * Builds project trees from small .prj documents and compares them as text. A test writes sources
 * and a document, calls BuildFolderTree or BuildFileTree, and Outline turns the tree into lines.
 * In a folder tree the walk over the disk gives the order and the folder items, while the document
 * gives the file indexes and the objects. The builder also keeps what is read after a build: the
 * ids to select, and the path and any failure of the list file it writes. The last test covers the
 * progress log.
 */
#include "app/ui/shell/tree_builder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ui/shell/display_log.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui::ProjectTree;
using ui::ProjectTreeBuilder;
using ui::TreeBuildInput;
using ui_testing::TestFolder;

// One line per item, pre-order: depth, id, images, bold and text.
std::vector<std::string> Outline(const ProjectTree& tree) {
    std::vector<std::string> lines;
    struct Walk {
        const ProjectTree& tree;
        std::vector<std::string>& lines;
        void Item(int index, int depth) const {
            const ui::TreeItem& item = tree.Item(index);
            // Depth becomes leading spaces, so item 2 at depth 3 reads "   2 helper 3/1 bold", and
            // an item under a wrong parent changes the text.
            lines.push_back(std::string(depth, ' ') + std::to_string(item.id) + " " + item.text + " " +
                            std::to_string(item.image) + "/" + std::to_string(item.selectedImage) +
                            (item.bold ? " bold" : ""));
            for (int child : item.children) Item(child, depth + 1);
        }
    };
    if (!tree.Empty()) Walk{tree, lines}.Item(tree.Root(), 0);
    return lines;
}

std::string FileElement(int index, const std::string& path, const std::string& objects) {
    return "<File Index=\"" + std::to_string(index) + "\" WholePath=\"" + path + "\"><ObjDef>" + objects +
           "</ObjDef></File>";
}

// A program folder with the test catalogues, and a project folder whose .prj the test writes.
struct FolderProject {
    TestFolder program;
    TestFolder sources;
    // Members are initialised in the order they are declared, so sources must stay above root,
    // whose initialiser calls it.
    std::string root = sources.Below("proj");
    TreeBuildInput input;

    FolderProject() {
        for (const char* name : {"c_cpp_rules.xml", "java_rules.xml", "met_val.xml"}) {
            program.Write(name, platform::ReadFile(std::string(KELVO_FIXTURES_DIR) + "/catalogue/" + name).value_or(""));
        }
        input.programFolder = program.Path();
        input.projectFolder = root;
        // Only the path is set here. The file appears when Project or the test writes it, which
        // lets a test leave it missing. It lies in the program folder, apart from the sources.
        input.projectFilePath = program.Below("proj/proj.prj");
    }
    // The sources are empty, as the objects in the tree come from the document and not from the
    // source text.
    std::string Source(const std::string& relative) { return sources.Write("proj/" + relative, ""); }
    void Project(const std::string& files, const std::string& uses = "") {
        program.Write("proj/proj.prj", "<Project Name=\"proj\" IfComplete=\"1\"><FileInfo>" + files +
                                           "</FileInfo><FileUseTree>" + uses + "</FileUseTree></Project>");
    }
};

TEST(FolderTree, WalkInByteOrderWithFoldersFilesAndObjects) {
    FolderProject project;
    // Left out: an empty folder, hidden folders (a checkout's .git first of all, even one
    // holding a source) and a folder whose files are none of the project's sources.
    std::filesystem::create_directories(project.root + "/a_empty");
    std::filesystem::create_directories(project.root + "/.git/branches");
    project.sources.Write("proj/docs/readme.txt", "");
    project.sources.Write("proj/docs/deeper/notes.md", "");
    const std::string inGit = project.Source(".git/hooks/sample.c");
    const std::string util = project.Source("lib.old/util.c");
    const std::string main = project.Source("main.c");
    const std::string cpp = project.Source("b.CPP");
    const std::string hidden = project.Source("lib.old/.hidden.c");
    // main.Cpp is listed in the document below and still left out, while b.CPP stays, so the case
    // of the extension matters. forbid.c is listed too, but forbidden; the other names are not in
    // the document.
    for (const char* skipped : {"main.Cpp", "inszt_main.c", "isolate_x.cpp", "notlisted.c", "h.h", "forbid.c",
                                "failed.c"}) {
        project.Source(skipped);
    }
    project.input.forbiddenFiles = {project.root + "/forbid.c"};
    project.input.failedFiles = {project.root + "/failed.c"};
    // Indexes follow the document, from 1 for main.c to 4 for .hidden.c, while the tree follows
    // the walk, so the two orders can be told apart. The file in .git has Index 7 and must still
    // be missing.
    project.Project(FileElement(1, main, "<Fun Id=\"1\" Name=\"main\"/>") +
                        FileElement(2, util, "<Fun Id=\"2\" Name=\"helper\"><ProbInfo><P/></ProbInfo></Fun>") +
                        FileElement(3, cpp,
                                    "<Namespace Id=\"1\" Name=\"ns\"><Class Id=\"1\" Name=\"C\"><Fun Id=\"3\" "
                                    "Name=\"C::f\"/></Class></Namespace>") +
                        FileElement(4, hidden, "") + FileElement(5, project.root + "/forbid.c", "") +
                        FileElement(6, project.root + "/main.Cpp", "") + FileElement(7, inGit, ""),
                    "<File Index=\"1\" Path=\"" + main + "\"><SonFileList>2</SonFileList></File>");
    ProjectTree tree;
    ProjectTreeBuilder builder;
    std::vector<int> progress;
    builder.SetFileDone([&progress](int index) { progress.push_back(index); });
    ASSERT_TRUE(builder.BuildFolderTree(tree, project.input));

    // Ids are a base plus a number: 20000 plus a file's Index, 30000 plus a running folder number,
    // 40000 plus a Namespace Id and 50000 plus a Class Id; a function keeps its own Id. Only
    // helper has an entry in ProbInfo, and it gets images 3/1 and bold, while the file above it
    // stays 2/0.
    EXPECT_EQ(Outline(tree), (std::vector<std::string>{
                                 "40000 proj 4/5",
                                 " 20003 b.CPP 2/0",
                                 "  40001 ns 2/0",
                                 "   50001 C 2/0",
                                 "    3 C::f 2/0",
                                 " 30001 lib.old 4/5",  // a folder keeps its whole name
                                 "  20004 .hidden.c 2/0",
                                 "  20002 util.c 2/0",
                                 "   2 helper 3/1 bold",
                                 " 20001 main.c 2/0",
                                 "  1 main 2/0",
                             }));
    // The callback gets document indexes in walk order: b.CPP is 3, .hidden.c is 4, util.c is 2
    // and main.c is 1.
    EXPECT_EQ(progress, (std::vector<int>{3, 4, 2, 1}));
    // The root first, then the first leaf, which is a source's object: no empty folder
    // comes before it.
    EXPECT_EQ(builder.Selections(), (std::vector<int>{40000, 3}));
    EXPECT_EQ(tree.nodePaths.at(20002), util);
    EXPECT_TRUE(tree.projectComplete);
    EXPECT_EQ(tree.fileUses.at(1).sons, (std::set<int>{2}));
    EXPECT_EQ(builder.StaPath(), project.program.Below("proj_sta.cwe"));
    // The list holds the kept sources in walk order, with CRLF between the paths and none after
    // the last. A list file that could not be read would give "?".
    EXPECT_EQ(platform::ReadFile(builder.StaPath()).value_or("?"),
              cpp + "\r\n" + hidden + "\r\n" + util + "\r\n" + main);
    EXPECT_FALSE(tree.cppCatalogue.selected.empty());
    EXPECT_FALSE(tree.thresholds.empty());

    // A second build numbers its sub-folders from the start again.
    ProjectTree again;
    builder.BuildFolderTree(again, project.input);
    EXPECT_EQ(Outline(again), Outline(tree));
}

TEST(FolderTree, LinkToAParentEndsAndOneIndexTwiceKeepsTheFirstPath) {
    FolderProject project;
    const std::string a = project.Source("a.c");
    const std::string b = project.Source("sub/b.c");
    // The link leads from sub back to the root, so a walk that kept following it would meet a.c
    // and sub again without end.
    std::filesystem::create_directory_symlink(project.root, project.root + "/sub/up");
    project.Project(FileElement(1, a, "") + FileElement(1, b, ""));
    ProjectTree tree;
    ProjectTreeBuilder builder;
    ASSERT_TRUE(builder.BuildFolderTree(tree, project.input));
    EXPECT_EQ(Outline(tree), (std::vector<std::string>{"40000 proj 4/5", " 20001 a.c 2/0", " 30001 sub 4/5",
                                                        "  20001 b.c 2/0"}));
    // Both files get 20000 + 1 = 20001. a.c is walked before sub, so its path is the one that
    // stays.
    EXPECT_EQ(tree.nodePaths, (std::map<int, std::string>{{20001, a}}));
    EXPECT_EQ(builder.Selections(), (std::vector<int>{40000, 20001}));
}

// The file range holds the settings' largest file count: the file of Index 10000 takes
// 30000, not the root's id. Numbers of the document outside their kind's range make items
// that select nothing, and numbers near INT_MAX are not added to a base (no overflow).
TEST(FolderTree, FileRangeHoldsTheLargestCountAndOtherNumbersSelectNothing) {
    FolderProject project;
    const std::string last = project.Source("a_last.c");
    const std::string past = project.Source("b_past.c");
    const std::string huge = project.Source("c_huge.c");
    const std::string negative = project.Source("d_negative.c");
    const auto file = [](const std::string& index, const std::string& path, const std::string& objects) {
        return "<File Index=\"" + index + "\" WholePath=\"" + path + "\"><ObjDef>" + objects + "</ObjDef></File>";
    };
    project.Project(file("10000", last, "<Fun Id=\"19999\" Name=\"f\"/><Fun Id=\"20001\" Name=\"g\"/>") +
                    file("10001", past, "<Fun Id=\"70001\" Name=\"inline\"/><Fun Id=\"0\" Name=\"zero\"/>") +
                    file("2147483647", huge,
                         "<Namespace Id=\"2147483647\" Name=\"n\"><Class Id=\"2147483647\" Name=\"C\"/>"
                         "<Class Id=\"19999\" Name=\"U\"/></Namespace><Namespace Id=\"9999\" Name=\"m\"/>") +
                    file("-5", negative, "<Fun Id=\"-2147483648\" Name=\"h\"/>"));
    ProjectTree tree;
    ProjectTreeBuilder builder;
    ASSERT_TRUE(builder.BuildFolderTree(tree, project.input));
    // Index 10000 gives 20000 + 10000 = 30000; 10001 would give 30001, the first folder's id, so
    // that item gets 70000. Namespace 9999 becomes 49999 and Class 19999 becomes 69999, both just
    // below the next range. Functions 19999 and 70001 keep their numbers, but 20001 would be the
    // id of the file with Index 1, so it turns into 70000, as 0 does.
    EXPECT_EQ(Outline(tree), (std::vector<std::string>{
                                 "40000 proj 4/5",
                                 " 30000 a_last.c 2/0",
                                 "  19999 f 2/0",
                                 "  70000 g 2/0",
                                 " 70000 b_past.c 2/0",
                                 "  70001 inline 2/0",
                                 "  70000 zero 2/0",
                                 " 70000 c_huge.c 2/0",
                                 "  70000 n 2/0",
                                 "   70000 C 2/0",
                                 "   69999 U 2/0",
                                 "  49999 m 2/0",
                                 " 70000 d_negative.c 2/0",
                                 "  70000 h 2/0",
                             }));
    EXPECT_EQ(tree.nodePaths, (std::map<int, std::string>{{30000, last}}));
    EXPECT_EQ(builder.Selections(), (std::vector<int>{40000, 19999}));
}

TEST(FolderTree, DamagedOrMissingDocumentGivesTheRootAlone) {
    // The list type is spelled out because string literals and nullptr together give no single
    // type to deduce. The cases are a document cut off, an empty one and none at all.
    for (const char* text : std::initializer_list<const char*>{"<Project Name=\"p1\"><FileInfo>", "", nullptr}) {
        FolderProject project;
        project.Source("a.c");
        if (text != nullptr) project.program.Write("proj/proj.prj", text);
        ProjectTree tree;
        ProjectTreeBuilder builder;
        EXPECT_FALSE(builder.BuildFolderTree(tree, project.input)) << (text ? text : "missing");
        EXPECT_EQ(Outline(tree), (std::vector<std::string>{"40000 proj 4/5"}));
        EXPECT_EQ(builder.Selections(), (std::vector<int>{40000}));
        // The list file is written even so, but empty; "?" would mean that it is missing.
        EXPECT_EQ(platform::ReadFile(builder.StaPath()).value_or("?"), "");
        EXPECT_TRUE(tree.cppCatalogue.selected.empty()) << "the catalogue is not loaded";
    }
}

TEST(FolderTree, UnwritableStaFileIsNamedAndTheBuildGoesOn) {
    FolderProject project;
    const std::string a = project.Source("a.c");
    project.Project(FileElement(1, a, "<Fun Id=\"1\" Name=\"f\"/>"));
    // The project file's path was set by the constructor and does not change with this, so the
    // document can still be read while the list file has no folder to go into.
    project.input.programFolder = project.program.Below("no/such/folder");
    ProjectTree tree;
    ProjectTreeBuilder builder;
    EXPECT_TRUE(builder.BuildFolderTree(tree, project.input));
    EXPECT_NE(builder.StaFailure().find("proj_sta.cwe"), std::string::npos);
    EXPECT_EQ(Outline(tree).size(), 3u);
}

TEST(FileTree, SingleFileRootHoldsTheFirstFilesObjectsAndAJavaFileGivesNone) {
    FolderProject project;
    const std::string source = project.sources.Write("one.cpp", "");
    project.program.Write("one.prj", "<Project><FileInfo>" +
                                         FileElement(1, source, "<Class Id=\"2\" Name=\"K\"><Fun Id=\"4\" Name=\"K::m\"/></Class><Fun Id=\"5\" Name=\"g\"/>") +
                                         "</FileInfo></Project>");
    TreeBuildInput input;
    input.programFolder = project.program.Path();
    input.projectFilePath = project.program.Below("one.prj");
    // The current file decides the kind, so a Java path gives no tree although the document lists
    // a C++ source. The kind itself is set all the same.
    input.currentFilePath = project.sources.Write("Main.java", "");
    ProjectTree tree;
    ProjectTreeBuilder builder;
    EXPECT_FALSE(builder.BuildFileTree(tree, input));
    EXPECT_TRUE(tree.Empty());
    EXPECT_EQ(tree.fileKind, 103);
    EXPECT_EQ(&tree.CatalogueFor(tree.fileKind), &tree.javaCatalogue);

    // A C++ file after the Java one: the runs get the C/C++ catalogue.
    input.currentFilePath = source;
    ASSERT_TRUE(builder.BuildFileTree(tree, input));
    EXPECT_EQ(tree.fileKind, 101);
    EXPECT_EQ(tree.CatalogueFor(tree.fileKind).selected, tree.cppCatalogue.selected);
    // If both catalogues selected the same rules, the check above could not tell which one was
    // used.
    EXPECT_NE(tree.cppCatalogue.selected, tree.javaCatalogue.selected);
    // The file itself is the root, with id 0 instead of 20000 plus its Index, and its objects hang
    // directly below it.
    EXPECT_EQ(Outline(tree), (std::vector<std::string>{"0 one.cpp 2/0", " 50002 K 2/0", "  4 K::m 2/0", " 5 g 2/0"}));
    // Unlike in a folder tree, the root is not selected first; the first leaf stands alone.
    EXPECT_EQ(builder.Selections(), (std::vector<int>{4}));
    EXPECT_EQ(tree.nodePaths, (std::map<int, std::string>{{0, source}}));
}

TEST(DisplayLog, NewestFileLineOnTopAndTheOpeningLinesAtTheBottom) {
    ui::DisplayLog log({{1, "a.c"}, {2, "sub/b.c"}});
    const std::string opening = log.Text();
    EXPECT_EQ(log.OnTreeProgress(1, 1), 1);
    log.OnTreeProgress(1, 2);
    EXPECT_EQ(log.Text(), "\r\n《sub/b.c》中的对象节点创建完成，继续创建......\r\n"
                          "\r\n《a.c》中的对象节点创建完成，继续创建......\r\n" + opening);
    log.OnTreeProgress(1, 9);  // an unknown index adds an empty line
    log.OnTreeProgress(0, 1);
    // rfind with position 0 tests only the start of the text. One of the five line ends belongs to
    // the sub/b.c line itself; the two calls above put the other four on top, and neither shows a
    // file name.
    EXPECT_EQ(log.Text().rfind("\r\n\r\n\r\n\r\n\r\n《sub/b.c》", 0), 0u);
}

}  // namespace KELVO_TEST_UNIT
