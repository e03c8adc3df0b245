// The per-file run: file kinds, progress per function, rule 1317, the stray '}', an
// unreadable text, the write switches and the .qk header counters of the hand-over.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;
using checker_test::Fixture;
using checker_test::Message;
using ::testing::ElementsAre;

TEST(CheckerFileKind, DecidedByTheExtension) {
    struct Case {
        const char* path;
        int kind;
    } cases[] = {
        {"/src/main.CPP", 101}, {"/src/main.cpp", 101}, {"/src/a.cc", 101},   {"/src/a.cxx", 101},
        {"/src/a.c++", 101},    {"/src/main.Cpp", 100}, {"/src/unit.hpp", 100}, {"/src/a.c", 100},
        {"/src/defs.H", 102},   {"/src/defs.h", 102},   {"/src/makefile", 100}, {"/src.d/noext", 100},
    };
    for (const Case& c : cases) EXPECT_EQ(CRuleChecker::FileKindOfPath(c.path), c.kind) << c.path;
}

TEST(CheckerRunTest, FileKindOfTheRunComesFromTheSourcePath) {
    for (auto [name, kind] : {std::pair{"k.CPP", 101}, {"k.Cpp", 100}, {"k.H", 102}}) {
        CheckerRun run;
        EXPECT_EQ(run.Run(name, "int x ;\n"), 1);
        EXPECT_EQ(run.checker.GetFileKind(), kind) << name;
    }
}

TEST(CheckerRunTest, OneProgressMessagePerFunctionAfterItsBody) {
    CheckerRun run;
    EXPECT_EQ(run.Run("three_functions.c", Fixture("three_functions.c.ref")), 1);
    unsigned p = platform::WM_ANLY_PROGRESS;
    EXPECT_EQ(p, 1912u);
    EXPECT_THAT(run.Messages(), ElementsAre(Message{p, 5, 1}, Message{p, 5, 2}, Message{p, 5, 3}));
    EXPECT_EQ(run.checker.GetFunctionIndex(), 3);
    const auto& functions = run.checker.GetFunctionTable();
    ASSERT_EQ(functions.size(), 3u);
    EXPECT_EQ(functions.at(1).name, "helper");
    EXPECT_EQ(functions.at(2).name, "twice");
    EXPECT_EQ(functions.at(3).name, "main");
    // Start line, body line and end line of "twice" (its '{' and '}' on lines 10 and 20).
    EXPECT_EQ(functions.at(2).declStartLine, 9);
    EXPECT_EQ(functions.at(2).bodyStartLine, 10);
    EXPECT_EQ(functions.at(2).endLine, 20);
    EXPECT_EQ(functions.at(3).endLine, 30);
    // The last function is main: no 1317; the last line of the text is the line count.
    EXPECT_TRUE(run.ViolationsOf(rules::kMainNotLast).empty());
    EXPECT_EQ(run.checker.GetFlowHeader2(), 31);
}

TEST(CheckerRunTest, DeclarationsAloneSendNoProgress) {
    CheckerRun run;
    EXPECT_EQ(run.Run("decls.c", "int a ;\nint f ( int ) ;\nstruct s ;\n"), 1);
    EXPECT_TRUE(run.Messages().empty());
    EXPECT_EQ(run.checker.GetFunctionIndex(), 0);
}

TEST(CheckerRunTest, FunctionNamesComeFromTheFunctionList) {
    CheckerRun run;
    FunNameData first;
    first.ordinal = 1;
    first.name = "listed";
    run.checker.SetFunNameTable({first});
    EXPECT_EQ(run.Run("one.c", "int f ( )\n{\n}\n"), 1);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).name, "listed");
    // A free function is declared in the file scope as a function name.
    const auto& fileScope = run.checker.GetScopeNameTable().at(0);
    auto found = fileScope.find("listed");
    ASSERT_NE(found, fileScope.end());
    EXPECT_EQ(found->second.nameKind, 3);
    EXPECT_EQ(found->second.line, 1);
}

TEST(CheckerRunTest, MainFollowedByAnotherFunctionRecords1317Once) {
    CheckerRun run;
    EXPECT_EQ(run.Run("main_not_last.c", Fixture("main_not_last.c.ref")), 1);
    auto found = run.ViolationsOf(rules::kMainNotLast);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 7);  // the first line of "later"
    EXPECT_EQ(found[0].kind, 36);
    EXPECT_EQ(found[0].message, "main");
    EXPECT_EQ(found[0].sourceLine, 7);  // no line map: the formatted line
    EXPECT_TRUE(run.checker.GetMainFunctionFlag());
}

