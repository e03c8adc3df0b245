/*
 * Exercises the walk that gathers a project's source files, on real folders built for the tests.
 * CollectSourceFiles adds to a map from path to number and raises a counter, both owned by the
 * caller, so that several walks can share them. Paths it cannot list or that are too long go into
 * the optional WalkNotes as skipped, and further names of one file as sameFiles. DeepTree makes
 * and removes folders too deep for ordinary path calls. Separate tests cover the name filter and
 * the reading of the forbidden paths.
 */
#include "app/project/source_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // Case matters, and only certain spellings count: .C and .CPP are taken, .Cpp and .CC are not.
    // The last extension decides, so a.tar.c is a source and a.c.bak is not, and a name that is
    // nothing but an extension is refused.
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
    // The forbidden file is given by its full path, and g.c would otherwise pass the name filter.
    // The inszt_ and isolate_ files drop out by their prefix alone.
    CollectSourceFiles(root.Path(), {forbidden}, files, sequence);

    std::set<std::string> paths;
    for (const auto& [path, number] : files) paths.insert(path);
    EXPECT_EQ(paths, (std::set<std::string>{kept1, kept2, kept3, root.Below("sub/x_inszt_f.c")}));
    EXPECT_EQ(sequence, 4);
    // Only the set of numbers is compared, because the order in which the walk meets the files is
    // not part of this test.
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
    // Two files walked twice raise the counter to 4, although the map still holds the numbers 1
    // and 2. A number is therefore unique but need not be below the count of files.
    EXPECT_EQ(sequence, 4);
}

TEST(CollectSourceFiles, MissingFolderAndFolderLinkLoopsEndQuietly) {
    TestFolder root;
    root.Write("a/x.c", "");
    // The link leads back to the root, so x.c could also be reached as a/loop/a/x.c and so on
    // without end; the single entry below shows that the walk does not go round.
    std::filesystem::create_directory_symlink(root.Path(), root.Below("a/loop"));
    SourceFileSet files;
    int sequence = 0;
    CollectSourceFiles(root.Below("missing"), {}, files, sequence);
    EXPECT_TRUE(files.empty());
    CollectSourceFiles(root.Path(), {}, files, sequence);
    EXPECT_EQ(files, (SourceFileSet{{root.Below("a/x.c"), 1}}));
}

// Builds folders with openat/mkdirat below a folder and removes them the same way: paths
// longer than the system allows cannot be made or removed by their full names.
class DeepTree {
public:
    explicit DeepTree(const std::string& root) : root(root) {}
    // Removes only the "deep" folder and leaves the root to its owner. The tree has to be
    // destroyed before the TestFolder it stands in, which declaring it after that folder ensures.
    ~DeepTree() {
        const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0) {
            RemoveBelow(fd, "deep");
            ::close(fd);
        }
    }
    DeepTree(const DeepTree&) = delete;
    DeepTree& operator=(const DeepTree&) = delete;

    // Folder root/deep/NAME/NAME/... deep enough that its path nearly reaches the limit, with
    // a file whose own path passes it and a folder below whose path passes it. Returns the
    // full path of that folder.
    std::string Build(std::size_t limit) {
        const std::string level(200, 'd');
        std::string path = root;
        int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
        // Descend closes the descriptor it is given, so fd has to be replaced by the result at
        // every step.
        fd = Descend(fd, "deep", path);
        // A name has at most 255 bytes: stop close enough below the limit for the file.
        while (path.size() + 1 + level.size() < limit - 50) fd = Descend(fd, level, path);
        // With a limit of 4096 and a short root, the loop stops at a path of 3845 to 4045 bytes.
        // The name then has 53 to 253 bytes, which a folder accepts, and the whole file path
        // always comes to 4099.
        const std::string longName = std::string(limit - path.size(), 'f') + ".c";
        tooLongFile = path + "/" + longName;
        Touch(fd, longName);
        while (path.size() < limit) fd = Descend(fd, level, path);
        // This file lies in the first folder whose path reaches the limit. The walk cannot enter
        // that folder, so the folder is noted and not the file.
        Touch(fd, "below.c");
        ::close(fd);
        return path;
    }
    std::string tooLongFile;

private:
    // Makes the folder if needed, opens it relative to fd and closes fd, so that one descriptor is
    // open at a time however deep the tree grows. The path is only kept as text and never handed
    // to the system.
    static int Descend(int fd, const std::string& name, std::string& path) {
        ::mkdirat(fd, name.c_str(), 0755);
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        path += "/" + name;
        return next;
    }
    static void Touch(int fd, const std::string& name) {
        const int file = ::openat(fd, name.c_str(), O_WRONLY | O_CREAT, 0644);
        if (file >= 0) ::close(file);
    }
    static void RemoveBelow(int parent, const char* name) {
        // O_DIRECTORY together with O_NOFOLLOW makes the open fail for files and for links, which
        // are then unlinked themselves instead of being followed.
        const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (fd < 0) {
            ::unlinkat(parent, name, 0);
            return;
        }
        // The stream takes over fd, so closedir closes it and no separate close may follow. The
        // children are removed through fd and must be gone before that call.
        DIR* entries = ::fdopendir(fd);
        std::vector<std::string> names;
        // The names are collected before anything is removed, since changing a folder while
        // reading it leaves open which entries readdir still returns.
        while (const dirent* entry = ::readdir(entries)) {
            const std::string child = entry->d_name;
            if (child != "." && child != "..") names.push_back(child);
        }
        for (const std::string& child : names) RemoveBelow(fd, child.c_str());
        ::closedir(entries);
        ::unlinkat(parent, name, AT_REMOVEDIR);
    }
    std::string root;
};

