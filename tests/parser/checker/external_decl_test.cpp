// External declarations: dispatch by keyword, linkage blocks, access specifiers, _asm,
// templates, and the rules 1110, 1111 and 1241.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;
using checker_test::Fixture;

// Reduces each violation to rule, line and message, in the order Violations() gives them, so that
// a test can compare whole tuples and the order as well.
std::vector<std::tuple<int, int, std::string>> Rules(const CheckerRun& run) {
    std::vector<std::tuple<int, int, std::string>> out;
    for (const auto& v : run.Violations()) out.emplace_back(v.ruleId, v.line, v.message);
    return out;
}

TEST(CheckerExternalDecl, CFileWalksEveryKindOfDeclaration) {
    CheckerRun run;
    EXPECT_EQ(run.Run("external.c", Fixture("external.c.ref")), 1);
    using T = std::tuple<int, int, std::string>;
    // The rules of the external declarations themselves; the variables declared draw the
    // variable rules besides.
    std::vector<T> external;
    // Only 1110 and 1241 are kept, so a variable rule added or changed later does not upset the
    // exact list below.
    for (const T& rule : Rules(run)) {
        if (std::get<0>(rule) == 1110 || std::get<0>(rule) == 1241) external.push_back(rule);
    }
    EXPECT_THAT(external, ::testing::ElementsAre(T{1110, 2, "class"}, T{1241, 5, "_asm"}));
    EXPECT_FALSE(run.ViolationsOf(rules::kUninitialisedGlobal).empty());
    EXPECT_EQ(run.checker.GetFlowHeader2(), 28);
}

TEST(CheckerExternalDecl, CppFileRecordsNoCppKeywordRule) {
    CheckerRun run;
    EXPECT_EQ(run.Run("external.cpp", Fixture("external.cpp.ref")), 1);
    EXPECT_TRUE(run.ViolationsOf(rules::kCppConstructInCFile).empty());
    // The functions have no prototypes; C++ keywords draw nothing.
    for (const auto& v : run.Violations()) EXPECT_NE(v.ruleId, 1110);
    // The functions defined in the class and in the namespaces are walked.
    const auto& functions = run.checker.GetFunctionTable();
    // The table is keyed from 1 in the order the functions are walked. The size is asserted first
    // because at() throws for a missing key.
    ASSERT_EQ(functions.size(), 3u);
    EXPECT_EQ(functions.at(1).name, "C");
    EXPECT_EQ(functions.at(1).bodyStartLine, 13);
    EXPECT_EQ(functions.at(2).name, "get");
    EXPECT_EQ(functions.at(3).name, "hidden");
    EXPECT_EQ(functions.at(3).endLine, 30);
    EXPECT_TRUE(run.checker.GetTemplateParamMap().empty());
}

TEST(CheckerExternalDecl, CppKeywordsInACFile) {
    CheckerRun run;
    EXPECT_EQ(run.Run("k.c", "public :\nnamespace n\n{\n}\nusing x ;\ntemplate < class T >\nint f ( ) ;\n"), 1);
    using T = std::tuple<int, int, std::string>;
    std::vector<T> keywords;
    for (const T& rule : Rules(run)) {
        if (std::get<0>(rule) == 1110) keywords.push_back(rule);
    }
    EXPECT_THAT(keywords, ::testing::ElementsAre(T{1110, 1, "public"}, T{1110, 2, "namespace"},
                                                 T{1110, 5, "using"}, T{1110, 6, "template"}));
}

// The specifier sets two values that live for different times. With "private :" both become 6;
// after "int x ;" the declaration mode is 1 again while the access kind is still 6, so later
// declarations can still be given their access.
TEST(CheckerExternalDecl, AccessSpecifierSetsModeAndAccess) {
    for (auto [word, access] : {std::pair{"public", 5}, {"private", 6}, {"protected", 7}}) {
        CheckerRun run;
        EXPECT_EQ(run.Run("a.cpp", std::string(word) + " :\n"), 1);
        EXPECT_EQ(run.checker.GetDeclarationMode(), access);
        EXPECT_EQ(run.checker.GetAccessKind(), access);
        EXPECT_TRUE(run.Violations().empty());
        // A file-scope declaration after it sets the declaration mode back to 1.
        CheckerRun declared;
        EXPECT_EQ(declared.Run("a.cpp", std::string(word) + " :\nint x ;\n"), 1);
        EXPECT_EQ(declared.checker.GetDeclarationMode(), 1);
        EXPECT_EQ(declared.checker.GetAccessKind(), access);
    }
}

