#include "platform/files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "support/test_folder.h"

namespace KELVO_TEST_UNIT {

using test_support::TestFolder;

std::string SystemText(std::errc error) { return std::make_error_code(error).message(); }

// A writer that failed names the file and the system's reason; asking must not write.
TEST(WriteRefusal, NamesWhatStandsInTheWayWithoutWriting) {
    TestFolder folder;
    const std::string existing = folder.Write("a.txt", "kept");
    folder.Write("plain", "");
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {existing, ""},
        {folder.Below("new.txt"), ""},
        {folder.Below("missing/new.txt"), SystemText(std::errc::no_such_file_or_directory)},
        {folder.Below("plain/new.txt"), SystemText(std::errc::not_a_directory)},
        {folder.Path(), SystemText(std::errc::is_a_directory)},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(platform::WriteRefusal(one.path), one.reason) << one.path;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Below("new.txt")));
    EXPECT_EQ(platform::ReadFile(existing), "kept");
}

TEST(WriteRefusal, AReadOnlyFolderIsRefusedUnlessTheUserWritesEverywhere) {
    TestFolder folder;
    const std::string closed = folder.Below("closed");
    std::filesystem::create_directory(closed);
    std::filesystem::permissions(closed, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool refused = !platform::WriteFile(closed + "/x.txt", "x");
    EXPECT_EQ(platform::WriteRefusal(closed + "/y.txt"), refused ? SystemText(std::errc::permission_denied) : "");
    std::filesystem::permissions(closed, std::filesystem::perms::owner_all);
}

// The files beside the one named, other than it: a writer's own name left behind shows here.
std::vector<std::string> Neighbours(const TestFolder& folder, const std::string& kept) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        if (entry.path() != kept) names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(ReplaceFile, WritesTheBytesWholeOrLeavesThePathAlone) {
    TestFolder folder;
    const std::string path = folder.Write("out.pre", "earlier text");
    ASSERT_TRUE(platform::ReplaceFile(path, "new"));
    EXPECT_EQ(platform::ReadFile(path), "new");
    ASSERT_TRUE(platform::ReplaceFile(folder.Below("fresh.pre"), std::string("a\0b", 3)));
    EXPECT_EQ(platform::ReadFile(folder.Below("fresh.pre")), std::string("a\0b", 3));

    // A folder that is not empty where the file should be, and a missing folder.
    folder.Write("taken/keep", "");
    EXPECT_FALSE(platform::ReplaceFile(folder.Below("taken"), "x"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Below("taken")));
    EXPECT_FALSE(platform::ReplaceFile(folder.Below("missing/out.pre"), "x"));
    EXPECT_EQ(Neighbours(folder, path).size(), 2u) << "fresh.pre and taken only";
}

// Two writers of one file at once, texts of different lengths, and a reader: the reader only
// ever sees one of the texts whole, and so does the file at the end. Writing in place, the
// reader met emptied and half-written files, and the longer text's tail after the shorter.
TEST(ReplaceFile, WritersAtOnceEachLeaveTheFileWhole) {
    TestFolder folder;
    const std::string path = folder.Below("shared.pre");
    const std::string texts[] = {std::string(1 << 20, 'a'), std::string(300 << 10, 'b')};
    ASSERT_TRUE(platform::ReplaceFile(path, texts[0]));
    constexpr int kRounds = 60;
    std::atomic<int> writersDone{0};
    std::vector<std::thread> writers;
    for (const std::string& text : texts) {
        writers.emplace_back([&path, &text, &writersDone] {
            for (int i = 0; i < kRounds; ++i) EXPECT_TRUE(platform::ReplaceFile(path, text));
            ++writersDone;
        });
    }
    int torn = 0;
    int reads = 0;
    while (writersDone < 2) {
        const std::string seen = platform::ReadFile(path).value_or("unreadable");
        if (seen != texts[0] && seen != texts[1]) ++torn;
        ++reads;
    }
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    const std::string last = platform::ReadFile(path).value_or("");
    EXPECT_TRUE(last == texts[0] || last == texts[1]) << last.size() << " bytes";
    EXPECT_TRUE(Neighbours(folder, path).empty());
}

// A file whose own name takes all but a few of the bytes a name may have is replaced as
// any other: the writer's own name gives way to a short one. A writer that fails leaves
// the file whole and says why; its own file is removed.
TEST(ReplaceFile, ANameAtTheLengthLimitAndAFailingWriter) {
    TestFolder folder;
    const std::string longest = folder.Write(std::string(250, 'n') + ".txt", "earlier");
    std::string why;
    ASSERT_TRUE(platform::ReplaceFile(longest, "new", &why)) << why;
    EXPECT_EQ(platform::ReadFile(longest), "new");

    const std::string path = folder.Write("kept.txt", "earlier");
    auto failing = [](const std::string& own) {
        platform::WriteFile(own, "half");
        errno = ENOSPC;
        return false;
    };
    EXPECT_FALSE(platform::ReplaceFile(path, failing, &why));
    EXPECT_EQ(why, SystemText(std::errc::no_space_on_device));
    EXPECT_EQ(platform::ReadFile(path), "earlier");
    EXPECT_EQ(Neighbours(folder, path).size(), 1u) << "the long-named file only";
}

}  // namespace KELVO_TEST_UNIT
