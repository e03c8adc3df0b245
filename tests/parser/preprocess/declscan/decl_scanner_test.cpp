// The scanner object and its driver: numbering, the top-level walker, statement skipping,
// line counting and where a header's _full.pre is found.
#include "parser/preprocess/declscan/decl_scanner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scan_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using declscan_test::FindVar;
using declscan_test::Scan;
using declscan_test::ScanCpp;
using declscan_test::VarNames;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The three inputs are no text, blank lines only, and a comment only. Each gives result 1 with
// five empty lists, so a result of 1 says nothing about whether a declaration was found.
TEST(DeclScanner, EmptyTextGivesEmptyListsAndOne) {
    for (const char* text : {"", "   \n\n", "/* only a comment */\n"}) {
        auto r = Scan(text);
        EXPECT_EQ(r.result, 1);
        EXPECT_THAT(r.vars, IsEmpty());
        EXPECT_THAT(r.typedefs, IsEmpty());
        EXPECT_THAT(r.structs, IsEmpty());
        EXPECT_THAT(r.enums, IsEmpty());
        EXPECT_THAT(r.unions, IsEmpty());
    }
}

// Ids run on from declarator to declarator, not from declaration to declaration: the one statement
// here gives 10001 to a and 10002 to b. The size check is an ASSERT because the lines after it
// index the list.
TEST(DeclScanner, HeaderVariablesAreNumberedFrom10001) {
    auto r = Scan("extern int a, b;\n");
    ASSERT_EQ(r.vars.size(), 2u);
    EXPECT_EQ(r.vars[0].name, "a");
    EXPECT_EQ(r.vars[0].id, 10001);
    EXPECT_EQ(r.vars[1].name, "b");
    EXPECT_EQ(r.vars[1].id, 10002);
    for (const VariantData& v : r.vars) {
        EXPECT_TRUE(v.isExtern) << v.name;
        // The word extern goes into isExtern and is left out of the type text.
        // StaticAndInitializer shows that static is treated differently and stays in it.
        EXPECT_EQ(v.typeText, "int");
        EXPECT_EQ(v.kind, 1);
        EXPECT_EQ(v.namespaceId, 0);
        EXPECT_EQ(v.intCol30, 1);  // the file scope starts at line 1
        EXPECT_EQ(v.intCol72, 1);
    }
}

TEST(DeclScanner, TopLevelConstructs) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> vars;
    };
    // Each row lists the variable names in record order. Struct members share that list, so the
    // first row gives a, then the member m, then b. In the two truncated rows the text ends before
    // a ';', and the unfinished declaration leaves no record while the one before it stays.
    const Case cases[] = {
        {"linkage block", "extern \"C\" { int a; struct S { int m; }; }\nint b;\n", {"a", "m", "b"}},
        {"empty linkage block", "extern \"C\" { }\nint z;\n", {"z"}},
        {"linkage of one declaration", "extern \"C\" int one;\nint two;\n", {"one", "two"}},
        {"unclosed linkage block", "extern \"C\" { int a;\n", {"a"}},
        {"static declaration", "static int s = 3;\n", {"s"}},
        {"using directive and declaration", "using namespace std;\nusing std::size_t;\nint k;\n", {"k"}},
        {"stray tokens", "; } ) 12 \"x\" int q;\n", {"q"}},
        {"semicolon inside braces ends a skip", "using X = struct { int a; } ; int after;\n", {"after"}},
        {"braced initializer", "int arr[] = { 1, 2 } ; int after;\n", {"arr", "after"}},
        {"truncated declaration", "int complete;\nextern unsigned long", {"complete"}},
        {"truncated initializer", "int done;\nint x = { 1, 2", {"done"}},
    };
    for (const Case& c : cases) {
        auto r = ScanCpp(c.text);
        EXPECT_EQ(VarNames(r), c.vars) << c.what;
    }
}

TEST(DeclScanner, StaticAndInitializer) {
    auto r = Scan("static int s = 3;\n");
    ASSERT_EQ(r.vars.size(), 1u);
    EXPECT_TRUE(r.vars[0].isStatic);
    EXPECT_FALSE(r.vars[0].isExtern);
    EXPECT_TRUE(r.vars[0].flagCol42);
    // The default value is the text between '=' and ';', kept as a string and not as a number.
    EXPECT_EQ(r.vars[0].defaultVal, "3");
    EXPECT_EQ(r.vars[0].typeText, "static int");
}

