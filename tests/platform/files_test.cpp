#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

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

}  // namespace KELVO_TEST_UNIT
