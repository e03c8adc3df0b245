// The Java rules over the data path: the fixture's tables written by the intermediate file
// writer with file kind 103, read back by the loader, give the same findings as the same
// tables handed to the engine directly; the file rules and the static-member rule hold on
// the loaded fixture. The fixture files are the writer's: the first test checks they still
// are, and with KELVO_WRITE_JAVA_FIXTURE=1 in the environment writes them afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/rules/rule_engine.h"
#include "java_fixture_tables.h"
#include "parser/writer/aux_file_writer.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "rules_test_folder.h"

namespace KELVO_TEST_UNIT {

using namespace java_rules_testing;
namespace fs = std::filesystem;

std::string FixtureAuxBase() { return std::string(kFixtureFolder) + "/auxfiles/" + kFixtureStem; }

// Every file the writer writes for the fixture's tables, by suffix.
std::map<std::string, std::string> WrittenFiles(const std::string& folder) {
    const std::string base = platform::JoinPath(folder, kFixtureStem);
    CAuxFileWriter writer;
    const FileTables tables = FixtureFileTables();
    EXPECT_TRUE(writer.WriteAllAuxFiles(tables, base));
    EXPECT_TRUE(writer.WriteFnmFile(tables, base));
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        files.emplace(name.substr(std::string(kFixtureStem).size()),
                      platform::ReadFile(entry.path().string()).value_or(""));
    }
    return files;
}

TEST(JavaFixture, HoldsWhatTheWriterWritesForItsTables) {
    rules_testing::TestFolder folder;
    const auto written = WrittenFiles(folder.Path());
    for (const char* suffix : kFixtureSuffixes) EXPECT_TRUE(written.contains(suffix)) << suffix;
    const char* refresh = std::getenv("KELVO_WRITE_JAVA_FIXTURE");
    for (const auto& [suffix, text] : written) {
        const std::string fixture = FixtureAuxBase() + suffix;
        if (refresh && std::string(refresh) == "1") platform::WriteFile(fixture, text);
        ASSERT_TRUE(fs::exists(fixture)) << fixture;
        EXPECT_EQ(platform::ReadFile(fixture).value_or(""), text) << suffix;
    }
}

std::vector<int> AllRules() {
    std::vector<int> ids;
    for (int id = 1000; id < 3100; ++id) ids.push_back(id);
    return ids;
}

CRuleEngine LoadedEngine() {
    CFlowDataLoader loader;
    loader.SetFileKind(CFlowDataLoader::kFileKindJava);
    loader.LoadAll(FixtureAuxBase());
    RuleEngineInputs inputs;
    app::rules::TakeLoaderTables(loader, inputs);
    inputs.fileKind = CFlowDataLoader::kFileKindJava;
    for (int id : AllRules()) inputs.selectedRules.emplace(id, 0);
    CRuleEngine engine;
    engine.Fill(std::move(inputs));
    return engine;
}

std::vector<ViolationEntry> Entries(const ViolationList& list) {
    std::vector<ViolationEntry> entries;
    for (const auto& [line, entry] : list) entries.push_back(entry);
    return entries;
}

TEST(JavaFixture, LoadedTablesGiveTheFindingsOfTheTablesSetDirectly) {
    const JavaTables tables = FixtureTables();
    CRuleEngine direct = tables.Engine();
    CRuleEngine loaded = LoadedEngine();
    ASSERT_EQ(loaded.Inputs().functionMap.size(), tables.inputs.functionMap.size());
    ASSERT_EQ(loaded.Inputs().classMap.size(), tables.inputs.classMap.size());
    EXPECT_EQ(Entries(loaded.CheckFile()), Entries(direct.CheckFile()));
    std::size_t findings = 0;
    for (const auto& [id, function] : tables.inputs.functionMap) {
        const auto expected = Entries(direct.CheckFunction(id));
        EXPECT_EQ(Entries(loaded.CheckFunction(id)), expected) << "function " << id;
        findings += expected.size();
    }
    for (const auto& [id, info] : tables.inputs.classMap) {
        const auto expected = Entries(direct.CheckJavaClass(id));
        EXPECT_EQ(Entries(loaded.CheckJavaClass(id)), expected) << "class " << id;
        findings += expected.size();
    }
    EXPECT_GT(findings, 10u);  // the comparison covers real findings, not empty lists
}

// What the fixture must show on the loaded tables, per entry.
TEST(JavaFixture, TheLoadedFixtureShowsTheJavaFileRulesAndTheRulesOfItsClassesAndFunctions) {
    CRuleEngine engine = LoadedEngine();
    EXPECT_EQ(Summary(engine.CheckFile(), {1130, 1142, 3040, 3041}),
              (Findings{{0, 3040, "超过了3000行"}, {0, 3041, "超过了2000"}, {62, 1130, "Square"}, {70, 1142, "area"}}));
    EXPECT_EQ(Summary(engine.CheckFunction(6), {3042}), (Findings{{80, 3042, "总行数超过了200行"}}));
    // The attributes the method reads take part, and their scope (the class's) is wider.
    EXPECT_EQ(Summary(engine.CheckFunction(2), {1132, 1190}),
              (Findings{{3, 1190, "width"}, {5, 1190, "NAME"}, {22, 1132, "参数scale"}, {23, 1190, "total"}}));
    EXPECT_EQ(Summary(engine.CheckFunction(1), {1009, 1211}),
              (Findings{{3, 1211, "变量width"}, {5, 1211, "变量NAME"}, {10, 1009, "width"}, {12, 1211, "count"}}));
    EXPECT_EQ(Summary(engine.CheckFunction(7), {1209}), (Findings{{433, 1209, "open"}}));
    EXPECT_EQ(Summary(engine.CheckJavaClass(1), {1244, 1195, 1197, 1506}),
              (Findings{{4, 1244, "count"}, {5, 1506, "NAME"}, {32, 1195, "equals"}, {41, 1197, "toString"},
                        {43, 1197, "toString"}}));
}

}  // namespace KELVO_TEST_UNIT
