// A header as the include handler brings it in: the header preprocessor writes its
// _full.pre, the declaration scanner finds that file from the same paths and reads it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "parser/preprocess/header_preprocessor.h"
#include "parser/preprocess/header_test_util.h"
#include "parser/preprocess/declscan/decl_scanner.h"
#include "scan_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using declscan_test::FindVar;
using declscan_test::TypedefNames;
using declscan_test::VarNames;
using headerpp_test::TempTree;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const char kUtilHeader[] =
    "#ifndef UTIL_H\n"
    "#define UTIL_H\n"
    "#define SIZE 8\n"
    "#define EXTERN extern\n"
    "/* a vector */\n"
    "typedef struct {\n"
    "  int v[SIZE];\n"
    "} Vec;\n"
    "EXTERN int counter;\n"
    "enum { LOW = 1 << 2, HIGH };\n"
    "#endif\n";

// Holds one temporary folder tree with a main file in it and runs both stages over a header. The
// order of the members matters: tree is declared first because prog, root and main are all
// initialised through it.
struct Pipeline {
    TempTree tree;
    std::string prog = tree.Folder("prog");
    std::string root;
    std::string main;

    explicit Pipeline(const std::string& rootRelative = "", const std::string& mainRelative = "src/main.c")
        : root(rootRelative.empty() ? std::string() : tree.Folder(rootRelative)),
          main(tree.Write(mainRelative, "#include \"util.h\"\n")) {}

    // Both objects get the same main file, root and output folder, because the scanner is not told
    // where the preprocessor wrote its file and works the path out itself.
    declscan_test::ScanResult Run(const std::string& header) {
        CPreprocessor pre;
        pre.SetMode(1);
        pre.SetProgramFolder(prog);
        pre.SetPaths(main, root, prog);
        EXPECT_EQ(pre.PreprocessFile(header), 1);

        CDeclScanner scanner;
        scanner.SetSourcePath(main);
        scanner.SetRootFolder(root);
        scanner.SetFileKind(100);
        const int result = scanner.ScanDeclarations(header.c_str(), prog.c_str(), 0);
        // Compares the two paths directly, so a mismatch shows up here and not only as empty
        // lists. It has to follow the scan, which supplies the output folder.
        EXPECT_EQ(scanner.GetHeaderAuxPath(header) + "_full.pre", pre.GetOutputPath());
        return declscan_test::Take(scanner, result);
    }
};

TEST(HeaderPipeline, ScannerReadsWhatThePreprocessorWrote) {
    // Runs once without a root folder and once with src as root, since the root changes the
    // folders under which the _full.pre is placed.
    for (const char* rootRelative : {"", "src"}) {
        Pipeline run(rootRelative);
        auto r = run.Run(run.tree.Write("inc/util.h", kUtilHeader));
        EXPECT_EQ(r.result, 1);
        ASSERT_THAT(TypedefNames(r), ElementsAre("Vec")) << rootRelative;
        EXPECT_EQ(r.typedefs[0].name, "struct quillmar_noname_struct_1");
        EXPECT_EQ(r.typedefs[0].intCol6, 6);  // lines of the header stay lines of its _full.pre
        ASSERT_THAT(VarNames(r), ElementsAre("v", "counter"));
        EXPECT_THAT(r.vars[0].dimList, ElementsAre("8"));
        EXPECT_EQ(r.vars[0].intCol18, 7);
        EXPECT_TRUE(r.vars[1].isExtern);
        // The member v has already taken 10001.
        EXPECT_EQ(r.vars[1].id, 10002);
        ASSERT_EQ(r.enums.size(), 1u);
        // LOW is 1 << 2, which is 4, and HIGH follows with 5.
        EXPECT_THAT(r.enums[0].enumValues, ElementsAre(4, 5));
    }
}

// The header shares both folder and stem with the main file. Its output is kept apart by the full
// file name, main.h_hdr, so the scanner must return the struct of the header.
TEST(HeaderPipeline, HeaderWithTheMainFilesStem) {
    Pipeline run;
    auto r = run.Run(run.tree.Write("src/main.h", "struct FromHeader { int h; };\n"));
    ASSERT_EQ(r.structs.size(), 1u);
    EXPECT_EQ(r.structs[0].typeName, "FromHeader");
}

// A _full.pre that cannot be found is not reported as an error: the result is 1 and the lists are
// empty. The same scanner is then called with null paths, which must give the same outcome.
TEST(HeaderPipeline, MissingFullPreGivesEmptyLists) {
    Pipeline run;
    CDeclScanner scanner;
    scanner.SetSourcePath(run.main);
    EXPECT_EQ(scanner.ScanDeclarations(run.tree.Path("inc/never.h").c_str(), run.prog.c_str(), 0), 1);
    EXPECT_THAT(scanner.GetVariantList(), IsEmpty());
    EXPECT_THAT(scanner.GetStructList(), IsEmpty());
    EXPECT_EQ(scanner.ScanDeclarations(nullptr, nullptr, 0), 1);
    EXPECT_THAT(scanner.GetTypedefList(), IsEmpty());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
