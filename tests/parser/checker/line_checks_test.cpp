// The line pass over the .ref text: comment blocks (.ano) and blank lines (.bla), the line
// rules 1282, 1143 and 1119 with the owners of their lines, whole lines whatever their
// length or line ends, and the files the run writes from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "parser/checker/checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

struct Comment {
    int start;
    int end;
    int kind;
    int blanks;
    int textLines;
    bool operator==(const Comment&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Comment& c) {
    return out << '{' << c.start << ' ' << c.end << ' ' << c.kind << ' ' << c.blanks << ' ' << c.textLines << '}';
}

// Line n of the .ref text comes from line n of the source at sourcePath, which holds the
// given text: the line maps of a source that the reformatter left as it was.
void MapLinesOneToOne(CRuleChecker& checker, const std::string& sourcePath, const std::string& text) {
    platform::WriteFile(sourcePath, text);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    CRuleChecker::LineMap lineMap;
    CRuleChecker::LineInfoMap lineInfo;
    for (int line = 1; line <= lines; ++line) {
        lineMap[line] = SourceLineEntry{line, line, 1};
        LineRangeEntry range;
        range.start = range.end = line;
        lineInfo[1][line] = range;
    }
    checker.SetLineMap(std::move(lineMap));
    checker.SetLineInfoMap(std::move(lineInfo));
    checker.SetLineFileMap({{1, sourcePath}});
}

// The line pass alone over a text, on a checker whose walk has not run.
class LinePass {
public:
    explicit LinePass(int lineLimit = 0) { run.checker.SetLineLengthLimit(lineLimit); }
    void Check(const std::string& text) {
        const std::string path = run.Prog() + "/auxfiles/pass.ref";
        platform::WriteFile(path, text);
        run.checker.RefLines().CheckRefFile(path);
    }
    // The same text as the .ref and as the source it was made from, line for line.
    void CheckAsSource(const std::string& text) {
        MapLinesOneToOne(run.checker, run.Prog() + "/pass.c", text);
        Check(text);
    }
    std::vector<Comment> Comments() const {
        std::vector<Comment> out;
        for (const AnotateData& a : run.checker.GetCommentList()) {
            out.push_back({a.startLine, a.endLine, a.commentKind, a.extraCount, a.contentLines});
        }
        return out;
    }
    std::set<int> Blanks() const { return run.checker.GetBlankLineTable(); }
    // (line, text) of each finding of the rule.
    std::vector<std::pair<int, std::string>> Findings(rules::RuleId rule) const {
        std::vector<std::pair<int, std::string>> out;
        for (const ViolationEntry& v : run.ViolationsOf(rule)) out.emplace_back(v.line, v.message);
        return out;
    }
    CheckerRun run;
};

TEST(LineChecks, CommentBlocksAndBlankLines) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Comment> comments;
        std::set<int> blanks;
    } cases[] = {
        {"a block on lines 3 to 7", "int a ;\n\n/*\nword\n\n****\n*/\n", {{3, 7, 400, 1, 1}}, {2, 5}},
        {"two line comments", "// one\n//\n", {{1, 1, 401, 0, 1}, {2, 2, 401, 0, 0}}, {}},
        {"a comment after code", "x = 1 ; /* c */\ny = 2 ; // d\n", {}, {}},
        {"two blocks with code between", "/* a */ x = 1 ; /* b */\n", {{1, 1, 400, 0, 1}, {1, 1, 400, 0, 1}}, {}},
        {"a block that closes and opens again", "/* a\nb */ c /* d\n\n e */\n",
         {{1, 2, 400, 0, 2}, {2, 4, 400, 1, 2}}, {3}},
        {"a one-line block keeps no blank lines", "/* a */\n\n", {{1, 1, 400, 0, 1}}, {2}},
        {"a block open at the end adds nothing", "/* never closed\n x\n\n", {}, {3}},
        {"indented comments", "  \t// x\n\t/* y */\n", {{1, 1, 401, 0, 1}, {2, 2, 400, 0, 1}}, {}},
        {"a last line of blanks is passed over", "x ;\n   ", {}, {}},
        {"lines of blanks and tabs", "x ;\n \t \n\t\n", {}, {2, 3}},
    };
    for (const auto& c : cases) {
        LinePass pass;
        pass.Check(c.text);
        EXPECT_EQ(pass.Comments(), c.comments) << c.name;
        EXPECT_EQ(pass.Blanks(), c.blanks) << c.name;
        EXPECT_TRUE(pass.run.Violations().empty()) << c.name;
    }
}

