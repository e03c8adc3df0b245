#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/files.h"
#include "platform/paths.h"

namespace KELVO_TEST_UNIT {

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
    EXPECT_EQ(IncludeFolders(), CompilerIncludeFolders());
}

// Unset, the environment gives way to the compiler's own folders, in which the C headers
// that the compiler itself ships (stddef.h) and the C++ library headers lie.
TEST(ProgramFolder, CompilerFoldersHoldTheCompilersOwnHeaders) {
    unsetenv("include");
    unsetenv("INCLUDE");
    const std::vector<std::string> folders = IncludeFolders();
    auto holds = [&folders](const std::string& header) {
        for (const std::string& folder : folders) {
            if (IsRegularFile(JoinPath(folder, header))) return true;
        }
        return false;
    };
    for (const char* header : {"stddef.h", "limits.h", "stdbool.h", "stdio.h", "vector", "string"}) {
        EXPECT_TRUE(holds(header)) << header;
    }
    // C folders come first, so a C header is not taken from the C++ library's wrappers.
    for (const std::string& folder : folders) {
        if (IsRegularFile(JoinPath(folder, "math.h"))) {
            EXPECT_EQ(folder.find("c++"), std::string::npos) << folder;
            break;
        }
    }
    setenv("include", "", 1);
    EXPECT_TRUE(IncludeFolders().empty());
    unsetenv("include");
}

TEST(Files, LinesLoseTheirLineEnds) {
    EXPECT_EQ(SplitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_TRUE(SplitLines("").empty());
    EXPECT_TRUE(ReadLines("/no/such/file").empty());
    EXPECT_FALSE(ReadFile("/"));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
