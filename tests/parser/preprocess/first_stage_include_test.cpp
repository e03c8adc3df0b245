// #include in the first stage: the directive's rules, user headers read in place, include
// guards, headers that say #pragma once, missing and unreadable headers, the include bounds,
// system headers' declarations and where their outputs go.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "main_run_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using mainrun_test::LineCount;
using mainrun_test::MainRun;
using mainrun_test::TextLines;
using ::testing::ElementsAreArray;
using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

// The violations recorded for one #include line of a main file (the first-stage rules only;
// the date macros and the rest of the line are not involved).
std::vector<std::string> IncludeRules(const std::string& line, int fileKind = 100, const std::string& name = "main.c") {
    MainRun run;
    // The headers carry a complete guard so that the guard rules add nothing to the list, and only
    // the findings of the #include line are left to compare. Policy 1 lets the run go on when a
    // row names a header that does not exist.
    const std::string guarded = "#ifndef G\n#define G (1)\n#endif\n";
    run.Write("src/local.h", guarded);
    run.Write("src/string.h", guarded);
    run.Write("src/" + std::string(40, 'l') + ".h", guarded);
    run.Run(name, line, 1, "", fileKind);
    return run.Violations();
}

TEST(FirstStageInclude, RulesOfTheDirective) {
    // IncludeRules writes a header of this same name, 40 letters and the extension, so both places
    // have to change together.
    const std::string longName = std::string(40, 'l') + ".h";
    struct Case {
        const char* name;
        std::string line;
        std::vector<std::string> violations;
    };
    // The key of a finding shows the name in angle brackets even when the directive used quotes,
    // and stays <> when no name could be taken. A bare #include breaks one rule when a line end
    // follows and two when the file ends right after the word.
    const Case cases[] = {
        {"no blank after include", "#include<local.h>\n", {"1186:#include <>"}},
        {"forbidden header", "#include <stdio.h>\n", {"1151:#include <stdio.h>"}},
        {"other extension", "#include \"local.inc\"\n", {"1235:#include <local.inc>"}},
        {"backslash in the operand", "#include \"sub\\x.h\"\n", {"1129:#include <sub\\x.h>"}},
        {"comment in the operand", "#include <local.h> /* x */\n", {"1129:#include <local.h>"}},
        {"no delimiter", "#include LOCAL_HEADER\n", {"1196:#include <>"}},
        {"bare include", "#include\n", {"1196:#include <>"}},
        {"bare include at the end of the file", "#include", {"1186:#include <>", "1196:#include <>"}},
        {"included twice", "#include \"local.h\"\n#include \"local.h\"\n", {"1321:#include <local.h>"}},
        {"listed name found beside the source", "#include \"string.h\"\n", {"1308:#include <string.h>"}},
        {"long base name", "#include \"" + longName + "\"\n", {"1131:#include <" + longName + ">"}},
    };
    for (const Case& c : cases) EXPECT_THAT(IncludeRules(c.line), ElementsAreArray(c.violations)) << c.name;

    // Here the main file is itself a header that includes its own name. Other findings may come
    // along, so the two rules only have to be among them, unlike the exact lists above.
    EXPECT_THAT(IncludeRules("#include \"self.h\"\n", 102, "self.h"),
                IsSupersetOf({"1281:#include <self.h>", "1278:#include <self.h>"}));
}

TEST(FirstStageInclude, NoBlankAfterIncludeTakesNoName) {
    MainRun run;
    // The second line shows that the run goes on after the faulty directive. A seq of -1 means
    // that EOF was never defined, so stdio.h was not read, while EDOM from errno.h has a seq of at
    // least 1.
    EXPECT_NE(run.Run("main.c", "#include<stdio.h>\n#include <errno.h>\n"), 0);
    EXPECT_EQ(run.p.GetSystemHeaderTables().headers.count("stdio.h"), 0u);
    EXPECT_EQ(run.p.GetMacroData("EOF").seq, -1);
    EXPECT_EQ(run.p.GetSystemHeaderTables().headers.count("errno.h"), 1u);
    EXPECT_GE(run.p.GetMacroData("EDOM").seq, 1);
}

