// The rules about how the source is written, through the whole pipeline: a construct that a
// line of the source shows is recorded at that line, in its file; the same construct made
// only by a macro's expansion, or by the reformatter's braces, is not charged to the line
// of the macro's use. What the run writes to .vio is what it recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/loader/vio_reader.h"
#include "parser/pipeline/pipeline.h"
#include "pipeline_test_util.h"
#include "platform/files.h"

namespace KELVO_TEST_UNIT {

namespace {

using pipeline_test::LoadRun;

// The source lines at which each rule was recorded, and the records that name no line or
// no file.
struct Recorded {
    std::map<int, std::set<int>> linesByRule;
    std::vector<ViolationEntry> unplaced;
};

// Runs the fixture macro_layout.c (copied into the run's tree) and reads its .vio back.
Recorded RunFixture(LoadRun& run, std::string& source) {
    const auto text = platform::ReadFile(std::string(KELVO_FIXTURES_DIR) + "/layout/macro_layout.c");
    source = run.Write("src/macro_layout.c", text.value_or(""));
    Pipeline pipeline;
    EXPECT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
    Recorded recorded;
    for (const loader::VioRecord& r : loader::ReadVioFile(run.Prog() + "/auxfiles/macro_layout.vio")) {
        recorded.linesByRule[r.entry.ruleId].insert(r.entry.sourceLine);
        if (r.entry.sourceLine <= 0 || r.entry.fileName.empty()) recorded.unplaced.push_back(r.entry);
    }
    return recorded;
}

TEST(LayoutFindings, RecordedAtTheSourceLineThatShowsThemNotAtTheMacroUse) {
    struct Case {
        int rule;
        int sourceLine;    // writes the construct itself
        int macroUseLine;  // a macro whose expansion makes the same construct
        const char* what;
    } cases[] = {
        {1319, 23, 22, "doubled parentheses"},
        {1261, 25, 24, "binary operator without blanks"},
        {1287, 27, 26, "comma without a blank"},
        {1166, 30, 29, "pointer mark against the name"},
        {1188, 32, 31, "blank before the pointer mark"},
        {1265, 35, 34, "blank before a call's parenthesis"},
        {1264, 37, 36, "blank before a subscript"},
        {1263, 39, 38, "blanks around ->"},
        {1262, 41, 40, "blank after sizeof"},
        {1259, 44, 43, "two declarators"},
        {1260, 47, 46, "keyword against its parenthesis"},
        {1314, 56, 52, "closing brace without a comment"},
        {1282, 59, 58, "line longer than the limit"},
    };
    LoadRun run;
    std::string source;
    const Recorded recorded = RunFixture(run, source);
    for (const Case& c : cases) {
        const std::set<int>& lines = recorded.linesByRule.count(c.rule) ? recorded.linesByRule.at(c.rule) : std::set<int>{};
        EXPECT_TRUE(lines.count(c.sourceLine)) << c.rule << " " << c.what << ": not recorded at line " << c.sourceLine;
        EXPECT_FALSE(lines.count(c.macroUseLine)) << c.rule << " " << c.what << ": charged to the macro's use";
    }
}

// The reformatter's spacing findings carry the source line and file of their construct.
TEST(LayoutFindings, EveryRecordNamesItsSourceLineAndFile) {
    LoadRun run;
    std::string source;
    const Recorded recorded = RunFixture(run, source);
    for (const ViolationEntry& entry : recorded.unplaced) {
        ADD_FAILURE() << "rule " << entry.ruleId << " \"" << entry.message << "\" at line " << entry.sourceLine
                      << " of \"" << entry.fileName << "\"";
    }
    ASSERT_TRUE(recorded.linesByRule.count(1265));
    EXPECT_EQ(recorded.linesByRule.at(1265), (std::set<int>{35}));
}

// A line longer than the limit in the source, but split by the reformatter, is recorded
// once with the source's own bytes; a long line that the reformatter makes by joining short
// source lines is not.
TEST(LayoutFindings, LineLengthIsMeasuredOnTheSource) {
    LoadRun run;
    const std::string longCall = "    g(" + std::string(70, 'a') + ", " + std::string(70, 'b') + ");\n";
    const std::string source = run.Write("src/lengths.c",
                                         "void g(int x, int y);\n"
                                         "int " + std::string(70, 'a') + ", " + std::string(70, 'b') + ";\n"
                                         "void f(void)\n{\n" + longCall +
                                         "    g(" + std::string(70, 'a') + ",\n      " + std::string(70, 'b') + ");\n"
                                         "}\n");
    Pipeline pipeline;
    ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
    std::map<int, std::string> found;
    for (const ViolationEntry& entry : pipeline.GetLaterStageViolations()) {
        if (entry.ruleId != 1282) continue;
        EXPECT_EQ(entry.fileName, source);
        found[entry.sourceLine] = entry.message;
    }
    EXPECT_EQ(found, (std::map<int, std::string>{{2, "int " + std::string(16, 'a') + "."},
                                                 {5, "    g(" + std::string(14, 'a') + "."}}));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
