#include "app/ui/shell/open_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/project/project_paths.h"
#include "platform/files.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui::FrameState;
using ui::IncludeLine;
using ui_testing::TestFolder;

TEST(IncludeList, ALineNamesTheFolderWithoutItsTrailingBlanksAsSrcparseReadsIt) {
    struct Case {
        const char* line;
        const char* folder;
    };
    const Case cases[] = {
        {"/inc", "/inc"},   {"C:\\in", "C:\\in"}, {"/a/b \t", "/a/b"}, {" /a", " /a"},
        {"", ""},           {" \t ", ""},
    };
    for (const Case& one : cases) EXPECT_EQ(ui::IncludeFolderOfLine(one.line), one.folder) << one.line;
}

// The project /X/src/proj with a.c, and include folders around it.
struct IncludeCase {
    TestFolder program;
    TestFolder place;
    FrameState state;
    std::string project = place.Below("src/proj");

    IncludeCase() {
        state.programFolder = program.Path();
        place.Write("src/proj/a.c", "");
        place.Write("src/proj/inc/i.c", "");
        place.Write("src/proj2/inc/b.c", "");
        place.Write("lib/c.cpp", "");
        place.Write("lib/d.h", "");
    }
    void List(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        program.Write("incl_path.txt", text);
    }
};

// Both front ends start from one default: the project's folder and its include/ when it has
// one. A new project's defaults take the place of the previous project's, whatever else the
// list holds stays after them, and no folder is listed twice.
TEST(IncludeList, TheProjectsDefaultsHeadTheListInPlaceOfThePreviousProjects) {
    TestFolder place;
    place.Write("with/include/w.h", "");
    place.Write("with/a.c", "");
    place.Write("plain/b.c", "");
    const std::string with = place.Below("with");
    const std::string plain = place.Below("plain");
    EXPECT_EQ(project::DefaultIncludeFolders(with), (std::vector<std::string>{with, with + "/include"}));
    EXPECT_EQ(project::DefaultIncludeFolders(plain + "/"), (std::vector<std::string>{plain}));
    EXPECT_EQ(project::DefaultIncludeFolders(""), (std::vector<std::string>{}));
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::string previous;
        std::string root;
        std::vector<std::string> list;
    };
    const Case cases[] = {
        {"empty list", {}, "", with, {with, with + "/include"}},
        {"others kept after", {"/opt/x", "", "/opt/y"}, "", plain, {plain, "/opt/x", "/opt/y"}},
        {"previous defaults go", {with, with + "/include", "/opt/x"}, with, plain, {plain, "/opt/x"}},
        {"previous include/ gone too", {plain + "/include", "/opt/x"}, plain, with, {with, with + "/include", "/opt/x"}},
        {"no twice", {"/opt/x", with + "/include", with}, "", with, {with, with + "/include", "/opt/x"}},
        {"same project again", {with, "/opt/x"}, with, with, {with, with + "/include", "/opt/x"}},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(ui::WithDefaultIncludes(one.rows, one.previous, one.root), one.list) << one.what;
    }
}

// kelvo PATH writes the list the open dialog would show for PATH, and remembers its root.
TEST(IncludeList, TheCommandLineOpenWritesTheDialogsListForItsPath) {
    TestFolder program;
    TestFolder place;
    place.Write("old/include/o.h", "");
    place.Write("proj/include/p.h", "");
    place.Write("proj/a.c", "");
    const std::string old = place.Below("old");
    const std::string proj = place.Below("proj");
    program.Write("incl_path.txt", old + "\n" + old + "/include\n/opt/lib\n");
    program.Write("incl_default.txt", old + "\n");
    EXPECT_EQ(ui::GiveDefaultIncludes(program.Path(), {proj, 1, 0, 100}), "");
    EXPECT_EQ(platform::ReadFile(program.Below("incl_path.txt")).value_or(""),
              proj + "\n" + proj + "/include\n/opt/lib");
    EXPECT_EQ(ui::ReadIncludeDefaultsFolder(program.Path()), proj);
    // One file opens with its folder's defaults.
    EXPECT_EQ(ui::GiveDefaultIncludes(program.Path(), {proj + "/a.c", 0, 0, 100}), "");
    EXPECT_EQ(platform::ReadFile(program.Below("incl_path.txt")).value_or(""),
              proj + "\n" + proj + "/include\n/opt/lib");
}

TEST(IncludeList, FoldersOutsideTheProjectAreWalkedAndTheOthersSaidWhy) {
    IncludeCase open;
    open.List({open.place.Below("lib"), open.project + "/inc", open.project, "", open.place.Below("src/proj2/inc"),
               open.place.Below("missing"), open.place.Below("lib") + " "});
    const std::vector<IncludeLine> lines = ui::ApplyOpenChoice(open.state, {open.project, 1, 0, 100});
    std::vector<std::string> uses;
    for (const IncludeLine& line : lines) uses.push_back(ui::IncludeUseName(line.use));
    EXPECT_EQ(uses, (std::vector<std::string>{"walked", "inside", "inside", "ignored", "walked", "missing", "walked"}));
    std::vector<std::string> paths;
    for (const auto& [path, number] : open.state.sourceFiles) paths.push_back(path);
    EXPECT_EQ(paths, (std::vector<std::string>{open.place.Below("lib/c.cpp"), open.project + "/a.c",
                                               open.project + "/inc/i.c", open.place.Below("src/proj2/inc/b.c")}));
    EXPECT_EQ(open.state.projectFolderPath, open.project);
    EXPECT_EQ(open.state.currentFilePath, "");
}