TEST(FirstStageInclude, UserHeaderStandsInPlaceOfItsLine) {
    MainRun run;
    run.Write("src/a.h", "#ifndef A_H\n#define A_H (1)\nint a;\n#endif\n");
    const std::string main = "int before;\n#include \"a.h\"\nint after;\n";
    EXPECT_EQ(run.Run("main.c", main), 1);
    // Pre keeps the directive as written, and FullPre holds the header's text instead. There the
    // lines #ifndef, #define and #endif each leave an empty "\r\n" line, so the four lines of a.h
    // stay four lines, and the #include line adds none of its own.
    EXPECT_EQ(run.Pre(), "int before;\n#include \"a.h\"\nint after;\n");
    EXPECT_EQ(run.FullPre(), "int before;\n\r\n\r\nint a;\n\r\nint after;\n");
    EXPECT_TRUE(run.Violations().empty());
    const auto& names = run.p.GetIncludeNames();
    ASSERT_EQ(names.count("a.h"), 1u);
    EXPECT_EQ(names.at("a.h").second, run.Tree().Path("src/a.h"));
    // The header's record ends before the main file's, which ends last.
    const auto& table = run.p.GetIncludeStateTable();
    ASSERT_EQ(table.size(), 3u);  // the file auxiliary header, a.h, main.c
    EXPECT_EQ(table.at(2).relPath, "a.h");
    EXPECT_EQ(table.at(3).kind, 1);
}

// A header that names its neighbours relative to its own folder (lib/api.h including
// "detail/impl.h") has them read, as a compiler does; the usual folders still come first,
// and a <name> is not looked for beside the header.
TEST(FirstStageInclude, QuotedNameFoundBesideTheIncludingHeader) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::string include;
        std::vector<std::string> lines;
    };
    // The lines are expected in reading order: an included file's text comes before what follows
    // its directive. In the last case impl.h exists both beside api.h and below the source folder,
    // and only the latter may be read, so int beside; must not appear.
    const Case cases[] = {
        {"neighbour of the header",
         {{"src/lib/detail/impl.h", "int impl;\n"}},
         "#include \"detail/impl.h\"\n",
         {"int impl;", "int api;", "int after;"}},
        {"nested two headers deep",
         {{"src/lib/detail/impl.h", "#include \"inner.h\"\nint impl;\n"}, {"src/lib/detail/inner.h", "int inner;\n"}},
         "#include \"detail/impl.h\"\n",
         {"int inner;", "int impl;", "int api;", "int after;"}},
        {"the source folder comes first",
         {{"src/lib/detail/impl.h", "int beside;\n"}, {"src/detail/impl.h", "int source;\n"}},
         "#include \"detail/impl.h\"\n",
         {"int source;", "int api;", "int after;"}},
    };
    for (const Case& c : cases) {
        MainRun run;
        for (const auto& [path, text] : c.files) run.Write(path, text);
        // The directive stands first in api.h, so the neighbour's lines must come before int api;.
        run.Write("src/lib/api.h", c.include + "int api;\n");
        EXPECT_EQ(run.Run("main.c", "#include \"lib/api.h\"\nint after;\n"), 1) << c.name;
        EXPECT_THAT(TextLines(run.FullPre()), ElementsAreArray(c.lines)) << c.name;
    }

    MainRun angle;
    angle.Write("src/lib/detail/impl.h", "int impl;\n");
    angle.Write("src/lib/api.h", "#include <detail/impl.h>\nint api;\n");
    // Policy 1 keeps the run going although <detail/impl.h> is not found, so that there is an
    // output in which the text can be looked for.
    angle.Run("main.c", "#include \"lib/api.h\"\nint after;\n", 1);
    EXPECT_THAT(TextLines(angle.FullPre()), Not(Contains("int impl;")));
}

TEST(FirstStageInclude, HeaderWithoutLastLineEndKeepsTheLines) {
    MainRun run;
    // Neither header ends in a line end. If none were added, int o; would run into the text of the
    // next header and int t; into int after;, and the line numbers after them would shift.
    run.Write("src/open.h", "#ifndef O_H\n#define O_H (1)\nint o;");
    run.Write("src/text.h", "int t;");
    const std::string main = "#include \"open.h\"\n#include \"text.h\"\nint after;\n";
    EXPECT_EQ(run.Run("main.c", main), 1);
    EXPECT_EQ(LineCount(run.Pre()), 3);
    // open.h gives three lines, text.h one and the main file's own last line one. TextLines below
    // shows just three, as the lines left by the two guard directives hold no text.
    EXPECT_EQ(LineCount(run.FullPre()), 3 + 1 + 1);
    EXPECT_THAT(TextLines(run.FullPre()), ElementsAreArray({"int o;", "int t;", "int after;"}));
}

