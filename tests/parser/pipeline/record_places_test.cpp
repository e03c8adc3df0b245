// Every record of a run names a place of the source a programmer can open: its file, and a
// line within that file. The fixtures (tests/fixtures/places) put code after an #include in
// the middle of a file whose header's last declaration the reformatter joins into one line,
// and statements that the reformatter spreads over several lines; the findings about them
// belong where the source writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/paths/aux_path.h"
#include "model/loader/flow_data_loader.h"
#include "parser/pipeline/pipeline.h"
#include "pipeline_test_util.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace KELVO_TEST_UNIT {

namespace {

using pipeline_test::LoadRun;

// A finding by rule, file name (without its folder) and source line.
using Place = std::tuple<int, std::string, int>;

// The places of every record of a run, first stage and later stages; a record that names no
// file, a file that does not exist or a line outside its file fails the test.
std::set<Place> RecordPlaces(const Pipeline& pipeline, const std::string& source) {
    std::vector<ViolationEntry> records = pipeline.GetLaterStageViolations();
    for (const auto& [key, entry] : pipeline.GetFirstStage().GetViolations()) records.push_back(entry);
    std::set<Place> places;
    for (const ViolationEntry& entry : records) {
        const std::string where = std::to_string(entry.ruleId) + " \"" + entry.message + "\" at \"" + entry.fileName +
                                  "\":" + std::to_string(entry.sourceLine);
        if (entry.fileName.empty()) {
            ADD_FAILURE() << source << ": " << where << " names no file";
            continue;
        }
        // The first stage names a file relative to the source's folder.
        const std::string path = entry.fileName.front() == '/'
                                     ? entry.fileName
                                     : platform::JoinPath(platform::ParentFolder(source), entry.fileName);
        const auto text = platform::ReadFile(path);
        if (!text) {
            ADD_FAILURE() << source << ": " << where << " names a file that does not exist";
            continue;
        }
        const long lines = std::count(text->begin(), text->end(), '\n') + (text->empty() || text->back() == '\n' ? 0 : 1);
        if (entry.sourceLine < 1 || entry.sourceLine > lines) {
            ADD_FAILURE() << source << ": " << where << " lies outside the file's " << lines << " lines";
        }
        places.emplace(entry.ruleId, platform::FileName(path), entry.sourceLine);
    }
    return places;
}

// Copies the whole fixture folder into the run's tree (a source includes its neighbours) and
// gives the path of `name` there.
std::string CopyFixtures(const LoadRun& run, const std::string& name) {
    const std::string folder = std::string(KELVO_FIXTURES_DIR) + "/places";
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        const std::string fileName = file.path().filename().string();
        run.Write("src/" + fileName, platform::ReadFile(file.path().string()).value_or(""));
    }
    return run.Tree().Path("src/" + name);
}

struct PlaceCase {
    const char* source;
    std::vector<Place> expected;  // among the run's places
};

TEST(RecordPlaces, FindingsStandAtTheFileAndLineThatWriteThem) {
    const PlaceCase cases[] = {
        // f's head at line 9, i at 11, after names.h (4 lines) included at line 8.
        {"mid_include.c", {{1306, "mid_include.c", 9}, {1188, "mid_include.c", 9}, {1341, "mid_include.c", 11}}},
        // The include at line 4 and at line 5 of the source, names.h has 4 lines.
        {"include_at_4.c", {{1306, "include_at_4.c", 5}, {1341, "include_at_4.c", 7}}},
        {"include_at_5.c", {{1306, "include_at_5.c", 6}, {1341, "include_at_5.c", 8}}},
        // The header's declarator list spreads over its last two lines.
        {"declarator_list.c", {{1259, "declarators.h", 1}, {1306, "declarator_list.c", 5}, {1341, "declarator_list.c", 7}}},
        // ((a & 4)) ? 1 : 0 written over two lines, in a declaration, an assignment, a call and
        // a return, and in a .c file that another includes.
        {"spread.c", {{1098, "spread.c", 3}, {1319, "spread.c", 3}, {1144, "spread.c", 3}}},
        {"spread_assign.c", {{1098, "spread_assign.c", 4}, {1319, "spread_assign.c", 4}, {1144, "spread_assign.c", 4}}},
        {"spread_call.c", {{1098, "spread_call.c", 4}, {1319, "spread_call.c", 4}, {1144, "spread_call.c", 4}}},
        {"spread_return.c", {{1098, "spread_return.c", 3}, {1319, "spread_return.c", 3}, {1144, "spread_return.c", 3}}},
        {"includes_spread.c", {{1098, "spread.c", 3}, {1319, "spread.c", 3}, {1144, "spread.c", 3}}},
        // Calls through (*hook) whose arguments start on the next line: the lines after them
        // keep their places.
        {"spread_callee.c",
         {{1101, "spread_callee.c", 7}, {1098, "spread_callee.c", 10}, {1319, "spread_callee.c", 10},
          {1144, "spread_callee.c", 10}}},
        // A for header whose condition and step share the line below its first clause: the
        // findings about the condition stay on that line.
        {"spread_for.c",
         {{1073, "spread_for.c", 7}, {1312, "spread_for.c", 15}, {1126, "spread_for.c", 15},
          {1221, "spread_for.c", 15}}},
        // A macro's switch, case and if, spread by the reformatter over many lines, before a
        // call that the use's next line ends.
        {"spread_expansion.c",
         {{1033, "spread_expansion.c", 5}, {1011, "spread_expansion.c", 5}, {1003, "spread_expansion.c", 5},
          {1098, "spread_expansion.c", 7}}},
    };
    for (const PlaceCase& c : cases) {
        LoadRun run;
        const std::string source = CopyFixtures(run, c.source);
        Pipeline pipeline;
        ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1) << c.source;
        const std::set<Place> places = RecordPlaces(pipeline, source);
        for (const Place& place : c.expected) {
            EXPECT_TRUE(places.contains(place)) << c.source << ": no " << std::get<0>(place) << " at "
                                                << std::get<1>(place) << ":" << std::get<2>(place);
        }
    }
}

// The braces the reformatter adds around a body are recorded (for the rules about unbraced
// bodies) only where the source line shows the statement's keyword: an if, a for or an else
// that a macro makes gets braces in the .ref text but no record at the macro's use.
TEST(RecordPlaces, AddedBracesAreRecordedWhereTheSourceWritesTheKeyword) {
    LoadRun run;
    const std::string source = CopyFixtures(run, "unbraced_macros.c");
    Pipeline pipeline;
    ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
    const std::string aux = GetAuxFilePath("", source, run.Prog());
    CFlowDataLoader loader;
    loader.LoadFlowFile(aux);
    loader.LoadLinFile(aux);
    // (statement kind, source line): 1 if, 2 else, 3 while, 4 for.
    std::vector<std::pair<int, int>> recorded;
    for (const MarkerRecord& marker : loader.GetKind18List()) {
        std::string file;
        recorded.emplace_back(marker.markerKind, loader.GetSourceLocation(marker.value, file));
        EXPECT_EQ(file, source);
    }
    EXPECT_EQ(recorded, (std::vector<std::pair<int, int>>{{1, 9}, {2, 10}, {1, 11}, {4, 12}, {3, 13}}));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
