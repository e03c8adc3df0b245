/*
 * Pins down how GetAuxFilePath turns a root folder, a source path and an output folder into a base
 * path below "auxfiles". Tables of literal paths go through ExpectBases, which compares whole
 * strings. The containment test instead crosses roots with climbing sources and checks just the
 * normalized prefix. The last test creates real files, because there the answer depends on which
 * sources lie beside the one asked for.
 */
#include "core/paths/aux_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"

namespace KELVO_TEST_UNIT {

namespace {

struct Case {
    const char* root;
    const char* source;
    const char* output;
    const char* expected;
};

// A failed row does not stop the loop, so one run reports every row that differs.
void ExpectBases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(GetAuxFilePath(c.root, c.source, c.output), c.expected) << c.root << " | " << c.source;
    }
}

// With a root, its last folder name goes before "auxfiles" and the path below it goes after: root
// /work/proj and source /work/proj/sub/util.cpp give proj/auxfiles/sub/util. An empty root adds no
// folder, and the source keeps just its stem.
TEST(GetAuxFilePath, BasePaths) {
    ExpectBases({
        {"", "/src/main.c", "/prog", "/prog/auxfiles/main"},
        {"/work/proj", "/work/proj/sub/util.cpp", "/prog", "/prog/proj/auxfiles/sub/util"},
        {"/work/proj/", "/work/proj/util.cpp", "/prog", "/prog/proj/auxfiles/util"},
        {"/work/proj", "/work/proj/util.cpp", "/prog", "/prog/proj/auxfiles/util"},
        {"/work/proj", "/other/b.c", "/prog", "/prog/proj/auxfiles/b"},
        {"", "/src/main.c", "/prog/", "/prog/auxfiles/main"},
        {"/work/proj", "/work/proj/sub/util.cpp", "/prog/", "/prog/proj/auxfiles/sub/util"},
        {"/src", "/src/a/b.c", "/prog", "/prog/src/auxfiles/a/b"},  // a root just below '/' is real
        {"/", "/x/a.c", "/prog", "/prog/auxfiles/a"},               // '/' names no folder
        {"/work/proj", "/work/proj/a/b/c/deep.h", "/prog", "/prog/proj/auxfiles/a/b/c/deep"},
        {"proj", "proj/sub/a.c", "/prog", "/prog/proj/auxfiles/sub/a"},
    });
}

// The cut is at the last dot of the file name, so a.b.c leaves a.b. In .hidden that dot comes
// first, which leaves an empty stem and a base ending in a slash.
TEST(GetAuxFilePath, StemLosesOnlyTheLastExtensionOfTheFileName) {
    ExpectBases({
        {"", "/src/makefile", "/prog", "/prog/auxfiles/makefile"},
        {"", "/src/a.b.c", "/prog", "/prog/auxfiles/a.b"},
        {"", "/src/v1.2/makefile", "/prog", "/prog/auxfiles/makefile"},
        // a dot in a folder below the root is not an extension
        {"/work/proj", "/work/proj/release.2/makefile", "/prog", "/prog/proj/auxfiles/release.2/makefile"},
        {"", "/src/.hidden", "/prog", "/prog/auxfiles/"},
    });
}

// A ".." after the root drops the subfolders even where the path resolves to a place below the
// root, as sub/../z.c gives z. A root ending in ".." contributes no folder name.
TEST(GetAuxFilePath, SourcesOutsideTheRootKeepOnlyTheirStem) {
    ExpectBases({
        {"/work/proj", "/work/projX/a.c", "/prog", "/prog/proj/auxfiles/a"},       // no folder boundary
        {"/work/Proj", "/work/proj/sub/a.c", "/prog", "/prog/Proj/auxfiles/a"},    // case differs
        {"/work/proj", "/work/proj/../../etc/x.c", "/prog", "/prog/proj/auxfiles/x"},
        {"/work/proj", "/work/proj/sub/../../proj2/y.c", "/prog", "/prog/proj/auxfiles/y"},
        {"/work/proj", "/work/proj/sub/../z.c", "/prog", "/prog/proj/auxfiles/z"},  // stays below
        {"..", "../a.c", "/prog", "/prog/auxfiles/a"},
        {"../..", "../../x/a.c", "/prog", "/prog/auxfiles/a"},
    });
}