TEST(CheckerRunTest, OnlyMainRecordsNo1317) {
    CheckerRun run;
    EXPECT_EQ(run.Run("only_main.c", "int main ( )\n{\n    return 0 ;\n}\n"), 1);
    EXPECT_TRUE(run.ViolationsOf(rules::kMainNotLast).empty());
}

// A '}' that no body opened is passed over and counted; the declarations after it are read.
TEST(CheckerRunTest, StrayClosingBraceIsPassedOverAndTheFileReadOn) {
    CheckerRun run;
    EXPECT_EQ(run.Run("stray_brace.c", Fixture("stray_brace.c.ref")), 1);
    EXPECT_FALSE(run.checker.GetParseFailed());
    EXPECT_TRUE(run.checker.GetHandedOver());
    EXPECT_EQ(run.checker.GetPassOverCount(), 1);
    EXPECT_EQ(run.checker.GetFirstPassOver().second, 6);
    bool declaredAfter = false;
    for (const auto& [id, v] : run.checker.GetVariableTable()) declaredAfter = declaredAfter || v.name == "b";
    EXPECT_TRUE(declaredAfter);
    // The next file starts with no pass-over of its own.
    CheckerRun next;
    EXPECT_EQ(next.Run("next.c", "int a ;\n"), 1);
    EXPECT_EQ(next.checker.GetPassOverCount(), 0);
}

// What cannot start a declaration is passed over to its ';' (or alone, for a '}') and
// counted; the declaration after it is read.
TEST(CheckerRunTest, TokensThatCannotStartADeclarationArePassedOver) {
    struct Case {
        const char* text;
        int firstLine;
    };
    for (const Case& c : {Case{"( a ) ;\nint b ;\n", 1}, Case{"42 ;\nint b ;\n", 1}, Case{"int a ;\n}\nint b ;\n", 2},
                          Case{"_asm mov ;\nint b ;\n", 1}}) {
        CheckerRun run;
        EXPECT_EQ(run.Run("bad.c", c.text), 1) << c.text;
        EXPECT_TRUE(run.checker.GetHandedOver()) << c.text;
        EXPECT_EQ(run.checker.GetPassOverCount(), 1) << c.text;
        EXPECT_EQ(run.checker.GetFirstPassOver().second, c.firstLine) << c.text;
        bool declaredAfter = false;
        for (const auto& [id, v] : run.checker.GetVariableTable()) declaredAfter = declaredAfter || v.name == "b";
        EXPECT_TRUE(declaredAfter) << c.text;
    }
}

// The reformatter lists every function of the text: a walk that ends before it reached them
// all (a construct took the rest of the text for itself) is counted as a pass-over at the
// last construct it began, once.
TEST(CheckerRunTest, FunctionTableShortOfTheListIsAPassOver) {
    struct Case {
        const char* text;
        int listed;
        int passOvers;
        int line;  // of the first pass-over
    };
    const char* const twoFunctions = "int a ;\nint f ( )\n{\n}\nint g ( )\n{\n}\n";
    for (const Case& c : {Case{"int a ;\nint f ( )\n{\n}\n", 2, 1, 2}, Case{twoFunctions, 2, 0, 0},
                          Case{"int a ;\n", 1, 1, 1}, Case{"int f ( )\n{\n}\n( a ) ;\n", 2, 1, 4}}) {
        CheckerRun run;
        std::vector<FunNameData> list(static_cast<std::size_t>(c.listed));
        for (int i = 0; i < c.listed; ++i) {
            list[static_cast<std::size_t>(i)].ordinal = i + 1;
            list[static_cast<std::size_t>(i)].name = "f" + std::to_string(i + 1);
        }
        run.checker.SetFunNameTable(list);
        EXPECT_EQ(run.Run("short.c", c.text), 1) << c.text;
        EXPECT_EQ(run.checker.GetPassOverCount(), c.passOvers) << c.text;
        if (c.passOvers > 0) {
            EXPECT_EQ(run.checker.GetFirstPassOver().second, c.line) << c.text;
        }
    }
}

TEST(CheckerRunTest, UnreadableRefTextFailsTheFile) {
    CheckerRun missing;
    EXPECT_EQ(missing.RunWithoutText("missing.c"), 0);
    EXPECT_FALSE(missing.checker.GetHandedOver());

    // A folder where the text should be cannot be read either.
    CheckerRun folder;
    platform::CreateFolders(GetAuxFilePath("", "/src/dir.c", folder.Prog()) + ".ref");
    EXPECT_EQ(folder.RunWithoutText("dir.c"), 0);
}