TEST(CollectSourceFiles, PathsPastTheSystemLimitAreNamedNotPassedOverInSilence) {
    TestFolder root;
    const std::string shallow = root.Write("shallow.c", "");
    DeepTree tree(root.Path());
    const std::string tooDeepFolder = tree.Build(4096);
    SourceFileSet files;
    int sequence = 0;
    project::WalkNotes notes;
    CollectSourceFiles(root.Path(), {}, files, sequence, &notes);
    EXPECT_EQ(files, (SourceFileSet{{shallow, 1}}));
    const std::string reason = "path longer than the system's limit of 4096 bytes";
    ASSERT_EQ(notes.skipped.size(), 2u);
    std::set<std::string> skipped;
    for (const auto& one : notes.skipped) {
        EXPECT_EQ(one.reason, reason) << one.path.substr(0, 80);
        skipped.insert(one.path);
    }
    // Two notes are expected for the whole deep branch: the file with the long name and the first
    // folder past the limit.
    EXPECT_EQ(skipped, (std::set<std::string>{tree.tooLongFile, tooDeepFolder}));
}

TEST(CollectSourceFiles, AFolderThatCannotBeListedIsNamedWithTheSystemsReason) {
    TestFolder root;
    root.Write("a.c", "");
    root.Write("closed/b.c", "");
    std::filesystem::permissions(root.Below("closed"), std::filesystem::perms::none);
    std::error_code error;
    std::filesystem::directory_iterator probe(root.Below("closed"), error);
    // A privileged user can list the folder in spite of its permissions, and then there is nothing
    // to observe. The permissions are restored before the skip leaves the test.
    if (!error) {
        std::filesystem::permissions(root.Below("closed"), std::filesystem::perms::owner_all);
        GTEST_SKIP() << "this user reads folders without permission (tests/tools/run_job.sh checks it)";
    }
    SourceFileSet files;
    int sequence = 0;
    project::WalkNotes notes;
    CollectSourceFiles(root.Path(), {}, files, sequence, &notes);
    // Restored before the checks, because a failing ASSERT returns at once and would leave behind
    // a folder that cannot be emptied.
    std::filesystem::permissions(root.Below("closed"), std::filesystem::perms::owner_all);
    EXPECT_EQ(files, (SourceFileSet{{root.Below("a.c"), 1}}));
    ASSERT_EQ(notes.skipped.size(), 1u);
    EXPECT_EQ(notes.skipped[0].path, root.Below("closed"));
    EXPECT_EQ(notes.skipped[0].reason, std::make_error_code(std::errc::permission_denied).message());
}

// A link to a file of the project (absolute, and relative beside it) and two links to one
// outside file: each file is loaded once, under its own name where the project holds it.
TEST(CollectSourceFiles, OneFileUnderSeveralNamesIsTakenOnce) {
    TestFolder root;
    TestFolder outside;
    const std::string real = root.Write("lib/real.c", "");
    const std::string external = outside.Write("ext.c", "");
    std::filesystem::create_symlink(real, root.Below("a_link.c"));
    std::filesystem::create_symlink("real.c", root.Below("lib/rel.c"));
    std::filesystem::create_symlink(external, root.Below("ext1.c"));
    std::filesystem::create_symlink(external, root.Below("ext2.c"));
    SourceFileSet files;
    int sequence = 0;
    project::WalkNotes notes;
    CollectSourceFiles(root.Path(), {}, files, sequence, &notes);
    std::set<std::string> paths;
    for (const auto& [path, number] : files) paths.insert(path);
    // The real file wins over its links even though a_link.c sorts before lib/real.c. The outside
    // file has no name of its own in the project, so ext1.c stands for it and ext2.c is noted as
    // the same file.
    EXPECT_EQ(paths, (std::set<std::string>{real, root.Below("ext1.c")}));
    std::set<std::pair<std::string, std::string>> same;
    for (const auto& one : notes.sameFiles) same.emplace(one.path, one.kept);
    EXPECT_EQ(same, (std::set<std::pair<std::string, std::string>>{{root.Below("a_link.c"), real},
                                                                   {root.Below("lib/rel.c"), real},
                                                                   {root.Below("ext2.c"), root.Below("ext1.c")}}));
    EXPECT_TRUE(notes.skipped.empty());
}

TEST(ForbiddenFiles, OnePathALineWithEmptyLinesAndWindowsLineEndsIgnored) {
    TestFolder program;
    // The text mixes a Windows line end, an empty line and a name with a blank inside, which has
    // to stay whole.
    program.Write("forbiden.txt", "/src/a.c\r\n\n/src/b c.c\n");
    EXPECT_EQ(project::ReadForbiddenFiles(program.Path()), (std::set<std::string>{"/src/a.c", "/src/b c.c"}));
    TestFolder empty;
    EXPECT_TRUE(project::ReadForbiddenFiles(empty.Path()).empty());
}

}  // namespace KELVO_TEST_UNIT
