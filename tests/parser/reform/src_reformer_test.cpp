// The reformatter's object and driver: file kinds, the empty and the missing _full.pre,
// the standard output stream left alone, and nesting past the bound.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "reform_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using reform_test::Reform;
using ::testing::IsEmpty;

// Only the extension of the last path component counts: "/src.cpp/x" and a bare "cpp" are kind
// 100, and "x.tar.cpp" is 101. Letter case matters too, since ".CPP" gives 101 but ".Cpp" gives
// 100.
TEST(SrcReformer, FileKindFromTheExtension) {
    const std::pair<const char*, int> cases[] = {
        {"/src/x.Cpp", 100}, {"/src/x.cpp", 101}, {"/src/x.CPP", 101}, {"/src/x.h", 100},
        {"/src/x.c", 100},   {"/src.cpp/x", 100}, {"cpp", 100},        {"/src/x.tar.cpp", 101},
        {"/src/x.cc", 101},  {"/src/x.cxx", 101}, {"/src/x.c++", 101},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(CSrcReformer::FileKindOf(path), kind) << path;
}

TEST(SrcReformer, EmptyTextGivesOneLineBreak) {
    auto r = Reform("");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.ref, "\n");
    EXPECT_THAT(r.functions, IsEmpty());
}

TEST(SrcReformer, UnreadableFullPreFailsBeforeTheWalk) {
    reform_test::TempFolder folder;
    const std::string source = folder.Path() + "/nothing.c";
    // The folder has to exist so that the .ref can be created. Only nothing_full.pre is absent,
    // which is what makes ReformFile return 0.
    std::filesystem::create_directories(folder.Path() + "/auxfiles");
    CSrcReformer reformer;
    EXPECT_EQ(reformer.ReformFile(source.c_str(), folder.Path().c_str(), 1), 0);
    // The .ref is created empty, so no earlier run's text stays behind.
    std::ifstream ref(folder.Path() + "/auxfiles/nothing.ref", std::ios::binary);
    // peek() also returns eof on a stream that failed to open, so the file must be shown to exist
    // before its emptiness means anything.
    ASSERT_TRUE(ref.good());
    EXPECT_EQ(ref.peek(), std::char_traits<char>::eof());
}

TEST(SrcReformer, StandardOutputIsLeftAlone) {
    ::testing::internal::CaptureStdout();
    auto r = Reform("int x;\nint f(int a) { return a; }\n");
    // Written after the run to show that std::cout still reaches the real standard output. A
    // stream left redirected would lose this word, and any output from the run itself would stand
    // in front of it.
    std::cout << "after";
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "after");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.ref, "int x;\nint f(int a) \n{ \nreturn a; \n}\n\n");
}

TEST(SrcReformer, NestingPastTheBoundFailsTheFile) {
    // Twice the bound is past it whichever way the levels are counted. None of the opened blocks
    // is closed.
    const int deep = 2 * CSrcReformer::kMaxNesting;
    std::string linkage;
    for (int i = 0; i < deep; ++i) linkage += "extern \"C\" {\n";
    std::string blocks = "void f(void) ";
    for (int i = 0; i < deep; ++i) blocks += "{\n";
    struct Case {
        const char* what;
        std::string text;
        int result;
    };
    const Case cases[] = {
        {"linkage blocks", linkage + "int x;\n", 0},
        {"blocks", blocks + "x;\n", 0},
        {"linkage blocks within the bound", "extern \"C\" { extern \"C\" { int x; } }\n", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Reform(c.text).result, c.result) << c.what;
}

TEST(SrcReformer, WriteFlagZeroBuildsNoSourceLineMap) {
    reform_test::TempFolder folder;
    const std::string source = folder.Path() + "/s.c";
    std::filesystem::create_directories(folder.Path() + "/auxfiles");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReformFile reads it.
    std::ofstream(folder.Path() + "/auxfiles/s_full.pre") << "int x;\n";
    CSrcReformer reformer;
    reformer.SetIncludeFileMap(reform_test::IdentityFileMap("int x;\n"));
    // The last argument is the write flag. With 0 the run still succeeds and fills the line info
    // map, but leaves the source line map empty.
    EXPECT_EQ(reformer.ReformFile(source.c_str(), folder.Path().c_str(), 0), 1);
    EXPECT_THAT(reformer.GetSourceLineMap(), IsEmpty());
    EXPECT_FALSE(reformer.GetLineInfoMap().empty());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