// The walk and the line pass read the .ref once: with "\r\n" line ends the walk reads the
// text as with "\n", and so does the line pass (comments and blank lines).
TEST(CheckerRunTest, CarriageReturnsBeforeLineFeedsReadAsPlainLineEnds) {
    const std::string unix = Fixture("three_functions.c.ref") + "/* tail\n\n*/\n// end\n";
    std::string windows;
    for (char c : unix) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    CheckerRun plain;
    CheckerRun crlf;
    ASSERT_EQ(plain.Run("three_functions.c", unix), 1);
    ASSERT_EQ(crlf.Run("three_functions.c", windows), 1);
    EXPECT_EQ(crlf.checker.GetFunctionTable().size(), 3u);
    EXPECT_EQ(crlf.Violations(), plain.Violations());
    EXPECT_EQ(crlf.checker.GetVariableTable(), plain.checker.GetVariableTable());
    EXPECT_EQ(crlf.checker.GetCommentList(), plain.checker.GetCommentList());
    EXPECT_EQ(crlf.checker.GetCommentList().size(), 2u);
    EXPECT_EQ(crlf.checker.GetBlankLineTable(), plain.checker.GetBlankLineTable());
}

// The tables lent to the writer come back: after the files are written the getters answer
// as they do after a run that writes nothing.
TEST(CheckerRunTest, TablesLentToTheWriterComeBack) {
    const std::string text = Fixture("three_functions.c.ref");
    CheckerRun written;
    CheckerRun unwritten;
    ASSERT_EQ(written.Run("three_functions.c", text, 1, 1), 1);
    ASSERT_EQ(unwritten.Run("three_functions.c", text, 1, 0), 1);
    ASSERT_TRUE(written.checker.GetHandedOver());
    ASSERT_FALSE(unwritten.checker.GetHandedOver());
    EXPECT_FALSE(written.Violations().empty());
    EXPECT_EQ(written.Violations(), unwritten.Violations());
    EXPECT_FALSE(written.checker.GetVariableTable().empty());
    EXPECT_EQ(written.checker.GetVariableTable(), unwritten.checker.GetVariableTable());
    EXPECT_EQ(written.checker.GetFunctionTable().size(), 3u);
    EXPECT_EQ(written.checker.GetCommentList(), unwritten.checker.GetCommentList());
}

TEST(CheckerRunTest, RefTextIsNotChanged) {
    CheckerRun run;
    std::string text = Fixture("three_functions.c.ref");
    ASSERT_EQ(run.Run("three_functions.c", text), 1);
    auto after = platform::ReadFile(GetAuxFilePath("", "/src/three_functions.c", run.Prog()) + ".ref");
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after, text);
}

TEST(CheckerRunTest, HandsOverOnlyWhenModeAndWriteFlagAreBoth1) {
    struct Case {
        int mode;
        int write;
        bool handedOver;
    } cases[] = {{1, 1, true}, {0, 1, false}, {2, 1, false}, {1, 0, false}};
    for (const Case& c : cases) {
        CheckerRun run;
        EXPECT_EQ(run.Run("m.c", "int x ;\n", c.mode, c.write), 1);
        EXPECT_EQ(run.checker.GetHandedOver(), c.handedOver) << c.mode << " " << c.write;
        EXPECT_EQ(run.checker.GetRunMode(), c.mode);
    }
}

TEST(CheckerRunTest, QkHeaderCountersAreHandedOver) {
    CheckerRun run;
    run.checker.SetFlowHeader1(17);
    run.checker.SetFlowHeader3(23);
    EXPECT_EQ(run.Run("h.c", "int x ;\n\nint y ;\n"), 1);
    EXPECT_TRUE(run.checker.GetHandedOver());
    EXPECT_EQ(run.checker.GetAuxBase(), GetAuxFilePath("", "/src/h.c", run.Prog()));
    EXPECT_EQ(run.checker.GetFlowHeader1(), 17);
    EXPECT_EQ(run.checker.GetFlowHeader2(), 4);  // the line after the last line break
    EXPECT_EQ(run.checker.GetFlowHeader3(), 23);
    EXPECT_FALSE(run.checker.GetCheckerFlag1());
    EXPECT_FALSE(run.checker.GetCheckerFlag2());
}

