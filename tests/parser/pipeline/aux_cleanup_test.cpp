/*
 * Runs RemoveEarlierAuxFiles on temporary trees and compares both the count it returns and the
 * files left on disk. One test varies where the base lies relative to the output folder and
 * surrounds the removable files with similar names that must stay. The other takes its suffixes
 * from the two tables of the header, so a suffix added there is covered without a change here.
 */
#include "parser/pipeline/aux_cleanup.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "../preprocess/header_test_util.h"
#include "core/paths/aux_path.h"

namespace KELVO_TEST_UNIT {

namespace {

// Files are removed only below an auxfiles folder of the output folder, only with the
// designed suffixes after the base.
TEST(RemoveEarlierAuxFiles, RemovesOnlyTheBasesFilesBelowAuxfiles) {
    struct Case {
        const char* base;  // below the tree's root
        const char* output;
        // Either 3, one for each removable suffix written below, or 0 when the location rules out
        // the whole base. An auxfiles folder may lie directly in the output folder or one folder
        // further down, but not two.
        int removed;
    };
    const Case cases[] = {
        {"prog/auxfiles/m", "prog", 3},
        {"prog/proj/auxfiles/sub/m", "prog", 3},
        {"prog/proj/sub/m", "prog", 0},           // not in auxfiles
        {"prog/a/b/auxfiles/m", "prog", 0},       // auxfiles too deep
        {"other/auxfiles/m", "prog", 0},          // outside the output folder
        {"prog/auxfiles/../m", "prog", 0},        // climbs out of auxfiles
        {"prog/auxfiles/m", "", 0},               // no output folder
    };
    for (const Case& c : cases) {
        headerpp_test::TempTree tree;
        const std::string base = tree.Path(c.base);
        for (const char* suffix : {".vio", "_full.pre", ".qk"}) tree.Write(std::string(c.base) + suffix, "x");
        // Near misses: ".vio.old" only begins with a known suffix, and "x.vio" makes the file
        // mx.vio, which belongs to another base.
        for (const char* other : {".c", "_file_aux_incl.h", ".vio.old", "x.vio"}) {
            tree.Write(std::string(c.base) + other, "x");
        }
        // Only a non-empty output becomes a path in the tree, so the last row really passes an
        // empty string.
        const std::string output = *c.output ? tree.Path(c.output) : std::string();
        EXPECT_EQ(RemoveEarlierAuxFiles(base, output), c.removed) << c.base;
        for (const char* other : {".c", "_file_aux_incl.h", ".vio.old", "x.vio"}) {
            EXPECT_TRUE(platform::IsRegularFile(base + other)) << c.base << other;
        }
    }
}

TEST(RemoveEarlierAuxFiles, KnowsEverySuffixOfTheParseAndOfWhatItFeeds) {
    headerpp_test::TempTree tree;
    const std::string base = tree.Path("prog/auxfiles/m");
    int written = 0;
    std::vector<std::string> all(std::begin(kAuxFileSuffixes), std::end(kAuxFileSuffixes));
    all.insert(all.end(), std::begin(kDerivedFileSuffixes), std::end(kDerivedFileSuffixes));
    for (const std::string& suffix : all) {
        tree.Write("prog/auxfiles/m" + suffix, "x");
        ++written;
    }
    // written counts suffixes, so one listed twice would raise it without adding a file.
    EXPECT_EQ(RemoveEarlierAuxFiles(base, tree.Path("prog")), written);
    for (const std::string& suffix : all) EXPECT_FALSE(platform::IsRegularFile(base + suffix)) << suffix;
    // With nothing left to remove, a repeated call returns 0.
    EXPECT_EQ(RemoveEarlierAuxFiles(base, tree.Path("prog")), 0);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
