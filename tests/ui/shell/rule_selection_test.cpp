/*
 * Checks the model of the rule-selection dialog from loading a catalogue to saving it. Load()
 * turns the XML into a flat list of items with depths and checks, ClickCheckBox() passes a change
 * down and up the tree, and Save() writes the `select` attributes back and lists the checked rules
 * in opt_rule.dat. The tests read the files again to see what reached the disk. Save() depends on
 * a successful Load(): after a failed one it must leave the files as they are. Tests work on
 * copies in a TestFolder, so the fixture itself stays unchanged.
 */
#include "app/ui/shell/rule_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/rules/catalogue_listing.h"
#include "app/rules/rule_catalogue.h"
#include "platform/files.h"
#include "ui/file_size_limit.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

using ui::RuleSelection;
using ui_testing::TestFolder;

const std::string kFixture = std::string(KELVO_FIXTURES_DIR) + "/ui/rules/c_cpp_rules.xml";

std::string FixtureText() { return platform::ReadFile(kFixture).value_or(""); }

// Each item as "DEPTH ID CHECKED TEXT".
std::vector<std::string> Shown(const RuleSelection& selection) {
    std::vector<std::string> items;
    for (const ui::RuleTreeItem& item : selection.Items()) {
        // The items come as a flat list in which the depth shows the nesting: "3 1050 ..." after
        // "2 2 ..." makes 1050 a child of category 2.
        items.push_back(std::to_string(item.depth) + " " + std::to_string(item.id) + " " + (item.checked ? "1" : "0") +
                        " " + item.text);
    }
    return items;
}

// The checked ids, in tree order.
std::vector<int> Checked(const RuleSelection& selection) {
    // The root, 0, and the categories are included, so the result also shows what a click did to
    // the ancestors.
    std::vector<int> ids;
    for (const ui::RuleTreeItem& item : selection.Items()) {
        if (item.checked) ids.push_back(item.id);
    }
    return ids;
}

// program is declared before selection, so it is built first and destroyed last: the folder object
// outlives the selection that loads from it and saves to it.
struct LoadedFixture {
    TestFolder program;
    RuleSelection selection;

    LoadedFixture() {
        program.Write("c_cpp_rules.xml", FixtureText());
        selection.Load(program.Path(), 100);
    }
    // The result of FindItem is cast without a check, so the id must be one the tree shows, not
    // for example 1048, which the fixture holds but the tree leaves out.
    void Click(int id) { selection.ClickCheckBox(static_cast<std::size_t>(selection.FindItem(id))); }
};

TEST(RuleSelection, TheCatalogueShowsAsATreeWithItsChecksAndSuffixes) {
    LoadedFixture fixture;
    ASSERT_TRUE(fixture.selection.CatalogueLoaded());
    // Checks are taken over as stored and not worked out from the children: 3 stays unchecked
    // above the checked 101. Item ids are numbers, so 0101 shows as 101.
    EXPECT_EQ(Shown(fixture.selection), (std::vector<std::string>{
                                            "0 0 1 规则树",  // no `select` on the catalogue element: checked
                                            "1 1 1 预处理",
                                            "2 1045 1 使用了 #pragma 指令",
                                            "2 1047 1 宏定义体中含有多个 # 运算符(仅适用c文件)",
                                            "2 2 1 宏",
                                            "3 1050 0 宏名含有小写字母(仅适用cpp文件)",
                                            "3 1051 1 宏参数未加括号",
                                            "1 3 0 声明",  // no `select` on a category: unchecked
                                            "2 1060 0 没有选择属性的规则",
                                            "2 101 1 以零开头的编号",
                                            "1 1002 1 顶层规则",
                                        }));
}

