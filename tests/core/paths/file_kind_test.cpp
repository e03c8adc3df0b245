/*
 * Checks that FileKindOfPath picks the kind from the extension in the path text, with C as the
 * answer for whatever is not listed.
 */
#include "core/paths/file_kind.h"

#include <gtest/gtest.h>

namespace KELVO_TEST_UNIT {

namespace {

TEST(FileKindOfPath, ExtensionDecidesExactly) {
    struct Case {
        const char* path;
        int kind;
    };
    // Case matters: CPP is C++ but Cpp falls back to C. The dot in /s.cpp/makefile belongs to a
    // folder, so it does not count.
    const Case cases[] = {
        {"/s/a.cpp", FILE_KIND_CPP},  {"/s/a.CPP", FILE_KIND_CPP},   {"/s/a.cc", FILE_KIND_CPP},
        {"/s/a.cxx", FILE_KIND_CPP},  {"/s/a.c++", FILE_KIND_CPP},   {"/s/a.h", FILE_KIND_HEADER},
        {"/s/a.H", FILE_KIND_HEADER}, {"/s/a.c", FILE_KIND_C},       {"/s/a.C", FILE_KIND_C},
        {"/s/a.Cpp", FILE_KIND_C},    {"/s/a.CC", FILE_KIND_C},      {"/s/a.hpp", FILE_KIND_C},
        {"/s/makefile", FILE_KIND_C}, {"/s.cpp/makefile", FILE_KIND_C}, {"a.b.cpp", FILE_KIND_CPP},
        {"", FILE_KIND_C},
    };
    for (const Case& c : cases) EXPECT_EQ(FileKindOfPath(c.path), c.kind) << c.path;
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
