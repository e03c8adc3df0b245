/*
 * Checks the frame's start-up state against real files in test folders. A test writes the program
 * folder's files, hands the folder to Start or LoadForbiddenList, and then reads the public fields
 * of the FrameState that was filled. Both calls report through their return value: an empty string
 * means success, any other text describes the failure. The last two tests need no files, since
 * they cover functions that work on paths alone.
 */
#include "app/ui/shell/frame_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "platform/files.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ::testing::HasSubstr;
using ui::FrameState;
using ui_testing::TestFolder;

TEST(FrameState, ReadsEveryLineOfTheForbiddenListInByteOrder) {
    struct Case {
        const char* text;
        std::set<std::string> paths;
    };
    // Both kinds of line end are accepted, the last line needs none, and blanks around a path
    // belong to it. In the third case "/src/Z.c\r" is stored as "/src/Z.c".
    const Case cases[] = {
        {"", {}},
        // An empty line would add the empty path, which matches no file.
        {"\n/src/b.c\n\n/src/a.c\n", {"/src/a.c", "/src/b.c"}},
        {"/src/Z.c\r\n/src/a.c\r\n/src/\xe4\xb8\xad.c", {"/src/Z.c", "/src/a.c", "/src/\xe4\xb8\xad.c"}},
        {" /src/a.c \n", {" /src/a.c "}},
    };
    for (const Case& one : cases) {
        TestFolder program;
        program.Write("forbiden.txt", one.text);
        FrameState state;
        EXPECT_EQ(state.LoadForbiddenList(program.Path()), "") << one.text;
        EXPECT_EQ(state.forbiddenPaths, one.paths) << one.text;
    }
}

TEST(FrameState, AForbiddenListThatCannotBeReadEndsTheStartWithItsNameAndCause) {
    TestFolder missing;
    FrameState state;
    const std::string message = state.Start(missing.Path());
    EXPECT_THAT(message, HasSubstr(missing.Below("forbiden.txt")));
    EXPECT_THAT(message, HasSubstr(std::strerror(ENOENT)));

    // A folder under the list's own name exists but cannot be read as a file, which gives a second
    // cause besides the missing file.
    TestFolder folder;
    platform::CreateFolders(folder.Below("forbiden.txt"));
    EXPECT_THAT(FrameState().LoadForbiddenList(folder.Path()), HasSubstr(std::strerror(EISDIR)));
}

TEST(FrameState, StartMakesTheAuxFolderAndReadsBothFiles) {
    TestFolder program;
    program.Write("kelvo.ini", "_max_file_count=7\n");
    program.Write("forbiden.txt", "/x/y.c\n");
    FrameState state;
    EXPECT_EQ(state.Start(program.Path()), "");
    EXPECT_TRUE(platform::IsDirectory(program.Below("auxfiles")));
    EXPECT_EQ(state.programFolder, program.Path());
    EXPECT_EQ(state.settings.maxFileCount, 7);
    EXPECT_EQ(state.forbiddenPaths, (std::set<std::string>{"/x/y.c"}));
    // Start leaves both the current file and the project folder empty, so the frame is still in
    // its welcome state.
    EXPECT_TRUE(state.IsWelcomeState());
}

TEST(FrameState, AProgramFolderLongerThanTwoHundredBytesIsKeptWhole) {
    TestFolder root;
    // The path grows by many short names instead of one long one, because common file systems
    // limit a single name to 255 bytes. The loop ends at 261 bytes or more.
    std::string folder = root.Path();
    while (folder.size() <= 260) folder = platform::JoinPath(folder, "program_folder_of_some_length");
    platform::CreateFolders(folder);
    platform::WriteFile(platform::JoinPath(folder, "forbiden.txt"), "/x/a.c\n");
    FrameState state;
    EXPECT_EQ(state.Start(folder), "");
    EXPECT_EQ(state.programFolder, folder);
    EXPECT_TRUE(platform::IsDirectory(platform::JoinPath(folder, "auxfiles")));
    EXPECT_EQ(state.forbiddenPaths, (std::set<std::string>{"/x/a.c"}));
}

TEST(FrameState, TheStateFollowsFromTheTwoPaths) {
    struct Case {
        const char* file;
        const char* folder;
        bool welcome;
    };
    // All four combinations: either path alone is enough to leave the welcome state.
    for (const Case& one : {Case{"", "", true}, Case{"/p/a.c", "", false}, Case{"", "/p", false},
                            Case{"/p/a.c", "/p", false}}) {
        FrameState state;
        state.currentFilePath = one.file;
        state.projectFolderPath = one.folder;
        EXPECT_EQ(state.IsWelcomeState(), one.welcome) << one.file << " " << one.folder;
    }
}

TEST(FrameState, ARelativePathIsThePartBelowTheRootAndAnyOtherPathStaysWhole) {
    struct Case {
        const char* path;
        const char* root;
        const char* relative;
    };
    // The root may end in a slash or not; the result is a/b.c either way, without a leading slash.
    const Case cases[] = {
        {"/src/a/b.c", "/src", "a/b.c"},
        {"/src/a/b.c", "/src/", "a/b.c"},
        // A byte prefix is no folder: /src2 is not below /src.
        {"/src2/b.c", "/src", "/src2/b.c"},
        {"/other/b.c", "/src", "/other/b.c"},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(FrameState::GetRelativePath(one.path, one.root), one.relative) << one.path << " " << one.root;
    }
}

}  // namespace KELVO_TEST_UNIT