TEST(RuleSelection, ClicksCarryToDescendantsAndRecomputeAncestors) {
    struct Case {
        const char* name;
        std::vector<int> clicks;
        std::vector<int> checked;
    };
    // At the start 0, 1, 1045, 1047, 2, 1051, 101 and 1002 are checked. A click on 1 leaves the
    // root checked through 1002; a click on 1002 as well leaves the root no checked direct child,
    // so it loses its check too. 101 keeps its own, since recomputing an ancestor does not reach
    // down into other branches. In the case with 1050 clicked twice, category 2 is checked again
    // by the first click and unchecked by the second.
    const Case cases[] = {
        {"unchecking a category", {1}, {0, 101, 1002}},
        {"then the last checked child of the root", {1, 1002}, {101}},
        {"checking a rule checks its ancestors", {1, 1002, 1060}, {0, 3, 1060, 101}},
        {"unchecking a rule keeps an ancestor with another checked child", {1045}, {0, 1, 1047, 2, 1051, 101, 1002}},
        {"unchecking the only checked rule of a category", {1051, 1050, 1050}, {0, 1, 1045, 1047, 101, 1002}},
        {"unchecking a sub-category keeps its category", {2}, {0, 1, 1045, 1047, 101, 1002}},
        {"checking a category checks all below it", {3}, {0, 1, 1045, 1047, 2, 1051, 3, 1060, 101, 1002}},
        {"unchecking the root unchecks everything", {0}, {}},
        {"and checking it checks everything", {0, 0}, {0, 1, 1045, 1047, 2, 1050, 1051, 3, 1060, 101, 1002}},
    };
    for (const Case& one : cases) {
        // Clicks toggle, so each case needs a fresh fixture; with a shared one the checks left by
        // one case would change the next.
        LoadedFixture fixture;
        for (int id : one.clicks) fixture.Click(id);
        EXPECT_EQ(Checked(fixture.selection), one.checked) << one.name;
    }
}

TEST(RuleSelection, ConfirmationStoresEverySelectAndListsTheCheckedRules) {
    LoadedFixture fixture;
    fixture.Click(1);     // uncheck 预处理 and all below
    fixture.Click(1060);  // check a rule without `select`
    // Now 0, 3, 1060, 101 and 1002 are checked. The list leaves out the root and the categories
    // and goes by id: in the tree 1060 comes before 1002.
    const RuleSelection::SaveResult saved = fixture.selection.Save();
    ASSERT_TRUE(saved.catalogueSaved);
    ASSERT_TRUE(saved.optRuleSaved);
    // 0101 is item 101, which no `id` text matches: it is neither written nor listed.
    EXPECT_EQ(saved.optRules, (std::vector<int>{1002, 1060}));
    EXPECT_EQ(platform::ReadFile(fixture.program.Below("opt_rule.dat")), std::string("1002\n1060\n"));

    const app::rules::CatalogueListing listing = app::rules::ListCatalogue(fixture.program.Below("c_cpp_rules.xml"));
    std::vector<std::string> selects;
    for (const app::rules::CatalogueRule& rule : listing.rules) {
        selects.push_back(std::to_string(rule.id) + "=" + rule.select);
    }
    // The rule not in use keeps its select, 0101 its own.
    EXPECT_EQ(selects, (std::vector<std::string>{"1045=0", "1047=0", "1048=1", "1050=0", "1051=0", "1060=1",
                                                 "101=1", "1002=1"}));
    // The listing above covers rules, so the catalogue element and the categories are looked up in
    // the raw text. Neither the element nor 声明 has a `select` in the fixture, so Save() must add
    // the attribute and not just change a value.
    const std::string text = platform::ReadFile(fixture.program.Below("c_cpp_rules.xml")).value_or("");
    EXPECT_NE(text.find("<rules select=\"1\">"), std::string::npos);
    EXPECT_NE(text.find("description=\"预处理\" select=\"0\""), std::string::npos);
    EXPECT_NE(text.find("description=\"声明\" select=\"1\""), std::string::npos);
    // Elements of other names, even with a listed id, are left alone.
    EXPECT_NE(text.find("<other id=\"1045\" select=\"keep\"/>"), std::string::npos);
    // The catalogue read for the next build takes the new selection.
    const auto catalogue = app::rules::LoadRuleCatalogue(fixture.program.Path(), 100);
    // This holds 101 although optRules does not, because the untouched `select` of 0101 is still 1
    // in the file.
    std::vector<int> selected;
    for (const auto& [id, language] : catalogue.selected) selected.push_back(id);
    EXPECT_EQ(selected, (std::vector<int>{101, 1002, 1060}));
}

