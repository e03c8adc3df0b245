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
    const char* saidNot;  // and no longer this (null where the old text stands, only widened)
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
    // Checked: keywords and the reserved names of specinfo.txt 013 but five predefined names
    // (#define __LINE__ passes), and the library functions of 003/033 (#define printf x).
    {1124, "__STDC__ 除外）或库函数名（代码 003、033", "保留字或预定义的名字"},
    // Checked: a line that begins with //; x = 1; // note passes.
    {1136, "只计以 // 开头的整行注释", nullptr},
    // Checked on every directive but #define: #define X 1; passes.
    {1159, "预处理指令（#define 除外）中出现了分号", "预处理指令中出现了分号"},
    // Checked: a first character from '\\' to 'z', so struct _tag draws it.
    {1171, "以小写字母或下划线开头", "标记名以小写字母开头"},
    // Checked also for a parameterless function-like macro used without (): BAR for BAR().
    {1193, "无参的函数式宏使用时没有写 () 也计入", nullptr},
    // Checked: a comment between two body tokens; #define C 1 /* c */ passes.
    {1203, "宏定义体的两个记号之间含有注释", "宏定义体中含有注释"},
    // Checked: each use standing as ( p ); #define A(x) (x + 1) draws it for x.
    {1213, "没有单独用括号括起", "使用参数时没有加括号"},
    // Checked against specinfo.txt 013 (__LINE__ too); a last extern, static or const passes.
    {1214, "位于末尾的 extern、static、const 不计", nullptr},
    // Checked: an extension other than h or H; <vector> passes, "thing.hpp" draws it.
    {1235, "带有 .h 以外的扩展名（没有扩展名的不计）", "文件扩展名不是 .h"},
    // Checked: either side of a binary, assignment or conditional operator (r +1, r= 2).
    {1261, "（含赋值和条件运算符）的前或后没有空白", "两侧没有空白"},
    // Checked: a blank on either side (p. x and p .y both draw them).
    {1263, "的前或后有空白", "两侧有空白"},
    {1264, "下标运算符 [ 的前或后有空白", "之前有空白"},
    {1266, "作用域运算符 :: 的前或后有空白", "两侧有空白"},
    // Checked for every call of an #if expression (BAZ(1, 2) too), recorded as "defined".
    {1272, "defined 等调用形式的括号内不是单个名字", "defined 运算符的操作数"},
    // Checked with the line break: a line of 120 characters and a line end draws it.
    {1282, "（连同行尾的换行符）超过上限", "代码行的长度超过上限"},
    // Checked: blocks inside the function body (the body is not counted), so a declaration
    // in the fourth nested block draws it under the default of 3.
    {1289, "语句块在函数体内的嵌套层数（函数体本身不计）", "声明的嵌套深度"},
    // Checked for '/' only: #if 1 % 0 passes.
    {1290, "除法 / 的除数为零（% 不计）", "#if 表达式中的除数为零"},
    // Checked also for extern int a[]; and int a[] = {1, 2};, which are not definitions
    // without a size.
    {1066, "数组声明（参数除外）没有写明大小（extern 声明和由初始值定大小的数组也计入）", "数组定义"},
    // Checked on a function's return type only: const int x = 1; passes.
    {1160, "函数的返回类型带有 const 或 volatile 限定符", "使用了 const 或 volatile 限定符"},
    // Checked on variables, parameters and members: a function or typedef named _f passes.
    {1169, "变量名（包括参数和结构体成员）以下划线开头", "名字以下划线开头"},
    // Checked on function declarations: static x = 1; passes.
    {1267, "函数声明的名字之前没有类型", "声明中名字之前没有类型"},
    // Checked against the member declared just before, in a struct body: a bit field counts
    // as initialised (its width), so int b; after int a : 3; draws it.
    {1194, "紧接在位域或带初始值的成员之后", "类的成员声明在带初始值的成员之后"},
    // Checked in a comment that begins a line, from its second line on when it runs over
    // several: x = 1; /* a; b */ passes.
    {1236, "从行首开始的块注释中含有分号", nullptr},
    // Checked after the initialisation and the condition whatever follows: for (; i < n;)
    // draws it at the ')' of an empty step.
    {1294, "（步进为空时的 ;) 也计入）", nullptr},
    // Checked: a suffix ending in u, l, d, s or i; 1.5f passes.
    {1277, "后缀以小写的 u、l、d、s 或 i 结尾（如 2ul；1.5f 不计）", "使用了小写后缀"},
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
    // Checked: << alone (and the compound <<= and >>=); a >> draws 1144 but neither 1113
    // nor 1114, and 1291 only a <<.
    {1113, "左移运算（<<，以及复合赋值 <<= 和 >>=）", "进行移位运算"},
    {1114, "左移（<<）的位数", "移位的位数"},
    {1291, "两个无符号数相减或左移", "相减、移位或取反"},
    // Checked: the left operand (or the operand of ~) only, shifts included; of the compound
    // assignments only <<= and >>= draw 1144.
    {1144, "按位运算或移位的左操作数（或取反的操作数）是有符号类型（含复合赋值 <<= 和 >>=）", "对有符号的操作数进行按位运算"},
    {1174, "左操作数（或取反的操作数）是没有无符号后缀的数值字面量", "对没有无符号后缀的数值字面量进行按位运算"},
    {1197, "左操作数（或取反的操作数）是浮点类型", "对浮点类型的操作数进行按位运算"},
    // Checked: a boolean operand or a comparison or logical result, on either side.
    {1252, "左操作数是布尔类型或比较、逻辑运算的结果", "按位运算的左操作数是布尔类型"},
    {1253, "右操作数是布尔类型或比较、逻辑运算的结果", "按位运算的右操作数是布尔类型"},
    // Checked: a comparison or logical result is a boolean operand too: (a > b) + 1 draws it.
    {1356, "操作数是布尔类型或比较、逻辑运算的结果", nullptr},
    // Checked: the arguments of a call of a library function or of a name without a
    // declaration; a call of a function the file defines or declares draws nothing.
    {1229, "调用库函数或没有声明的函数时实参中含有赋值", "函数调用的实参中含有赋值"},
    {1326, "库函数或没有声明的函数的调用实参", "被用作函数调用的实参"},
    // Checked: no variable, parameter or member declared with the typedef; a typedef used
    // only as a return type or in a cast draws it.
    {1360, "没有用来声明任何变量、参数或成员", "类型没有被使用"},
    // Checked: one use record in all, the initialiser counted: int a = 1; return a; is two.
    {1361, "只被读或写了一次（声明时的初始化也计一次）", "只被使用了一次"},
    // Checked: a literal opening with \0 and a digit; "\12" draws nothing.
    {1285, "以 \\0 加数字的八进制转义序列", "以八进制转义序列开头"},
    // Checked: an unnamed nested union without declarator in a struct as much as in a union.
    {1390, "结构体或联合体中嵌套定义的联合体", nullptr},
    // Checked: a goto right in a loop's body whose label lies outside the loop; one inside an
    // if of the loop body, or in a plain block, draws nothing.
    {1062, "循环体中的 goto 跳转到该循环之外的标号", "其所在语句块之外"},
    // Checked: a variable of a boolean type or a top &&, || or !; switch (n > 3) draws nothing.
    {1145, "布尔类型的变量或逻辑运算（&&、|| 或 !；比较运算不报）", "布尔类型的值"},
    // Checked: the _asm statement only, as 1241.
    {1249, "函数体中使用了 _asm 汇编语句", "使用了汇编语句"},
    // Checked: an assignment (u = -1); the initialiser of a declaration draws nothing.
    {1034, "用赋值运算把负的常量值赋给了无符号类型的变量（声明时的初始值不报）", nullptr},
    // Checked: a local of array, struct or union type without initialiser draws nothing.
    {1341, "（数组和结构体、联合体类型的变量除外）", nullptr},
    // Checked, as 1229 and 1326: only the arguments of a library function or an undeclared
    // name; mine(g_n) for a function of the file passes.
    {1021, "全局变量被用作库函数或没有声明的函数的调用实参", "全局变量被用作函数调用的实参"},
};

TEST(ShippedCatalogues, MendedTextsSayWhatTheCheckTests) {
    std::map<int, std::string> texts;
    for (const CatalogueRule& rule : List(kShipped[0]).rules) texts[rule.id] = rule.header;
    for (const TextRow& row : kTextRows) {
        ASSERT_TRUE(texts.contains(row.id)) << row.id;
        EXPECT_NE(texts[row.id].find(row.says), std::string::npos) << row.id << ": " << texts[row.id];
        if (row.saidNot != nullptr) {
            EXPECT_EQ(texts[row.id].find(row.saidNot), std::string::npos) << row.id << ": " << texts[row.id];
        }
    }
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
