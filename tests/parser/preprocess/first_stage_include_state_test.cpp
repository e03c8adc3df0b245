/*
 * Drives the include stack of CFirstStageParser by hand, without reading files. Pushing opens a
 * record for a file, SetOutputLine and AdvanceLine tie its lines to output lines, and popping
 * moves the record to a table in the order the files end. The order of these calls matters,
 * because AdvanceLine uses the output line set before it. The same parser also keeps the group
 * lists and the violations, which depend on the file on top of the stack.
 */
#include <gtest/gtest.h>

#include "parser/preprocess/first_stage_parser.h"

namespace KELVO_TEST_UNIT {

namespace {

TEST(FirstStageIncludeState, EmptyStackAnswersMinusOneAndIgnoresCounting) {
    // With no file pushed there is no record to count in, so the getters answer -1 and a reported
    // violation is dropped.
    CFirstStageParser p;
    EXPECT_EQ(p.GetCurrentLine(), -1);
    EXPECT_EQ(p.GetBlankLineCount(), -1);
    EXPECT_EQ(p.GetMainFileLine(), -1);
    p.AdvanceLine(true, 0);
    p.CloseLineSpan();
    p.ReportViolation(rules::kSeveralStatementsOnLine, "x");
    EXPECT_TRUE(p.GetViolations().empty());
}

TEST(FirstStageIncludeState, KindsOfFiles) {
    CFirstStageParser p;
    p.SetSourcePath("/src/main.c");
    struct Case { const char* path; int kind; };
    // The name alone does not decide the kind: _prj_aux_incl.h with nothing before it is 4, while
    // src_prj_aux_incl.h in a folder is 2.
    const Case cases[] = {{"/src/main.c", 1}, {"/out/src_prj_aux_incl.h", 2}, {"/out/main_file_aux_incl.h", 3},
                          {"_prj_aux_incl.h", 4}, {"/src/a.h", 4}};
    for (const auto& c : cases) {
        p.PushIncludeState(c.path);
        EXPECT_EQ(p.GetIncludeStack().back().kind, c.kind) << c.path;
        p.PopIncludeState();
    }
}

TEST(FirstStageIncludeState, SourceWithoutAFolderHasNoRelativePath) {
    CFirstStageParser p;
    p.SetSourcePath("main.c");
    p.PushIncludeState("main.c");
    EXPECT_EQ(p.GetIncludeStack().back().relPath, "");  // no root, no folder in the source path
}

TEST(FirstStageIncludeState, LinesMapToOutputLinesAndFilesEndInOrder) {
    CFirstStageParser p;
    p.SetSourcePath("/src/main.c");
    p.SetRootFolder("/src");
    p.SetOutputLine(0);
    p.PushIncludeState("/src/main.c");
    p.SetOutputLine(1);
    p.AdvanceLine(false);
    EXPECT_EQ(p.GetIncludeStack().back().lineSpans.at(1).start, 1);
    // The output line is set first, because AdvanceLine takes it as the start of the new line's
    // span. The argument true adds to the blank line count of the file on top.
    p.SetOutputLine(2);
    p.AdvanceLine(true);
    p.PushIncludeState("/src/inc/a.h");  // included at line 2
    EXPECT_EQ(p.GetIncludeStack().back().includerLine, 2);
    EXPECT_EQ(p.GetIncludeStack().back().relPath, "inc/a.h");
    p.AdvanceLine(false);  // its first line takes the output line of the #include line
    p.SetOutputLine(3);
    p.AdvanceLine(true);
    EXPECT_EQ(p.GetIncludeStack().back().lineSpans.at(1).start, 2);
    EXPECT_EQ(p.GetBlankLineCount(), 1);
    EXPECT_EQ(p.GetMainFileLine(), 2);
    p.PopIncludeState();
    p.CloseLineSpan();
    SpanRecord includeLine = p.GetIncludeStack().back().lineSpans.at(2);
    EXPECT_EQ(includeLine.start, 2);
    EXPECT_EQ(includeLine.end, 3);  // the #include line spans the header's output lines
    p.PopIncludeState();
    const auto& table = p.GetIncludeStateTable();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(1).path, "/src/inc/a.h");  // the header ends first
    EXPECT_EQ(table.at(1).fileSpan.start, 2);
    EXPECT_EQ(table.at(1).fileSpan.end, 3);
    EXPECT_EQ(table.at(2).path, "/src/main.c");
    EXPECT_EQ(table.at(2).line, 2);
    EXPECT_EQ(table.at(2).blankLines, 1);
}

TEST(FirstStageIncludeState, GroupListsKeepTheFirstOutermostGroup) {
    CFirstStageParser p;
    // Groups nest by call order: EndGroup(3) closes the group begun at 2 and EndGroup(9) the one
    // begun at 1, which leaves the single entry 1 to 9.
    p.BeginGroupList();
    p.StartGroup(1);
    p.StartGroup(2);
    p.EndGroup(3);  // inner group: removed
    p.EndGroup(9);  // outer group: ends at 9
    p.StartGroup(10);
    p.EndGroup(11);  // a later outermost group is removed again
    ASSERT_EQ(p.GetGroupLists().back().size(), 1u);
    EXPECT_EQ(p.GetGroupLists().back().front().start, 1);
    EXPECT_EQ(p.GetGroupLists().back().front().end, 9);
    EXPECT_EQ(p.GetOpenIfList().size(), 3u);  // entries leave only where the loops remove them
    p.EndGroupList();
    EXPECT_TRUE(p.GetGroupLists().empty());
}

TEST(FirstStageIncludeState, ViolationsInAuxiliaryHeadersAreDroppedUnlessRecordedAtALine) {
    CFirstStageParser p;
    p.SetSourcePath("/src/main.c");
    p.SetRootFolder("/out/auxfiles");
    p.PushIncludeState("/out/auxfiles/xyz_file_aux_incl.h");
    p.ReportViolation(rules::kSeveralStatementsOnLine, "x");
    EXPECT_TRUE(p.GetViolations().empty());
    p.ReportViolationAt(4, rules::kIfWithoutEndif, "#if");
    p.ReportViolationAt(4, rules::kIfWithoutEndif, "#if");  // once per line, rule and file
    ASSERT_EQ(p.GetViolations().size(), 1u);
    const ViolationEntry& v = p.GetViolations().begin()->second;
    EXPECT_EQ(v.sourceLine, 4);
    EXPECT_EQ(v.kind, 36);
    // The name is the path below the root folder /out/auxfiles.
    EXPECT_EQ(v.fileName, "xyz_file_aux_incl.h");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