TEST(FirstStageInclude, EmptyHeaderWritesItsDirective) {
    MainRun run;
    run.Write("src/empty.h", "");
    EXPECT_EQ(run.Run("main.c", "#include \"empty.h\"\nint x;\n"), 1);
    EXPECT_EQ(run.Pre(), "#include \"empty.h\"\nint x;\n");
    // There is no header text to put in place of the line, so the directive itself stays and both
    // outputs are equal.
    EXPECT_EQ(run.FullPre(), run.Pre());
}

struct GuardCase {
    const char* name;
    const char* header;
    std::vector<std::string> places;  // rule@key:file of the header's guard rules
};

TEST(FirstStageInclude, IncludeGuardCheck) {
    const GuardCase cases[] = {
        {"guarded", "#ifndef X\n#define X (1)\nint a;\n#endif\n", {}},
        {"blank line after endif", "#ifndef X\n#define X (1)\n#endif\n\n", {"1268@1:h.h"}},
        {"second outer group", "#ifndef X\n#define X (1)\n#endif\n#ifdef Y\n#endif\n", {"1268@1:h.h"}},
        {"comment line first", "// guard\n#ifndef X\n#define X (1)\n#endif\n", {}},
        // One finding per header: at its first line that opens no guard.
        {"code before the guard", "int x;\nint y;\n#ifndef X\n#endif\n", {"1268@1:h.h"}},
        {"code before a guard not last", "\nint x;\n#ifndef X\n#endif\n\n", {"1268@2:h.h"}},
        {"guard without endif", "#ifndef X\n#define X (1)\nint a;\n", {"1251@1:h.h"}},
        {"if defined", "#if !defined(X)\n#define X (1)\n#endif\n", {}},
    };
    for (const GuardCase& c : cases) {
        MainRun run;
        run.Write("src/h.h", c.header);
        run.Run("main.c", "#include \"h.h\"\n");
        std::vector<std::string> guard;
        for (const std::string& place : run.Places()) {
            // Other rules may fire on these headers too. Comparing with rfind at position 0 is a
            // prefix test, so only the two guard rules reach the comparison.
            if (place.rfind("1268@", 0) == 0 || place.rfind("1251@", 0) == 0) guard.push_back(place);
        }
        EXPECT_THAT(guard, ElementsAreArray(c.places)) << c.name;
    }
}

TEST(FirstStageInclude, UnguardedHeaderReadTwiceIsOneFinding) {
    MainRun run;
    run.Write("src/h.h", "int x;\nint y;\n");
    run.Run("main.c", "#include \"h.h\"\n#include \"h.h\"\n");
    std::vector<std::string> guard;
    for (const std::string& place : run.Places()) {
        if (place.rfind("1268@", 0) == 0) guard.push_back(place);
    }
    EXPECT_THAT(guard, ElementsAreArray({"1268@1:h.h"}));
}

