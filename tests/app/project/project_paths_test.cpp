/*
 * Checks how the paths of a project are cut, named and created. Tables of inputs and expected
 * texts drive the string functions, while the folder test works on disk below a TestFolder. The
 * name taken from the project folder carries through the path functions: it becomes both the
 * subfolder of the output folder and the stem of the .prj and .abs files, and without a name there
 * is no path.
 */
#include "app/project/project_paths.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "project_test_folder.h"

namespace KELVO_TEST_UNIT {

using project_testing::TestFolder;

TEST(ProjectRelativePath, BelowTheRootOtherwiseWholeAndTheFileNameWithoutARoot) {
    struct Case {
        const char* path;
        const char* root;
        const char* relative;
    };
    // The root matches only as a whole component, so /src2/b.c does not lie below /src and comes
    // back whole, as does a path equal to the root.
    const Case cases[] = {
        {"/src/a/b.c", "/src", "a/b.c"},
        {"/src/a/b.c", "/src/", "a/b.c"},
        {"/src2/b.c", "/src", "/src2/b.c"},
        {"/other/b.c", "/src", "/other/b.c"},
        {"/src", "/src", "/src"},
        {"/x/a.c", "", "a.c"},
        {"/a.c", "", "a.c"},
        {"a.c", "", "a.c"},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(project::ProjectRelativePath(one.path, one.root), one.relative) << one.path << " | " << one.root;
    }
}

TEST(ProjectName, LastComponentOfTheFolderAndNoneForTheRoot) {
    struct Case {
        const char* folder;
        const char* name;
        const char* prj;
        const char* abs;
    };
    const Case cases[] = {
        {"/src/proj", "proj", "/out/proj/proj.prj", "/out/proj/proj.abs"},
        {"/src/proj/", "proj", "/out/proj/proj.prj", "/out/proj/proj.abs"},
        {"/proj//", "proj", "/out/proj/proj.prj", "/out/proj/proj.abs"},
        {"proj", "proj", "/out/proj/proj.prj", "/out/proj/proj.abs"},
        {"/", "", "", ""},
        {"", "", "", ""},
        {"/src/..", "", "", ""},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(project::GetProjectName(one.folder), one.name) << one.folder;
        EXPECT_EQ(project::GetPrjFilePath(one.folder, "/out"), one.prj) << one.folder;
        // The output folder ends in a slash here and has none above; neither form may change the
        // joined path.
        EXPECT_EQ(project::GetAbsFilePath(one.folder, "/out/"), one.abs) << one.folder;
    }
}

TEST(ProjectName, SetProjectFilePathsLeavesThePathWithoutAName) {
    std::string abs = "/kept.abs";
    // With no name to build from, the old value has to survive; the second call shows that a named
    // folder does replace it.
    project::SetProjectFilePaths("/", "/out", abs);
    EXPECT_EQ(abs, "/kept.abs");
    project::SetProjectFilePaths("/src/proj", "/out", abs);
    EXPECT_EQ(abs, "/out/proj/proj.abs");
}

TEST(CreateFolderPath, CreatesEveryMissingFolderAndNothingForTheRoot) {
    TestFolder folder;
    const std::string deep = folder.Below("a/b/c");
    EXPECT_TRUE(project::CreateFolderPath(deep));
    EXPECT_TRUE(platform::IsDirectory(folder.Below("a/b")));
    EXPECT_TRUE(platform::IsDirectory(deep));
    EXPECT_TRUE(project::CreateFolderPath(deep + "/")) << "existing folders are fine";
    EXPECT_FALSE(project::CreateFolderPath("/"));
    EXPECT_FALSE(project::CreateFolderPath(""));
    // No length limit: a path of well over 259 characters.
    std::string longPath = folder.Path();
    for (int i = 0; i < 30; ++i) longPath += "/folder_" + std::to_string(i);
    // The 30 names add 290 characters (10 of 9 and 20 of 10, slashes included), so the temporary
    // folder has to bring more than 10 itself.
    ASSERT_GT(longPath.size(), 300u);
    EXPECT_TRUE(project::CreateFolderPath(longPath));
    EXPECT_TRUE(platform::IsDirectory(longPath));
    // A file in the way: the folder cannot be made.
    folder.Write("file", "x");
    EXPECT_FALSE(project::CreateFolderPath(folder.Below("file/sub")));
}

}  // namespace KELVO_TEST_UNIT
