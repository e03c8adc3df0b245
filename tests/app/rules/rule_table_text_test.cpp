// The rule tables crule.rul and java_rule.rul: written from the catalogues, read back by
// the intermediate data loader, and shipped in step with the catalogues.
#include "app/rules/rule_table_text.h"

#include <gtest/gtest.h>

#include <string>

#include "model/loader/flow_data_loader.h"
#include "platform/files.h"
#include "rules_test_folder.h"

namespace KELVO_TEST_UNIT {
namespace {

using app::rules::SplitRuleHeader;

TEST(RuleTableText, HeaderIsCutOnACharacterBoundary) {
    struct Case {
        std::string header;
        std::size_t width;
        std::string shortText;
    };
    const std::string cjk = "规则";  // 3 bytes a character
    const Case cases[] = {
        {"", 50, ""},
        {"short", 50, "short"},
        {std::string(50, 'a'), 50, std::string(50, 'a')},
        {std::string(51, 'a'), 50, std::string(50, 'a')},
        {"ab" + cjk, 4, "ab"},          // "规" would end at byte 5
        {"ab" + cjk, 5, "ab规"},
        {cjk + cjk, 2, ""},             // not even one character fits
        {"x\xC3\xA9y", 2, "x"},         // a two-byte character
    };
    for (const Case& c : cases) {
        const app::rules::SplitHeader split = SplitRuleHeader(c.header, c.width);
        EXPECT_EQ(split.shortText, c.shortText) << c.header << " / " << c.width;
        EXPECT_EQ(split.shortText + split.restText, c.header) << c.header << " / " << c.width;
    }
}

// What the table writes, the loader reads back field by field.
TEST(RuleTableText, RowsReadBackThroughTheLoader) {
    app::rules::CatalogueListing listing;
    listing.rules.push_back({1282, 2, "代码行的长度超过上限（met_val.xml 阈值 6）", "4", "", "kelvo 语句检查", "1", "1"});
    listing.rules.push_back({3042, 1, "short", "3", "", "", "0", "0"});
    const std::string text = app::rules::RuleTableText(listing);

    rules_testing::TestFolder folder;
    folder.Write("crule.rul", text);
    rules_testing::TestFolder aux;
    CFlowDataLoader loader;
    loader.SetAppFolder(folder.Path());
    loader.SetFileKind(100);
    loader.LoadAll(aux.Path() + "/source");
    const std::map<int, RuleTableEntry>& table = loader.InspectRuleTable();
    ASSERT_EQ(table.size(), 2u) << text;
    const RuleTableEntry& first = table.at(1);
    EXPECT_EQ(first.ruleId, 1282);
    EXPECT_EQ(first.category, 2);
    EXPECT_EQ(first.severity, 4);
    EXPECT_EQ(first.selected, 1);
    EXPECT_EQ(first.shortText.size(), 50u);
    EXPECT_EQ(first.shortText.substr(0, first.shortText.find_last_not_of(' ') + 1) + first.restText,
              listing.rules[0].header);
    const RuleTableEntry& second = table.at(2);
    EXPECT_EQ(second.ruleId, 3042);
    EXPECT_EQ(second.selected, 0);
    EXPECT_EQ(second.shortText, "short" + std::string(45, ' '));
    EXPECT_EQ(second.restText, "");
}

// The shipped tables are what their catalogues give; after a change of a catalogue,
// `probe catalogue --kind N --rule-table` writes the new table.
TEST(RuleTableText, ShippedTablesAreInStepWithTheCatalogues) {
    struct Case {
        const char* catalogue;
        const char* table;
    };
    for (Case c : {Case{"c_cpp_rules.xml", "crule.rul"}, Case{"java_rules.xml", "java_rule.rul"}}) {
        const std::string folder = rules_testing::ShippedDataFolder();
        const app::rules::CatalogueListing listing = app::rules::ListCatalogue(folder + "/" + c.catalogue);
        ASSERT_FALSE(listing.rules.empty()) << c.catalogue;
        const std::string expected = app::rules::RuleTableText(listing);
        const std::string shipped = platform::ReadFile(folder + "/" + c.table).value_or("");
        EXPECT_TRUE(shipped == expected) << c.table << " is not what " << c.catalogue << " gives";
    }
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