TEST(LineChecks, CarriageReturnsReadLikePlainLineEnds) {
    const std::string unix = "int a ;\n\n/*\nword\n  \n****\n*/\n// c\n";
    std::string windows;
    for (char c : unix) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    LinePass plain(8);
    plain.CheckAsSource(unix);
    LinePass crlf(8);
    crlf.CheckAsSource(windows);
    EXPECT_EQ(crlf.Comments(), plain.Comments());
    EXPECT_EQ(crlf.Comments(), (std::vector<Comment>{{3, 7, 400, 1, 1}, {8, 8, 401, 0, 1}}));
    EXPECT_EQ(crlf.Blanks(), (std::set<int>{2, 5}));
    // The length is the source line's as read: "int a ;\n" is 8 bytes with its line break,
    // "int a ;\r\n" is 9.
    EXPECT_TRUE(plain.Findings(rules::kLineTooLong).empty());
    EXPECT_EQ(crlf.Findings(rules::kLineTooLong), (std::vector<std::pair<int, std::string>>{{1, "int a ;\r\n."}}));
}

TEST(LineChecks, NestedCommentOpeners) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<int, std::string>> findings;
    } cases[] = {
        {"opened, nested and closed on one line", "/* a /* b */\n", {{1, "/* a /* b *"}}},
        {"nested without a closer on the opening line", "/* a /* b\nc\n*/\n", {}},
        {"a later line of the same comment", "/* a /* b\nstill /* here\n*/\n", {{2, "still /* her"}}},
        {"a nested opener before the closer", "/* a\n  x /* y */\n", {{2, "x /* y *"}}},
        {"a closer before the next opener", "/* a\nb */ /* c */\n", {}},
        {"an opener after the closer, nested", "/* a\nb */ /* c /* d */\n", {{2, "b */ /* c /* d */\n"}}},
        {"a comment after code is not looked into", "x ; /* a /* b */\n", {}},
        {"the cut keeps a character whole", "/* a\nstill /* \xC3\xA9\n*/\n", {{2, "still /* "}}},
    };
    for (const auto& c : cases) {
        LinePass pass;
        pass.Check(c.text);
        EXPECT_EQ(pass.Findings(rules::kNestedCommentOpener), c.findings) << c.name;
    }
}

TEST(LineChecks, IncludeAfterCodeOfTheSameSourceLine) {
    // Formatted lines 1 and 2 come from source line 5, line 3 from 6, line 5 from 7;
    // line 4 is not in the map.
    CRuleChecker::LineMap lines;
    for (auto [formatted, source] : {std::pair{1, 5}, {2, 5}, {3, 6}, {5, 7}, {6, 7}, {7, 7}}) {
        lines[formatted] = SourceLineEntry{source, formatted, 0};
    }
    LinePass pass;
    pass.run.checker.SetLineMap(lines);
    pass.Check("int a ;\n#include <stdio.h>\n#include <string.h>\n#include <ctype.h>\n"
               "b ( ) ;\n#  include ab\n#include a\n");
    // Line 6: "include ab" with its line break is 11 characters; line 7's 10 are too few.
    EXPECT_EQ(pass.Findings(rules::kIncludeAfterCode),
              (std::vector<std::pair<int, std::string>>{{2, "#include <stdio.h>"}, {6, "#  include ab"}}));
}

TEST(LineChecks, LongLinesAreWholeAndTheirTextKeepsCharactersWhole) {
    const std::string longLine(5000, 'x');
    LinePass pass(120);
    pass.CheckAsSource("int a ;\n" + longLine + "\n// after\n" + std::string(18, 'b') + "\xE4\xB8\xAD" + std::string(120, 'c') +
               "\n" + std::string(119, 'd') + "\n" + std::string(120, 'e') + "\n");
    // The 5000-byte line is line 2 only: the comment after it is on line 3.
    EXPECT_EQ(pass.Comments(), (std::vector<Comment>{{3, 3, 401, 0, 1}}));
    EXPECT_EQ(pass.Findings(rules::kLineTooLong), (std::vector<std::pair<int, std::string>>{
                                       {2, std::string(20, 'x') + "."},
                                       {4, std::string(18, 'b') + "."},
                                       {6, std::string(20, 'e') + "."},  // 121 with its line break
                                   }));
}