TEST(FirstStageInclude, IncludeGuardStart) {
    CFirstStageParser p;
    struct Case {
        const char* line;
        bool guard;
    };
    // The answer comes from the form of the line alone, as no macro is defined and no file is
    // open. One defined test, negated or in parentheses, counts as a guard; a plain #if X or a
    // test joined with && does not. A blank between # and the word is accepted, but a tab after
    // #ifndef is not.
    const Case cases[] = {
        {"#ifndef X_H\n", true},          {"#ifdef X_H\n", true},        {"# ifndef X\n", true},
        {"#if defined(X)\n", true},       {"#if !defined(X)\n", true},   {"#if (defined(X))\n", true},
        {"#if !(defined X)\n", true},    {"#if X\n", false},            {"#if defined(X) && Y\n", false},
        {"#define X 1\n", false},         {"int x;\n", false},           {"#if\n", false},
        {"#ifndef\tX\n", false},          {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(p.IsIncludeGuardStart(c.line), c.guard) << c.line;
}

TEST(FirstStageInclude, PragmaInAHeader) {
    MainRun run;
    run.Write("src/h.h", "#pragma once\nint a;\n");
    run.Run("main.c", "#include \"h.h\"\n");
    // The failed test of the first directive line is the last one: no guard check.
    EXPECT_THAT(run.Violations(), ElementsAreArray({"1268:#ifdef", "1045:pargma"}));
}

// The rule records of a run that come from one file.
int RecordsOfFile(const MainRun& run, const std::string& file) {
    int count = 0;
    for (const std::string& place : run.Places()) {
        // A place reads rule@key:file, for example 1268@1:h.h, so the file is what follows the
        // first colon. A place without a colon is not counted.
        const std::size_t colon = place.find(':');
        if (colon != std::string::npos && place.substr(colon + 1) == file) ++count;
    }
    return count;
}

// A header that says #pragma once (in a taken group) is read once per run however it is
// named: a second #include of it stands as its own line, and neither its lines nor its
// rule records come again. main.c includes a.h and b.h, and both include the shared header.
TEST(FirstStageInclude, PragmaOnceHeaderIsReadOncePerRun) {
    struct Case {
        const char* name;
        std::string shared;      // src/c.h
        std::string nameInB;     // how b.h names it
        bool viaLink;            // src/link.h is a symbolic link to c.h
        int readings;
    };
    const std::string body = "int c;\n#define C_VALUE 1\n";
    const Case cases[] = {
        {"same name", "#pragma once\n" + body, "c.h", false, 1},
        {"through a folder and back", "#pragma once\n" + body, "sub/../c.h", false, 1},
        {"symbolic link", "#pragma once\n" + body, "link.h", true, 1},
        {"in a taken group", "#if 1\n#pragma once\n#endif\n" + body, "c.h", false, 1},
        {"in a group not taken", "#if 0\n#pragma once\n#endif\n" + body, "c.h", false, 2},
        {"other pragma", "#pragma pack\n" + body, "c.h", false, 2},
    };
    for (const Case& c : cases) {
        // The records of one reading: a run that includes the header once.
        MainRun single;
        // This run supplies the number of records that one reading gives, so the test needs no
        // fixed count that would change with every new rule.
        single.Write("src/c.h", c.shared);
        single.Write("src/a.h", "#include \"c.h\"\nint a;\n");
        single.Run("main.c", "#include \"a.h\"\n");

        MainRun run;
        run.Write("src/c.h", c.shared);
        // The link is made after c.h is written, since the src folder has to exist by then.
        if (c.viaLink) std::filesystem::create_symlink(run.Tree().Path("src/c.h"), run.Tree().Path("src/link.h"));
        run.Write("src/a.h", "#include \"c.h\"\nint a;\n");
        run.Write("src/sub/keep", "");
        const std::string includeInB = "#include \"" + c.nameInB + "\"";
        run.Write("src/b.h", includeInB + "\nint b;\n");
        const std::string main = "#include \"a.h\"\n#include \"b.h\"\nint after;\n";
        EXPECT_EQ(run.Run("main.c", main), 1) << c.name;
        EXPECT_EQ(run.Pre(), main) << c.name;

        // a.h includes the shared header before its own line, so int c; comes before int a;. The
        // third line tells the cases apart: with one reading, b.h's directive is left as text, and
        // with two, int c; comes again.
        std::vector<std::string> lines{"int c;", "int a;"};
        lines.push_back(c.readings == 1 ? includeInB : "int c;");
        lines.insert(lines.end(), {"int b;", "int after;"});
        EXPECT_THAT(TextLines(run.FullPre()), ElementsAreArray(lines)) << c.name;

        // A second reading adds the records of the lines keyed by the output line.
        const int records = RecordsOfFile(run, "c.h") + RecordsOfFile(run, "link.h");
        // Records are counted under both names, so a second reading through link.h could not hide.
        // One reading must match the single run exactly, and two readings must give more.
        if (c.readings == 1) {
            EXPECT_EQ(records, RecordsOfFile(single, "c.h")) << c.name;
        } else {
            EXPECT_GT(records, RecordsOfFile(single, "c.h")) << c.name;
        }
        int sharedStates = 0;
        // The map has an entry for each reading of a file, so the entries that end in c.h or
        // link.h count the readings directly.
        for (const auto& [number, path] : run.p.GetIncludePathMap()) {
            sharedStates += platform::FileName(path) == "c.h" || platform::FileName(path) == "link.h" ? 1 : 0;
        }
        EXPECT_EQ(sharedStates, c.readings) << c.name;
        // Skipping the second reading must not lose the macro that the first one defined.
        EXPECT_EQ(run.p.GetMacroData("C_VALUE").text, "1") << c.name;
    }
}

// The #include line of a header not read again keeps its own rules.
TEST(FirstStageInclude, PragmaOnceKeepsTheRulesOfTheIncludeLine) {
    MainRun run;
    run.Write("src/c.h", "#pragma once\nint c;\n");
    EXPECT_EQ(run.Run("main.c", "#include \"c.h\"\n#include \"c.h\"\nint after;\n"), 1);
    // The second directive is not followed, but it is still checked, so the rule for a header
    // included twice fires. Contains is enough here, because the header may bring findings of its
    // own.
    EXPECT_THAT(run.Violations(), Contains("1321:#include <c.h>"));
    EXPECT_THAT(TextLines(run.FullPre()), ElementsAreArray({"int c;", "#include \"c.h\"", "int after;"}));
    EXPECT_EQ(run.Pre(), "#include \"c.h\"\n#include \"c.h\"\nint after;\n");
}

// A #pragma once of the main file does not mark it: a header that includes the main file
// reads it in place, and only that copy's #pragma once keeps it from being read a third time.
TEST(FirstStageInclude, PragmaOnceOfTheMainFileChangesNothing) {
    MainRun run;
    // main.c gives int m; and opens a.h, which reads main.c again and gives the second int m;.
    // That copy opens a.h once more, and now its #include "main.c" stays as text, which ends the
    // chain before the include limit.
    run.Write("src/a.h", "#include \"main.c\"\n");
    run.Run("main.c", "#pragma once\nint m;\n#include \"a.h\"\n");
    EXPECT_THAT(TextLines(run.FullPre()), ElementsAreArray({"int m;", "int m;", "#include \"main.c\""}));
    EXPECT_FALSE(run.p.IsIncludeLimitReached());
}

TEST(FirstStageInclude, MissingHeaderIsReported) {
    for (int policy : {0, 1}) {
        MainRun run;
        const std::string main = "#include \"first.h\"\n#include \"second.h\"\nint x;\n";
        // Under policy 0 the run stops at first.h, with one error message and the result 0. Under
        // policy 1 it goes on to second.h, so there are two messages and the result 1000, and
        // linclude.err holds only the name that was missing last.
        int result = run.Run("main.c", main, policy);
        EXPECT_EQ(result, policy == 0 ? 0 : 1000);
        std::string err = run.Tree().Read(platform::JoinPath(run.Prog(), "linclude.err"));
        EXPECT_EQ(err, policy == 0 ? "first.h" : "second.h");
        std::vector<mainrun_test::Message> errors;
        for (const auto& m : run.Messages()) {
            // Other messages are sent during a run as well, so only the errors are gathered and
            // counted.
            if (std::get<0>(m) == platform::WM_ANLY_ERROR) errors.push_back(m);
        }
        EXPECT_EQ(errors.size(), policy == 0 ? 1u : 2u);
        for (const auto& m : errors) {
            EXPECT_EQ(std::get<1>(m), 1u);
            EXPECT_EQ(std::get<2>(m), 0);
        }
        if (policy == 1) {
            EXPECT_EQ(run.Pre(), main);
        }
    }
}

// A missing header is decided the same wherever its #include stands: under policy 0 the
// run stops at it (the lines after it are not read), under policy 1 it goes on and the run
// ends with the result that tells a header was missing.
TEST(FirstStageInclude, MissingHeaderInEveryContext) {
    const struct {
        const char* name;
        std::string main;
        std::string header;  // src/h.h when not empty
    } cases[] = {
        {"main file", "#include \"gone.h\"\nint after;\n", ""},
        {"taken #if branch", "#if 1\n#include \"gone.h\"\n#endif\nint after;\n", ""},
        {"taken #ifdef branch", "#define D\n#ifdef D\n#include \"gone.h\"\n#endif\nint after;\n", ""},
        {"#else branch", "#if 0\n#else\n#include \"gone.h\"\n#endif\nint after;\n", ""},
        {"#elif branch", "#if 0\n#elif 1\n#include \"gone.h\"\n#endif\nint after;\n", ""},
        {"nested group", "#if 1\n#if 1\n#include \"gone.h\"\n#endif\n#endif\nint after;\n", ""},
        {"header", "#include \"h.h\"\nint after;\n", "#include \"gone.h\"\nint inner;\n"},
        {"group of a header", "#include \"h.h\"\nint after;\n",
         "#ifndef H\n#define H\n#include \"gone.h\"\n#endif\n"},
    };
    for (const auto& c : cases) {
        for (int policy : {0, 1}) {
            MainRun run;
            if (!c.header.empty()) run.Write("src/h.h", c.header);
            const int result = run.Run("main.c", c.main, policy);
            EXPECT_EQ(result, policy == 0 ? 0 : 1000) << c.name << ", policy " << policy;
            EXPECT_EQ(run.Tree().Read(platform::JoinPath(run.Prog(), "linclude.err")), "gone.h") << c.name;
            // Both sides are booleans: int after; must be in the output under policy 1 and must be
            // absent under policy 0.
            EXPECT_EQ(run.Pre().find("int after;") != std::string::npos, policy != 0)
                << c.name << ", policy " << policy;
        }
    }
}

TEST(FirstStageInclude, UnreadableHeaderCountsAsMissing) {
    // /proc/self/mem is a regular file that cannot be read from its start.
    if (platform::ReadFile("/proc/self/mem")) GTEST_SKIP() << "/proc/self/mem is readable here";
    MainRun run("/proc/self");
    EXPECT_EQ(run.Run("main.c", "#include \"mem\"\nint x;\n", 0), 0);
    EXPECT_EQ(run.Tree().Read(platform::JoinPath(run.Prog(), "linclude.err")), "mem");
    // This has to be an ASSERT, since back() on an empty list is undefined and an EXPECT would let
    // the test go on to it.
    ASSERT_FALSE(run.Messages().empty());
    EXPECT_EQ(std::get<0>(run.Messages().back()), platform::WM_ANLY_ERROR);
}

TEST(FirstStageInclude, HeadersIncludingEachOtherTerminate) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    // None of these headers has a guard, so only the include limit can end the reading. The one
    // that includes itself twice is the hardest: each level doubles the number of readings, so n
    // levels would open 2^n files.
    const Case cases[] = {
        {"two headers", {{"src/a.h", "#include \"b.h\"\nint a;\n"}, {"src/b.h", "#include \"a.h\"\nint b;\n"}}},
        {"itself twice", {{"src/a.h", "#include \"a.h\"\n#include \"a.h\"\n"}}},
        {"in an active group", {{"src/a.h", "#if 1\n#include \"a.h\"\n#endif\n"}}},
    };
    for (const Case& c : cases) {
        MainRun run;
        for (const auto& [path, text] : c.headers) run.Write(path, text);
        // Reaching the limit ends the run with 0, and the stack has to be empty afterwards, which
        // shows that every file opened on the way was also closed.
        EXPECT_EQ(run.Run("main.c", "#include \"a.h\"\nint x;\n"), 0) << c.name;
        EXPECT_TRUE(run.p.IsIncludeLimitReached()) << c.name;
        EXPECT_TRUE(run.p.GetIncludeStack().empty()) << c.name;
    }
}

TEST(FirstStageInclude, SystemHeaderBringsItsDeclarations) {
    MainRun run;
    // The names in sys_incl.txt make these headers system headers, so the list has to be written
    // before the run starts. Their directives then stay in the output, and only their declarations
    // and macros are taken over: MY_LIMIT becomes 10 in the last line.
    platform::WriteFile(platform::JoinPath(run.Prog(), "sys_incl.txt"), "myhdr.h\nwindows.h\n");
    run.Write("src/myhdr.h", "#define MY_LIMIT 10\nstruct point { int x; int y; };\ntypedef unsigned int uint_t;\nint counter;\n");
    run.Write("src/windows.h", "typedef int BOOL;\n");
    const std::string main = "#include <myhdr.h>\n#include <myhdr.h>\n#include <windows.h>\nint x = MY_LIMIT;\n";
    EXPECT_EQ(run.Run("main.c", main), 1);
    EXPECT_EQ(run.Pre(), "#include <myhdr.h>\n#include <myhdr.h>\n#include <windows.h>\nint x = 10;\n");
    EXPECT_EQ(run.p.GetSystemHeaderTables().headers.count("myhdr.h"), 1u);
    EXPECT_EQ(run.p.GetSystemHeaderTables().structs.size(), 1u);
    EXPECT_EQ(run.p.GetSystemHeaderTables().variables.count("counter"), 1u);
    EXPECT_EQ(run.p.GetSystemHeaderTables().typedefsByName.count("uint_t"), 1u);
    // The windows.h written above declares only BOOL, so HANDLE cannot come from its text; the
    // entry is supplied when a header of that name is read.
    auto handle = run.p.GetSystemHeaderTables().typedefsByName.find("HANDLE");
    ASSERT_NE(handle, run.p.GetSystemHeaderTables().typedefsByName.end());
    EXPECT_EQ(handle->second.name, "int");
    // myhdr.h is included twice and has no guard, yet the only finding is the one for the repeated
    // #include.
    EXPECT_THAT(run.Violations(), ElementsAreArray({"1321:#include <myhdr.h>"}));
}

TEST(FirstStageInclude, MergeKeepsTheFirstDeclaration) {
    preprocess::SystemHeaderTables tables;
    StructData s1;
    s1.typeName = "struct s";
    s1.typeNumber = 1;
    StructData s2 = s1;
    s2.typeNumber = 2;
    TypedefData t1;
    t1.name = "int";
    t1.secondText = "A";
    TypedefData t2 = t1;
    t2.secondText = "B";
    VariantData v;
    v.name = "g";
    tables.Merge({s1}, {}, {}, {t1}, {v});
    // The second merge brings a struct of the same name with type number 2, which must not replace
    // number 1. t1 comes again and adds nothing, while t2 has the same type int but the new name
    // B, so two typedefs are found under int and two by name.
    tables.Merge({s2}, {}, {}, {t1, t2}, {v});
    EXPECT_EQ(tables.structs.at("struct s").typeNumber, 1);
    EXPECT_EQ(tables.typedefsByType.count("int"), 2u);
    EXPECT_EQ(tables.typedefsByName.size(), 2u);
    EXPECT_EQ(tables.variables.size(), 1u);
}

// Every file below the folder, as paths relative to it.
std::set<std::string> FilesBelow(const std::string& folder) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Folders are left out, and the paths are made relative so that they can be compared with
        // plain prefixes, wherever the run's tree lies.
        if (entry.is_regular_file()) files.insert(std::filesystem::relative(entry.path(), folder).string());
    }
    return files;
}

