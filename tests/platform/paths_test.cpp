/*
 * Pins down the path functions as plain text rules, mostly through tables of inputs and expected
 * results that one loop per test runs through. The cases gather at the edges: the root, empty
 * text, doubled or trailing separators, and ".." that would climb out. NormalizeBelow and
 * RelativeToRoot can also refuse a path, and the tests keep that refusal apart from an empty
 * result.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

namespace KELVO_TEST_UNIT {

namespace {

using platform::FileExtension;
using platform::FileName;
using platform::GetPureFileName;
using platform::JoinPath;
using platform::NormalizeBelow;
using platform::NormalizePath;
using platform::ParentFolder;
using platform::RelativeToRoot;

struct TwoArgCase {
    const char* a;
    const char* b;
    const char* expected;
};

TEST(Paths, JoinPutsExactlyOneSeparator) {
    // Separators are trimmed only where the parts meet, and an empty part adds none: "" with "a.c"
    // must stay relative instead of becoming "/a.c".
    const TwoArgCase cases[] = {
        {"/out", "auxfiles", "/out/auxfiles"}, {"/out/", "auxfiles", "/out/auxfiles"},
        {"/out//", "/auxfiles", "/out/auxfiles"}, {"", "a.c", "a.c"},
        {"/out", "", "/out"}, {"/", "src", "/src"},
    };
    for (const auto& c : cases) EXPECT_EQ(JoinPath(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

struct OneArgCase {
    const char* path;
    const char* expected;
};

TEST(Paths, ParentFolder) {
    // The root is its own parent, while a bare name has an empty one. In "/a//b" the whole run of
    // separators goes, not just the last.
    const OneArgCase cases[] = {{"/a/b/c.c", "/a/b"}, {"/a", "/"}, {"c.c", ""}, {"a/b", "a"}, {"/", "/"}, {"/a//b", "/a"}};
    for (const auto& c : cases) EXPECT_EQ(ParentFolder(c.path), c.expected) << c.path;
}

TEST(Paths, FileNameAndExtension) {
    EXPECT_EQ(FileName("/a/b/c.cpp"), "c.cpp");
    EXPECT_EQ(FileName("c.cpp"), "c.cpp");
    EXPECT_EQ(FileName("/a/b/"), "");
    EXPECT_EQ(FileExtension("/a/b/c.cpp"), "cpp");
    // The dot in "a.d" belongs to a folder, so it starts no extension.
    EXPECT_EQ(FileExtension("/a.d/makefile"), "");
    EXPECT_EQ(FileExtension("x.tar.gz"), "gz");
}

TEST(Paths, PureFileNameDropsFoldersAndLastExtension) {
    // Everything from the last dot of the name is dropped, which leaves nothing of ".hidden",
    // whose only dot comes first.
    const OneArgCase cases[] = {
        {"", ""},
        {"/src/", ""},
        {"plain", "plain"},
        {"/src/base.tar.gz", "base.tar"},
        {"/src/.hidden", ""},
        {"/src/name.", "name"},
        {"/src/v1.2/makefile", "makefile"},
        {"/src/main.c", "main"},
        {"dir\\file.c", "dir\\file"},  // a backslash is no separator here
    };
    for (const auto& c : cases) EXPECT_EQ(GetPureFileName(c.path), c.expected) << c.path;
}

TEST(Paths, NormalizeResolvesDotsAndNeverClimbsAboveRoot) {
    // In "a/../.." the first ".." cancels "a" and the second has nothing left to cancel, so it
    // stays. Under the root such a leftover is dropped instead.
    const OneArgCase cases[] = {
        {"/a/./b//c", "/a/b/c"}, {"/a/b/../c", "/a/c"}, {"/../../etc", "/etc"},
        {"/", "/"}, {"a/../..", ".."}, {"a/./b/", "a/b"}, {"./", "."}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalizePath(c.path), c.expected) << c.path;
}

TEST(Paths, NormalizeBelowRefusesToClimbOut) {
    EXPECT_EQ(NormalizeBelow("a/b/../c.h"), "a/c.h");
    EXPECT_EQ(NormalizeBelow("./a.h"), "a.h");
    EXPECT_EQ(NormalizeBelow(""), "");
    // Ending up at the starting folder itself is a success with empty text, not a refusal.
    EXPECT_EQ(NormalizeBelow("a/.."), "");
    EXPECT_FALSE(NormalizeBelow("../a.h"));
    // Depth decides, not the leading part: "a" goes down to 1, the first ".." back to 0, and the
    // second would leave the folder.
    EXPECT_FALSE(NormalizeBelow("a/../../b.h"));
    EXPECT_FALSE(NormalizeBelow("/etc/passwd"));
}

TEST(Paths, RelativeToRootOnlyBelowARealRoot) {
    struct Case {
        const char* root;
        const char* path;
        const char* expected;  // nullptr: not below the root
    };
    // Dots are resolved before the comparison, so "/src/../etc/passwd" counts as "/etc/passwd".
    // The root must match up to a folder boundary, which rules out "/src2", and an empty root
    // contains nothing.
    const Case cases[] = {
        {"/src", "/src/a/b.c", "a/b.c"},
        {"/src/", "/src/a/b.c", "a/b.c"},
        {"/src", "/src", ""},
        {"/src", "/src2/b.h", nullptr},
        {"/src", "/other/b.h", nullptr},
        {"/src", "/src/../etc/passwd", nullptr},
        {"/src", "/src/a/../b.c", "b.c"},
        {"/", "/src/b.c", "src/b.c"},
        {"", "/src/b.c", nullptr},
    };
    for (const auto& c : cases) {
        auto got = RelativeToRoot(c.root, c.path);
        if (c.expected == nullptr) {
            EXPECT_FALSE(got) << c.root << " " << c.path;
        } else {
            // ASSERT leaves the test here, so an empty result is not dereferenced below.
            ASSERT_TRUE(got) << c.root << " " << c.path;
            EXPECT_EQ(*got, c.expected);
        }
    }
}

TEST(Paths, GetRelativePathStripsOnlyAWholeFolder) {
    struct Case { const char* path; const char* folder; const char* rel; };
    // Unlike RelativeToRoot, a path outside the folder comes back unchanged, and an empty folder
    // still gives a result.
    const Case cases[] = {{"/src/a/b.h", "/src", "a/b.h"}, {"/src/a/b.h", "/src/", "a/b.h"},
                          {"/src2/b.h", "/src", "/src2/b.h"},  // only a whole folder is stripped
                          {"/d/x.h", "/src", "/d/x.h"},  {"/src/x.h", "", "x.h"}, {"x.h", "", ""}};
    for (const auto& c : cases) EXPECT_EQ(platform::GetRelativePath(c.path, c.folder), c.rel) << c.path;
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