TEST(CheckerExternalDecl, ExternInTheCheckedFileRecords1111) {
    struct Case {
        const char* text;
        int fileNumber;  // of line 1 in the line map; 0 leaves the line out
        const char* fileName;
        std::size_t expected;
    } cases[] = {
        {"extern int x ;\n", 1, "ext.c", 1},        // the checked file itself
        {"extern int x ;\n", 2, "inc/ext.h", 0},    // an included file
        {"extern int x ;\n", 0, "ext.c", 0},        // a line without a file number
        {"static int x ;\n", 1, "ext.c", 0},        // static never records it
    };
    for (const Case& c : cases) {
        CheckerRun run;
        if (c.fileNumber != 0) run.checker.SetLineMap({{1, SourceLineEntry{1, 1, c.fileNumber}}});
        // Both names are set in every case, so the line map entry and the keyword are all that
        // differ between the cases.
        run.checker.SetLineFileMap({{1, "ext.c"}, {2, "inc/ext.h"}});
        EXPECT_EQ(run.Run("ext.c", c.text), 1);
        auto found = run.ViolationsOf(rules::kExternDeclarationInSource);
        ASSERT_EQ(found.size(), c.expected) << c.text << c.fileNumber;
        if (!found.empty()) {
            EXPECT_EQ(found[0].kind, 36);
            EXPECT_EQ(found[0].message, "extern");
            EXPECT_EQ(found[0].fileName, "ext.c");
        }
    }
}

// The file map holds "sub/ext.c" while the checked file is "/src/sub/ext.c". They match only once
// the root "/src" has been taken off; comparing the full path would record nothing.
TEST(CheckerExternalDecl, ExternComparesThePathBelowTheRoot) {
    CheckerRun run;
    run.checker.SetRootFolder("/src");
    run.checker.SetLineMap({{1, SourceLineEntry{1, 1, 1}}});
    run.checker.SetLineFileMap({{1, "sub/ext.c"}});
    std::string source = "/src/sub/ext.c";
    platform::WriteFile(GetAuxFilePath("/src", source, run.Prog()) + ".ref", "extern int x ;\n");
    platform::CreateFolders(platform::ParentFolder(GetAuxFilePath("/src", source, run.Prog())));
    platform::WriteFile(GetAuxFilePath("/src", source, run.Prog()) + ".ref", "extern int x ;\n");
    // AnalyzeFile is called directly here, so the source path and the root have to be set on the
    // checker beforehand.
    run.checker.SetSourceFilePath(source);
    EXPECT_EQ(run.checker.AnalyzeFile(source, run.Prog(), 1), 1);
    EXPECT_EQ(run.ViolationsOf(rules::kExternDeclarationInSource).size(), 1u);
}

// A prototype or a variable does not advance the function index, so each text gives 1 for its
// single body. In the first three that body is h, after the linkage part, and it is found only if
// the walk left the block or the single declaration at the right place. In the last one the body
// lies inside the block.
TEST(CheckerExternalDecl, LinkageBlocks) {
    struct Case {
        const char* text;
        int functions;
    } cases[] = {
        {"extern \"C\"\n{\n    int f ( ) ;\n    int g ;\n}\nint h ( )\n{\n}\n", 1},
        {"extern \"C\" int f ( ) ;\nint h ( )\n{\n}\n", 1},
        {"extern \"C\"\n{\n}\nint h ( )\n{\n}\n", 1},
        {"extern \"C\"\n{\n    int f ( )\n    {\n    }\n}\n", 1},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        EXPECT_EQ(run.Run("l.cpp", c.text), 1) << c.text;
        EXPECT_EQ(run.checker.GetFunctionIndex(), c.functions) << c.text;
    }
}

