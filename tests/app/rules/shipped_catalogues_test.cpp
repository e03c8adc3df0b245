// The shipped rule catalogues against the rule registry: every rule the files of a
// catalogue's languages can record has exactly one entry there, and every entry describes
// a registered rule the way the registry knows it.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/rules/catalogue_listing.h"
#include "model/rules/rule_registry.h"
#include "model/xml/xml_doc.h"
#include "platform/files.h"
#include "rules_test_folder.h"

namespace KELVO_TEST_UNIT {
namespace {

using app::rules::CatalogueListing;
using app::rules::CatalogueRule;

struct Shipped {
    const char* file;
    unsigned languages;  // the languages whose files the catalogue serves
    std::vector<std::string> categories;
};

const Shipped kShipped[] = {
    {"c_cpp_rules.xml", rules::kC | rules::kCpp,
     {"预处理", "注释与版式", "声明与命名", "类型与表达式", "语句与控制流", "函数", "类", "命名空间", "文件", "工程"}},
    {"java_rules.xml", rules::kJava, {"方法", "类", "文件"}},
};

CatalogueListing List(const Shipped& shipped) {
    return app::rules::ListCatalogue(rules_testing::ShippedDataFolder() + "/" + shipped.file);
}

// The registry row of an id for the catalogue's languages; null when it has none.
const rules::RuleInfo* RowFor(int id, unsigned languages) {
    for (rules::Language language : {rules::kC, rules::kCpp, rules::kJava}) {
        if ((languages & language) == 0) continue;
        if (const rules::RuleInfo* row = rules::FindRule(id, language)) return row;
    }
    return nullptr;
}

// The `language` attribute the registry asks for: empty when every language of the
// catalogue can record the rule, else the file kind of the one language that can.
std::string ExpectedLanguage(const rules::RuleInfo& row, unsigned catalogueLanguages) {
    const unsigned languages = row.languages & catalogueLanguages;
    if (languages == catalogueLanguages) return "";
    return languages == rules::kC ? "100" : "101";
}

bool IsValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

TEST(ShippedCatalogues, ParseAsWellFormedDocuments) {
    for (const Shipped& shipped : kShipped) {
        CXmlDoc doc;
        doc.ParseText();
        EXPECT_TRUE(doc.LoadFromFile(rules_testing::ShippedDataFolder() + "/" + shipped.file)) << shipped.file;
        EXPECT_TRUE(doc.IsWellFormed()) << shipped.file << ": " << doc.GetResultLog();
        EXPECT_TRUE(List(shipped).found) << shipped.file;
    }
}

TEST(ShippedCatalogues, EveryRuleOfTheLanguagesHasExactlyOneEntry) {
    for (const Shipped& shipped : kShipped) {
        std::map<int, int> entries;
        for (const CatalogueRule& rule : List(shipped).rules) ++entries[rule.id];
        for (const rules::RuleInfo& row : rules::kRuleTable) {
            if ((row.languages & shipped.languages) == 0) continue;
            EXPECT_EQ(entries[row.id], 1) << shipped.file << ": rule " << row.id << " (" << row.name << ")";
        }
    }
}

TEST(ShippedCatalogues, EveryEntryDescribesARegisteredRuleAsTheRegistryKnowsIt) {
    for (const Shipped& shipped : kShipped) {
        std::set<int> ids;
        for (const CatalogueRule& rule : List(shipped).rules) {
            const std::string where = std::string(shipped.file) + ": rule " + std::to_string(rule.id);
            EXPECT_TRUE(ids.insert(rule.id).second) << where << " twice";
            const rules::RuleInfo* row = RowFor(rule.id, shipped.languages);
            ASSERT_NE(row, nullptr) << where << " is not registered for the catalogue's languages";
            EXPECT_EQ(rule.language, ExpectedLanguage(*row, shipped.languages)) << where;
            EXPECT_EQ(rule.source, "kelvo " + std::string(row->origin)) << where;
            EXPECT_TRUE(rule.severity.size() == 1 && rule.severity[0] >= '1' && rule.severity[0] <= '5')
                << where << ": severity '" << rule.severity << "'";
            EXPECT_FALSE(rule.header.empty()) << where;
            EXPECT_TRUE(IsValidUtf8(rule.header)) << where;
            EXPECT_EQ(rule.select, "1") << where;
            EXPECT_TRUE(rule.done == "0" || rule.done == "1") << where;
            EXPECT_NE(rule.categoryId, 0) << where << " stands outside every category";
        }
    }
}

TEST(ShippedCatalogues, CategoriesAreUniqueBelowAThousandAndGroupTheRules) {
    for (const Shipped& shipped : kShipped) {
        const CatalogueListing listing = List(shipped);
        std::set<int> ids;
        std::vector<std::string> descriptions;
        for (const app::rules::CatalogueCategory& category : listing.categories) {
            EXPECT_TRUE(ids.insert(category.id).second) << shipped.file << ": category " << category.id << " twice";
            EXPECT_GT(category.id, 0) << shipped.file;
            EXPECT_LT(category.id, 1000) << shipped.file;
            descriptions.push_back(category.description);
        }
        EXPECT_EQ(descriptions, shipped.categories) << shipped.file;
        std::set<int> used;
        for (const CatalogueRule& rule : listing.rules) {
            EXPECT_GE(rule.id, 1001) << shipped.file;
            used.insert(rule.categoryId);
        }
        EXPECT_EQ(used, ids) << shipped.file << ": a category holds no rule";
    }
}

// The evaluation charges a severity-1 finding fully; only rules whose finding is a likely
// fault at run time get it, so it stays rare.
TEST(ShippedCatalogues, SeverityOneStaysRare) {
    for (const Shipped& shipped : kShipped) {
        const CatalogueListing listing = List(shipped);
        std::size_t severest = 0;
        for (const CatalogueRule& rule : listing.rules) severest += rule.severity == "1";
        EXPECT_LE(severest * 20, listing.rules.size()) << shipped.file;
    }
}

// A text that names a limit of met_val.xml says which limit and the value it has as
// shipped: "阈值 26" alone reads as a limit of 26.
TEST(ShippedCatalogues, TextsNamingALimitStateItsIdAndShippedDefault) {
    const auto metVal = platform::ReadFile(rules_testing::ShippedDataFolder() + "/met_val.xml");
    ASSERT_TRUE(metVal);
    std::map<std::string, std::string> defaults;
    const std::regex threshold(R"re(<threshold id="(\d+)" header="[^"]*" default="(\d+)")re");
    for (std::sregex_iterator it(metVal->begin(), metVal->end(), threshold), end; it != end; ++it) {
        defaults[(*it)[1]] = (*it)[2];
    }
    const std::regex named("（默认 (\\d+)，met_val.xml 中编号 (\\d+) 的阈值）");
    for (const Shipped& shipped : kShipped) {
        int naming = 0;
        for (const CatalogueRule& rule : List(shipped).rules) {
            const std::string where = std::string(shipped.file) + ": rule " + std::to_string(rule.id) + " " + rule.header;
            EXPECT_EQ(rule.header.find("阈值 "), std::string::npos) << where;
            std::smatch match;
            if (rule.header.find("met_val.xml") == std::string::npos) continue;
            ++naming;
            ASSERT_TRUE(std::regex_search(rule.header, match, named)) << where;
            ASSERT_TRUE(defaults.contains(match[2])) << where;
            EXPECT_EQ(match[1], defaults[match[2]]) << where;
        }
        EXPECT_GT(naming, 0) << shipped.file;
    }
}

// Texts that once said something else than their check records: each row holds what the
// check tests in words a reader of the finding can hold it to, and the wording it had.
struct TextRow {
    int id;
    const char* says;     // the text holds this
    const char* saidNot;  // and no longer this
};

const TextRow kTextRows[] = {
    // Checked: an operand that is an unbracketed operation (x > 0 && y), not its type.
    {1112, "没有加括号的运算", "不是布尔表达式"},
    // Checked: a definition without replacement text, an include guard's #define X_H too.
    {1393, "没有替换文本（空宏，包括包含保护", "之后有内容"},
    // Checked: the methods the file defines; a class of declared or pure virtual methods only
    // (an interface, or one whose methods another file defines) draws it.
    {1338, "本文件中没有定义类的任何公有或保护方法", "类没有公有或保护的方法"},
    // Checked against met_val.xml id 26: more than 3 parameters as shipped.
    {1095, "（默认 3，met_val.xml 中编号 26 的阈值）", "阈值 26）"},
    // Checked: an if whose condition is != or ! and which has one else and no else if.
    {1313, "否定形式（!= 或 !）而只有一个 else 分支", "else if 使用了否定形式"},
    // Checked against the nesting limit of specinfo.txt (018), not a limit of its own.
    {1288, "specinfo.txt 代码 018 的上限，默认 4", "else if 分支的个数超过上限"},
    // Checked: the depth of the condition's tree, where a call and each comma between its
    // arguments count: g(a, b) > 0 draws it, a > 0 && b > 0 || c > 0 does not.
    {1312, "树深度超过 3 层（运算符、括号、函数调用及实参间的逗号各占一层", "嵌套层次"},
    // Checked: any write of a pointer or array parameter, p++ as much as *p = 1.
    {1134, "指针或数组参数在函数中被写（改写参数本身", "所指的内容在函数中被修改"},
    // Checked: every name without a macro entry, the operand of defined included.
    {1195, "（defined 的操作数也计入）", "使用了未定义的宏名"},
    // Checked: the breaks of the loop and its gotos to a label outside it; a return is none.
    {1358, "多个 break 或 goto 语句跳出循环（return 不计）", "循环中含有多个跳出循环的语句"},
    // Checked: a thrown pointer variable or the address of a variable; throw new E() and a
    // thrown string pass.
    {1365, "抛出的是指针变量或变量的地址", "抛出了指针"},
    // Checked: defaulted and deleted methods pass like pure virtual ones and friends.
    {1080, "= default 或 = delete 的除外", "纯虚函数和友元除外"},
    // Checked: only a constructor of a class that has a base class.
    {1366, "派生类的构造函数未使用成员初始化列表", "构造函数没有使用成员初始化列表"},
    // Checked: the files holding the extern declarations differ (h1.h against h2.h), not
    // their types, which another rule compares.
    {1384, "写在不同的文件中（不是都来自同一个头文件）", "在文件之间不一致"},
    {1385, "写在不同的文件中（不是都来自同一个头文件）", "在文件之间冲突"},
};

TEST(ShippedCatalogues, MendedTextsSayWhatTheCheckTests) {
    std::map<int, std::string> texts;
    for (const CatalogueRule& rule : List(kShipped[0]).rules) texts[rule.id] = rule.header;
    for (const TextRow& row : kTextRows) {
        ASSERT_TRUE(texts.contains(row.id)) << row.id;
        EXPECT_NE(texts[row.id].find(row.says), std::string::npos) << row.id << ": " << texts[row.id];
        EXPECT_EQ(texts[row.id].find(row.saidNot), std::string::npos) << row.id << ": " << texts[row.id];
    }
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