TEST(GetAuxFilePath, NeverLeavesTheAuxFolder) {
    const char* const sources[] = {
        "/work/proj/../../../../etc/passwd", "../../../x.c", "/work/proj/a/../../../b.c", "..", "/..",
        "/work/proj/..", "", "/", "/work/proj/sub/./../../..", "/work/proj/.../x.c", "a/../../..",
    };
    for (const char* root : {"/work/proj", "/work/proj/", "proj", "../proj", ""}) {
        // Every non-empty root in the list ends in "proj"; a root with another last name would
        // need its own prefix here. The closing slash keeps a sibling such as "auxfiles2" from
        // matching.
        std::string aux = std::string("/prog/") + (*root ? "proj/" : "") + "auxfiles/";
        for (const char* source : sources) {
            // Normalizing comes before the comparison, since a raw path could begin with the right
            // prefix and still climb out through "..".
            std::string file = platform::NormalizePath(GetAuxFilePath(root, source, "/prog") + ".qk");
            EXPECT_EQ(file.compare(0, aux.size(), aux), 0) << root << " | " << source << " -> " << file;
        }
    }
}

// Sources of one stem in one folder: the first extension of c, C, cpp, CPP, cc, cxx, c++,
// h, H that exists keeps the stem, every other source is named by its file name.
TEST(GetAuxFilePath, SourcesSharingAStemGetTheirOwnBase) {
    // Hides the outer Case. The source need not be among the present files, and name is the last
    // component expected for both roots.
    struct Case {
        std::vector<const char*> present;
        const char* source;
        const char* name;
    };
    const Case cases[] = {
        {{"a.c"}, "a.c", "a"},
        {{"a.cpp"}, "a.cpp", "a"},
        {{"a.h"}, "a.h", "a"},
        {{"a.c", "a.cpp"}, "a.c", "a"},
        {{"a.c", "a.cpp"}, "a.cpp", "a.cpp"},
        {{"a.cpp", "a.h"}, "a.cpp", "a"},
        {{"a.cpp", "a.h"}, "a.h", "a.h"},
        {{"a.c", "a.C"}, "a.C", "a.C"},
        {{"a.cc", "a.cxx", "a.c++"}, "a.cc", "a"},
        {{"a.cc", "a.cxx", "a.c++"}, "a.c++", "a.c++"},
        {{"a.c", "a.Cpp"}, "a.Cpp", "a.Cpp"},  // outside the list: only the listed ones go first
        {{"a.c", "ab.cpp"}, "ab.cpp", "ab"},
        {{"a.c", "a.c.cpp"}, "a.c.cpp", "a.c"},
        {{}, "a.cpp", "a"},                    // a source that is not there
    };
    for (const Case& c : cases) {
        // The process id keeps test processes running side by side apart. All rows share the
        // folder, so it is emptied before each one: a leftover sibling could change which source
        // keeps the stem.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("kelvo_aux_stem_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "sub");
        for (const char* name : c.present) platform::WriteFile((folder / "sub" / name).string(), "");
        const std::string source = (folder / "sub" / c.source).string();
        EXPECT_EQ(GetAuxFilePath("", source, "/prog"), std::string("/prog/auxfiles/") + c.name) << c.source;
        // The same naming must hold with a root: the temporary folder's own name becomes the
        // project folder, and "sub" is kept.
        EXPECT_EQ(GetAuxFilePath(folder.string(), source, "/prog"),
                  "/prog/" + folder.filename().string() + "/auxfiles/sub/" + c.name)
            << c.source;
        std::filesystem::remove_all(folder);
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
