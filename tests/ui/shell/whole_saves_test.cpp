// Every file a dialog or a run saves is written whole or not at all: a save that fails half
// way (here a file-size limit with SIGXFSZ ignored, as a full disk fails it) reports the
// failure and leaves the earlier file as it was. Written in place, the file was cut short
// and the next start read the defaults without a word.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/reports/report_file.h"
#include "app/ui/shell/basic_settings_form.h"
#include "app/ui/shell/frame_state.h"
#include "app/ui/shell/open_dialog_state.h"
#include "app/ui/shell/open_steps.h"
#include "app/ui/shell/rule_selection.h"
#include "app/ui/shell/threshold_editor.h"
#include "platform/files.h"
#include "ui/file_size_limit.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui_testing::TestFolder;

using ui_testing::kSmallFileLimit;

int SaveUnderFileLimit(const std::function<bool()>& save) { return ui_testing::UnderFileSizeLimit(save); }

// The names in the folder: a writer's own file left behind would show here.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

struct Save {
    const char* name;
    const char* file;                                       // in the program folder
    std::function<bool(const std::string& program)> save;  // a save that changes the file
};

std::vector<Save> Saves() {
    return {
        {"basic settings", "kelvo.ini",
         [](const std::string& program) {
             ui::FrameSettings settings;
             settings.maxFileCount = 77;
             return ui::BasicSettingsForm(settings).Save(program).empty();
         }},
        {"thresholds", "met_val.xml",
         [](const std::string& program) {
             ui::ThresholdEditor editor;
             editor.Load(program);
             editor.Edit(0, 77);
             return editor.Save() == ui::ThresholdEditor::SaveResult::saved;
         }},
        {"rule selection", "c_cpp_rules.xml",
         [](const std::string& program) {
             ui::RuleSelection selection;
             selection.Load(program, FILE_KIND_C);
             selection.ClickCheckBox(1);
             return selection.Save().catalogueSaved;
         }},
        {"include folders of the open dialog", "incl_path.txt",
         [](const std::string& program) {
             ui::OpenDialogState state;
             state.path = "/src/a.c";
             state.includeRows[0] = "/usr/include/a-folder-with-a-long-name";
             return state.Confirm(program).empty();
         }},
        {"opened folders", "CWE_result.xml",
         [](const std::string& program) { return ui::UpdateCweResult(program, "/src/a-project-never-opened").recorded; }},
        {"a report of a run", "a.c_vrr_rep.txt",
         [](const std::string& program) {
             return reports::WriteReportFile(program + "/a.c_vrr_rep.txt", std::string(200, 'r'));
         }},
    };
}

TEST(WholeSaves, AFailedWriteLeavesTheEarlierFileWholeAndIsReported) {
    for (const Save& one : Saves()) {
        TestFolder program;
        ui_testing::CopyParseData(program);
        ui_testing::CopyRuleCatalogues(program);
        program.Write("kelvo.ini", platform::ReadFile(std::string(KELVO_FIXTURES_DIR) + "/ui/settings/kelvo.ini").value_or(""));
        program.Write("incl_path.txt", "/usr/include/an-earlier-folder\n/usr/local/include/another-one\n");
        program.Write("CWE_result.xml", "<result><testset id=\"earlier\"/><testset id=\"second\"/></result>");
        program.Write("a.c_vrr_rep.txt", std::string(100, 'e'));
        const std::string path = program.Below(one.file);
        const std::string before = platform::ReadFile(path).value_or("");
        ASSERT_GT(before.size(), kSmallFileLimit) << one.name;
        const std::vector<std::string> names = Names(program.Path());

        EXPECT_EQ(SaveUnderFileLimit([&] { return one.save(program.Path()); }), 0) << one.name << ": not reported";
        EXPECT_EQ(platform::ReadFile(path), before) << one.name << ": the earlier file was not left whole";
        EXPECT_EQ(Names(program.Path()), names) << one.name << ": a temporary file was left behind";

        // Without the limit the same save goes through.
        EXPECT_TRUE(one.save(program.Path())) << one.name;
        EXPECT_NE(platform::ReadFile(path), before) << one.name;
    }
}

// The message of a failed save names the file and the system's reason, also where asking
// beforehand finds nothing in the way (a full disk shows only when writing).
TEST(WholeSaves, TheMessageNamesTheFileAndTheSystemsReason) {
    TestFolder program;
    program.Write("kelvo.ini", "_max_file_count=30\r\n");
    const std::string expected = "无法写入 " + program.Below("kelvo.ini") + "：" + std::strerror(EFBIG);
    EXPECT_EQ(SaveUnderFileLimit([&] { return ui::BasicSettingsForm(ui::FrameSettings{}).Save(program.Path()) == expected; }),
              1);
}

}  // namespace KELVO_TEST_UNIT