TEST(CheckerExternalDecl, AsmBlockIsPassedAndRecorded) {
    CheckerRun run;
    EXPECT_EQ(run.Run("asm.c", "_asm\n{\n    mov eax , 1\n}\nint f ( )\n{\n}\n"), 1);
    ASSERT_EQ(run.ViolationsOf(rules::kInlineAssembly).size(), 1u);
    EXPECT_EQ(run.ViolationsOf(rules::kInlineAssembly)[0].kind, 39);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).declStartLine, 5);
}

TEST(CheckerExternalDecl, AggregatesWithAndWithoutBody) {
    CheckerRun run;
    EXPECT_EQ(run.Run("agg.c", "union U\n{\n    int a ;\n} ;\nunion U u ;\nstruct S s ;\nenum E e ;\n"
                               "int f ( )\n{\n}\n"),
              1);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).declStartLine, 8);
}

TEST(CheckerExternalDecl, CFunctionInsideAStructIsNotChecked) {
    CheckerRun run;
    EXPECT_EQ(run.Run("s.c", "struct S\n{\n    int f ( )\n    {\n        return 1 ;\n    }\n} ;\nint g ( )\n{\n}\n"), 1);
    // The function index stays at 1 because f inside the struct receives no number, and so g is
    // entry 1 and not 2.
    EXPECT_EQ(run.checker.GetFunctionIndex(), 1);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).name, "g");
    ASSERT_EQ(run.Messages().size(), 1u);
}

TEST(CheckerExternalDecl, TemplateParameters) {
    // Each piece is one parameter from its first token up to the ',' or '>' that ends it.
    struct Case {
        // The piece starts after the word class, if there was one, but a type such as int stays:
        // "int N" is the text of the parameter and its key in the map.
        std::vector<std::string> pieces;
        std::vector<std::pair<std::string, std::string>> params;  // text, default
    } cases[] = {
        {{"T = int ,", "int N >"}, {{"T", "int"}, {"int N", ""}}},
        {{"A ,", "B >"}, {{"A", ""}, {"B", ""}}},
        {{"U = std :: vector < T > >"}, {{"U", "std :: vector < T >"}}},
        {{"int N = ( 1 > 2 ) >"}, {{"int N", "( 1 > 2 )"}}},
        {{">"}, {{"", ""}}},
    };
    for (const Case& c : cases) {
        // No file is run here. The checker is used bare, so the current line is set by hand, and
        // each record must carry that 4.
        CRuleChecker checker;
        checker.SetCurrentLine(4);
        // Tokens point into the stream they were read from. Holding the streams by unique_ptr
        // keeps them at a fixed address while the vector grows.
        std::vector<std::unique_ptr<BrenStream>> streams;
        for (const std::string& piece : c.pieces) {
            streams.push_back(std::make_unique<BrenStream>(piece));
            BrenStream::iterator end;
            TokenRange start = checker.NextToken(streams.back()->begin(), end, 1);
            TokenRange stop = start;
            // Moves on to the last token of the piece, which is the ',' or '>' that ends it. For
            // "T = int ," start is T and stop is the comma. For ">" alone the two are the same
            // token, which gives one entry with empty text.
            for (TokenRange t = start; t.first.ptr != nullptr; t = checker.NextToken(t.second, end, 1)) stop = t;
            checker.Declarations().AddTemplateParam(start, stop, end);
        }
        const auto& map = checker.GetTemplateParamMap();
        ASSERT_EQ(map.size(), c.params.size()) << c.pieces[0];
        int seq = 0;
        // Entries are looked up by text because the order of the map need not be that of the
        // parameters; seq, counted from 0, holds the written order.
        for (const auto& [text, def] : c.params) {
            auto found = map.find(text);
            ASSERT_NE(found, map.end()) << c.pieces[0] << ": " << text;
            EXPECT_EQ(found->second.defaultText, def);
            EXPECT_EQ(found->second.text, text);
            EXPECT_EQ(found->second.seq, seq++);
            EXPECT_EQ(found->second.line, 4);
        }
    }
}

TEST(CheckerExternalDecl, TemplateMapIsEmptiedAfterTheDeclaration) {
    CheckerRun run;
    EXPECT_EQ(run.Run("t.cpp", "template < class T = int , int N >\nclass C\n{\n} ;\ntemplate < >\nint f ( )\n{\n}\n"), 1);
    EXPECT_TRUE(run.checker.GetTemplateParamMap().empty());
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).declStartLine, 6);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