TEST(IncludeList, AFolderAroundTheProjectIsWalkedWholeAndTheProjectsFilesKeepTheirNumbers) {
    IncludeCase open;
    open.List({open.place.Below("src")});
    ui::ApplyOpenChoice(open.state, {open.project, 1, 0, 100});
    EXPECT_EQ(open.state.sourceFiles.at(open.project + "/a.c"), 1);
    EXPECT_EQ(open.state.sourceFiles.at(open.project + "/inc/i.c"), 2);
    EXPECT_EQ(open.state.sourceFiles.at(open.place.Below("src/proj2/inc/b.c")), 5) << "the counter rose all the same";
    EXPECT_EQ(open.state.sequence, 5);

    // A second open of the same folder gives its files new, higher numbers.
    open.List({});
    ui::ApplyOpenChoice(open.state, {open.project, 1, 0, 100});
    EXPECT_EQ(open.state.sourceFiles, (project::SourceFileSet{{open.project + "/a.c", 6}, {open.project + "/inc/i.c", 7}}));
}

TEST(OpenChoice, FileModeEntersTheOneFileAsNumberZero) {
    IncludeCase open;
    open.state.projectFolderPath = "/old/project";
    const std::string file = open.project + "/a.c";
    EXPECT_TRUE(ui::ApplyOpenChoice(open.state, {file, 0, 1, 100}).empty());
    EXPECT_EQ(open.state.sourceFiles, (project::SourceFileSet{{file, 0}}));
    EXPECT_EQ(open.state.currentFilePath, file);
    EXPECT_EQ(open.state.projectFolderPath, "");
    EXPECT_EQ(open.state.reparse, 1);
    EXPECT_EQ(open.state.folderMode, 0);
}

TEST(CweResult, OneTestsetPerFolderNameHoweverOftenItIsOpened) {
    TestFolder program;
    EXPECT_TRUE(ui::UpdateCweResult(program.Path(), "/src/proj").recorded);
    EXPECT_TRUE(ui::UpdateCweResult(program.Path(), "/src/proj/").recorded);
    EXPECT_TRUE(ui::UpdateCweResult(program.Path(), "/other/proj").recorded);
    EXPECT_TRUE(ui::UpdateCweResult(program.Path(), "/src/second").recorded);
    EXPECT_FALSE(ui::UpdateCweResult(program.Path(), "/").recorded);
    EXPECT_EQ(ui::ReadCweNames(program.Path()), (std::vector<std::string>{"proj", "second"}));
}

// A CWE_result.xml that does not read as a document (cut short by a kill or a full disk, a
// hand edit) is renamed aside whole, with a notice naming both files, before a new one is
// begun; a second damaged file takes the next free name. It was replaced by a document of
// the folder just opened, and every earlier entry was lost without a word.
TEST(CweResult, ADamagedFileIsKeptAsideAndTheUserTold) {
    TestFolder program;
    const std::string path = program.Below("CWE_result.xml");
    const std::string cut = "<result><testset id=\"one\"/><testset id=\"tw";
    program.Write("CWE_result.xml", cut);
    const ui::CweUpdate first = ui::UpdateCweResult(program.Path(), "/src/proj");
    EXPECT_TRUE(first.recorded);
    EXPECT_EQ(platform::ReadFile(path + ".damaged"), cut);
    EXPECT_NE(first.notice.find(path + " "), std::string::npos) << first.notice;
    EXPECT_NE(first.notice.find(path + ".damaged"), std::string::npos) << first.notice;
    EXPECT_EQ(ui::ReadCweNames(program.Path()), std::vector<std::string>{"proj"});
    EXPECT_TRUE(ui::UpdateCweResult(program.Path(), "/src/proj").notice.empty()) << "a whole file says nothing";

    program.Write("CWE_result.xml", "");
    const ui::CweUpdate second = ui::UpdateCweResult(program.Path(), "/src/other");
    EXPECT_TRUE(second.recorded);
    EXPECT_EQ(platform::ReadFile(path + ".damaged"), cut) << "the first one kept is never overwritten";
    EXPECT_EQ(platform::ReadFile(path + ".damaged-2"), "");
    EXPECT_NE(second.notice.find(path + ".damaged-2"), std::string::npos) << second.notice;

    // Opening a folder hands the notice on to the frame.
    FrameState state;
    state.programFolder = program.Path();
    program.Write("CWE_result.xml", "<result");
    std::string notice;
    ui::ApplyOpenChoice(state, {program.Below("src/third"), 1, 0, 100}, &notice);
    EXPECT_NE(notice.find(path + ".damaged-3"), std::string::npos) << notice;
}

}  // namespace KELVO_TEST_UNIT