TEST(RuleSelection, ACatalogueThatDidNotLoadIsNeverWritten) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        bool rootOnly;
    };
    // The three ways to fail are no file, XML with unclosed elements, and well-formed XML without
    // a `rules` element. The damaged text has a category 1 in its readable part, yet no item may
    // appear for it.
    const Case cases[] = {
        {"missing", nullptr, true},
        {"damaged", "<rule_catalogue><rules select=\"1\"><category id=\"1\" description=\"x\">", true},
        {"no catalogue element", "<rule_catalogue/>", true},
    };
    for (const Case& one : cases) {
        TestFolder program;
        const std::string path = program.Below("c_cpp_rules.xml");
        if (one.text != nullptr) program.Write("c_cpp_rules.xml", one.text);
        // A list from an earlier save stands ready, so that an unwanted write or removal shows in
        // the last comparison.
        program.Write("opt_rule.dat", "1002\n");
        RuleSelection selection;
        selection.Load(program.Path(), 100);
        EXPECT_FALSE(selection.CatalogueLoaded()) << one.name;
        EXPECT_EQ(Shown(selection), (std::vector<std::string>{"0 0 0 规则树"})) << one.name;
        const RuleSelection::SaveResult saved = selection.Save();
        EXPECT_FALSE(saved.catalogueSaved) << one.name;
        EXPECT_FALSE(saved.optRuleSaved) << one.name;
        // An absent file reads as nullopt, so the first case also requires that Save() creates no
        // catalogue.
        EXPECT_EQ(platform::ReadFile(path), one.text ? std::optional<std::string>(one.text) : std::nullopt) << one.name;
        EXPECT_EQ(platform::ReadFile(program.Below("opt_rule.dat")), std::string("1002\n")) << one.name;
    }
}

// The temporary file's name is the writer's own now, so the write is made to fail as on a
// full disk instead of by a folder standing at a fixed temporary name.
TEST(RuleSelection, AFailedWriteLeavesTheOldCatalogueWhole) {
    LoadedFixture fixture;
    // Makes the selection differ from the stored one, so that any part of it reaching the file
    // would show in the comparison with FixtureText().
    fixture.Click(1);
    EXPECT_EQ(ui_testing::UnderFileSizeLimit([&] { return fixture.selection.Save().catalogueSaved; }), 0);
    EXPECT_EQ(platform::ReadFile(fixture.program.Below("c_cpp_rules.xml")), FixtureText());
    // The list must not appear without its catalogue, or the two files would tell of different
    // selections.
    EXPECT_FALSE(platform::IsRegularFile(fixture.program.Below("opt_rule.dat")));
}

TEST(RuleSelection, JavaTakesItsOwnCatalogue) {
    TestFolder program;
    // The root's `select` of 0 stays beside a checked rule: ancestors are recomputed by clicks,
    // not by loading.
    program.Write("java_rules.xml", "<r><rules select=\"0\"><rule id=\"2001\" header=\"j\" select=\"1\"/></rules></r>");
    // With both catalogues in the folder, a tree holding just rule 2001 shows that the language
    // chose the file.
    program.Write("c_cpp_rules.xml", FixtureText());
    RuleSelection selection;
    selection.Load(program.Path(), RuleSelection::kJavaLanguage);
    EXPECT_EQ(Shown(selection), (std::vector<std::string>{"0 0 0 规则树", "1 2001 1 j"}));
}

// The shipped catalogue confirmed without a click comes back byte for byte, with the same
// selected rules, and opt_rule.dat lists them.
TEST(RuleSelection, TheShippedCatalogueSurvivesAnUntouchedConfirmation) {
    TestFolder program;
    const std::string shipped = platform::ReadFile(std::string(KELVO_PROGRAM_DIR) + "/c_cpp_rules.xml").value_or("");
    // A failed read has become an empty text by now; stopping here keeps the test from going on
    // with an empty catalogue.
    ASSERT_FALSE(shipped.empty());
    program.Write("c_cpp_rules.xml", shipped);
    // Has to be read before Save(), which writes to the same file.
    const auto before = app::rules::LoadRuleCatalogue(program.Path(), 100);
    RuleSelection selection;
    selection.Load(program.Path(), 100);
    const RuleSelection::SaveResult saved = selection.Save();
    ASSERT_TRUE(saved.catalogueSaved);
    // Equal bytes mean that Save() also keeps layout, attribute order and line ends, not just the
    // selection.
    EXPECT_EQ(platform::ReadFile(program.Below("c_cpp_rules.xml")), shipped);
    const auto after = app::rules::LoadRuleCatalogue(program.Path(), 100);
    EXPECT_EQ(after.selected, before.selected);
    EXPECT_EQ(after.definitions.size(), before.definitions.size());
    std::vector<int> selected;
    for (const auto& [id, language] : before.selected) selected.push_back(id);
    // This equality needs a catalogue without a selected id like the fixture's 0101, which counts
    // as selected but is not listed.
    EXPECT_EQ(saved.optRules, selected);
}

}  // namespace KELVO_TEST_UNIT
