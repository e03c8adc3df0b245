#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/files.h"
#include "platform/paths.h"

namespace {

using namespace platform;

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable) {
    std::string folder = ProgramFolder();
    EXPECT_TRUE(IsDirectory(folder));
    EXPECT_EQ(folder, NormalizePath(KELVO_PROGRAM_DIR));
}

TEST(ProgramFolder, SplitStringDropsEmptyPieces) {
    EXPECT_EQ(SplitString("a;b::c;", ";:"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(SplitString("", ";").empty());
    EXPECT_EQ(SplitString("one", ";"), (std::vector<std::string>{"one"}));
}

TEST(ProgramFolder, IncludeFoldersPreferLowerCaseName) {
    setenv("include", "/usr/inc1;/usr/inc2:/usr/inc3", 1);
    setenv("INCLUDE", "/ignored", 1);
    EXPECT_EQ(IncludeFolders(), (std::vector<std::string>{"/usr/inc1", "/usr/inc2", "/usr/inc3"}));
    unsetenv("include");
    EXPECT_EQ(IncludeFolders(), (std::vector<std::string>{"/ignored"}));
    unsetenv("INCLUDE");
    EXPECT_TRUE(IncludeFolders().empty());
}

TEST(Files, LinesLoseTheirLineEnds) {
    EXPECT_EQ(SplitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_TRUE(SplitLines("").empty());
    EXPECT_TRUE(ReadLines("/no/such/file").empty());
    EXPECT_FALSE(ReadFile("/"));
}

}  // namespace
