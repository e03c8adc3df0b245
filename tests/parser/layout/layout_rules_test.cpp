// The source-line tests of the layout rules: each rule's construct written on the line,
// the same text only in a comment or a literal, and the near misses that a plain search
// for the finding's characters would take; the source files read into their lines.
#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>
#include <random>
#include <string>

#include "parser/layout/layout_rules.h"
#include "parser/layout/source_text_lines.h"
#include "parser/preprocess/header_file_cache.h"
#include "platform/files.h"

namespace KELVO_TEST_UNIT {

namespace {

// Each row sends one line through SourceLineShows and leaves the last argument at its default. A
// row such as DECLP(q) with the text *q expects false because the line itself holds no star,
// whatever the macro's name may suggest.
TEST(LayoutRules, SourceLineShowsTheConstructOfItsRule) {
    struct Case {
        int rule;
        const char* line;
        // The form of the text depends on the rule. For 1286 it spans a line break, and a line
        // that holds either half counts: both "char *" and "bfd_strdup (const char *s)" expect
        // true. For 1282 it is the first 20 characters of the line followed by a dot.
        const char* text;
        bool shows;
    } cases[] = {
        {1319, "  x = ((a));\n", "()", true},
        {1319, "  x = ( a + b );\n", "()", true},
        {1319, "  x += (a);\n", "()", true},
        {1319, "  SETOBJ(ra, rb);\n", "()", false},
        {1319, "  if (a == (b)) x = 1;\n", "()", false},
        {1319, "  x = y; /* ((z)) */\n", "()", false},
        {1319, "  s = \"((\";\n", "()", false},
        {1232, "  x = 1; y = 2;\n", "x = 1; y = 2;", true},
        {1232, "  for (i = 0; i < n; i++) x++;\n", "", false},
        {1232, "  /* Flag word; legal values follow.  */\n", "", false},
        {1232, "  x = 1;  // then; more\n", "", false},
        {1261, "  y = a+1;\n", "a+", true},
        {1261, "  if (cnt!=0)\n", "cnt!=", true},
        {1261, "  if (x.Cnt != 0)\n", "cnt!=", false},
        {1261, "  y = a == b;\n", "a=", false},
        {1261, "  p->next = q;\n", "p-", false},
        {1287, "  g(a,2);\n", ",2", true},
        {1287, "  g (a,\n", ",\n(", false},
        {1287, "  g (a, 2);  /* a,b */\n", ",b", false},
        {1166, "  char *r;\n", "*r", true},
        {1166, "  DECLP(q);\n", "*q", false},
        {1188, "  char  *p;\n", "char *", true},
        {1188, "  DP(t);\n", "char *", false},
        {1286, "char *\n", "*\nbfd_strdup", true},
        {1286, "bfd_strdup (const char *s)\n", "*\nbfd_strdup", true},
        {1286, "  x = y;\n", "*\nbfd_strdup", false},
        {1265, "  g\t(a, 3);\n", "g (", true},
        {1265, "  CALLG(a);\n", "g (", false},
        {1264, "  y = arr [1];\n", "arr [", true},
        {1263, "  y = s -> val;\n", "s ->", true},
        {1263, "  y = GETV(s);\n", "s ->", false},
        {1262, "  y = sizeof (int);\n", "sizeof (", true},
        {1294, "  for (i = 0;i < 3; i++)\n", ";i", true},
        {1294, "  for (i = 0; i < 3; i++)\n", ";i", false},
        {1259, "  int e,h;\n", "e,h", true},
        {1259, "  TWO(c, d);\n", "c,d", false},
        {1260, "  if(a) return;\n", "if", true},
        {1260, "  CHECK(a);\n", "if", false},
        {1260, "  if (a) return; /* if(b) */\n", "if", false},
        {1314, "  }\n", "if", true},
        {1314, "    return true;\n", "if", false},
        {1143, "   still /* here\n", "still /* her", true},
        {1306, "int f (void)\n", "f", true},
        {1306, "f (void)\n", "f", false},
        {1282, "    y = 0; /* a long comment */\n", "    y = 0; /* a long.", true},
        {1282, "    y = LONGX(a);\n", "    y = (a + aaaaaaa.", false},
        {1076, "  if (a) x = 1;\n", "if", true},
        {1076, "  CHECK(a);\n", "if", false},
        {1076, "  CHECK(a); /* if not */\n", "if", false},
        {1076, "  ifdef_x = 1;\n", "if", false},
        {1007, "  } else x = 2;\n", "else", true},
        {1007, "  OTHERWISE x = 2;\n", "else", false},
        {1391, "  else if (b) x = 3;\n", "else", true},
        {1006, "  for (i = 0; i < n; i++) x++;\n", "for", true},
        {1006, "  EACH(i, n) x++;\n", "for", false},
        {1006, "  s = \"while\";\n", "while", false},
    };
    for (const Case& c : cases) {
        // SourceLineShows answers true for a rule that is not judged on the line, so a row
        // expecting true would still pass if its rule dropped out of the set. This check rules
        // that out.
        EXPECT_TRUE(layout::IsLayoutRuleNumber(c.rule)) << c.rule;
        EXPECT_EQ(layout::SourceLineShows(c.rule, c.line, c.text), c.shows) << c.rule << " on \"" << c.line << "\"";
    }
}

// For a rule outside the layout set the answer is true whatever the line and the text hold, here
// "anything" against a line without that word. A caller that drops findings whose line does not
// show them would therefore keep these.
TEST(LayoutRules, OtherRulesAreNotJudgedOnTheLine) {
    for (int rule : {1008, 1017, 1044, 1180, 1130}) {
        EXPECT_FALSE(layout::IsLayoutRuleNumber(rule)) << rule;
        EXPECT_TRUE(layout::SourceLineShows(rule, "  x = 1;\n", "anything")) << rule;
    }
}

// The line is 119 characters and its break, 120 in all, and it shows the finding only when that
// total is greater than the limit: 120 is not greater than 120, but it is greater than 119. If the
// break were left out of the count, the limit of 119 would give false.
TEST(LayoutRules, LineLengthCountsTheLineBreakAgainstTheLimit) {
    const std::string line = std::string(119, 'x') + "\n";
    // The text has to match the start of the line, its first 20 characters and a dot, so that the
    // limit alone decides between the calls below.
    const std::string text = std::string(20, 'x') + ".";
    EXPECT_FALSE(layout::SourceLineShows(1282, line, text, 120));
    EXPECT_TRUE(layout::SourceLineShows(1282, line, text, 119));
    // A limit of 0 must not suppress the finding.
    EXPECT_TRUE(layout::SourceLineShows(1282, line, text, 0));
}

TEST(LayoutRules, CodeOfLineBlanksCommentsAndOptionallyLiterals) {
    struct Case {
        const char* line;
        // When true, the contents of string and character literals are blanked too, but their
        // quotes stay. The escaped quote in '\'' does not end the literal, so the backslash and
        // the quote after it become two spaces.
        bool literals;
        const char* code;
    } cases[] = {
        {"a = 1; // c\n", false, "a = 1;     \n"},
        {"a /* x */ + b\n", false, "a         + b\n"},
        {"s = \"a;b\";\n", false, "s = \"a;b\";\n"},
        {"s = \"a;b\";\n", true, "s = \"   \";\n"},
        {"c = '\\'';\n", true, "c = '  ';\n"},
        {"a; /* open\n", false, "a;        \n"},
    };
    for (const Case& c : cases) EXPECT_EQ(layout::CodeOfLine(c.line, c.literals), c.code) << c.line;
}

TEST(SourceTextLines, LinesKeepTheirBreaksAndMissingOnesAreNone) {
    std::random_device rd;
    // The random number in the folder's name keeps test processes that run at the same time from
    // sharing, or deleting, each other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("kelvo_layout_" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "a.c").string();
    // One line ends in CR LF, one in LF and the last in nothing, so each way a line can end is
    // read back from a single file.
    platform::WriteFile(path, "one\r\ntwo\nthree");
    SourceTextLines lines;
    // value_or turns an absent line into "none", so a failure prints as a mismatch and an empty
    // optional is never dereferenced.
    EXPECT_EQ(lines.Line(path, 1).value_or("none"), "one\r\n");
    EXPECT_EQ(lines.Line(path, 2).value_or("none"), "two\n");
    EXPECT_EQ(lines.Line(path, 3).value_or("none"), "three");
    // Line numbers start at 1, so 0 has no line, and neither has the number after the last one. A
    // file that is missing or has an empty name gives the same empty result.
    EXPECT_FALSE(lines.Line(path, 4));
    EXPECT_FALSE(lines.Line(path, 0));
    EXPECT_FALSE(lines.Line((folder / "missing.c").string(), 1));
    EXPECT_FALSE(lines.Line("", 1));
    std::filesystem::remove_all(folder);
}

// The lines of a settled file are split once for the process and shared by later runs;
// a run after the file changed reads the new lines, and each run keeps the lines it read.
TEST(SourceTextLines, ALaterRunReadsAFileThatChangedSince) {
    std::random_device rd;
    const auto folder = std::filesystem::temp_directory_path() / ("kelvo_layout_" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "a.h").string();
    // Sets the file's time one hour back, so that it counts as settled and not as just written. It
    // has to be called again after each write, which renews the time.
    const auto age = [&] {
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    };
    platform::WriteFile(path, "first\nsecond\n");
    age();
    preprocess::HeaderFileCache::Instance().BeginSource();
    SourceTextLines firstRun;
    EXPECT_EQ(firstRun.Line(path, 2).value_or("none"), "second\n");
    // No BeginSource comes between the first run and this one, so both read within the same
    // source.
    SourceTextLines secondRun;
    EXPECT_EQ(secondRun.Line(path, 1).value_or("none"), "first\n");

    // The new text is also shorter, 8 bytes against 13, so the two states of the file differ in
    // size as well as in time.
    platform::WriteFile(path, "changed\n");
    age();
    // Comes after the rewrite and before the third run, so that the run starts with a new source
    // on the process-wide cache.
    preprocess::HeaderFileCache::Instance().BeginSource();
    SourceTextLines thirdRun;
    EXPECT_EQ(thirdRun.Line(path, 1).value_or("none"), "changed\n");
    // The new text has one line; getting "second" here would mean that old lines were served.
    EXPECT_FALSE(thirdRun.Line(path, 2));
    EXPECT_EQ(firstRun.Line(path, 1).value_or("none"), "first\n");
    std::filesystem::remove_all(folder);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