// The fixture: long lines, tabs and trailing blanks, walked and checked as a file.
TEST(LineChecks, FixtureWithLongLinesTabsAndTrailingBlanks) {
    struct Case {
        int limit;
        std::vector<int> lines;
    } cases[] = {{44, {7, 16}}, {43, {1, 7, 16}}, {67, {}}, {66, {7}}};
    for (const auto& c : cases) {
        CheckerRun run;
        run.checker.SetLineLengthLimit(c.limit);
        const std::string text = checker_test::Fixture("line_checks.c.ref");
        MapLinesOneToOne(run.checker, run.Prog() + "/line_checks.c", text);
        ASSERT_EQ(run.Run("line_checks.c", text), 1);
        std::vector<int> lines;
        for (const ViolationEntry& v : run.ViolationsOf(rules::kLineTooLong)) {
            lines.push_back(v.line);
            if (v.line == 7) {
                EXPECT_EQ(v.message, "\treturn a + 1 ;\t// t.");
                EXPECT_EQ(v.kind, 39);  // inside helper, function 1
                EXPECT_EQ(v.scopeId, 1);
            } else {
                EXPECT_EQ(v.kind, 36);
                EXPECT_EQ(v.scopeId, 0);
            }
        }
        EXPECT_EQ(lines, c.lines) << c.limit;
        EXPECT_TRUE(run.ViolationsOf(rules::kNestedCommentOpener).empty());
        EXPECT_TRUE(run.ViolationsOf(rules::kIncludeAfterCode).empty());
        EXPECT_EQ(run.checker.GetBlankLineTable(), (std::set<int>{4, 9}));

        const std::string base = GetAuxFilePath("", "/src/line_checks.c", run.Prog());
        EXPECT_EQ(platform::ReadFile(base + ".ano").value_or("missing"),
                  "     1     1     2   400     0     2\n"
                  "     2    10    10   401     0     1");
        EXPECT_EQ(platform::ReadFile(base + ".bla").value_or("missing"), "     4\n     9");
    }
}

// The limit is the source's: a line the reformatter made long from short source lines
// records nothing, a long source line that it split records once, at its first formatted
// line, with the source's own bytes.
TEST(LineChecks, LongLinesAreTheSourceLines) {
    LinePass pass(30);
    const std::string sourcePath = pass.run.Prog() + "/joined.c";
    platform::WriteFile(sourcePath, "int a ;\nint b = f (1,\n          2) ;\n" + std::string(40, 'y') + " ;\n");
    CRuleChecker::LineMap lineMap{{1, {1, 1, 1}}, {2, {2, 2, 1}}, {3, {4, 3, 1}}, {4, {4, 4, 1}}};
    CRuleChecker::LineInfoMap lineInfo;
    lineInfo[1][1].start = lineInfo[1][1].end = 1;
    lineInfo[1][2].start = lineInfo[1][2].end = 2;
    lineInfo[1][4].start = 3;
    lineInfo[1][4].end = 4;
    pass.run.checker.SetLineMap(lineMap);
    pass.run.checker.SetLineInfoMap(lineInfo);
    pass.run.checker.SetLineFileMap({{1, sourcePath}});
    pass.Check("int a ;\nint b = f (1,                              2) ;\n" + std::string(20, 'y') + "\n" +
               std::string(20, 'y') + " ;\n");
    const std::vector<ViolationEntry> found = pass.run.ViolationsOf(rules::kLineTooLong);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].sourceLine, 4);
    EXPECT_EQ(found[0].fileName, sourcePath);
    EXPECT_EQ(found[0].message, std::string(20, 'y') + ".");
}

TEST(LineChecks, MissingOrEmptyTextRecordsNothing) {
    LinePass pass(1);
    pass.run.checker.RefLines().CheckRefFile(pass.run.Prog() + "/auxfiles/none.ref");
    pass.Check("");
    EXPECT_TRUE(pass.Comments().empty());
    EXPECT_TRUE(pass.Blanks().empty());
    EXPECT_TRUE(pass.run.Violations().empty());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