TEST(DeclScanner, AccessLabelSetsMemberAndVariableKind) {
    // At file scope the label changes no record of its own, but a later namespace member
    // takes the current variable kind.
    auto r = ScanCpp("public: int x;\nnamespace N { int y; }\n");
    ASSERT_EQ(r.vars.size(), 2u);
    EXPECT_EQ(r.vars[0].kind, 1);  // file scope has its own kind
    EXPECT_EQ(r.vars[1].kind, 1);  // set by the file-scope declaration before it

    // No file-scope declaration comes between the label and y here, so the kind 7 set by
    // protected: is still current when y is recorded. In the first text, int x had already put it
    // back to 1.
    auto n = ScanCpp("namespace N { protected: int y; }\n");
    ASSERT_EQ(n.vars.size(), 1u);
    EXPECT_EQ(n.vars[0].kind, 7);
}

TEST(DeclScanner, WritesNothing) {
    // Access labels, directives, comments and map macros would be echoed by the token
    // reader; the scanner's echo has no stream.
    ::testing::internal::CaptureStdout();
    auto r = ScanCpp(
        "class K { public: int a; };\n#define X 1\n// line\n/* block */\nDECLARE_MESSAGE_MAP()\n"
        "BEGIN_MESSAGE_MAP(CView, CBase)\nEND_MESSAGE_MAP()\nint x;\n");
    // This call ends the capture as well as returning the text. The name check after it shows that
    // the silence does not come from a scan that stopped early: both a and x were recorded.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_THAT(VarNames(r), ElementsAre("a", "x"));
}

TEST(DeclScanner, LinesFollowTheText) {
    auto r = Scan("extern\nint a;\n/* two\nlines */ int b;\n#define X 1\nint c;\n");
    ASSERT_EQ(r.vars.size(), 3u);
    EXPECT_EQ(r.vars[0].intCol18, 2);
    EXPECT_EQ(r.vars[1].intCol18, 4);
    EXPECT_EQ(r.vars[2].intCol18, 6);
}

TEST(DeclScanner, HeaderAuxPathLiesBesideTheMainFile) {
    struct Case {
        const char* root;
        const char* source;
        const char* header;
        const char* expected;
    };
    // The header's own folder never shows in the expected paths, only its full file name plus
    // _hdr. With a root, the root's last folder comes before auxfiles and the main file's folder
    // below the root comes after it: /src with /src/a/b/main.c gives /out/src/auxfiles/a/b.
    // Without a root both parts are missing.
    const Case cases[] = {
        {"", "/src/main.c", "/usr/local/include/util.h", "/out/auxfiles/util.h_hdr"},
        {"", "/src/main.c", "util.h", "/out/auxfiles/util.h_hdr"},
        {"", "/src/main.c", "/src/main.h", "/out/auxfiles/main.h_hdr"},
        {"/src", "/src/a/b/main.c", "/elsewhere/deep/util.h", "/out/src/auxfiles/a/b/util.h_hdr"},
        {"/src", "/src/main.cpp", "/src/a/x.y.hpp", "/out/src/auxfiles/x.y.hpp_hdr"},
    };
    for (const Case& c : cases) {
        // A new scanner for each row keeps the root or source path of one row out of the next.
        CDeclScanner scanner;
        scanner.SetRootFolder(c.root);
        scanner.SetSourcePath(c.source);
        // The output folder comes with the scan call; an empty scan stores it.
        scanner.ScanDeclarations("/nonexistent/none.h", "/out", 0);
        EXPECT_EQ(scanner.GetHeaderAuxPath(c.header), c.expected) << c.header;
    }
}

// Scan builds a new scanner for each call, so the numbers in generated names and the variable ids
// start again. Enums and structs count separately: within one text both unnamed types end in _1.
TEST(DeclScanner, EveryHeaderGetsItsOwnCounters) {
    auto first = Scan("enum { A };\nstruct { int a; } s;\n");
    auto second = Scan("enum { B };\nstruct { int b; } t;\n");
    ASSERT_EQ(first.enums.size(), 1u);
    ASSERT_EQ(second.enums.size(), 1u);
    EXPECT_EQ(first.enums[0].name, "enum quillmar_noname_enum_1");
    EXPECT_EQ(second.enums[0].name, "enum quillmar_noname_enum_1");
    ASSERT_EQ(second.structs.size(), 1u);
    EXPECT_EQ(second.structs[0].typeName, "quillmar_noname_struct_1");
    // The first record is the member b, since members are recorded before the declarator t that
    // follows the body.
    EXPECT_EQ(second.vars[0].id, 10001);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
