#include "parser/preprocess/header_file_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "header_test_util.h"
#include "parser/preprocess/line_source.h"

namespace KELVO_TEST_UNIT {

namespace {

using headerpp_test::TempTree;
using preprocess::HeaderFileCache;
using preprocess::SharedText;

// Sets a file's or folder's modification time minutes back, as the files of a code base
// that is not being edited.
void Age(const std::string& path, int minutes = 1) {
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::minutes(minutes));
}

// Rewrites a file and gives it back the modification time it had.
void RewriteKeepingTime(const TempTree& tree, const std::string& relative, const std::string& text) {
    auto before = std::filesystem::last_write_time(tree.Path(relative));
    tree.Write(relative, text);
    std::filesystem::last_write_time(tree.Path(relative), before);
}

std::string TextOf(const SharedText& text) { return text == nullptr ? "<null>" : *text; }

TEST(HeaderFileCacheTest, KeptTextIsServedWhileSizeAndTimeStay) {
    TempTree tree;
    Age(tree.Write("a.h", "abc"));
    HeaderFileCache cache;
    EXPECT_EQ(TextOf(cache.Read(tree.Path("a.h"))), "abc");
    EXPECT_EQ(cache.HeldTexts(), 1u);
    EXPECT_EQ(cache.HeldBytes(), 3u);

    // Same size and time: the kept text is served, not the file.
    RewriteKeepingTime(tree, "a.h", "xyz");
    cache.BeginSource();
    EXPECT_EQ(TextOf(cache.Read(tree.Path("a.h"))), "abc");

    // Another size is seen at the next source, not before.
    RewriteKeepingTime(tree, "a.h", "wxyz");
    EXPECT_EQ(TextOf(cache.Read(tree.Path("a.h"))), "abc");
    cache.BeginSource();
    EXPECT_EQ(TextOf(cache.Read(tree.Path("a.h"))), "wxyz");

    // Another time of the same size is seen too.
    tree.Write("a.h", "1234");
    Age(tree.Path("a.h"), 2);
    cache.BeginSource();
    EXPECT_EQ(TextOf(cache.Read(tree.Path("a.h"))), "1234");
    EXPECT_EQ(cache.HeldBytes(), 4u);
}

TEST(HeaderFileCacheTest, RecentlyModifiedFileIsReadEveryTime) {
    TempTree tree;
    tree.Write("new.h", "abc");
    HeaderFileCache cache;
    EXPECT_EQ(TextOf(cache.Read(tree.Path("new.h"))), "abc");
    EXPECT_EQ(cache.HeldTexts(), 0u);
    tree.Write("new.h", "xyz");  // no BeginSource between
    EXPECT_EQ(TextOf(cache.Read(tree.Path("new.h"))), "xyz");
}

TEST(HeaderFileCacheTest, WhatIsNoReadableFileGivesNull) {
    TempTree tree;
    Age(tree.Write("gone.h", "abc"));
    std::string folder = tree.Folder("dir.h");
    HeaderFileCache cache;
    EXPECT_EQ(cache.Read(tree.Path("missing.h")), nullptr);
    EXPECT_EQ(cache.Read(folder), nullptr);
    EXPECT_FALSE(cache.IsRegularFile(folder));
    EXPECT_EQ(TextOf(cache.Read(tree.Path("gone.h"))), "abc");
    std::filesystem::remove(tree.Path("gone.h"));
    cache.BeginSource();
    EXPECT_EQ(cache.Read(tree.Path("gone.h")), nullptr);
    EXPECT_EQ(cache.HeldTexts(), 0u);

    Age(tree.Write("empty.h", ""));
    SharedText empty = cache.Read(tree.Path("empty.h"));
    ASSERT_NE(empty, nullptr);  // an empty file is a file
    EXPECT_TRUE(empty->empty());
}

TEST(HeaderFileCacheTest, ByteLimitDropsTheLeastRecentlyUsed) {
    TempTree tree;
    for (const char* name : {"a.h", "b.h", "c.h"}) Age(tree.Write(name, "1234"));
    Age(tree.Write("big.h", std::string(11, 'x')));
    HeaderFileCache cache;
    cache.SetByteLimit(10);
    cache.Read(tree.Path("a.h"));
    cache.Read(tree.Path("b.h"));
    cache.Read(tree.Path("a.h"));  // b.h is now the least recently used
    cache.Read(tree.Path("c.h"));
    EXPECT_EQ(cache.HeldTexts(), 2u);
    EXPECT_EQ(cache.HeldBytes(), 8u);

    // A kept text still shows its old bytes; a dropped one is read anew.
    for (const char* name : {"a.h", "b.h", "c.h"}) RewriteKeepingTime(tree, name, "5678");
    cache.BeginSource();
    EXPECT_EQ(TextOf(cache.Read(tree.Path("a.h"))), "1234");
    EXPECT_EQ(TextOf(cache.Read(tree.Path("c.h"))), "1234");
    EXPECT_EQ(TextOf(cache.Read(tree.Path("b.h"))), "5678");

    // A file over the limit is read but not kept, and drops nothing.
    EXPECT_EQ(TextOf(cache.Read(tree.Path("big.h"))), std::string(11, 'x'));
    EXPECT_EQ(cache.HeldTexts(), 2u);
    cache.SetByteLimit(4);
    EXPECT_EQ(cache.HeldTexts(), 1u);
    EXPECT_LE(cache.HeldBytes(), 4u);
}

TEST(HeaderFileCacheTest, FindInFoldersTakesTheFirstRegularFile) {
    TempTree tree;
    const std::vector<std::string> folders = {tree.Folder("a"), tree.Folder("b"), tree.Folder("c")};
    tree.Write("b/x.h", "");
    tree.Write("c/x.h", "");
    tree.Write("c/sys/y.h", "");
    tree.Folder("a/z.h");  // a folder of the name is no file
    tree.Write("c/z.h", "");
    struct Case {
        const char* file;
        std::size_t from;
        std::string skip;
        std::string found;
    };
    const Case cases[] = {
        {"x.h", 0, "", tree.Path("b/x.h")},
        {"x.h", 2, "", tree.Path("c/x.h")},
        {"x.h", 0, tree.Path("b/x.h"), tree.Path("c/x.h")},
        {"sys/y.h", 0, "", tree.Path("c/sys/y.h")},
        {"z.h", 0, "", tree.Path("c/z.h")},
        {"none.h", 0, "", ""},
        {"x.h", 3, "", ""},
    };
    HeaderFileCache cache;
    for (int round = 0; round < 3; ++round) {  // fresh, then aged and kept, then served kept
        for (const Case& c : cases) {
            EXPECT_EQ(cache.FindInFolders(folders, c.from, c.file, c.skip), c.found) << c.file << " from " << c.from;
        }
        for (const std::string& folder : folders) Age(folder);
        for (const char* file : {"b/x.h", "c/x.h", "c/sys", "c/sys/y.h", "a/z.h", "c/z.h"}) Age(tree.Path(file));
    }
}

TEST(HeaderFileCacheTest, KeptSearchEndsWhenAnEarlierFolderChanges) {
    TempTree tree;
    const std::vector<std::string> folders = {tree.Folder("a"), tree.Folder("b")};
    tree.Folder("a/sys");
    for (const char* file : {"b/x.h", "b/sys/y.h", "b/deep/er/z.h"}) tree.Write(file, "");
    for (const char* path : {"a", "a/sys", "b", "b/x.h", "b/sys", "b/sys/y.h", "b/deep", "b/deep/er", "b/deep/er/z.h"}) {
        Age(tree.Path(path));
    }
    HeaderFileCache cache;
    for (const char* file : {"x.h", "sys/y.h", "deep/er/z.h"}) {
        EXPECT_EQ(cache.FindInFolders(folders, 0, file), platform::JoinPath(folders[1], file));
    }
    EXPECT_EQ(cache.HeldSearches(), 3u);

    // The same name appears in the first folder: in it, in an existing subfolder, and in
    // subfolders that did not exist.
    for (const char* file : {"x.h", "sys/y.h", "deep/er/z.h"}) tree.Write(std::string("a/") + file, "");
    cache.BeginSource();
    for (const char* file : {"x.h", "sys/y.h", "deep/er/z.h"}) {
        EXPECT_EQ(cache.FindInFolders(folders, 0, file), platform::JoinPath(folders[0], file));
    }

    // The found file goes: the search goes on to the next folder.
    std::filesystem::remove(tree.Path("a/x.h"));
    cache.BeginSource();
    EXPECT_EQ(cache.FindInFolders(folders, 0, "x.h"), tree.Path("b/x.h"));
}

TEST(HeaderFileCacheTest, FreshFoldersAndMissesAreNotKept) {
    TempTree tree;
    const std::vector<std::string> folders = {tree.Folder("a")};
    tree.Write("a/x.h", "");
    HeaderFileCache cache;
    EXPECT_EQ(cache.FindInFolders(folders, 0, "x.h"), tree.Path("a/x.h"));
    EXPECT_EQ(cache.FindInFolders(folders, 0, "y.h"), "");
    EXPECT_EQ(cache.HeldSearches(), 0u);
    tree.Write("a/y.h", "");  // seen at once, without a new source
    EXPECT_EQ(cache.FindInFolders(folders, 0, "y.h"), tree.Path("a/y.h"));
}

TEST(HeaderFileCacheTest, CanonicalPathFollowsTheFileThePathLeadsTo) {
    TempTree tree;
    Age(tree.Write("real/one.h", "1"));
    Age(tree.Write("real/two.h", "22"));
    const std::string root = std::filesystem::canonical(tree.Root()).string();
    std::filesystem::create_directory_symlink(tree.Path("real"), tree.Path("linked"));
    std::filesystem::create_symlink(tree.Path("real/one.h"), tree.Path("alias.h"));
    HeaderFileCache cache;
    struct Case {
        std::string path;
        std::string canonical;
    };
    const Case cases[] = {
        {tree.Path("real/one.h"), root + "/real/one.h"},
        {tree.Path("linked/two.h"), root + "/real/two.h"},
        {tree.Path("real/../linked/./one.h"), root + "/real/one.h"},
        {tree.Path("alias.h"), root + "/real/one.h"},
        {tree.Path("linked/none.h"), root + "/real/none.h"},  // a missing end as written
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) EXPECT_EQ(cache.CanonicalPath(c.path), c.canonical) << c.path;
    }

