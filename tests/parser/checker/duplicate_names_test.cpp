// Duplicate names after the walk: kind clashes inside a scope and names repeated in inner
// scopes (rule 1056), long names alike in their first 31 characters (rule 1283).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

std::vector<std::string> Messages(const CheckerRun& run, rules::RuleId rule) {
    std::vector<std::string> out;
    for (const auto& v : run.ViolationsOf(rule)) out.push_back(v.message);
    return out;
}

// 26 letters and 5 digits, so a suffix such as "_one" starts at character 32, past the part in
// which long names are compared. Messages of rule 1283 show the first ten, "abcdefghij...".
const std::string kLong31 = "abcdefghijklmnopqrstuvwxyz01234";  // 31 characters

TEST(CheckerDuplicateNames, WalkedFiles) {
    struct Case {
        const char* name;
        std::string text;
        // Two wordings occur. A clash of kinds inside one scope spells the name in [ ]; a name met
        // again in an outer scope is given as "...". The reported line comes first, the line it
        // clashes with second. Two declarations of one function are of the same kind and draw
        // nothing.
        std::vector<std::string> rule1056;
        std::vector<std::string> rule1283;
    } cases[] = {
        {"variable named like a function", "int f ;\nvoid f ( )\n{\n}\n",
         {"第2行的函数名称[f]与第1行的变量名称名称相同"}, {}},
        {"parameter named like a global", "int a ;\nvoid f ( int a )\n{\n}\n",
         {"第2行的参数名称...>同第1行的<变量名称>重名"}, {}},
        {"two declarations of one function", "void f ( ) ;\nvoid f ( ) ;\n", {}, {}},
        {"enumerator named like a variable", "int RED ;\nenum C { RED } ;\n",
         {"第2行的枚举元素名称[RED]与第1行的变量名称名称相同"}, {}},
        {"long names in nested scopes", "int " + kLong31 + "_one ;\nvoid f ( int " + kLong31 + "_two )\n{\n}\n", {},
         {"第2行的参数名称<abcdefghij...>同第1行的<变量名称>重名"}},
        {"long names in one scope", "int " + kLong31 + "_one ;\nint " + kLong31 + "_two ;\n", {}, {}},
        {"31 equal characters are one name", "int " + kLong31 + " ;\nvoid f ( int " + kLong31 + " )\n{\n}\n",
         {"第2行的参数名称...>同第1行的<变量名称>重名"}, {}},
        {"a long name against one of exactly 31 characters",
         "int " + kLong31 + " ;\nvoid f ( int " + kLong31 + "_two )\n{\n}\n", {}, {}},
        // One finding a line and rule: the first outer name in name order is the one named.
        {"a long name against two outer ones alike and one not",
         "int " + kLong31 + "_b ;\nint " + kLong31 + "_a ;\nint abcdefghij_c ;\nvoid f ( int " + kLong31 +
             "_c )\n{\n}\n",
         {}, {"第4行的参数名称<abcdefghij...>同第2行的<变量名称>重名"}},
        {"a long name equal to one outer name and alike to another",
         "int " + kLong31 + "_a ;\nint " + kLong31 + "_b ;\nvoid f ( int " + kLong31 + "_b )\n{\n}\n",
         {"第3行的参数名称...>同第2行的<变量名称>重名"}, {"第3行的参数名称<abcdefghij...>同第1行的<变量名称>重名"}},
        {"a short name meets only its own", "int ab ;\nint a ;\nint abc ;\nvoid f ( int ab )\n{\n}\n",
         {"第4行的参数名称...>同第1行的<变量名称>重名"}, {}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("d.c", c.text), 1) << c.name;
        EXPECT_EQ(Messages(run, rules::kNameDeclaredAgain), c.rule1056) << c.name;
        EXPECT_EQ(Messages(run, rules::kLongNamesNotDistinct), c.rule1283) << c.name;
    }
}

