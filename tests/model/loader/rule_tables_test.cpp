// The rule tables of the program folder: the column split, first row of a number wins,
// the choice of file by file kind, and the two files the program ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "tests/model/loader/loader_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

using loader_testing::AuxFolder;
using model::loader::LoadProblem;

// The 23 columns before the texts: row number, rule id, category, severity, selected.
std::string RowHead(int ordinal, int ruleId, int category, int severity, int selected) {
    auto field = [](int value, std::size_t width) {
        std::string text = std::to_string(value);
        return std::string(width - text.size(), ' ') + text;
    };
    return field(ordinal, 5) + field(ruleId, 5) + field(category, 5) + field(severity, 5) + field(selected, 2) + " ";
}

class RuleFolder {
public:
    std::string Path() const {
        std::string path = auxFolder.Base("");
        if (!path.empty() && path.back() == '/') path.pop_back();
        return path;
    }
    void Write(const std::string& name, const std::string& text) const { auxFolder.Write(name, text, ""); }

private:
    AuxFolder auxFolder;
};

CFlowDataLoader LoadRules(const RuleFolder& rules, int fileKind) {
    CFlowDataLoader loader;
    loader.SetAppFolder(rules.Path());
    loader.SetFileKind(fileKind);
    AuxFolder aux;  // no intermediate files: only the rule table is read
    loader.LoadAll(aux.Base());
    return loader;
}

TEST(RuleTables, ColumnsAndTextLengths) {
    // Each line's length is given with its line break, as the file holds it.
    struct Case {
        std::size_t lengthWithBreak;
        std::string shortText;
        std::string restText;
    };
    const std::string text = std::string(50, 's') + "rr";
    const Case cases[] = {
        {24, "", ""},
        {25, "s", ""},
        {73, std::string(49, 's'), ""},
        {74, std::string(50, 's'), ""},
        {75, std::string(50, 's'), "r"},
        {76, std::string(50, 's'), "rr"},
    };
    for (const Case& c : cases) {
        RuleFolder rules;
        std::string line = RowHead(1, 1203, 4, 3, 1) + text.substr(0, c.lengthWithBreak - 1 - 23);
        ASSERT_EQ(line.size() + 1, c.lengthWithBreak);
        rules.Write("crule.rul", line + "\n");
        CFlowDataLoader loader = LoadRules(rules, CFlowDataLoader::kFileKindC);
        const std::map<int, RuleTableEntry>& table = loader.InspectRuleTable();
        ASSERT_EQ(table.size(), 1u) << c.lengthWithBreak;
        RuleTableEntry expected{1, 4, 3, 1203, 1, c.shortText, c.restText, ""};
        EXPECT_EQ(table.at(1), expected) << "line of " << c.lengthWithBreak << " characters";
    }
}

TEST(RuleTables, TextsKeepTheirBlanksAndTheFirstRowOfANumberStays) {
    RuleFolder rules;
    std::string first = RowHead(7, 1001, 1, 5, 0) + "  padded" + std::string(42, ' ') + " rest ";
    rules.Write("crule.rul", "\n" + first + "\r\n\n" + RowHead(7, 1002, 2, 2, 1) + "later\n" +
                                 RowHead(-3, 1, 1, 1, 1) + "negative");
    CFlowDataLoader loader = LoadRules(rules, CFlowDataLoader::kFileKindCpp);
    const std::map<int, RuleTableEntry>& table = loader.InspectRuleTable();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(7), (RuleTableEntry{7, 1, 5, 1001, 0, "  padded" + std::string(42, ' '), " rest ", ""}));
    EXPECT_EQ(table.at(-3).shortText, "negative");
    EXPECT_TRUE(loader.GetLoadResult().Ok());
}

TEST(RuleTables, FileKindChoosesTheTable) {
    RuleFolder rules;
    rules.Write("crule.rul", RowHead(1, 1001, 1, 1, 1) + "c rule");
    rules.Write("java_rule.rul", RowHead(1, 2001, 1, 1, 1) + "java rule");
    struct Case {
        int fileKind;
        int ruleId;
    };
    for (Case c : {Case{100, 1001}, Case{101, 1001}, Case{102, 1001}, Case{103, 2001}}) {
        CFlowDataLoader loader = LoadRules(rules, c.fileKind);
        ASSERT_EQ(loader.InspectRuleTable().size(), 1u) << c.fileKind;
        EXPECT_EQ(loader.InspectRuleTable().at(1).ruleId, c.ruleId) << "file kind " << c.fileKind;
    }
}