    // The link now leads to another file: its canonical path follows.
    std::filesystem::remove(tree.Path("alias.h"));
    std::filesystem::create_symlink(tree.Path("real/two.h"), tree.Path("alias.h"));
    cache.BeginSource();
    EXPECT_EQ(cache.CanonicalPath(tree.Path("alias.h")), root + "/real/two.h");
}

// Writes down what it is told, one line per answer.
class QueryLog : public HeaderFileCache::QueryObserver {
public:
    std::vector<std::string> heard;

    void OnRead(const std::string& path, const SharedText& text) override {
        heard.push_back("read " + path + ": " + TextOf(text));
    }
    void OnRegularFile(const std::string& path, bool regular) override {
        heard.push_back("file " + path + (regular ? ": yes" : ": no"));
    }
    void OnFindInFolders(const std::vector<std::string>& folders, std::size_t from, const std::string& file,
                         const std::string& skip, const std::string& found) override {
        heard.push_back("find " + file + " in " + std::to_string(folders.size() - from) + " skipping '" + skip +
                        "': " + found);
    }
    void OnCanonicalPath(const std::string& path, const std::string& canonical) override {
        heard.push_back("canonical " + path + ": " + canonical);
    }
};

// Every answer given on the observing thread is heard, with what was asked; answers on
// other threads, and after the observer is taken away, are not.
TEST(HeaderFileCacheTest, ObserverHearsTheAnswersOfItsThread) {
    TempTree tree;
    const std::string header = tree.Write("inc/a.h", "abc");
    const std::string missing = tree.Path("inc/none.h");
    const std::string dotted = tree.Path("inc/../inc/a.h");
    HeaderFileCache cache;
    QueryLog log;
    HeaderFileCache::QueryObserver* before = HeaderFileCache::ObserveThread(&log);
    cache.Read(header);
    cache.Read(missing);
    cache.IsRegularFile(tree.Path("inc"));
    cache.FindInFolders({tree.Path("other"), tree.Path("inc")}, 1, "a.h", missing);
    cache.CanonicalPath(dotted);
    std::thread elsewhere([&] { cache.Read(header); });
    elsewhere.join();
    EXPECT_EQ(HeaderFileCache::ObserveThread(before), &log);
    cache.Read(header);
    const std::vector<std::string> expected = {
        "read " + header + ": abc",
        "read " + missing + ": <null>",
        "file " + tree.Path("inc") + ": no",
        "find a.h in 1 skipping '" + missing + "': " + header,
        "canonical " + dotted + ": " + std::filesystem::canonical(header).string(),
    };
    EXPECT_EQ(log.heard, expected);
}

TEST(HeaderFileCacheTest, LineSourceOpensHeadersThroughTheCache) {
    TempTree tree;
    tree.Write("h.h", "one\ntwo");
    preprocess::LineSource source;
    ASSERT_TRUE(source.OpenHeader(tree.Path("h.h")));
    std::string line;
    std::string lines;
    while (source.ReadLine(line)) lines += "[" + line + "]";
    EXPECT_EQ(lines, "[one\n][two]");
    EXPECT_FALSE(source.OpenHeader(tree.Path("none.h")));
    EXPECT_EQ(source.Size(), 0u);
    EXPECT_TRUE(source.AtEnd());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