TEST(FirstStageInclude, OutputsStayBelowTheAuxFolder) {
    MainRun run;
    // The listed name is spelled just as in the directive below. From proj/src, sub/../../../up
    // leads to the folder up beside proj, so an output path built from the name without care would
    // leave the auxiliary folder.
    platform::WriteFile(platform::JoinPath(run.Prog(), "sys_incl.txt"), "sub/../../../up/sys.h\n");
    run.Write("up/sys.h", "#define FROM_SYS 1\n");
    run.Write("up/user.h", "int user;\n");
    // This creates proj/src/sub, which the paths through sub/.. need in order to resolve.
    run.Write("proj/src/sub/keep", "");
    const std::string main = run.Write("proj/src/main.c",
                                       "#include <sub/../../../up/sys.h>\n#include \"../../up/user.h\"\n"
                                       "#include \"sub/../../../up/user.h\"\nint x = FROM_SYS;\n");
    // The files are listed before the run, so that the loop below looks only at those that the run
    // created.
    std::set<std::string> before = FilesBelow(run.Tree().Root());
    EXPECT_EQ(run.RunFile(main, 1, run.Tree().Path("proj")), 1);
    // This proves that the system header was really found and read, since otherwise the check of
    // the output paths could pass without any output for it.
    EXPECT_EQ(run.p.GetMacroData("FROM_SYS").text, "1");
    for (const std::string& file : FilesBelow(run.Tree().Root())) {
        // linclude.err belongs beside the program and is the one new file allowed outside the
        // auxiliary folder.
        if (before.count(file) > 0 || file == "prog/linclude.err") continue;
        EXPECT_EQ(file.rfind("prog/proj/auxfiles/", 0), 0u) << file;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
