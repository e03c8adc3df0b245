// The run's reading of a rule catalogue: which rules it takes, what it makes of their
// attributes, and which file it reads for a file kind.
#include "app/rules/rule_catalogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "app/rules/catalogue_listing.h"
#include "platform/files.h"
#include "rules_test_folder.h"

namespace KELVO_TEST_UNIT {
namespace {

using app::rules::LoadRuleCatalogue;
using app::rules::ReadRuleCatalogue;
using app::rules::RuleCatalogue;
using rules_testing::TestFolder;

// The body goes in as it stands, so it must be well-formed XML with its special characters already
// escaped. The rules element is the first child of the document element, the one place a catalogue
// is read from.
std::string Catalogue(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<doc>\n<rules select=\"1\">\n" + body + "</rules>\n</doc>\n";
}

// The attributes are pasted in unescaped as name="value" pairs. They must not repeat id or header,
// since XML forbids an attribute given twice in one element. Rule(1001, "select=\"1\"") gives id
// 1001 and header h1001.
std::string Rule(int id, const std::string& attributes) {
    return "<rule id=\"" + std::to_string(id) + "\" header=\"h" + std::to_string(id) + "\" " + attributes + "/>\n";
}

// The folder is local to the call, so a test that compares the path or the failure text keeps a
// folder of its own instead.
RuleCatalogue Read(const std::string& text) {
    TestFolder folder;
    return ReadRuleCatalogue(folder.Write("c_cpp_rules.xml", text));
}

TEST(RuleCatalogue, OnlyRulesSelectedAndInUseAreLoaded) {
    struct Case {
        const char* attributes;
        bool loaded;
    };
    // The two attributes are judged differently. select must be exactly the text 1, so "01" and "1
    // " are refused although they read as the number one, and a missing select refuses too. done
    // shuts a rule out only when it is "0": missing, empty or "2" lets it through.
    const Case cases[] = {
        {"select=\"1\" done=\"1\"", true},  {"select=\"1\"", true},          {"select=\"1\" done=\"\"", true},
        {"select=\"1\" done=\"2\"", true},  {"select=\"1\" done=\"0\"", false}, {"select=\"0\" done=\"1\"", false},
        {"select=\"\" done=\"1\"", false},  {"done=\"1\"", false},           {"select=\"01\"", false},
        {"select=\"1 \"", false},
    };
    for (const Case& c : cases) {
        // The category is selected in each case, so the outcome hangs on the rule's own attributes
        // alone.
        const RuleCatalogue catalogue = Read(Catalogue("<category id=\"1\" description=\"d\" select=\"1\">" +
                                                       Rule(1200, c.attributes) + "</category>\n"));
        // Both maps are checked because a refused rule must be absent from the selection as well
        // as from the definitions.
        EXPECT_EQ(catalogue.definitions.count(1200), c.loaded ? 1u : 0u) << c.attributes;
        EXPECT_EQ(catalogue.selected.count(1200), c.loaded ? 1u : 0u) << c.attributes;
    }
}

TEST(RuleCatalogue, AttributesBecomeTheDefinition) {
    // The three rules differ in what they leave out: 1201 has an empty language, 1110 no done, and
    // 0070 neither done nor source. Header 1201 carries XML entities, which must arrive decoded.
    const RuleCatalogue catalogue = Read(Catalogue(
        "<category id=\"3\" description=\"声明与命名\" select=\"1\">\n"
        "<rule id=\"1201\" header=\"变量名 &amp; &lt;长度&gt;\" severity=\"4\" language=\"\" source=\"kelvo 声明检查\" "
        "select=\"1\" done=\"1\"/>\n"
        "<rule id=\"1110\" header=\"c\" severity=\"2\" language=\"100\" source=\"s\" select=\"1\"/>\n"
        "<rule id=\"0070\" header=\"cpp\" severity=\" 3x\" language=\"101\" select=\"1\"/>\n"
        "</category>\n"));
    ASSERT_EQ(catalogue.definitions.size(), 3u);
    const app::rules::RuleDefInfo& rule = catalogue.definitions.at(1201);
    EXPECT_EQ(rule.id, 1201);
    EXPECT_EQ(rule.language, 103);  // empty: every language
    EXPECT_EQ(rule.severity, 4);
    EXPECT_EQ(rule.header, "变量名 & <长度>");
    EXPECT_EQ(rule.source, "kelvo 声明检查");
    EXPECT_EQ(rule.category, "声明与命名");
    EXPECT_EQ(catalogue.definitions.at(1110).language, 100);
    // Numbers are decimal values: leading zeros and trailing text do not matter.
    EXPECT_EQ(catalogue.definitions.at(70).language, 101);
    // The severity " 3x" reads as 3: the leading blank is skipped and reading stops at the x.
    EXPECT_EQ(catalogue.definitions.at(70).severity, 3);
    // A missing attribute gives an empty text, and the rule is still taken.
    EXPECT_EQ(catalogue.definitions.at(70).source, "");
    // The selection maps each id to the rule's language, not to a flag, so 1201 with its empty
    // language stands there with 103.
    EXPECT_EQ(catalogue.selected, (std::map<int, int>{{70, 101}, {1110, 100}, {1201, 103}}));
}

// The description is the one read last: it is not restored when a nested category ends.
TEST(RuleCatalogue, CategoryDescriptionIsTheOneReadLast) {
    // Rule 1004 follows the end of the nested category but still gets B, and so does 1005, which
    // lies outside both. Rule 1001 comes before any category and gets an empty description.
    const RuleCatalogue catalogue = Read(Catalogue(
        Rule(1001, "select=\"1\"") +
        "<category id=\"1\" description=\"A\">\n" + Rule(1002, "select=\"1\"") +
        "  <category id=\"2\" description=\"B\">\n" + Rule(1003, "select=\"1\"") +
        "  </category>\n" + Rule(1004, "select=\"1\"") + "</category>\n" + Rule(1005, "select=\"1\"") +
        "<other><rule id=\"1006\" select=\"1\"/></other>\n"));
    struct Case {
        int id;
        const char* category;
    };
    for (Case c : {Case{1001, ""}, Case{1002, "A"}, Case{1003, "B"}, Case{1004, "B"}, Case{1005, "B"}}) {
        // The check must stop the test here, because at() throws for an id that was not loaded.
        ASSERT_EQ(catalogue.definitions.count(c.id), 1u) << c.id;
        EXPECT_EQ(catalogue.definitions.at(c.id).category, c.category) << c.id;
    }
    EXPECT_EQ(catalogue.definitions.count(1006), 0u);  // inside an element that is neither
}

TEST(RuleCatalogue, FirstDefinitionOfAnIdWins) {
    // The two definitions differ in severity, language and category, so a later one that overwrote
    // even part of the first would show, in the selection too.
    const RuleCatalogue catalogue = Read(Catalogue(
        "<category id=\"1\" description=\"first\">" + Rule(1300, "severity=\"1\" language=\"100\" select=\"1\"") +
        "</category><category id=\"2\" description=\"second\">" +
        Rule(1300, "severity=\"5\" language=\"101\" select=\"1\"") + "</category>\n"));
    ASSERT_EQ(catalogue.definitions.size(), 1u);
    EXPECT_EQ(catalogue.definitions.at(1300).severity, 1);
    EXPECT_EQ(catalogue.definitions.at(1300).category, "first");
    EXPECT_EQ(catalogue.selected.at(1300), 100);
}

// A catalogue that cannot be read gives no rule and says why, so that a run that needs it
// fails instead of finding nothing: the shipped catalogue cut short (a disk error) read as
// one without a rule.
TEST(RuleCatalogue, NoCatalogueGivesEmptyMapsAndTheReason) {
    TestFolder folder;
    // An unreadable shipped file becomes an empty text, which the size check below turns into a
    // failure. Otherwise the halved case would only repeat the empty one.
    const std::string shipped =
        platform::ReadFile(rules_testing::ShippedDataFolder() + "/c_cpp_rules.xml").value_or("");
    ASSERT_GT(shipped.size(), 1000u);
    struct Case {
        std::string text;
        const char* failure;
    };
    const Case cases[] = {
        {"", "not a well-formed XML document"},                                       // empty file
        {"<doc/>", "no catalogue element in the document"},                          // no catalogue element
        {"<doc>text only</doc>", "no catalogue element in the document"},            // still none
        {"<doc><rules><category id=\"1\"><rule id=\"1001\" select=\"1\"", "not a well-formed XML document"},  // cut off
        {shipped.substr(0, shipped.size() / 2), "not a well-formed XML document"},  // the shipped one cut in half
    };
    for (const Case& one : cases) {
        const std::string path = folder.Write("c_cpp_rules.xml", one.text);
        const RuleCatalogue catalogue = ReadRuleCatalogue(path);
        EXPECT_TRUE(catalogue.definitions.empty()) << one.text.substr(0, 60);
        EXPECT_TRUE(catalogue.selected.empty()) << one.text.substr(0, 60);
        EXPECT_FALSE(catalogue.Readable());
        // Only the start of the reason is compared, which leaves room for detail after the fixed
        // words.
        EXPECT_EQ(catalogue.failure.substr(0, std::string(one.failure).size()), one.failure) << catalogue.failure;
        EXPECT_EQ(catalogue.FailureText(), "cannot read the rule catalogue " + path + ": " + catalogue.failure);
        // The listing of the same file must report the very same reason as the run's reading.
        EXPECT_EQ(app::rules::ListCatalogue(path).failure, catalogue.failure);
    }
    // The folder does not exist, so the reason is the system's text for a missing file and not an
    // XML message. The path is still filled in, with the file name that belongs to kind 100.
    const RuleCatalogue missing = LoadRuleCatalogue(folder.Path() + "/nowhere", 100);
    EXPECT_TRUE(missing.definitions.empty());
    EXPECT_TRUE(missing.selected.empty());
    EXPECT_EQ(missing.failure, std::strerror(ENOENT));
    EXPECT_EQ(missing.path, folder.Path() + "/nowhere/c_cpp_rules.xml");
    // The whole shipped text reads well, so its half failed above because of the cut and not
    // because of its content.
    EXPECT_TRUE(ReadRuleCatalogue(folder.Write("c_cpp_rules.xml", shipped)).Readable());
}

// Only the document element's first child is the catalogue.
TEST(RuleCatalogue, OnlyTheFirstChildOfTheDocumentElementIsRead) {
    // The first child is taken whatever its name is: here it is called first, not rules, and its
    // rule is loaded all the same.
    const RuleCatalogue catalogue = Read("<doc><first>" + Rule(1001, "select=\"1\"") + "</first><second>" +
                                         Rule(1002, "select=\"1\"") + "</second></doc>");
    EXPECT_EQ(catalogue.definitions.count(1001), 1u);
    EXPECT_EQ(catalogue.definitions.count(1002), 0u);
}

TEST(RuleCatalogue, DeepNestingEndsTheReadingWithoutHarm) {
    std::string body = Rule(1001, "select=\"1\"");
    // The tags balance, so depth is the only thing unusual about this text. The rule ahead of the
    // nesting must survive and the one below 3000 categories must be left out; the level at which
    // reading ends is not fixed here.
    const int depth = 3000;
    for (int i = 0; i < depth; ++i) body += "<category id=\"1\" description=\"d\">";
    body += Rule(1002, "select=\"1\"");
    for (int i = 0; i < depth; ++i) body += "</category>";
    const RuleCatalogue catalogue = Read(Catalogue(body));
    EXPECT_EQ(catalogue.definitions.count(1001), 1u);
    EXPECT_EQ(catalogue.definitions.count(1002), 0u);
}

TEST(RuleCatalogue, FileKindChoosesTheCatalogue) {
    TestFolder folder;
    folder.Write("c_cpp_rules.xml", Catalogue(Rule(1001, "select=\"1\"")));
    folder.Write("java_rules.xml", Catalogue(Rule(3040, "select=\"1\"")));
    struct Case {
        int fileKind;
        int id;
    };
    // Each file holds one rule with an id of its own, so the loaded id tells which file was read.
    // Kind 103 takes the Java file; 0 falls to the C and C++ one, like 100 to 102.
    for (Case c : {Case{100, 1001}, Case{101, 1001}, Case{102, 1001}, Case{0, 1001}, Case{103, 3040}}) {
        const RuleCatalogue catalogue = LoadRuleCatalogue(folder.Path(), c.fileKind);
        ASSERT_EQ(catalogue.definitions.size(), 1u) << c.fileKind;
        EXPECT_EQ(catalogue.definitions.begin()->first, c.id) << c.fileKind;
    }
}

// The shipped catalogues: a run takes every rule that is in use, and each is selected.
TEST(RuleCatalogue, ShippedCataloguesLoadEveryRuleInUse) {
    // One kind for each of the two catalogue files is enough.
    for (int fileKind : {100, 103}) {
        const std::string path = rules_testing::ShippedDataFolder() + "/" + app::rules::CatalogueFileName(fileKind);
        const app::rules::CatalogueListing listing = app::rules::ListCatalogue(path);
        std::size_t inUse = 0;
        // The comparison adds 1 or 0. It counts an empty done as in use, just as the loading does.
        for (const app::rules::CatalogueRule& rule : listing.rules) inUse += rule.done != "0";
        const RuleCatalogue catalogue = LoadRuleCatalogue(rules_testing::ShippedDataFolder(), fileKind);
        // The lower bound keeps the equality below from passing on two empty readings, and the
        // next check makes sure there is at least one rule to leave out.
        EXPECT_GT(inUse, 50u) << path;
        EXPECT_LT(inUse, listing.rules.size()) << path << ": some rule is out of use";
        // Equality also demands that each rule in use is selected and has an id of its own: an
        // unselected or repeated one would leave fewer definitions than were counted.
        EXPECT_EQ(catalogue.definitions.size(), inUse) << path;
        for (const auto& [id, rule] : catalogue.definitions) {
            EXPECT_FALSE(rule.category.empty()) << id;
            // With position 0, rfind can match only at the start, so this tests a prefix.
            EXPECT_EQ(rule.source.rfind("kelvo ", 0), 0u) << id;
        }
    }
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