TEST(CheckerRunTest, EmptyTextRunsWithEmptyTables) {
    CheckerRun run;
    EXPECT_EQ(run.Run("empty.c", ""), 1);
    EXPECT_TRUE(run.checker.GetHandedOver());
    EXPECT_EQ(run.checker.GetCountSummary(), (CRuleChecker::CountSummary{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(run.checker.GetFlowHeader2(), 1);
    EXPECT_TRUE(run.Violations().empty());
    EXPECT_TRUE(run.checker.GetFunctionTable().empty());
    // The file scope was closed: the stack is empty and the scope map holds scope 0.
    EXPECT_TRUE(run.checker.GetScopeStack().empty());
    ASSERT_EQ(run.checker.GetScopeMap().count(0), 1u);
    EXPECT_EQ(run.checker.GetScopeMap().at(0).kind, 36);
    EXPECT_EQ(run.checker.GetScopeMap().at(0).parentKey, -1);
}

TEST(CheckerRunTest, MacroNamesAreDeclaredInTheFileScope) {
    CheckerRun run;
    CRuleChecker::MacroTable macros;
    MacroData m;
    m.name = "LIMIT";
    macros.emplace("LIMIT", m);
    macros.emplace("ALPHA", m);
    run.checker.SetMacroTables(macros, {});
    EXPECT_EQ(run.Run("macros.c", "int x ;\n"), 1);
    const auto& fileScope = run.checker.GetScopeNameTable().at(0);
    ASSERT_EQ(fileScope.size(), 3u);
    ASSERT_EQ(fileScope.count("x"), 1u);  // the variable, declared after the macros
    EXPECT_EQ(fileScope.find("x")->second.nameKind, 1);
    for (const auto& [name, entry] : fileScope) {
        if (name == "x") continue;
        EXPECT_EQ(entry.name, name);
        EXPECT_EQ(entry.nameKind, 10);
        EXPECT_EQ(entry.line, 0);
    }
}

TEST(CheckerRunTest, DeepNestingFailsTheFileCleanly) {
    std::string namespaces;
    for (int i = 0; i < 5000; ++i) namespaces += "namespace n {\n";
    std::string blocks = "void f ( )\n";
    for (int i = 0; i < 5000; ++i) blocks += "{\n";
    for (int i = 0; i < 5000; ++i) blocks += "}\n";
    std::string structs;
    for (int i = 0; i < 5000; ++i) structs += "struct s { ";
    std::string templates;
    for (int i = 0; i < 5000; ++i) templates += "template < class T >\n";
    templates += "int x ;\n";
    std::string linkage;
    for (int i = 0; i < 5000; ++i) linkage += "extern \"C\" ";
    linkage += "int x ;\n";
    for (const auto& [name, text] : {std::pair{"deep.cpp", namespaces}, {"deep.c", blocks}, {"deeps.c", structs},
                                     {"deept.cpp", templates}, {"deepl.cpp", linkage}}) {
        CheckerRun run;
        EXPECT_EQ(run.Run(name, text), 0) << name;
        EXPECT_TRUE(run.checker.GetParseFailed());
    }
    // Nesting within the bound runs through.
    std::string shallow = "void f ( )\n";
    for (int i = 0; i < 50; ++i) shallow += "{\n";
    for (int i = 0; i < 50; ++i) shallow += "}\n";
    CheckerRun run;
    EXPECT_EQ(run.Run("shallow.c", shallow), 1);
    EXPECT_EQ(run.checker.GetFunctionTable().at(1).endLine, 101);
}

TEST(CheckerRunTest, UnclosedConstructsEndAtTheEndOfTheText) {
    for (const char* text : {"void f ( )\n{\n    if ( a )\n    {\n", "extern \"C\"\n{\n    int f ( ) ;\n",
                             "struct s\n{\n    int a ;\n", "template < class T\n",
                             "namespace a\n{\n", "class C : public B\n{\n", "enum e\n{\n    A ,\n",
                             "typedef struct\n{\n", "void g ( ) : x { 1 } , y ( 2\n"}) {
        CheckerRun run;
        EXPECT_EQ(run.Run("open.cpp", text), 1) << text;
        EXPECT_TRUE(run.checker.GetScopeStack().empty()) << text;
    }
    // A declarator list that the text ends inside is no declaration: the file fails.
    CheckerRun run;
    EXPECT_EQ(run.Run("open.cpp", "int x = ( 1 ,\n"), 0);
    EXPECT_TRUE(run.checker.GetParseFailed());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
