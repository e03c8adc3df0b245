#include "app/project/source_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "project_test_folder.h"

namespace KELVO_TEST_UNIT {

using project::CollectSourceFiles;
using project::SourceFileSet;
using project_testing::TestFolder;

TEST(SourceFileNames, WalkTakesExactlyTheSourceExtensions) {
    struct Case {
        const char* name;
        bool taken;
    };
    const Case cases[] = {
        {"a.c", true},     {"a.C", true},     {"a.cpp", true},   {"a.CPP", true},
        {"a.cc", true},    {"a.cxx", true},   {"a.c++", true},   {"a.Cpp", false},
        {"a.h", false},    {"a.hpp", false},  {"a.CC", false},   {"c", false},
        {".c", false},     {"a.c.bak", false}, {"a.tar.c", true}, {"a.", false},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(project::IsWalkedSourceName(one.name), one.taken) << one.name;
    }
}

TEST(CollectSourceFiles, TakesSourcesBelowEveryFolderAndLeavesTheExcludedOut) {
    TestFolder root;
    const std::string kept1 = root.Write("a.c", "");
    const std::string kept2 = root.Write("sub/deeper/b.cc", "");
    const std::string kept3 = root.Write("sub/c.CPP", "");
    root.Write("sub/inszt_d.c", "");
    root.Write("isolate_e.cpp", "");
    root.Write("sub/x_inszt_f.c", "");  // the prefix counts only at the start
    const std::string forbidden = root.Write("sub/deeper/g.c", "");
    root.Write("h.h", "");
    std::filesystem::create_directories(root.Below("folder.c"));  // a folder is not a file

    SourceFileSet files;
    int sequence = 0;
    CollectSourceFiles(root.Path(), {forbidden}, files, sequence);

    std::set<std::string> paths;
    for (const auto& [path, number] : files) paths.insert(path);
    EXPECT_EQ(paths, (std::set<std::string>{kept1, kept2, kept3, root.Below("sub/x_inszt_f.c")}));
    EXPECT_EQ(sequence, 4);
    std::set<int> numbers;
    for (const auto& [path, number] : files) numbers.insert(number);
    EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4}));
}

TEST(CollectSourceFiles, SecondWalkKeepsEarlierNumbersWhileTheCounterRises) {
    TestFolder root;
    root.Write("a.c", "");
    root.Write("b.c", "");
    SourceFileSet files;
    int sequence = 0;
    CollectSourceFiles(root.Path(), {}, files, sequence);
    const SourceFileSet first = files;
    // The open command walks the folder with a trailing separator: the same paths come out.
    CollectSourceFiles(root.Path() + "/", {}, files, sequence);
    EXPECT_EQ(files, first);
    EXPECT_EQ(sequence, 4);
}

TEST(CollectSourceFiles, MissingFolderAndFolderLinkLoopsEndQuietly) {
    TestFolder root;
    root.Write("a/x.c", "");
    std::filesystem::create_directory_symlink(root.Path(), root.Below("a/loop"));
    SourceFileSet files;
    int sequence = 0;
    CollectSourceFiles(root.Below("missing"), {}, files, sequence);
    EXPECT_TRUE(files.empty());
    CollectSourceFiles(root.Path(), {}, files, sequence);
    EXPECT_EQ(files, (SourceFileSet{{root.Below("a/x.c"), 1}}));
}

TEST(ForbiddenFiles, OnePathALineWithEmptyLinesAndWindowsLineEndsIgnored) {
    TestFolder program;
    program.Write("forbiden.txt", "/src/a.c\r\n\n/src/b c.c\n");
    EXPECT_EQ(project::ReadForbiddenFiles(program.Path()), (std::set<std::string>{"/src/a.c", "/src/b c.c"}));
    TestFolder empty;
    EXPECT_TRUE(project::ReadForbiddenFiles(empty.Path()).empty());
}

}  // namespace KELVO_TEST_UNIT