TEST(CheckerDuplicateNames, MacroNames) {
    // The macro is handed over as a table before Run, so the text has no #define and the message
    // no second line number. A file-scope variable gets the wording with [ ], a parameter the one
    // with "...".
    MacroData macro;
    macro.name = "N";
    {
        CheckerRun run;
        run.checker.SetMacroTables({{"N", macro}}, {});
        ASSERT_EQ(run.Run("d.c", "int N ;\n"), 1);
        EXPECT_EQ(Messages(run, rules::kNameDeclaredAgain),
                  (std::vector<std::string>{"第1行的变量名称[N]与宏名称名称相同"}));
    }
    {
        CheckerRun run;
        run.checker.SetMacroTables({{"N", macro}}, {});
        ASSERT_EQ(run.Run("d.c", "void f ( int N )\n{\n}\n"), 1);
        EXPECT_EQ(Messages(run, rules::kNameDeclaredAgain),
                  (std::vector<std::string>{"第1行的参数名称...>同宏名称重名"}));
    }
}

TEST(CheckerDuplicateNames, ScopeTables) {
    // The kind decides the label in the message: 1 is reported as a variable, 2 as a parameter, 3
    // as a function.
    auto entry = [](const char* name, int kind, int line) {
        DeclNameData d;
        d.name = name;
        d.nameKind = kind;
        d.line = line;
        return d;
    };
    auto scope = [](int key, int parent) {
        ScopeRecord r;
        r.key = key;
        r.parentKey = parent;
        return r;
    };
    CRuleChecker checker;
    // Kinds 1, 3, 1 of one name in one scope: only the function clashes with the first.
    checker.AddDeclName(0, entry("x", 1, 3));
    checker.AddDeclName(0, entry("x", 3, 5));
    checker.AddDeclName(0, entry("x", 1, 7));
    checker.AddScopeMapRecord(scope(0, -1));
    // A name repeated in two enclosing scopes is reported against the innermost.
    checker.AddDeclName(10, entry("y", 1, 11));
    checker.AddDeclName(20, entry("y", 1, 21));
    checker.AddDeclName(30, entry("y", 1, 31));
    checker.AddScopeMapRecord(scope(10, 0));
    checker.AddScopeMapRecord(scope(20, 10));
    checker.AddScopeMapRecord(scope(30, 20));
    // Sibling scopes are never compared.
    checker.AddDeclName(40, entry("z", 1, 41));
    checker.AddDeclName(50, entry("z", 1, 51));
    checker.AddScopeMapRecord(scope(40, 0));
    checker.AddScopeMapRecord(scope(50, 0));
    // Enclosing numbers that come back to a scope already passed end the walk.
    checker.AddDeclName(60, entry("w", 1, 61));
    checker.AddDeclName(70, entry("w", 2, 71));
    checker.AddScopeMapRecord(scope(60, 70));
    // 60 and 70 name each other as parent. From 60 the walk compares with 70, comes back to 60 and
    // has to stop, or it would go round for ever. Each is so reported once: 61 against 71 and 71
    // against 61.
    checker.AddScopeMapRecord(scope(70, 60));
    // Called directly, as no Run takes place here; the name entries and the scope records must all
    // be in before it.
    checker.Declarations().CheckDupNames();
    std::vector<std::pair<int, std::string>> found;
    // The findings are gathered from both violation maps and sorted by line, so the expected list
    // does not depend on which map holds which.
    for (const auto& [line, v] : checker.GetSecondViolationMap()) found.emplace_back(v.line, v.message);
    for (const auto& [line, v] : checker.GetViolationMap()) found.emplace_back(v.line, v.message);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::pair<int, std::string>>{
                         {5, "第5行的函数名称[x]与第3行的变量名称名称相同"},
                         {21, "第21行的变量名称...>同第11行的<变量名称>重名"},
                         {31, "第31行的变量名称...>同第21行的<变量名称>重名"},
                         {61, "第61行的变量名称...>同第71行的<参数名称>重名"},
                         {71, "第71行的参数名称...>同第61行的<变量名称>重名"},
                     }));
    EXPECT_EQ(DeclarationChecker::NameKindLabel(10), "宏名称");
    // A number without a label gives an empty string.
    EXPECT_EQ(DeclarationChecker::NameKindLabel(11), "");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