TEST(RuleTables, MissingFileOrFolderLeavesTheTableEmpty) {
    RuleFolder rules;
    CFlowDataLoader loader = LoadRules(rules, CFlowDataLoader::kFileKindC);
    EXPECT_TRUE(loader.InspectRuleTable().empty());
    EXPECT_TRUE(loader.GetLoadResult().Ok());
    EXPECT_TRUE(loader.GetLoadResult().Skipped(rules.Path() + "/crule.rul"));

    // Without a program folder the working folder is not searched.
    CFlowDataLoader bare;
    bare.LoadRuleFile("");
    EXPECT_TRUE(bare.InspectRuleTable().empty());
    EXPECT_TRUE(bare.GetLoadResult().Problems().empty());
}

TEST(RuleTables, ARowCutBeforeItsTextIsDropped) {
    RuleFolder rules;
    rules.Write("crule.rul", RowHead(1, 1001, 1, 1, 1) + "kept\n    2 1002\n" + RowHead(3, 1003, 1, 1, 1) + "kept too");
    CFlowDataLoader loader = LoadRules(rules, CFlowDataLoader::kFileKindC);
    EXPECT_EQ(loader.InspectRuleTable().size(), 2u);
    EXPECT_FALSE(loader.GetLoadResult().Ok());
}

// The files the program ships: every row reads, numbers run from 1 without a gap, each
// field holds a value of its range and the short wording fits its column. That the rows
// are the catalogues' rules is tested with the catalogues (tests/app/rules).
TEST(RuleTables, ShippedTablesReadWhole) {
    struct Case {
        const char* name;
        int fileKind;
        int lowestRule;
        int highestRule;
    };
    for (Case c : {Case{"crule.rul", 100, 1001, 1999}, Case{"java_rule.rul", 103, 1001, 3999}}) {
        std::string path = std::string(KELVO_SOURCE_DIR) + "/data/" + c.name;
        std::ifstream in(path);
        ASSERT_TRUE(in) << path;
        int rows = 0;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) {
                ++rows;
                EXPECT_GE(line.size(), 24u) << c.name << " row " << rows;
                EXPECT_LE(line.size(), 400u) << c.name << " row " << rows;
            }
        }
        CFlowDataLoader loader;
        loader.SetAppFolder(std::string(KELVO_SOURCE_DIR) + "/data");
        loader.SetFileKind(c.fileKind);
        AuxFolder aux;
        loader.LoadAll(aux.Base());
        EXPECT_TRUE(loader.GetLoadResult().Ok()) << c.name;
        const std::map<int, RuleTableEntry>& table = loader.InspectRuleTable();
        ASSERT_EQ(static_cast<int>(table.size()), rows) << c.name << ": a row number repeats";
        ASSERT_GT(rows, 0);
        EXPECT_EQ(table.begin()->first, 1);
        EXPECT_EQ(table.rbegin()->first, rows);
        std::set<int> ruleIds;
        for (const auto& [ordinal, entry] : table) {
            EXPECT_GE(entry.ruleId, c.lowestRule) << c.name << " row " << ordinal;
            EXPECT_LE(entry.ruleId, c.highestRule) << c.name << " row " << ordinal;
            EXPECT_TRUE(ruleIds.insert(entry.ruleId).second) << c.name << ": rule " << entry.ruleId << " twice";
            EXPECT_GE(entry.category, 1) << c.name << " row " << ordinal;
            EXPECT_GE(entry.severity, 1) << c.name << " row " << ordinal;
            EXPECT_LE(entry.severity, 5) << c.name << " row " << ordinal;
            EXPECT_TRUE(entry.selected == 0 || entry.selected == 1) << c.name << " row " << ordinal;
            EXPECT_FALSE(entry.shortText.empty() || entry.shortText.front() == ' ') << c.name << " row " << ordinal;
            // The short wording is padded to its whole column; a longer one goes on in the rest text.
            EXPECT_EQ(entry.shortText.size(), 50u) << c.name << " row " << ordinal;
        }
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
